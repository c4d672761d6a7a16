/*
 * Tests drawEdgeBeamChart by drawing onto a RecordingSurface and checking the recorded drawing ops
 * instead of pixels. results builds synthetic chart data and screen builds a surface of a given
 * page size and resolution. problems, curvesDrawn and hasText turn the recorded ops into checks:
 * bounds and overlaps, the number of pens that carry a whole curve, and exact label texts. Each
 * test first constructs a CommaSeparator, because expected labels such as "1,500 m" depend on the
 * decimal separator.
 */
#include "structure/EdgeBeamChart.h"

#include "ui/Locale.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Op = ui::RecordingSurface::Op;

// Only the constructor acts, setting ',' as the global separator, so each test creates one before
// drawing and its expected texts do not depend on which test ran before.
struct CommaSeparator {
    CommaSeparator() { ui::setDecimalSeparator(','); }
};

/** Plausible results across a 10 m deck: a bell of K around e, K' flatter, moments in tens. */
structure::EdgeBeamChartData results(double btab, double a, double e, double c) {
    // The loop makes 101 samples from −btab to +btab in steps of btab/50, which is 0.1 m for btab
    // = 5. That gives 100 segments per curve, the count curvesDrawn needs to recognise a curve. K
    // peaks at 1.8 where y = e, and K' = 0.8·K + 0.1 keeps the same shape with less relief.
    structure::EdgeBeamChartData d;
    d.btab = btab;
    d.a = a;
    d.e = e;
    d.c = c;
    for (int k = -50; k <= 50; ++k) {
        const double y = btab * k / 50;
        const double K = 0.2 + 1.6 * std::exp(-(y - e) * (y - e) / 8);
        d.y.push_back(y);
        d.K.push_back(K);
        d.Kprime.push_back(0.8 * K + 0.1);
        d.Mx.push_back(12 * K);
        d.My.push_back(3 * std::sin(y) - 1);
    }
    return d;
}

// The same dpi is used on both axes; 96 is a screen and the printer case passes 600.
ui::RecordingSurface screen(int width, int height, int dpi = 96) {
    ui::RecordingSurface::Geometry g;
    g.pageWidth = width;
    g.pageHeight = height;
    g.dpiX = g.dpiY = dpi;
    return ui::RecordingSurface(g);
}

/** Corners of what an op covers; a line's pen width is ignored. */
ui::Rect extent(const Op& op) {
    // Taking min and max makes the rectangle valid even when an op was recorded with x1 > x2 or y1
    // > y2.
    return {std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2), std::max(op.y1, op.y2)};
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
    // The inequalities are strict, so shapes that only touch do not count: a.right = 10 with
    // b.left = 10 gives false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Returns one message per fault, so comparing against an empty vector prints every fault at once.
// Lines, rectangles and both text kinds must lie within 0..W and 0..H. Text must not cross a
// solid-brush rectangle, and no two texts may cross. Other op kinds are not checked.
std::vector<std::string> problems(const ui::RecordingSurface& s) {
    std::vector<std::string> found;
    const int W = s.printableWidth(), H = s.printableHeight();
    std::vector<const Op*> texts;
    for (const Op& op : s.ops()) {
        const bool text = op.kind == Op::Kind::TextRect || op.kind == Op::Kind::Text;
        if (text) texts.push_back(&op);
        // Text ops have already been collected for the pair checks at this point; any kind other
        // than line, rectangle or text leaves the loop here.
        if (op.kind != Op::Kind::Line && op.kind != Op::Kind::Rectangle && !text) continue;
        const ui::Rect r = extent(op);
        if (r.left < 0 || r.top < 0 || r.right > W || r.bottom > H)
            found.push_back("outside: " + op.text + " (" + std::to_string(r.left) + "," +
                            std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
                            std::to_string(r.bottom) + ")");
    }
    // the deck, the beams and the loaded width are filled: no text over them
    for (const Op& rect : s.opsOf(Op::Kind::Rectangle))
        if (rect.brush.style == ui::BrushStyle::Solid)
            for (const Op* text : texts)
                if (overlap(extent(rect), extent(*text)))
                    found.push_back("over a filled shape: " + text->text);
    // Each unordered pair is compared once (j > i), so n texts give n·(n−1)/2 tests.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(extent(*texts[i]), extent(*texts[j])))
                found.push_back("overlap: " + texts[i]->text + " / " + texts[j]->text);
    return found;
}

/** Lines drawn with one pen, by colour and style: a curve across the deck is 100 of them. */
int curvesDrawn(const ui::RecordingSurface& s) {
    // The key is colour, style and width. Only a group with at least 100 lines counts, so ticks
    // and frames drawn with fewer lines of one pen are not counted, and two curves sharing a pen
    // would count as one.
    std::map<std::tuple<std::uint32_t, int, int>, int> byPen;
    for (const Op& op : s.opsOf(Op::Kind::Line))
        ++byPen[{op.pen.color.rgb(), static_cast<int>(op.pen.style), op.pen.width}];
    return static_cast<int>(
        std::count_if(byPen.begin(), byPen.end(), [](const auto& p) { return p.second >= 100; }));
}

bool hasText(const ui::RecordingSurface& s, const std::string& text) {
    // The match is on the whole text of an op, not a substring.
    const auto t = s.texts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

// The cases range from a 430 px column to a 600 dpi page. They cover loads at the deck edge (e =
// btab), a load spread to the left edge, and beams on the axis (a = 0). Each case draws on a new
// surface and expects no faults, four curves and all six legend labels.
TEST(EdgeBeamChart, StaysInsideItsAreaWithoutTextOverTextOrShapesWhateverTheSizeAndTheLoad) {
    CommaSeparator comma;
    struct Case {
        const char* what;
        int width, height, dpi;
        double btab, a, e, c;
    };
    const Case cases[] = {
        {"page area, load right of the axis", 860, 280, 96, 5, 4.5, 1.5, 1},
        {"narrow column", 430, 260, 96, 5, 4.5, 1.5, 0},
        {"beams at the deck edges, load at the right edge", 600, 260, 96, 5, 5, 5, 0},
        {"load spread to the left edge", 600, 260, 96, 5, 4, -4.5, 1},
        {"printer resolution", 4960, 2400, 600, 6.25, 5.5, -2, 2},
        {"beams on the axis", 600, 260, 96, 5, 0, 0, 0},
        {"wide load right of the axis", 600, 260, 96, 5, 5, 2.5, 1.5},
        {"wide load near the right edge", 600, 260, 96, 5, 5, 4, 2},
    };
    for (const Case& c : cases) {
        ui::RecordingSurface s = screen(c.width, c.height, c.dpi);
        structure::drawEdgeBeamChart(s, results(c.btab, c.a, c.e, c.c));
        EXPECT_EQ(problems(s), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(curvesDrawn(s), 4) << c.what;
        for (const char* label : {"K (sans renfort)", "K' renforcé", "Mx (kN.m/m, axe droit)",
                                  "My (kN.m/m, axe droit)", "P1 (+a)", "P2 (-a)"})
            EXPECT_TRUE(hasText(s, label)) << c.what << ": " << label;
    }
}

// The test relies on the order in which rectangles are drawn: plot, slab, left beam, right beam,
// load, at indices 0 to 4.
TEST(EdgeBeamChart, DrawsTheDeckTheBeamsAndTheLoadUnderThePlot) {
    CommaSeparator comma;
    ui::RecordingSurface s = screen(860, 280);
    structure::drawEdgeBeamChart(s, results(5, 4.5, 1.5, 1));
    EXPECT_TRUE(hasText(s, "P en e = 1,500 m"));
    for (const char* abscissa : {"-b", "+b", "0 m"})
        EXPECT_TRUE(hasText(s, abscissa)) << abscissa;
    // the plot, the slab, two beams and the loaded width
    const auto rects = s.opsOf(Op::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 5u);
    const Op& slab = rects[1];
    const Op& beamLeft = rects[2];
    const Op& beamRight = rects[3];
    const Op& load = rects[4];
    // the beams at ±a are symmetric about the middle of the slab, below it
    EXPECT_NEAR((beamLeft.x1 + beamLeft.x2) / 2.0 + (beamRight.x1 + beamRight.x2) / 2.0, slab.x1 + slab.x2,
                2);
    EXPECT_GE(beamLeft.y1, slab.y2);
    // the load covers c = 1 m of the 10 m deck, from 1 m to 2 m right of the middle, above the slab
    const double perMetre = (slab.x2 - slab.x1) / 10.0;
    EXPECT_NEAR(load.x2 - load.x1, perMetre, 1.5);
    EXPECT_NEAR(load.x1, (slab.x1 + slab.x2) / 2.0 + perMetre, 1.5);
    EXPECT_LE(load.y2, slab.y1);
}

// Empty data must give a single prompt text that stays inside the area, with no curve.
TEST(EdgeBeamChart, WithoutResultsShowsOnlyAPrompt) {
    CommaSeparator comma;
    ui::RecordingSurface s = screen(600, 260);
    structure::drawEdgeBeamChart(s, {});
    EXPECT_EQ(s.texts(),
              std::vector<std::string>{"Lancer le calcul pour tracer K, K', Mx et My à travers le tablier"});
    EXPECT_EQ(problems(s), std::vector<std::string>{});
    EXPECT_EQ(curvesDrawn(s), 0);
}

} // namespace
