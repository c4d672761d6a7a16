#include "ui/Surface.h"

namespace ui {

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
    if (points.size() > 1) drawPolyline(points);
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
