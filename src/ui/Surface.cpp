#include "ui/Surface.h"

#include <cstdint>
#include <utility>

namespace ui {

namespace {

// squared distance from p to the segment a–b, times the squared length of a–b (1 when a = b): in
// whole numbers, exact, and comparable among the points of one segment without a division
std::int64_t scaledDistance2(Point p, Point a, Point b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    const std::int64_t px = p.x - a.x, py = p.y - a.y;
    const std::int64_t len2 = dx * dx + dy * dy;
    if (len2 == 0) return px * px + py * py;
    const std::int64_t dot = px * dx + py * dy;
    if (dot <= 0) return (px * px + py * py) * len2;
    if (dot >= len2) {
        const std::int64_t qx = p.x - b.x, qy = p.y - b.y;
        return (qx * qx + qy * qy) * len2;
    }
    const std::int64_t cross = px * dy - py * dx;
    return cross * cross;
}

} // namespace

// Douglas–Peucker on the path without its repeated points (a line sampled finer than the device
// lands several samples on one point): the ends, and every point farther than `tolerance` from the
// chord between the points kept on either side of it
std::vector<Point> thinnedPath(std::span<const Point> points, double tolerance) {
    if (points.size() <= 2 || !(tolerance > 0)) return {points.begin(), points.end()};
    std::vector<Point> distinct;
    distinct.reserve(points.size());
    for (const Point p : points)
        if (distinct.empty() || !(p == distinct.back())) distinct.push_back(p);
    const std::size_t n = distinct.size();
    if (n == 1) return {points.front(), points.back()}; // a dot: the pen's cap still draws it
    std::vector<bool> keep(n, false);
    keep.front() = keep.back() = true;
    const double tol2 = tolerance * tolerance;
    std::vector<std::pair<std::size_t, std::size_t>> pending{{0, n - 1}};
    while (!pending.empty()) {
        const auto [i, j] = pending.back();
        pending.pop_back();
        std::int64_t worst = -1;
        std::size_t at = i;
        for (std::size_t k = i + 1; k < j; ++k) {
            const std::int64_t d = scaledDistance2(distinct[k], distinct[i], distinct[j]);
            if (d > worst) {
                worst = d;
                at = k;
            }
        }
        const double dx = distinct[j].x - distinct[i].x, dy = distinct[j].y - distinct[i].y;
        const double len2 = dx * dx + dy * dy;
        if (static_cast<double>(worst) <= tol2 * (len2 > 0 ? len2 : 1)) continue;
        keep[at] = true;
        if (at > i + 1) pending.emplace_back(i, at);
        if (j > at + 1) pending.emplace_back(at, j);
    }
    std::vector<Point> out;
    for (std::size_t k = 0; k < n; ++k)
        if (keep[k]) out.push_back(distinct[k]);
    return out;
}

void Surface::setFont(const std::string& name, int sizePt, bool bold, bool italic, bool underline,
                      bool strikeOut) {
    font_.name = name;
    font_.size = sizePt;
    font_.bold = bold;
    font_.italic = italic;
    font_.underline = underline;
    font_.strikeOut = strikeOut;
}

void Surface::lineTo(int x, int y) {
    drawLine(penPos_.x, penPos_.y, x, y);
    penPos_ = {x, y};
}

void Surface::line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
}

void Surface::polyline(std::span<const Point> points) {
    if (points.empty()) return;
    if (points.size() > 2 && pathTolerance() > 0) {
        drawPolyline(thinnedPath(points, pathTolerance()));
    } else if (points.size() > 1) {
        drawPolyline(points);
    }
    penPos_ = points.back();
}

void Surface::segments(std::span<const Segment> segments) {
    if (segments.empty()) return;
    drawSegments(segments);
    penPos_ = segments.back().b;
}

void Surface::drawPolyline(std::span<const Point> points) {
    for (std::size_t i = 1; i < points.size(); ++i)
        drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void Surface::drawSegments(std::span<const Segment> segments) {
    for (const Segment& s : segments)
        drawLine(s.a.x, s.a.y, s.b.x, s.b.y);
}

} // namespace ui
