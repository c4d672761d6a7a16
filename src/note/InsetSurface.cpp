/*
 * Forwards each drawing call to the target surface with its coordinates moved by the box's left
 * and top: textOut(10, 20) into a box at (100, 200) writes at (110, 220). Every call first copies
 * the pen, brush and font set on this surface onto the target, so the target draws and measures
 * with them.
 */
#include "note/InsetSurface.h"

#include <vector>

namespace note {

InsetSurface::InsetSurface(ui::Surface& target, const ui::Rect& box) : target_(target), box_(box) {}

void InsetSurface::sync() {
    target_.setPen(pen());
    target_.setBrush(brush());
    target_.setFont(font());
}

void InsetSurface::rectangle(int x1, int y1, int x2, int y2) {
    sync();
    target_.rectangle(x1 + box_.left, y1 + box_.top, x2 + box_.left, y2 + box_.top);
}

void InsetSurface::ellipse(int x1, int y1, int x2, int y2) {
    sync();
    target_.ellipse(x1 + box_.left, y1 + box_.top, x2 + box_.left, y2 + box_.top);
}

void InsetSurface::textOut(int x, int y, const std::string& text) {
    sync();
    target_.textOut(x + box_.left, y + box_.top, text);
}

void InsetSurface::drawText(const ui::Rect& r, const std::string& text, int flags) {
    sync();
    target_.drawText({r.left + box_.left, r.top + box_.top, r.right + box_.left, r.bottom + box_.top}, text,
                     flags);
}

// Measuring syncs too, since a text's width depends on the font set here.
int InsetSurface::textWidth(const std::string& text) {
    sync();
    return target_.textWidth(text);
}

int InsetSurface::textHeight(const std::string& text) {
    sync();
    return target_.textHeight(text);
}

void InsetSurface::drawLine(int x1, int y1, int x2, int y2) {
    sync();
    target_.line(x1 + box_.left, y1 + box_.top, x2 + box_.left, y2 + box_.top);
}

void InsetSurface::drawPolyline(std::span<const ui::Point> points) {
    sync();
    // The points are copied because the span is read-only; the target gets the moved copy.
    std::vector<ui::Point> moved(points.begin(), points.end());
    for (ui::Point& p : moved) {
        p.x += box_.left;
        p.y += box_.top;
    }
    target_.polyline(moved);
}

void InsetSurface::drawSegments(std::span<const ui::Segment> segments) {
    sync();
    std::vector<ui::Segment> moved(segments.begin(), segments.end());
    for (ui::Segment& s : moved) {
        s.a.x += box_.left;
        s.a.y += box_.top;
        s.b.x += box_.left;
        s.b.y += box_.top;
    }
    target_.segments(moved);
}

} // namespace note
