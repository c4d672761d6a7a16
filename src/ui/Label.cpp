/*
 * A text label control: every setter goes through assign, and copyState takes caption, alignment
 * and the rich-text and word-wrap flags from another Label after the base state.
 */
#include "ui/Label.h"

namespace ui {

Label::Label(std::string name, std::string caption, bool richText)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)), richText_(richText) {}

void Label::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void Label::setRichText(bool richText) {
    assign(richText_, richText);
}

void Label::setWordWrap(bool wordWrap) {
    assign(wordWrap_, wordWrap);
}

void Label::setAlignment(Align alignment) {
    assign(alignment_, alignment);
}

void Label::copyState(const Control& from) {
    Control::copyState(from);
    // A reference dynamic_cast throws std::bad_cast when from is not a Label.
    const auto& other = dynamic_cast<const Label&>(from);
    caption_ = other.caption_;
    alignment_ = other.alignment_;
    richText_ = other.richText_;
    wordWrap_ = other.wordWrap_;
}

} // namespace ui
