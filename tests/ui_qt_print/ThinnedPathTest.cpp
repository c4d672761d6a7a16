#include "ui/Surface.h"
#include "ui/qt/DrawingView.h"
#include "ui/qt/PrinterSurface.h"

#include "../common/QtTestApplication.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using ui::Point;

// half the diagonal of one dot: as far as a line crossing a dot may pass from its centre
constexpr double kHalfDiagonal = 0.70710678118654752;

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// the points kept are points of the path, in order, with both ends; each point dropped lies within
// the tolerance of the segment drawn over it
void expectFaithful(const std::vector<Point>& path, const std::vector<Point>& kept, double tolerance,
                    const std::string& name) {
    SCOPED_TRACE(name + ", tolerance " + std::to_string(tolerance));
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.front(), path.front());
    EXPECT_EQ(kept.back(), path.back());
    std::size_t k = 0; // index in kept of the last kept point passed
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        if (k + 2 < kept.size() && path[i] == kept[k + 1]) {
            ++k;
            continue;
        }
        EXPECT_LE(distanceToSegment(path[i], kept[k], kept[k + 1]), tolerance + 1e-12) << "point " << i;
    }
    EXPECT_EQ(k + 2, kept.size()) << "the points kept are not the path's, in order";
}

// a curve as the print pages sample it: every 4 to 5 pixels, each point truncated to whole pixels
std::vector<Point> sampled(double (*f)(double), int n, double dx, double scale) {
    std::vector<Point> out;
    for (int i = 0; i < n; ++i)
        out.push_back({static_cast<int>(i * dx), static_cast<int>(std::trunc(scale * f(i * dx / (n * dx))))});
    return out;
}

std::vector<Point> straight(int n) {
    std::vector<Point> out;
    for (int i = 0; i < n; ++i)
        out.push_back({4 * i, 3 * i});
    return out;
}

TEST(ThinnedPath, SampledCurvesStayWithinTheToleranceAndLoseMostOfTheirPoints) {
    struct Curve {
        std::string name;
        std::vector<Point> path;
    };
    const Curve curves[] = {
        {"bell",
         sampled([](double u) { return 6000 - 2500 * std::exp(-20 * (u - 0.5) * (u - 0.5)); }, 1000, 4.4, 1)},
        {"sine", sampled([](double u) { return std::sin(12 * u); }, 800, 5, 2000)},
        {"steep line", sampled([](double u) { return u; }, 500, 1, 40000)},
        {"straight", straight(300)},
    };
    for (const Curve& c : curves) {
        for (const double tolerance : {0.25, 0.5, 1.0}) {
            const std::vector<Point> kept = ui::thinnedPath(c.path, tolerance);
            expectFaithful(c.path, kept, tolerance, c.name);
            if (tolerance >= 0.5) {
                EXPECT_LT(kept.size(), c.path.size() / 2) << c.name;
            }
        }
    }
    // a straight run is its two ends
    EXPECT_EQ(ui::thinnedPath(curves[3].path, 0.5).size(), 2u);
}

TEST(ThinnedPath, CornersTurnsAndReversalsAreKept) {
    struct Case {
        std::string name;
        std::vector<Point> path;
        std::vector<Point> kept;
    } const cases[] = {
        {"corner", {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}}},
        // the pen goes out and comes back on the same line: the far point is off the chord's ends
        {"reversal", {{0, 0}, {100, 0}, {40, 0}}, {{0, 0}, {100, 0}, {40, 0}}},
        {"two-pixel step", {{0, 0}, {10, 0}, {10, 2}, {20, 2}}, {{0, 0}, {10, 0}, {10, 2}, {20, 2}}},
        // half a pixel over twenty is within the tolerance: a gentle slope
        {"one-pixel step", {{0, 0}, {10, 0}, {10, 1}, {20, 1}}, {{0, 0}, {20, 1}}},
        {"repeated point", {{5, 5}, {5, 5}, {5, 5}}, {{5, 5}, {5, 5}}},
        // repeats at the ends and inside are one point each; the ends stay
        {"repeats", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 0}}, {{0, 0}, {20, 0}}},
        // a line that falls to zero and leaves it at another slope keeps its point on the axis
        {"kink at a zero crossing",
         {{0, -60}, {20, -40}, {40, -20}, {60, 0}, {70, 30}, {80, 60}},
         {{0, -60}, {60, 0}, {80, 60}}},
        // a peak one sample wide, as a line's maximum under the load
        {"sharp peak",
         {{0, 100}, {10, 90}, {20, 80}, {30, 0}, {40, 80}, {50, 90}, {60, 100}},
         {{0, 100}, {20, 80}, {30, 0}, {40, 80}, {60, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::thinnedPath(c.path, 0.5), c.kept);
        expectFaithful(c.path, ui::thinnedPath(c.path, 0.5), 0.5, c.name);
    }
}

// Samples finer than the device, each truncated to a whole dot: a line climbs by diagonal one-dot
// steps, which half a dot's diagonal takes for the line and half a dot keeps; a curve keeps the
// points that shape it, fewer than half of those half a dot keeps.
TEST(ThinnedPath, OneDotStepsOfAFineSamplingAreLeftOutWithinHalfADiagonal) {
    const auto fine = [](double (*f)(double)) {
        std::vector<Point> out;
        for (int i = 0; i < 9000; ++i) // three samples a dot
            out.push_back({static_cast<int>(i / 3.0), static_cast<int>(std::trunc(f(i / 3.0)))});
        return out;
    };
    const std::vector<Point> steps = fine([](double x) { return 0.9 * x; });
    EXPECT_EQ(ui::thinnedPath(steps, kHalfDiagonal), (std::vector<Point>{steps.front(), steps.back()}));
    EXPECT_GT(ui::thinnedPath(steps, 0.5).size(), 1000u);
    const std::vector<Point> arch =
        fine([](double x) { return 5000 - 1200 * (x / 1500 - 1) * (x / 1500 - 1); });
    const std::vector<Point> kept = ui::thinnedPath(arch, kHalfDiagonal);
    expectFaithful(arch, kept, kHalfDiagonal, "arch");
    EXPECT_LT(2 * kept.size(), ui::thinnedPath(arch, 0.5).size());
}

// The tolerance is the device's: one dot on a printer or a PDF file, a quarter of a
// pixel on screen, in the device's coordinates (halved where it draws two pixels to a unit); none on
// a surface that records or passes paths on.
TEST(ThinnedPath, ToleranceIsAskedOfTheSurface) {
    testing_qt::application();
    QTemporaryDir dir;
    EXPECT_DOUBLE_EQ(ui::qt::PrinterSurface::pdf(dir.filePath("a.pdf"))->pathTolerance(), 1.0);

    struct Shown : QWidget {
        double tolerance = -1;
        void paintEvent(QPaintEvent*) override { tolerance = ui::qt::WidgetSurface(this).pathTolerance(); }
    } widget;
    widget.resize(40, 30);
    widget.grab();
    EXPECT_DOUBLE_EQ(widget.tolerance, ui::qt::WidgetSurface::kPathTolerance);

    struct Image : ui::qt::PainterSurface {
        explicit Image(QImage& image) {
            setPathTolerance(0.5);
            beginPainting(&image);
        }
        ~Image() override { endPainting(); }
        void beginDoc() override {}
        void newPage() override {}
        void endDoc() override {}
        int pageWidth() const override { return 80; }
        int pageHeight() const override { return 60; }
        int offsetX() const override { return 0; }
        int offsetY() const override { return 0; }
        int printableWidth() const override { return 80; }
        int printableHeight() const override { return 60; }
        int dpiX() const override { return 96; }
        int dpiY() const override { return 96; }
    };
    QImage dense(160, 120, QImage::Format_RGB32);
    dense.setDevicePixelRatio(2);
    EXPECT_DOUBLE_EQ(Image(dense).pathTolerance(), 0.25);
}

TEST(ThinnedPath, NoToleranceOrTooFewPointsDrawsEveryPoint) {
    const std::vector<Point> line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(ui::thinnedPath(line, 0), line);
    EXPECT_EQ(ui::thinnedPath(line, -1), line);
    EXPECT_EQ(ui::thinnedPath(line, std::nan("")), line);
    const std::vector<Point> two{{0, 0}, {9, 9}};
    EXPECT_EQ(ui::thinnedPath(two, 5), two);
    EXPECT_TRUE(ui::thinnedPath({}, 5).empty());
}

} // namespace
