/*
 * Implements control models' notifications and the thread's registry of controls being built.
 * Constructing a registry makes it the thread's collecting one, each Control constructor appends
 * itself to it, and close hands collection back to the outer one. Setters go through assign and
 * notify; inside beginUpdate/endUpdate, valueChanged and changed wait for the outermost endUpdate,
 * valueChanged first.
 */
#include "ui/Control.h"
#include "ui/Quoted.h"

#include <algorithm>

namespace ui {

namespace {
// the registry collecting the controls being built on this thread, if any
thread_local ControlRegistry* collecting = nullptr;
} // namespace

// Chains to the registry already collecting on this thread, so this one's close hands collection
// back to it.
ControlRegistry::ControlRegistry() : outer_(collecting) {
    collecting = this;
}

ControlRegistry::~ControlRegistry() {
    close();
}

void ControlRegistry::close() {
    if (!open_) return;
    open_ = false;
    if (collecting == this) collecting = outer_;
}

Control::Control(std::string name, Color defaultColor) : name_(std::move(name)), color_(defaultColor) {
    if (collecting) collecting->controls_.push_back(this);
}

Control::~Control() {
    // a control built and dropped while a window is being built (a temporary) leaves its list
    if (collecting) std::erase(collecting->controls_, this);
}

void Control::assignState(const Control& from) {
    beginUpdate();
    copyState(from);
    notify();
    endUpdate();
}

void Control::copyState(const Control& from) {
    hint_ = from.hint_;
    font_ = from.font_;
    color_ = from.color_;
    width_ = from.width_;
    height_ = from.height_;
    enabled_ = from.enabled_;
    visible_ = from.visible_;
}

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

// An unmatched endUpdate at depth 0 is ignored; only the call taking the depth from 1 to 0 emits
// what was held.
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

// revision_ grows even inside a batch, so two changes in one batch add 2 though changed is emitted
// once.
void Control::notify() {
    ++revision_;
    if (updateDepth_ > 0) {
        pending_ = true;
        return;
    }
    changed.emit();
}

std::string quoted(const std::string& caption) {
    std::string folded;
    for (const char c : caption) {
        // Each run of blanks becomes one space and leading blanks are dropped; "  a\r\nb " gives
        // "« a b »".
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!blank)
            folded += c;
        else if (!folded.empty() && folded.back() != ' ')
            folded += ' ';
    }
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return "« " + folded + " »";
}

} // namespace ui
