#include "ui/Label.h"

namespace ui {

Label::Label(std::string name, std::string caption, bool richText)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)), richText_(richText) {}

void Label::setCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify();
}

void Label::setRichText(bool richText) {
    if (richText_ == richText) return;
    richText_ = richText;
    notify();
}

void Label::setWordWrap(bool wordWrap) {
    if (wordWrap_ == wordWrap) return;
    wordWrap_ = wordWrap;
    notify();
}

void Label::setAlignment(Align alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    notify();
}

} // namespace ui
