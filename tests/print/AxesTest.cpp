#include "PrintFixture.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <set>

namespace {

using printtest::Kind;
using printtest::Op;

struct Axes : printtest::Page {
    int xL() const { return c.geo.MargeGaucheP + c.geo.MIG; }
    int xR() const { return xL() + c.geo.LZONE; }
    int yT() const { return c.geo.MargeHauteP + c.geo.MIH; }
    int yB() const { return c.geo.PageHeightP - c.geo.MargeHauteP - c.geo.MIB; }
    int xC() const { return xL() + c.geo.LZONE / 2; }

    /** Ticks across the load-position axis at level ye: x → half-length. */
    std::map<int, int> loadTicks(int ye) const {
        std::map<int, int> out;
        for (const Op& l : ops(Kind::Line))
            if (l.x1 == l.x2 && l.y1 < ye && l.y2 > ye && l.y1 + l.y2 == 2 * ye) out[l.x1] = ye - l.y1;
        return out;
    }
    /** Ticks across the value axis: y → half-length. */
    std::map<int, int> valueTicks() const {
        std::map<int, int> out;
        for (const Op& l : ops(Kind::Line))
            if (l.y1 == l.y2 && l.x1 < xC() && l.x2 > xC() && l.x1 + l.x2 == 2 * xC())
                out[l.y1] = xC() - l.x1;
        return out;
    }
    /** Number texts written left of the zone, top to bottom. */
    std::vector<Op> leftNumbers() const {
        std::vector<Op> out;
        for (const Op& t : ops(Kind::Text))
            if (t.x2 == xL() - 50) out.push_back(t);
        return out;
    }
    std::vector<Op> rightNumbers() const {
        std::vector<Op> out;
        for (const Op& t : ops(Kind::Text))
            if (t.x1 == xR() + 50) out.push_back(t);
        return out;
    }
};

TEST_F(Axes, OriginIsValueZeroOnTheCentreLineEvenBelowTheZone) {
    struct Case {
        double ymin, ymax;
        int originY;
    } const cases[] = {
        {-0.5, 1.5, 236 + 4553}, // 1.5 × 6071 / 2 = 4553.25
        {0.2, 1.4, 236 + 7083},  // value 0 lies below the zone: 1.4 × 6071 / 1.2 = 7082.8
        {-1.0, 0.0, 236},        // every value negative: 0 on the top edge
    };
    for (const Case& t : cases) {
        surface.clear();
        setWindowY(t.ymin, t.ymax);
        c.dessinAxe();
        EXPECT_EQ(c.fenetre.Origine, (ui::Point{xC(), t.originY})) << t.ymin << " " << t.ymax;
        // the load-position axis: at value 0, or on the bottom edge when no value is negative
        const int ye = t.ymin >= 0 ? yB() : t.originY;
        const auto lines = ops(Kind::Line);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ((ui::Rect{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
                  (ui::Rect{xL(), ye, xR(), ye}));
        EXPECT_EQ((ui::Rect{lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
                  (ui::Rect{xC(), yB(), xC(), yT()}));
    }
}

TEST_F(Axes, LoadPositionGraduationFollowsTheWindowWidth) {
    struct Case {
        double xmax;  // LX = 2 xmax
        double step;  // metres between ticks
        double major; // metres between major ticks
        int every;    // numbers on every major tick, or every other one where they would touch
        const char* firstNumbers[3];
    } const cases[] = {
        {3.7, 0.05, 0.1, 2, {"-3,6", "-3,4", "-3,2"}},
        {3.75, 0.05, 0.25, 1, {"-3,75", "-3,5", "-3,25"}}, // LX = 7.5 exactly
        {7.5, 0.05, 0.25, 2, {"-7,5", "-7", "-6,5"}}, // LX = 15 exactly: "-6,75" would touch its neighbours
        {7.6, 0.1, 0.5, 1, {"-7,5", "-7", "-6,5"}},   // LX = 15.2
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.xmax);
        surface.clear();
        setWindowX(t.xmax);
        setWindowY(0.2, 1.4);
        c.dessinAxe();
        const auto ticks = loadTicks(yB());
        ASSERT_GT(ticks.size(), 10u);
        const double pxPerM = c.geo.LZONE / c.fenetre.LX;
        // neighbouring ticks one step apart, major ticks at the major spacing
        std::vector<int> xs, majors;
        for (auto [x, half] : ticks) {
            xs.push_back(x);
            EXPECT_TRUE(half == 25 || half == 55) << x;
            if (half == 55) majors.push_back(x);
        }
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i] - xs[i - 1], t.step * pxPerM, 1.01);
        for (std::size_t i = 1; i < majors.size(); ++i)
            EXPECT_NEAR(majors[i] - majors[i - 1], t.major * pxPerM, 1.01);
        // a matching tick on the zone's top edge for each
        int topTicks = 0;
        for (const Op& l : ops(Kind::Line))
            if (l.x1 == l.x2 && l.y1 == yT() && (l.y2 == yT() + 25 || l.y2 == yT() + 55)) ++topTicks;
        EXPECT_EQ(topTicks, static_cast<int>(ticks.size()));
        // numbers under the major ticks of every `every`-th metre step from 0, 0 among them
        std::vector<Op> numbers;
        for (const Op& o : ops(Kind::Text))
            if (o.font.size == 5 && o.y1 > yB()) numbers.push_back(o);
        int expected = 0;
        for (int x : majors)
            expected += ui::Round((x - xC()) / pxPerM / t.major) % t.every == 0;
        ASSERT_EQ(static_cast<int>(numbers.size()), expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(numbers[i].text, t.firstNumbers[i]);
        bool zero = false;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const Op& n = numbers[i];
            zero = zero || n.text == "0";
            EXPECT_EQ(n.y1, yB() + (n.y2 - n.y1) + 25);
            if (i > 0) {
                EXPECT_LT(numbers[i - 1].x2, n.x1) << n.text << " touches its neighbour";
            }
            // below the zone no line runs through a number: each is centred on its tick
            const int tick = xC() + static_cast<int>(ui::Round(ui::parseOr0(n.text) * pxPerM));
            EXPECT_LE(std::abs((n.x1 + n.x2) / 2.0 - tick), 1.0) << n.text;
        }
        EXPECT_TRUE(zero);
    }
}

TEST_F(Axes, NumbersOfAnAxisInsideTheZoneStandBesideTheLinesCrossingIt) {
    // negative values: the position axis lies inside the zone, where the value axis and the zone's
    // sides cross the row of numbers; those three numbers stand just beside their line, between
    // their neighbours, every other one is centred on its tick
    setWindowX(5);
    setWindowY(-0.4, 1.0);
    c.dessinAxe();
    const int ye = c.fenetre.Origine.y;
    const double pxPerM = c.geo.LZONE / c.fenetre.LX;
    std::vector<Op> numbers;
    for (const Op& n : ops(Kind::Text))
        if (n.font.size == 5 && n.y1 == ye + (n.y2 - n.y1) + 25) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end(), [](const Op& a, const Op& b) { return a.x1 < b.x1; });
    int beside = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const Op& n = numbers[i];
        const int tick = xC() + static_cast<int>(ui::Round(ui::parseOr0(n.text) * pxPerM));
        if (i > 0) {
            EXPECT_LT(ui::parseOr0(numbers[i - 1].text), ui::parseOr0(n.text)) << "out of order";
        }
        if (tick != xL() && tick != xR() && tick != xC()) {
            EXPECT_LE(std::abs((n.x1 + n.x2) / 2.0 - tick), 1.0) << n.text;
            continue;
        }
        ++beside;
        EXPECT_TRUE(n.x1 > tick || n.x2 < tick) << n.text << " struck through by its line";
        EXPECT_LE(std::min(std::abs(n.x1 - tick), std::abs(n.x2 - tick)), 56 + (n.y2 - n.y1) / 2) << n.text;
    }
    EXPECT_EQ(beside, 3) << "-5, 0 and 5 are numbered";
}

TEST_F(Axes, AnyScaleGivesAGraduationThePageCanShow) {
    // a refused recalculation once left coefficients in the tens of thousands on a 10 m deck, and the
    // axes then drew ticks without end: whatever the scale, ticks stay 0,2 mm apart at least and
    // their count bounded, or the axes are not drawn at all
    struct Case {
        const char* what;
        double xmax, ymin, ymax;
        bool drawn;
    } const cases[] = {
        {"values in the tens of thousands", 5, -39457.99, 2.34, true},
        {"values of a billion", 5, -1e9, 1e9, true},
        {"a narrow window far from 0", 5, 1e3, 1e3 + 0.04, true},
        {"value 0 billions of pixels away", 5, 1e12, 1e12 + 0.04, false},
        {"a window 1 000 km wide", 5e5, -0.4, 1, true},
        {"a 100 m deck", 50, -0.4, 1, true},
        {"values not finite", 5, -std::numeric_limits<double>::infinity(), 1, false},
        {"values not a number", 5, std::nan(""), std::nan(""), false},
    };
    const double minGap = 0.2 * 600 / 25.4; // 0,2 mm at 600 dpi, pixels
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        surface.clear();
        setWindowX(t.xmax);
        setWindowY(t.ymin, t.ymax);
        c.dessinAxe();
        if (!t.drawn) {
            EXPECT_TRUE(ops(Kind::Line).empty());
            EXPECT_TRUE(ops(Kind::Text).empty());
            continue;
        }
        const int ye = t.ymin >= 0 ? yB() : c.fenetre.Origine.y;
        for (const auto& ticks : {loadTicks(ye), valueTicks()}) {
            ASSERT_GE(ticks.size(), 2u);
            EXPECT_LE(ticks.size(), static_cast<std::size_t>(c.geo.HZONE / minGap + 2));
            int previous = ticks.begin()->first;
            for (auto it = std::next(ticks.begin()); it != ticks.end(); ++it) {
                EXPECT_GE(it->first - previous, minGap) << it->first;
                previous = it->first;
            }
        }
    }
}

TEST_F(Axes, OnAHundredMetreDeckOnlyTheHalfMetresAreTicked) {
    // 0,1 m is 0,19 mm of paper across a 100 m window: the minor ticks go, the half metres stay
    setWindowX(50);
    setWindowY(0.2, 1.4);
    c.dessinAxe();
    const auto ticks = loadTicks(yB());
    EXPECT_EQ(ticks.size(), 201u);
    const double pxPerHalfMetre = 0.5 * c.geo.LZONE / c.fenetre.LX;
    int previous = ticks.begin()->first - static_cast<int>(std::lround(pxPerHalfMetre));
    for (auto [x, half] : ticks) {
        EXPECT_EQ(half, 55) << x;
        EXPECT_NEAR(x - previous, pxPerHalfMetre, 1.01) << x;
        previous = x;
    }
}

TEST_F(Axes, ValueWindowOfOnePointTwoFromPointTwo) {
    setWindowY(0.2, 1.4); // row 6: a tick every 0.01, a number every 0.05
    c.dessinAxe();
    const auto left = leftNumbers();
    const auto right = rightNumbers();
    ASSERT_GE(left.size(), 24u);
    ASSERT_EQ(left.size(), right.size());
    // bottom to top: 0.2, 0.25, 0.3 …
    EXPECT_EQ(left[0].text, "0,2");
    EXPECT_EQ(left[1].text, "0,25");
    EXPECT_EQ(left[2].text, "0,3");
    EXPECT_EQ(left[16].text, "1");
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(left[i].text, right[i].text);
        EXPECT_EQ(left[i].y1, right[i].y1);
    }
    // the lowest value sits on the bottom edge, with the load-position axis
    const auto ticks = valueTicks();
    EXPECT_EQ(ticks.rbegin()->first, yB());
    // four short ticks between numbered ones, at a hundredth each
    const double unite = c.geo.HZONE / c.fenetre.LY;
    int shortTicks = 0;
    for (auto [y, half] : ticks) {
        if (half == 25) ++shortTicks;
        const double v = (c.fenetre.Origine.y - y) / unite;
        EXPECT_NEAR(std::round(v * 100), v * 100, 0.01 * unite) << y;
    }
    EXPECT_EQ(shortTicks, 4 * (static_cast<int>(left.size()) - 1));
    // numbers right-aligned 50 pixels left of the zone, and 50 pixels right of it, centred on their tick
    for (const Op& n : left)
        EXPECT_EQ(n.x2, xL() - 50);
    EXPECT_EQ(left[0].y1, yB() - (left[0].y2 - left[0].y1) / 2);
}

TEST_F(Axes, NarrowValueWindowNumbersEveryThousandth) {
    setWindowY(0.1, 0.14); // LY = 0.04: last row, every 0.001 major
    c.dessinAxe();
    const auto left = leftNumbers();
    ASSERT_GE(left.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(left[i].text, ui::generalText(ui::roundTo(0.1 + i * 0.001, 3))) << i;
    for (auto [y, half] : valueTicks())
        EXPECT_EQ(half, 55) << y;
}

TEST_F(Axes, ZeroIsNumberedOnEveryRowAndNumbersShowThousandthsOnly) {
    // windows that start from a negative bound: the running value crosses 0 and many thousandths
    for (double ymin : {-0.6, -0.499, -0.071, -2.345, -4.998}) {
        for (double ly : {1.2, 0.3, 0.06, 2.5, 12.0}) {
            surface.clear();
            setWindowY(ymin, ymin + ly);
            if (ymin + ly < 0) continue;
            c.dessinAxe();
            bool zero = false;
            for (const Op& n : leftNumbers()) {
                zero = zero || n.text == "0";
                const auto comma = n.text.find(',');
                if (comma != std::string::npos) {
                    EXPECT_LE(n.text.size() - comma - 1, 3u) << n.text << " from " << ymin;
                }
            }
            EXPECT_TRUE(zero) << ymin << " + " << ly;
        }
    }
}

TEST_F(Axes, LeavesTheFontAtBlackArialFive) {
    surface.setFontColor(ui::colors::Blue);
    setWindowY(-0.2, 0.8);
    c.dessinAxe();
    EXPECT_EQ(surface.font().name, "Arial");
    EXPECT_EQ(surface.font().size, 5);
    EXPECT_EQ(surface.font().color, ui::colors::Black);
}

} // namespace
