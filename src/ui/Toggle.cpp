#include "ui/Toggle.h"

namespace ui {

Toggle::Toggle(std::string name, std::string onCaption, std::string offCaption, bool on)
    : Control(std::move(name), colors::BtnFace), onCaption_(std::move(onCaption)),
      offCaption_(std::move(offCaption)), on_(on) {}

void Toggle::setOnCaption(const std::string& caption) {
    if (onCaption_ == caption) return;
    onCaption_ = caption;
    notify();
}

void Toggle::setOffCaption(const std::string& caption) {
    if (offCaption_ == caption) return;
    offCaption_ = caption;
    notify();
}

void Toggle::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    notify();
    if (onClick) onClick();
}

void Toggle::click() {
    if (enabled() && visible()) setOn(!on_);
}

} // namespace ui
