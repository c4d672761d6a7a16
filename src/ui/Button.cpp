/*
 * Button model: caption changes notify only when they differ, and clicks run onClick.
 */
#include "ui/Button.h"

namespace ui {

Button::Button(std::string name, std::string caption)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)) {}

void Button::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void Button::click() {
    if (enabled() && visible() && onClick) onClick();
}

void Button::copyState(const Control& from) {
    Control::copyState(from);
    // Throws std::bad_cast for a non-Button, after the base state above was already copied.
    const auto& other = dynamic_cast<const Button&>(from);
    caption_ = other.caption_;
}

} // namespace ui
