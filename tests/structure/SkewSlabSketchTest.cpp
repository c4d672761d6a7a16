/*
 * Tests the outline sketch and the skew-slab plan by drawing them onto a RecordingSurface, which
 * keeps a list of operations instead of pixels. Each test builds a surface with area, draws into
 * it, and then inspects the recorded lines, ellipses and texts. expectTidy is the shared check:
 * every operation stays on the page and no two plain texts overlap. planOf gets the plan's spans
 * from skewSlabSpans, so the plan test's expected numbers are the same as those in the span tests.
 */
#include "structure/SkewSlabSketch.h"

#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Op = ui::RecordingSurface::Op;
using structure::SectionVertex;

// Fourteen (X, Z) vertices. The outline test therefore expects the labels 1 to 14 and fourteen
// point markers.
const std::vector<SectionVertex> kDeck = {
    {0, 1.32}, {3.5, 1.39}, {5, 1.39},   {5, 1.19}, {4, 0.8},   {3.5, 0.3}, {3.5, 0},
    {0, 0},    {-3.5, 0},   {-3.5, 0.3}, {-4, 0.8}, {-5, 1.05}, {-5, 1.25}, {-3.5, 1.25},
};

/** A drawing area of the page at the screen's 96 dpi. */
ui::RecordingSurface area(int width, int height) {
    // The page size is given in pixels, and both axes use 96 dpi, so each area has a fixed pixel
    // scale.
    ui::RecordingSurface::Geometry g;
    g.pageWidth = width;
    g.pageHeight = height;
    g.dpiX = g.dpiY = 96;
    return ui::RecordingSurface(g);
}

std::vector<Op> textBoxes(const ui::RecordingSurface& s) {
    // Notes can be recorded as either Text or TextRect, so both kinds are gathered. This lets a
    // message be counted whichever way it was laid out.
    std::vector<Op> out = s.opsOf(Op::Kind::Text);
    for (const Op& op : s.opsOf(Op::Kind::TextRect))
        out.push_back(op);
    return out;
}

/** Every stroke and text inside the area; no text over another. */
void expectTidy(const ui::RecordingSurface& s) {
    // Strokes must lie within the printable size, not just the page size.
    const int W = s.printableWidth(), H = s.printableHeight();
    for (const Op& op : s.ops()) {
        if (op.kind == Op::Kind::TextRect) continue; // a note is laid out in the whole area
        EXPECT_GE(std::min(op.x1, op.x2), 0) << op.text;
        EXPECT_GE(std::min(op.y1, op.y2), 0) << op.text;
        EXPECT_LE(std::max(op.x1, op.x2), W) << op.text;
        EXPECT_LE(std::max(op.y1, op.y2), H) << op.text;
    }
    // Only plain Text operations are checked for overlap, because a TextRect note takes up the
    // whole area by design.
    const std::vector<Op> texts = s.opsOf(Op::Kind::Text);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const Op& a = texts[i];
            const Op& b = texts[j];
            // Two boxes are apart when one ends at or before the other starts on either axis.
            // Boxes that only touch, such as a.x2 == b.x1, pass.
            const bool apart = a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
            EXPECT_TRUE(apart) << "'" << a.text << "' covers '" << b.text << "'";
        }
}

bool has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

TEST(OutlineSketch, NumbersEveryPointMarksTheCentroidAndDashesTheClosingEdge) {
    // The three areas are wide, tall and very flat. Layout and label placement have to hold in
    // each shape.
    for (auto [w, h] : {std::pair{330, 170}, std::pair{200, 300}, std::pair{600, 120}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ui::RecordingSurface s = area(w, h);
        structure::drawOutline(s, {kDeck, true});
        expectTidy(s);
        const auto texts = s.texts();
        for (int i = 1; i <= 14; ++i)
            EXPECT_TRUE(has(texts, std::to_string(i))) << i;
        EXPECT_TRUE(has(texts, "G"));

        const auto lines = s.opsOf(Op::Kind::Line);
        const auto dashed = std::count_if(lines.begin(), lines.end(),
                                          [](const Op& op) { return op.pen.style == ui::PenStyle::Dash; });
        // Only the edge from the last point back to the first is dashed. Every other edge is
        // solid.
        EXPECT_EQ(dashed, 1);
        // One marker for each of the fourteen vertices.
        EXPECT_EQ(s.opsOf(Op::Kind::Ellipse).size(), 14u);
    }
}

TEST(OutlineSketch, KeepsTheTrueShape) {
    // a 10 m × 1 m rectangle: one scale on both axes
    ui::RecordingSurface s = area(400, 400);
    structure::drawOutline(s, {{{0, 0}, {10, 0}, {10, 1}, {0, 1}}, true});
    // 1 << 20 (1048576) is a starting value above any pixel coordinate here, and -1 is below any,
    // so the first line sets all four extents.
    int xMin = 1 << 20, xMax = -1, yMin = 1 << 20, yMax = -1;
    for (const Op& op : s.opsOf(Op::Kind::Line)) {
        xMin = std::min({xMin, op.x1, op.x2});
        xMax = std::max({xMax, op.x1, op.x2});
        yMin = std::min({yMin, op.y1, op.y2});
        yMax = std::max({yMax, op.y1, op.y2});
    }
    // Drawn width over drawn height must be about 10 for a 10 by 1 shape. A 0.3 margin allows for
    // pixel rounding.
    EXPECT_NEAR(double(xMax - xMin) / (yMax - yMin), 10, 0.3);
}

TEST(OutlineSketch, SaysWhyNothingIsDrawn) {
    struct Case {
        structure::OutlineSketch sketch;
        const char* says;
    };
    // The first case cannot be read and the second is read but empty. Each must give its own
    // message and no lines.
    const Case cases[] = {
        {{{}, false}, "n'est pas un nombre"},
        {{{}, true}, "Aucun point"},
    };
    for (const Case& c : cases) {
        ui::RecordingSurface s = area(300, 150);
        structure::drawOutline(s, c.sketch);
        ASSERT_EQ(textBoxes(s).size(), 1u);
        EXPECT_NE(textBoxes(s)[0].text.find(c.says), std::string::npos);
        EXPECT_TRUE(s.opsOf(Op::Kind::Line).empty());
    }
    // points on one line: drawn, without a centroid
    ui::RecordingSurface s = area(300, 150);
    // Three collinear points have no area, so no centroid is labelled. All three edges are still
    // drawn, including the closing one.
    structure::drawOutline(s, {{{0, 0}, {1, 1}, {2, 2}}, true});
    EXPECT_FALSE(has(s.texts(), "G"));
    EXPECT_EQ(s.opsOf(Op::Kind::Line).size(), 3u);
}

// p = 1 and MD = 36.125 stay fixed for every L. std::get throws if skewSlabSpans refuses, so each
// case must give accepted data.
structure::SkewPlan planOf(double L, double phiGrades, double LD) {
    structure::SkewSlabData d;
    d.L = L;
    d.phiGrades = phiGrades;
    d.p = 1;
    d.MD = 36.125;
    d.LD = LD;
    const auto r = structure::skewSlabSpans(d);
    return {L, LD, std::get<structure::SkewSlabSpans>(r)};
}

TEST(SkewPlan, ShowsBothSlabsWithTheirSpansAndWidths) {
    // The expected strings below use a comma as the decimal separator. This setting is global and
    // stays in force for later tests.
    ui::setDecimalSeparator(',');
    struct Case {
        double L, phi, LD;
        int w, h;
    };
    const Case cases[] = {
        {17, 88.888888, 10, 560, 150}, // the page's defaults
        {17, 50, 10, 560, 150},        // a strong skew
        {17, 150, 10, 560, 150},       // skewed the other way
        {30, 100, 4, 560, 150},        // a long narrow square slab
        {17, 88.888888, 10, 330, 120}, // a small area: the legend takes a smaller font
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.phi) + " grades, " + std::to_string(c.w) + " px");
        ui::RecordingSurface s = area(c.w, c.h);
        structure::drawSkewPlan(s, planOf(c.L, c.phi, c.LD));
        expectTidy(s);
        const auto texts = s.texts();
        for (const char* tag : {"Dalle biaise", "Dalle redressée", "Lb", "L0b", "2bd", "L0m", "2bm"})
            EXPECT_TRUE(has(texts, tag)) << tag;
        // The expected text is built with ui::format, so it follows the same separator setting as
        // the drawing.
        EXPECT_TRUE(has(texts, "Lb = " + ui::format("%.3f", c.L) + " m"));
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [](const std::string& t) { return t.rfind("θ = bm / L0m = ", 0) == 0; }));
    }
    ui::RecordingSurface s = area(560, 150);
    structure::drawSkewPlan(s, planOf(17, 88.888888, 10));
    expectTidy(s);
    // These are the default-case spans: 13.520 = 17·0.4^¼, and the same values are checked in the
    // span tests.
    for (const char* line : {"L0b = Leq = 13,520 m", "L0d = 13,314 m", "2bb = LB = 10,154 m",
                             "L0m = 13,441 m", "2bm = 10,058 m", "θ = bm / L0m = 0,37416"})
        EXPECT_TRUE(has(s.texts(), line)) << line;
}

} // namespace
