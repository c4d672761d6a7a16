/*
 * Draws axle charts onto a recording surface and checks what was recorded: lines, rectangles and
 * texts, with their pens, brushes and fonts. sampleChart gives a computed chart of three LM1 axles
 * on the sample deck, with five curves of known shape. Each test changes only the curve shown or
 * the surface size. The checks cover layout (all inside the area, no overlapping texts), content
 * (curves, legend, footprints, graduations), the state before any computation, and how graduation
 * steps are rounded.
 */
#include "loads/AxleChart.h"
#include "AxleSamples.h"

#include "ui/Locale.h"
#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

using Op = ui::RecordingSurface::Op;

/** A chart area on screen: 560 × 300 pixels at 96 dpi. */
ui::RecordingSurface screen(int width = 560, int height = 300) {
    ui::RecordingSurface::Geometry g;
    g.pageWidth = width;
    g.pageHeight = height;
    g.dpiX = g.dpiY = 96;
    return ui::RecordingSurface(g);
}

/** Three axles on a 9 m deck, the third axle's right wheel off the deck; curves of known shape. */
loads::AxleChart sampleChart() {
    loads::AxleChart c;
    c.computed = true;
    c.deck = loads::samples::kDeck;
    c.layout = loads::layoutAxles(loads::samples::lm1(), loads::Family::Wheeled, 3, c.deck);
    c.names = {"K1", "μ1", "τ1", "ε tranchant", "Σ React.Appui"};
    for (int f = 0; f <= 200; ++f) {
        // f runs from 0 to 200: 201 fibres 0,045 m apart from -4,5 to 4,5, so 200 segments per
        // curve. K = 2,5 - 0,1 y² stays within 0,475 to 2,5 and μ = 0,3 cos y within ±0,3, which
        // the graduation checks rely on.
        const double y = -4.5 + 9.0 * f / 200;
        c.y.push_back(y);
        c.values[0].push_back(2.5 - 0.1 * y * y);
        c.values[1].push_back(0.3 * std::cos(y));
        c.values[2].push_back(-0.05 * y);
        c.values[3].push_back(0.8 * std::sin(y));
        c.values[4].push_back(1 + 0.02 * y);
    }
    return c;
}

struct Box {
    int l, t, r, b;
};

/** Boxes of every text drawn, measured with the font it was drawn in. */
std::vector<std::pair<Box, std::string>> textBoxes(ui::RecordingSurface& s) {
    std::vector<std::pair<Box, std::string>> boxes;
    const std::vector<Op> ops = s.ops();
    for (const Op& op : ops) {
        if (op.kind != Op::Kind::Text) continue;
        s.setFont(op.font);
        boxes.push_back(
            {{op.x1, op.y1, op.x1 + s.textWidth(op.text), op.y1 + s.textHeight(op.text)}, op.text});
    }
    return boxes;
}

class AxleChartTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }
};

TEST_F(AxleChartTest, EverythingStaysInsideTheAreaAndNoTextCoversAnother) {
    // Three area sizes, each drawn with curve set to -1 and to each of 0 to 4.
    for (const auto& [w, h] : {std::pair{560, 300}, std::pair{420, 220}, std::pair{900, 420}}) {
        for (int curve = -1; curve < 5; ++curve) {
            ui::RecordingSurface s = screen(w, h);
            loads::AxleChart chart = sampleChart();
            chart.curve = curve;
            loads::drawAxleChart(s, chart);
            ASSERT_FALSE(s.ops().empty());
            // Lines and rectangles must keep both endpoints within [0, width] × [0, height]; texts
            // are checked below through their measured boxes.
            for (const Op& op : s.ops()) {
                if (op.kind == Op::Kind::Text) continue;
                for (int x : {op.x1, op.x2})
                    EXPECT_TRUE(x >= 0 && x <= w) << w << "×" << h << " x " << x;
                for (int y : {op.y1, op.y2})
                    EXPECT_TRUE(y >= 0 && y <= h) << w << "×" << h << " y " << y;
            }
            const auto boxes = textBoxes(s);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const Box& a = boxes[i].first;
                EXPECT_TRUE(a.l >= 0 && a.t >= 0 && a.r <= w && a.b <= h) << boxes[i].second;
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    const Box& b = boxes[j].first;
                    // Strict comparisons: boxes that only touch along an edge do not count as
                    // overlapping.
                    const bool overlap = a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
                    EXPECT_FALSE(overlap)
                        << "\"" << boxes[i].second << "\" over \"" << boxes[j].second << "\"";
                }
            }
        }
    }
}

TEST_F(AxleChartTest, TheChosenCurvesTheirLegendTheDeckEdgesAndTheLoadsAreDrawn) {
    ui::RecordingSurface all = screen();
    loads::drawAxleChart(all, sampleChart());
    const std::vector<std::string> texts = all.texts();
    for (const char* t : {"K1", "μ1", "τ1", "ε tranchant", "Σ React.Appui", "-b", "+b"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // one polyline of 200 segments per curve, each in its own colour
    std::map<std::uint32_t, int> segmentsByColour;
    // Only width-2 lines count as curve segments. Counting colours with at least 200 segments
    // gives five curves, each in a colour of its own.
    for (const Op& op : all.opsOf(Op::Kind::Line))
        if (op.pen.width == 2) ++segmentsByColour[op.pen.color.rgb()];
    int curves = 0;
    for (const auto& [colour, count] : segmentsByColour)
        if (count >= 200) ++curves;
    EXPECT_EQ(curves, 5);
    // the six footprints, the one in the void greyed
    const std::vector<Op> rects = all.opsOf(Op::Kind::Rectangle);
    // Counts solid rectangles outlined in their own fill colour, leaving out those filled with
    // 0xC8C8C8; three axles give six.
    const auto footprints = std::count_if(rects.begin(), rects.end(), [](const Op& op) {
        return op.brush.style == ui::BrushStyle::Solid && op.pen.color == op.brush.color &&
               op.brush.color.rgb() != 0xC8C8C8;
    });
    EXPECT_EQ(footprints, 6);

    ui::RecordingSurface one = screen();
    loads::AxleChart chart = sampleChart();
    // Curve 1 alone: μ1 in the legend, K1 absent, and graduations scaled to μ, so -0,4 appears
    // while 3, reached only through K, does not.
    chart.curve = 1;
    loads::drawAxleChart(one, chart);
    const std::vector<std::string> oneTexts = one.texts();
    EXPECT_NE(std::find(oneTexts.begin(), oneTexts.end(), "μ1"), oneTexts.end());
    EXPECT_EQ(std::find(oneTexts.begin(), oneTexts.end(), "K1"), oneTexts.end());
    // graduations follow the curves shown: μ within ±0,4, K up to 3
    EXPECT_NE(std::find(oneTexts.begin(), oneTexts.end(), "-0,4"), oneTexts.end());
    EXPECT_EQ(std::find(oneTexts.begin(), oneTexts.end(), "3"), oneTexts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());

    // K alone is positive: the graduations start at the zero line
    ui::RecordingSurface k = screen();
    // K's smallest value is 0,475, so its axis starts at 0,0 with no negative graduation.
    chart.curve = 0;
    loads::drawAxleChart(k, chart);
    const std::vector<std::string> kTexts = k.texts();
    EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), "0,0"), kTexts.end());
    EXPECT_EQ(std::find(kTexts.begin(), kTexts.end(), "-0,5"), kTexts.end());
}

TEST_F(AxleChartTest, BeforeAnyComputationItSaysHowToGetOne) {
    ui::RecordingSurface s = screen();
    // A default AxleChart is not computed: the drawing is a single text telling the user to run
    // the computation, and no line.
    loads::drawAxleChart(s, loads::AxleChart{});
    ASSERT_EQ(s.texts().size(), 1u);
    EXPECT_NE(s.texts()[0].find("lancer le calcul"), std::string::npos);
    EXPECT_TRUE(s.opsOf(Op::Kind::Line).empty());
}

TEST_F(AxleChartTest, GraduationStepsAreRound) {
    struct Case {
        double lo, hi;
        int count;
        double step;
    };
    // Each expected step is the smallest of 1, 2 or 5 times a power of ten not below range /
    // count: 0,6/5 = 0,12 gives 0,2; 2,6/5 = 0,52 gives 1; 9/8 = 1,125 gives 2; 0,013/5 = 0,0026
    // gives 0,005.
    const Case cases[] = {
        {0, 1, 5, 0.2}, {-0.3, 0.3, 5, 0.2}, {0, 2.6, 5, 1}, {-4.5, 4.5, 8, 2}, {0, 0.013, 5, 0.005}};
    // The tolerance is relative to the step, so it absorbs only floating-point rounding.
    for (const Case& c : cases)
        EXPECT_NEAR(pages::chart::niceStep(c.lo, c.hi, c.count), c.step, c.step * 1e-12) << c.lo << " " << c.hi;
}

} // namespace
