/*
 * Check box model: setChecked and click share one change path, which notifies the value and runs
 * onClick only on a real change.
 */
#include "ui/CheckBox.h"

namespace ui {

CheckBox::CheckBox(std::string name, std::string caption, bool checked)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)), checked_(checked) {}

void CheckBox::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void CheckBox::setChecked(bool checked) {
    // An unchanged state returns early, so setChecked(true) on a checked box raises neither
    // valueChanged nor onClick.
    if (!assign(checked_, checked)) return;
    notifyValue();
    if (onClick) onClick();
}

void CheckBox::click() {
    if (enabled() && visible()) setChecked(!checked_);
}

void CheckBox::copyState(const Control& from) {
    Control::copyState(from);
    const auto& other = dynamic_cast<const CheckBox&>(from);
    caption_ = other.caption_;
    checked_ = other.checked_;
}

} // namespace ui
