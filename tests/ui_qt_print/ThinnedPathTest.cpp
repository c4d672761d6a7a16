#include "ui/qt/PrinterSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using ui::Point;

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
            const std::vector<Point> kept = ui::qt::thinnedPath(c.path, tolerance);
            expectFaithful(c.path, kept, tolerance, c.name);
            if (tolerance >= 0.5) {
                EXPECT_LT(kept.size(), c.path.size() / 2) << c.name;
            }
        }
    }
    // a straight run is its two ends
    EXPECT_EQ(ui::qt::thinnedPath(curves[3].path, 0.5).size(), 2u);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::qt::thinnedPath(c.path, 0.5), c.kept);
        expectFaithful(c.path, ui::qt::thinnedPath(c.path, 0.5), 0.5, c.name);
    }
}

TEST(ThinnedPath, NoToleranceOrTooFewPointsDrawsEveryPoint) {
    const std::vector<Point> line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(ui::qt::thinnedPath(line, 0), line);
    EXPECT_EQ(ui::qt::thinnedPath(line, -1), line);
    EXPECT_EQ(ui::qt::thinnedPath(line, std::nan("")), line);
    const std::vector<Point> two{{0, 0}, {9, 9}};
    EXPECT_EQ(ui::qt::thinnedPath(two, 5), two);
    EXPECT_TRUE(ui::qt::thinnedPath({}, 5).empty());
}

} // namespace
