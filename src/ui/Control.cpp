#include "ui/Control.h"

namespace ui {

Control::Control(std::string name, Color defaultColor) : name_(std::move(name)), color_(defaultColor) {}

void Control::setEnabled(bool enabled) {
    assign(enabled_, enabled);
}

void Control::setVisible(bool visible) {
    assign(visible_, visible);
}

void Control::setHint(const std::string& hint) {
    assign(hint_, hint);
}

void Control::setWidth(int width) {
    assign(width_, width);
}

void Control::setHeight(int height) {
    assign(height_, height);
}

void Control::setColor(Color color) {
    assign(color_, color);
}

void Control::setFont(const Font& font) {
    assign(font_, font);
}

void Control::setBold(bool bold) {
    assign(font_.bold, bold);
}

void Control::setFontColor(Color color) {
    assign(font_.color, color);
}

void Control::beginUpdate() {
    ++updateDepth_;
}

void Control::endUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ != 0) return;
    if (valuePending_) {
        valuePending_ = false;
        valueChanged.emit();
    }
    if (pending_) {
        pending_ = false;
        changed.emit();
    }
}

void Control::notifyValue() {
    if (updateDepth_ > 0) {
        valuePending_ = true;
        return;
    }
    valueChanged.emit();
}

void Control::notify() {
    ++revision_;
    if (updateDepth_ > 0) {
        pending_ = true;
        return;
    }
    changed.emit();
}

} // namespace ui
