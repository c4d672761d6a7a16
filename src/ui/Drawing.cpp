#include "ui/Drawing.h"

namespace ui {

Drawing::Drawing(std::string name) : Control(std::move(name), colors::White) {}

void Drawing::redraw() {
    notify();
}

void Drawing::paint(Surface& surface) const {
    if (onPaint) onPaint(surface);
}

} // namespace ui
