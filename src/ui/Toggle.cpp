/*
 * A two-state switch model: every setter stores through assign, and setOn, which click also
 * reaches, notifies value listeners and then onClick only when the state really changes.
 */
#include "ui/Toggle.h"

namespace ui {

Toggle::Toggle(std::string name, std::string onCaption, std::string offCaption, bool on)
    : Control(std::move(name), colors::BtnFace), onCaption_(std::move(onCaption)),
      offCaption_(std::move(offCaption)), on_(on) {}

void Toggle::setOnCaption(const std::string& caption) {
    assign(onCaption_, caption);
}

void Toggle::setOffCaption(const std::string& caption) {
    assign(offCaption_, caption);
}

void Toggle::setOn(bool on) {
    // A state equal to the current one stops here, with no notification and no onClick.
    if (!assign(on_, on)) return;
    notifyValue();
    if (onClick) onClick();
}

void Toggle::click() {
    if (enabled() && visible()) setOn(!on_);
}

void Toggle::copyState(const Control& from) {
    Control::copyState(from);
    const auto& other = dynamic_cast<const Toggle&>(from);
    onCaption_ = other.onCaption_;
    offCaption_ = other.offCaption_;
    on_ = other.on_;
}

} // namespace ui
