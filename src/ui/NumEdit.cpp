#include "NumEdit.h"

#include "Faults.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {

NumEdit::NumEdit(std::string name, Kind kind, int decimals)
    : Control(std::move(name)), kind_(kind), decimals_(kind == Kind::Integer ? 0 : decimals) {
    if (decimals_ < 0) decimals_ = 0;
}

void NumEdit::setKind(Kind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    if (kind_ == Kind::Integer) decimals_ = 0;
    notify();
}

void NumEdit::setDecimals(int decimals) {
    if (decimals < 0) decimals = 0;
    if (kind_ == Kind::Integer) decimals = 0;
    if (decimals_ == decimals) return;
    decimals_ = decimals;
    notify();
}

void NumEdit::setSigned(bool isSigned) {
    if (signed_ == isSigned) return;
    signed_ = isSigned;
    notify();
}

void NumEdit::setLabel(const std::string& label) {
    if (label_ == label) return;
    label_ = label;
    notify();
}

void NumEdit::setSuffix(const std::string& suffix) {
    if (suffix_ == suffix) return;
    suffix_ = suffix;
    notify();
}

void NumEdit::setMinValue(double v) {
    checkedFinite(v);
    if (minValue_ == v) return;
    minValue_ = v;
    notify();
}

void NumEdit::setMaxValue(double v) {
    checkedFinite(v);
    if (maxValue_ == v) return;
    maxValue_ = v;
    notify();
}

void NumEdit::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    notify();
}

void NumEdit::setAlignment(Align alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    notify();
}

void NumEdit::setText(const std::string& text) {
    // as an edit field: only a change of the text is an event
    if (text_ == text) return;
    text_ = text;
    notify();
    if (onChange) onChange();
}

double NumEdit::value() const {
    double v = parseOr0(text_);
    // an integer field holds whole numbers; a fraction pasted into it reads as its whole part
    if (kind_ == Kind::Integer) v = std::trunc(v);
    if (hasLimits()) {
        if (v < minValue_) v = minValue_;
        if (v > maxValue_) v = maxValue_;
    }
    return v == 0 ? 0.0 : v;
}

std::int64_t NumEdit::intValue() const {
    return Trunc(value());
}

void NumEdit::setValue(double v) {
    setText(fixedText(checkedFinite(v), decimals_));
}

bool NumEdit::outOfRange() const {
    if (!hasLimits()) return false;
    const std::optional<double> typed = tryParse(text_);
    if (!typed) return false;
    const double v = kind_ == Kind::Integer ? std::trunc(*typed) : *typed;
    return v < minValue_ || v > maxValue_;
}

std::string NumEdit::rangeText() const {
    if (!hasLimits()) return {};
    return "entre " + fixedText(minValue_, decimals_) + " et " + fixedText(maxValue_, decimals_);
}

std::string NumEdit::finishedText() const {
    if (readOnly_) return text_;
    const std::optional<double> typed = tryParse(text_);
    if (!typed) return text_;
    double v = kind_ == Kind::Integer ? std::trunc(*typed) : *typed;
    if (hasLimits()) v = std::clamp(v, minValue_, maxValue_);
    return fixedText(v == 0 ? 0.0 : v, decimals_);
}

void NumEdit::finishEditing() {
    setText(finishedText());
}

} // namespace ui
