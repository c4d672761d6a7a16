#include "ui/Control.h"

namespace ui {

Control::Control(std::string name, Color defaultColor) : name_(std::move(name)), color_(defaultColor) {}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    notify();
}

void Control::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    notify();
}

void Control::setHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    notify();
}

void Control::setWidth(int width) {
    if (width_ == width) return;
    width_ = width;
    notify();
}

void Control::setHeight(int height) {
    if (height_ == height) return;
    height_ = height;
    notify();
}

void Control::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    notify();
}

void Control::setFont(const Font& font) {
    if (font_ == font) return;
    font_ = font;
    notify();
}

void Control::setBold(bool bold) {
    if (font_.bold == bold) return;
    font_.bold = bold;
    notify();
}

void Control::setFontColor(Color color) {
    if (font_.color == color) return;
    font_.color = color;
    notify();
}

void Control::beginUpdate() {
    ++updateDepth_;
}

void Control::endUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0 && pending_) {
        pending_ = false;
        changed.emit();
    }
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
