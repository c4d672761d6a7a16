/*
 * Checks the deck cross-section sketch that EsquisseTablier draws onto a recording surface: its
 * outline, pen widths, the dashed equivalent-slab rectangle, the fibre marker, the beam ovals and
 * the pen and brush it leaves behind. Each test calls EsquisseTablier on the fixture's module and
 * then filters the recorded operations by kind, colour and pen style. The expected pixels follow
 * from the default A4 600 dpi page and the 10 m world window that the fixture sets. Tests that
 * draw several sketches clear the surface before each one, so counts cover a single sketch.
 */
#include "PrintFixture.h"

namespace {

using printtest::Kind;
using printtest::Op;

// The levels are consistent with the drawn depth of 295: the intrados is 98 pixels below the
// cantilever root, 230 below the carriageway and 295 below the footway.
struct Sketch : printtest::Page {
    // levels of the default A4 600 dpi page: H = 7016, MIB = 709, drawn deck depth 295
    static constexpr int ZINTRADOS = 6986, ZENC = 6888, ZTROT = 6691, ZEXTRADOS = 6756;

    /** The outline: the points of the blue polyline, starting point first. */
    std::vector<ui::Point> outline() const {
        // Blue lines are taken in recording order, so the outline also checks the order in which
        // the segments are drawn.
        std::vector<ui::Point> pts;
        for (const Op& l : ops(Kind::Line)) {
            if (l.pen.color != ui::colors::Blue) continue;
            if (pts.empty()) pts.push_back({l.x1, l.y1});
            // A gap records a failure but still appends the point, so the rest of the comparison
            // goes on.
            EXPECT_EQ(pts.back(), (ui::Point{l.x1, l.y1})) << "the outline is one connected line";
            pts.push_back({l.x2, l.y2});
        }
        return pts;
    }
    std::vector<Op> lines(ui::Color color, ui::PenStyle style) const {
        std::vector<Op> out;
        for (const Op& l : ops(Kind::Line))
            if (l.pen.color == color && l.pen.style == style) out.push_back(l);
        return out;
    }
};

// At 437 pixels per metre, the cantilever root lies at 2421 − 4·437 = 673 (XEncG = −4), and the
// deck edge lies 437 further out, at 236. The right side mirrors this at 4169 and 4606.
TEST_F(Sketch, OutlineOfTheDefaultDeckWithCantilevers) {
    // deck 10 m on a 10 m window: 437 pixels per metre from the axis at x = 2421
    c.EsquisseTablier(0, 1.5, 1.5, 0.25, 0.25, 1, 1, 10);
    const std::vector<ui::Point> expected = {
        {2421, ZINTRADOS}, // the axis
        {673, ZINTRADOS},
        {673, ZENC},
        {236, ZENC},
        {236, ZTROT}, // left cantilever, deck
                      // edge
        {295, ZTROT},
        {295, ZTROT - 100},
        {345, ZTROT - 100},
        {345, ZTROT}, // left guard-rail at −4.75
        {891, ZTROT},
        {891, ZEXTRADOS}, // kerb at −3.5 (1529.5 → 1530)
        {3951, ZEXTRADOS},
        {3951, ZTROT}, // carriageway, right kerb
        {4497, ZTROT},
        {4497, ZTROT - 100},
        {4547, ZTROT - 100},
        {4547, ZTROT}, // right guard-rail
        {4606, ZTROT},
        {4606, ZENC},
        {4169, ZENC},
        {4169, ZINTRADOS},
        {2421, ZINTRADOS},
    };
    EXPECT_EQ(outline(), expected);
    // 5 pixels wide, the carriageway 20
    int wide = 0;
    for (const Op& l : ops(Kind::Line))
        if (l.pen.color == ui::colors::Blue) {
            // Only the carriageway segment, which runs at ZEXTRADOS at both ends, takes the
            // 20-pixel pen.
            EXPECT_EQ(l.pen.width, l.y1 == ZEXTRADOS && l.y2 == ZEXTRADOS ? 20 : 5);
            wide += l.pen.width == 20;
        }
    // Exactly one segment is wide, so the carriageway is drawn as a single line.
    EXPECT_EQ(wide, 1);
}

// With zero cantilevers the outline keeps its 22 points. Points 2 and 3 coincide, which leaves a
// zero-length segment at ZENC, and each edge stays at the full deck width of 236 and 4606.
TEST_F(Sketch, WithoutCantileversEachEdgeIsOneVerticalLine) {
    c.EsquisseTablier(0, 1.5, 1.5, 0.25, 0.25, 0, 0, 10);
    const auto pts = outline();
    ASSERT_EQ(pts.size(), 22u);
    EXPECT_EQ(pts[1], (ui::Point{236, ZINTRADOS}));
    EXPECT_EQ(pts[2], (ui::Point{236, ZENC}));
    EXPECT_EQ(pts[3], (ui::Point{236, ZENC}));
    EXPECT_EQ(pts[4], (ui::Point{236, ZTROT}));
    EXPECT_EQ(pts[18], (ui::Point{4606, ZENC}));
    EXPECT_EQ(pts[19], (ui::Point{4606, ZENC}));
    EXPECT_EQ(pts[20], (ui::Point{4606, ZINTRADOS}));
}

TEST_F(Sketch, EquivalentSlabOutlinedOnlyWhenItIsNotThePlottedWidth) {
    struct Case {
        double dalle;
        std::size_t dashedLines;
    } const cases[] = {{10.0, 0}, {9.0, 4}, {10.0 + 1e-12, 4}};
    for (const Case& t : cases) {
        surface.clear();
        c.EsquisseTablier(1.25, 1.5, 1.5, 0.25, 0.25, 1, 1, t.dalle);
        const auto dashed = lines(ui::colors::Red, ui::PenStyle::Dash);
        // the fibre's cross takes the slab's dashed pen when the slab was drawn
        EXPECT_EQ(dashed.size(), t.dashedLines == 0 ? 0u : t.dashedLines + 2) << t.dalle;
        const auto disc = ops(Kind::Ellipse);
        ASSERT_EQ(disc.size(), 1u);
        EXPECT_EQ(disc[0].pen.style, t.dashedLines ? ui::PenStyle::Dash : ui::PenStyle::Solid);
    }
    // a 9 m slab: left side, top 2 pixels under the carriageway, right side
    surface.clear();
    // A 9 m slab spans about 1966 pixels either side of the axis at 2421, which gives 455 and
    // 4388. The test expects the right side one pixel inside, at 4387.
    c.EsquisseTablier(0, 1.5, 1.5, 0.25, 0.25, 1, 1, 9);
    const auto slab = lines(ui::colors::Red, ui::PenStyle::Dash);
    ASSERT_GE(slab.size(), 4u);
    EXPECT_EQ((ui::Rect{slab[0].x1, slab[0].y1, slab[0].x2, slab[0].y2}),
              (ui::Rect{455, ZINTRADOS, 455, ZEXTRADOS + 2}));
    EXPECT_EQ((ui::Rect{slab[1].x1, slab[1].y1, slab[1].x2, slab[1].y2}),
              (ui::Rect{455, ZEXTRADOS + 2, 4388, ZEXTRADOS + 2}));
    EXPECT_EQ(slab[3].x2, 4387);
    EXPECT_EQ(slab[0].pen.width, 5);
}

TEST_F(Sketch, FibreMarkedByARedDiscAndCrossOnTheCarriageway) {
    c.EsquisseTablier(-2, 1.5, 1.5, 0.25, 0.25, 1, 1, 10);
    // A fibre at −2 m lies 2·437 = 874 pixels left of the axis.
    const int xf = 2421 - 874;
    const auto disc = ops(Kind::Ellipse);
    ASSERT_EQ(disc.size(), 1u);
    EXPECT_EQ((ui::Rect{disc[0].x1, disc[0].y1, disc[0].x2, disc[0].y2}),
              (ui::Rect{xf - 20, ZEXTRADOS - 20, xf + 20, ZEXTRADOS + 20}));
    EXPECT_EQ(disc[0].brush, (ui::Brush{ui::colors::Red, ui::BrushStyle::Solid}));
    const auto cross = lines(ui::colors::Red, ui::PenStyle::Solid);
    // Exactly two solid red lines are expected, because a 10 m slab is not outlined and so none of
    // the red lines are dashed.
    ASSERT_EQ(cross.size(), 2u);
    EXPECT_EQ((ui::Rect{cross[0].x1, cross[0].y1, cross[0].x2, cross[0].y2}),
              (ui::Rect{xf - 40, ZEXTRADOS - 40, xf + 40, ZEXTRADOS + 40}));
    EXPECT_EQ((ui::Rect{cross[1].x1, cross[1].y1, cross[1].x2, cross[1].y2}),
              (ui::Rect{xf - 40, ZEXTRADOS + 40, xf + 40, ZEXTRADOS - 40}));
}

TEST_F(Sketch, BeamOvalsOnlyWhenAskedAndSymmetricOnABeamDeck) {
    // four beams 3 m apart: slab 12 m, on a 12 m window
    engine.LDal = 12;
    engine.b = 6;
    setWindowX(6);
    settings.b0 = 3;
    struct Case {
        bool asked;
        std::uint8_t beams;
        std::size_t ovals;
    } const cases[] = {{true, 4, 4}, {false, 4, 0}, {true, 0, 0}};
    for (const Case& t : cases) {
        surface.clear();
        settings.DessinPoutres = t.asked;
        settings.Poutres = t.beams;
        c.EsquisseTablier(0, 1.5, 1.5, 0.25, 0.25, 1, 1, 12);
        std::vector<Op> ovals;
        for (const Op& e : ops(Kind::Ellipse))
            if (e.brush.color == ui::colors::Yellow) ovals.push_back(e);
        ASSERT_EQ(ovals.size(), t.ovals);
        if (t.ovals == 0) continue;
        // beam 1 rightmost at b + b0/2 − b0 = 4.5 m; half a spacing in from each slab edge
        const double k = c.geo.LZONE / c.fenetre.LX;
        // The beams stand at b − b0/2 − i·b0 for i = 0..3, which gives 4.5, 1.5, −1.5 and −4.5 m.
        // They are listed rightmost first, as the ovals are recorded.
        const double at[] = {4.5, 1.5, -1.5, -4.5};
        for (std::size_t i = 0; i < ovals.size(); ++i) {
            const int xi = (ovals[i].x1 + ovals[i].x2) / 2;
            EXPECT_NEAR(xi, c.geo.CGB.x + k * at[i], 0.5);
            EXPECT_EQ(ovals[i].x2 - ovals[i].x1, 30);
            // Each oval is 30 wide and 40 high, from 25 above the intrados to 15 below it.
            EXPECT_EQ((ui::Point{ovals[i].y1, ovals[i].y2}), (ui::Point{ZINTRADOS - 25, ZINTRADOS + 15}));
            EXPECT_EQ(ovals[i].pen.color, ui::colors::Red);
        }
        // The first oval's left edge plus the last oval's right edge equals twice the axis, so the
        // row is centred on it.
        EXPECT_EQ(ovals[0].x1 + ovals[3].x2, 2 * c.geo.CGB.x);
    }
}

// After a sketch with beams and a dashed slab, the surface is left with a black solid one-pixel
// pen and a white brush, so later drawing does not inherit the red, blue or yellow settings.
TEST_F(Sketch, RestoresABlackHairlinePenAndAWhiteBrush) {
    settings.DessinPoutres = true;
    settings.Poutres = 3;
    settings.b0 = 3;
    c.EsquisseTablier(0, 1.5, 1.5, 0.25, 0.25, 1, 1, 9);
    EXPECT_EQ(surface.pen(), (ui::Pen{ui::colors::Black, 1, ui::PenStyle::Solid}));
    EXPECT_EQ(surface.brush().color, ui::colors::White);
}

} // namespace
