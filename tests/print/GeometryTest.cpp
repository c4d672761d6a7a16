/*
 * Checks the print geometry of CourbesGuyon against a recording surface. InitPrint reads the page
 * size, printable offsets and resolutions from the surface and derives the inner margins, the
 * drawing zone and its bottom centre. The world tests build on that geometry through the Page
 * fixture, where Positionner maps a load position and a value to pixels about fenetre.Origine and
 * TraceVers draws on from the pen. ArrondiVAL, a static rounding to a step, is tested on its own.
 */
#include "PrintFixture.h"

#include <cmath>

namespace {

using print::CourbesGuyon;
using printtest::Kind;

TEST(InitPrint, MarginsZoneAndBottomCentreFromThePage) {
    struct Case {
        const char* what;
        ui::RecordingSurface::Geometry g;
        int MIG, MID, MIH, MIB, LZONE, HZONE;
        ui::Point CGB;
    } const cases[] = {
        {"A4 at 600 dpi, no border",
         {4960, 7016, 0, 0, -1, -1, 600, 600},
         236,
         354,
         236,
         709,
         4370,
         6071,
         {2421, 6307}},
        {"printable offsets of 100 px",
         {4960, 7016, 100, 100, -1, -1, 600, 600},
         236,
         354,
         236,
         709,
         4170,
         5871,
         {2421, 6207}},
        // horizontal margins follow the horizontal resolution, vertical ones the vertical
        {"300 × 600 dpi", {2480, 7016, 0, 0, -1, -1, 300, 600}, 118, 177, 236, 709, 2185, 6071, {1210, 6307}},
        {"A4 landscape at 600 dpi",
         {7016, 4960, 0, 0, -1, -1, 600, 600},
         236,
         354,
         236,
         709,
         6426,
         4015,
         {3449, 4251}},
    };
    // The zone is what the page leaves after both offsets and the inner margins, 4960 − 2 × 100 −
    // 236 − 354 = 4170 wide, and CGB is its bottom centre in page pixels: x = 100 + 236 + 4170 / 2
    // = 2421, y = 100 + 236 + 5871 = 6207.
    for (const Case& t : cases) {
        gmb::ParamGMB p;
        print::PrintSettings s;
        CourbesGuyon c(p, s);
        ui::RecordingSurface surface(t.g);
        c.InitPrint(surface);
        SCOPED_TRACE(t.what);
        // InitPrint keeps the surface it was given, which HandlePrint then returns.
        EXPECT_EQ(c.HandlePrint(), &surface);
        EXPECT_EQ(c.geo.PageWidthP, t.g.pageWidth);
        EXPECT_EQ(c.geo.PageHeightP, t.g.pageHeight);
        EXPECT_EQ(c.geo.MargeGaucheP, t.g.offsetX);
        EXPECT_EQ(c.geo.MargeHauteP, t.g.offsetY);
        EXPECT_EQ(c.geo.MIG, t.MIG);
        EXPECT_EQ(c.geo.MID, t.MID);
        EXPECT_EQ(c.geo.MIH, t.MIH);
        EXPECT_EQ(c.geo.MIB, t.MIB);
        EXPECT_EQ(c.geo.LZONE, t.LZONE);
        EXPECT_EQ(c.geo.HZONE, t.HZONE);
        EXPECT_EQ(c.geo.CGB, t.CGB);
        // the zone's right and bottom edges stay MID and MIB from the physical page's edges
        const int right = c.geo.MargeGaucheP + c.geo.MIG + c.geo.LZONE;
        const int bottom = c.geo.MargeHauteP + c.geo.MIH + c.geo.HZONE;
        EXPECT_EQ(t.g.pageWidth - t.g.offsetX - right, t.MID);
        EXPECT_EQ(t.g.pageHeight - t.g.offsetY - bottom, t.MIB);
    }
}

// ArrondiVAL takes the ceiling or floor of v × n and divides by n: down from −1.23 with n = 10
// gives floor(−12.3) = −13, so −1.3, and up from −0.0004 with n = 1000 gives ceil(−0.4) = 0.
TEST(ArrondiVAL, RoundsUpOrDownToTheStepThenToThousandths) {
    struct Case {
        bool up;
        double v;
        int n;
        double expected;
    } const cases[] = {
        {true, 5.0, 10, 5.0},
        {true, 5.01, 10, 5.1}, // 5.01 × 10 lies just below 50.1: its ceiling
                               // is 51
        {true, 5.15, 10, 5.2},
        {true, 0.21, 10, 0.3},
        {false, 0.29, 10, 0.2},
        {false, -1.23, 10, -1.3},
        {true, -1.26, 10, -1.2},
        {false, -1.3, 10, -1.3},
        {true, -12.6, 1, -12.0},
        {false, -12.6, 1, -13.0},
        {true, 5.05, 10, 5.1},
        {true, 1.2345, 1000, 1.235},
        {false, 1.2345, 1000, 1.234},
        {true, -0.0004, 1000, 0.0},
        {false, -0.0004, 1000, -0.001},
        {true, 0.999999, 1000, 1.0},
        {false, 0.123, 1000, 0.123},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CourbesGuyon::ArrondiVAL(c.up, c.v, c.n), c.expected, 1e-12)
            << (c.up ? "up " : "down ") << c.v << " N " << c.n;
}

TEST(ArrondiVAL, ResultIsTheNearestDoubleOfItsThousandths) {
    // the value window bounds are compared exactly (LY = 0 leaves a page blank)
    for (int k = -3000; k <= 3000; k += 7) {
        // Each v sits 0.3 thousandths past a grid point, so up and down must land on neighbouring
        // thousandths, 0.001 apart, each a whole number of thousandths.
        const double v = k / 1000.0 + 0.0003;
        const double up = CourbesGuyon::ArrondiVAL(true, v, 1000);
        const double down = CourbesGuyon::ArrondiVAL(false, v, 1000);
        EXPECT_NEAR(up - down, 0.001, 1e-12) << v;
        EXPECT_NEAR(std::round(up * 1000), up * 1000, 1e-9) << v;
    }
    // A value already on the grid rounds both ways to the same double, checked exactly rather than
    // within a tolerance.
    EXPECT_EQ(CourbesGuyon::ArrondiVAL(true, 0.25, 1000) - CourbesGuyon::ArrondiVAL(false, 0.25, 1000), 0.0);
}

using World = printtest::Page;

TEST_F(World, LoadPositionsMapSymmetricallyAboutTheOrigin) {
    setWindowX(5.1); // LX = 10.2: e × LZONE / LX is seldom a whole pixel
    setWindowY(-0.5, 1.5);
    c.fenetre.Origine = {2421, 4000};
    struct Case {
        double e;
        int dx; // expected offset from Origine.x, truncated toward zero
    } const cases[] = {{0, 0}, {0.1, 42}, {1.0, 428}, {2.55, 1092}, {5.1, 2185}};
    for (const Case& t : cases) {
        // Negative positions mirror positive ones: −0.1 m maps to −42 pixels, not −43, because 0.1
        // × 4370 / 10.2 = 42.8 is truncated toward zero.
        for (double sign : {1.0, -1.0}) {
            c.Positionner(sign * t.e, 0);
            EXPECT_EQ(surface.penPos().x, c.fenetre.Origine.x + static_cast<int>(sign) * t.dx) << sign * t.e;
            EXPECT_EQ(surface.penPos().y, c.fenetre.Origine.y);
        }
    }
}

TEST_F(World, ValuesGrowUpwardAndTraceVersDrawsFromThePen) {
    setWindowY(-0.5, 1.5); // LY = 2: 3035.5 pixels per unit
    c.fenetre.Origine = {2421, 4000};
    // With this window, value 1 lies 3035.5 pixels above the origin, truncated to 3035, and
    // position −1 lies 437 pixels left of it.
    c.Positionner(-1, 1);
    EXPECT_EQ(surface.penPos(), (ui::Point{2421 - 437, 4000 - 3035}));
    c.TraceVers(1, -0.25);
    // Positionner only moves the pen, so the single recorded line is the one TraceVers drew.
    const auto lines = ops(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x1, 2421 - 437);
    EXPECT_EQ(lines[0].y1, 4000 - 3035);
    EXPECT_EQ(lines[0].x2, 2421 + 437);
    EXPECT_EQ(lines[0].y2, 4000 + 758); // −758.875 truncated toward zero
}

TEST_F(World, DefFonteSetsFaceSizeAndStylesButNotTheColour) {
    surface.setFontColor(ui::colors::Blue);
    c.DefFonte("Arial", 7, print::fsBold | print::fsUnderline);
    const ui::Font& f = surface.font();
    EXPECT_EQ(f.name, "Arial");
    EXPECT_EQ(f.size, 7);
    EXPECT_TRUE(f.bold);
    EXPECT_FALSE(f.italic);
    EXPECT_TRUE(f.underline);
    EXPECT_FALSE(f.strikeOut);
    EXPECT_EQ(f.color, ui::colors::Blue);
    // Leaving out the styles clears the bold and underline set by the previous call.
    c.DefFonte("Arial", 5);
    EXPECT_FALSE(surface.font().bold || surface.font().underline);
}

TEST_F(World, TraitDrawsOneSegmentAndLeavesThePenAtItsEnd) {
    c.trait(10, 20, 30, 40);
    const auto lines = ops(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((ui::Rect{lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}), (ui::Rect{10, 20, 30, 40}));
    EXPECT_EQ(surface.penPos(), (ui::Point{30, 40}));
}

} // namespace
