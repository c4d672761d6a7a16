/*
 * A captioned frame control; its caption changes through assign, and copyState copies it with the
 * base state.
 */
#include "ui/GroupBox.h"

namespace ui {

GroupBox::GroupBox(std::string name, std::string caption)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)) {}

void GroupBox::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void GroupBox::copyState(const Control& from) {
    Control::copyState(from);
    // A reference dynamic_cast throws std::bad_cast when from is not a GroupBox.
    const auto& other = dynamic_cast<const GroupBox&>(from);
    caption_ = other.caption_;
}

} // namespace ui
