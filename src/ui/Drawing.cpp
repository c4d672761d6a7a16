/*
 * Drawing model: redraw only bumps the revision and notifies, and painting forwards to onPaint.
 */
#include "ui/Drawing.h"

namespace ui {

Drawing::Drawing(std::string name) : Control(std::move(name), colors::White) {}

void Drawing::redraw() {
    notify();
}

void Drawing::paint(Surface& surface) const {
    if (onPaint) onPaint(surface);
}

void Drawing::paintShown(Surface& surface) const {
    // The flag is cleared even when onPaint throws, so a failed paint never leaves it set.
    paintingShown_ = true;
    try {
        paint(surface);
    } catch (...) {
        paintingShown_ = false;
        throw;
    }
    paintingShown_ = false;
}

void Drawing::click(int x, int y) {
    if (onClick) onClick(x, y);
}

} // namespace ui
