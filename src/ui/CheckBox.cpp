#include "ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(std::string name, std::string caption, bool checked)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)), checked_(checked) {}

void CheckBox::setCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify();
}

void CheckBox::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    notify();
    if (onClick) onClick();
}

void CheckBox::click() {
    if (enabled() && visible()) setChecked(!checked_);
}

} // namespace ui
