/*
 * A numeric edit field whose number is always derived from its text: value, outOfRange and
 * finishedText each parse text_, truncate it for an integer field and apply limits(), which exist
 * only while maxValue > minValue. Every text write goes through store, which ignores an unchanged
 * text, records the correction message, notifies views and only then calls onChange. finishEditing
 * rewrites the text in its fixed form and, when the typed number was out of range, stores a
 * message naming the limit it was brought to.
 */
#include "ui/NumEdit.h"

#include "ui/Faults.h"
#include "ui/NumberText.h"
#include "ui/Quoted.h"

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
    // Switching back to Real keeps 0 decimals until setDecimals is called.
    if (kind_ == Kind::Integer) decimals_ = 0;
    notify();
}

void NumEdit::setDecimals(int decimals) {
    if (decimals < 0) decimals = 0;
    if (kind_ == Kind::Integer) decimals = 0;
    assign(decimals_, decimals);
}

void NumEdit::setSigned(bool isSigned) {
    assign(signed_, isSigned);
}

void NumEdit::setLabel(const std::string& label) {
    assign(label_, label);
}

void NumEdit::setSuffix(const std::string& suffix) {
    assign(suffix_, suffix);
}

void NumEdit::setMinValue(double v) {
    checkedFinite(v);
    assign(minValue_, v);
}

void NumEdit::setMaxValue(double v) {
    checkedFinite(v);
    assign(maxValue_, v);
}

Limits NumEdit::limits() const {
    if (maxValue_ > minValue_) return {minValue_, maxValue_};
    return {};
}

void NumEdit::setReadOnly(bool readOnly) {
    assign(readOnly_, readOnly);
}

void NumEdit::setAlignment(Align alignment) {
    assign(alignment_, alignment);
}

void NumEdit::setText(const std::string& text) {
    store(text, {});
}

void NumEdit::store(const std::string& text, std::string correction) {
    // as an edit field: only a change of the text is an event
    if (text_ == text) return;
    // The correction is set before notifying so onChange can read it; setText passes an empty one,
    // which clears the previous message.
    correction_ = std::move(correction);
    assign(text_, text);
    notifyValue();
    if (onChange) onChange();
}

double NumEdit::value() const {
    double v = parseOr0(text_);
    // an integer field holds whole numbers; a fraction pasted into it reads as its whole part
    if (kind_ == Kind::Integer) v = std::trunc(v);
    v = limits().clamp(v);
    // Turns -0 into 0.
    return v == 0 ? 0.0 : v;
}

std::int64_t NumEdit::intValue() const {
    return Trunc(value());
}

void NumEdit::setValue(double v) {
    // Example with 2 decimals and ',' in force: 3.456 is written "3,46".
    setText(fixedText(checkedFinite(v), decimals_));
}

bool NumEdit::outOfRange() const {
    const std::optional<double> typed = tryParse(text_);
    // A text that is not a number is never out of range; value() reads it as 0.
    if (!typed) return false;
    const double v = kind_ == Kind::Integer ? std::trunc(*typed) : *typed;
    return !limits().contains(v);
}

std::string NumEdit::rangeText() const {
    return limits().text(decimals_);
}

std::string NumEdit::finishedText() const {
    // A read-only field keeps its text exactly as shown.
    if (readOnly_) return text_;
    const std::optional<double> typed = tryParse(text_);
    if (!typed) return text_;
    double v = kind_ == Kind::Integer ? std::trunc(*typed) : *typed;
    v = limits().clamp(v);
    // Example, integer field with limits 0 to 10: "12,7" gives "10"; a real field with 2 decimals
    // turns "3,5" into "3,50".
    return fixedText(v == 0 ? 0.0 : v, decimals_);
}

void NumEdit::finishEditing() {
    const std::string finished = finishedText();
    std::string said;
    // The message is built from text_ before store replaces it, so it quotes what was typed.
    if (const std::optional<double> typed = tryParse(text_); typed && outOfRange()) {
        // When the value is not above the maximum it was out of range below, so the message names
        // the minimum.
        const bool above = limits().max && *typed > *limits().max;
        said = quoted(label_.empty() ? name() : label_) + " = " + text_ + " hors limites : ramené au " +
               (above ? "maximum " : "minimum ") + finished;
    }
    store(finished, std::move(said));
}

void NumEdit::copyState(const Control& from) {
    Control::copyState(from);
    const auto& other = dynamic_cast<const NumEdit&>(from);
    text_ = other.text_;
    label_ = other.label_;
    suffix_ = other.suffix_;
    minValue_ = other.minValue_;
    maxValue_ = other.maxValue_;
    kind_ = other.kind_;
    decimals_ = other.decimals_;
    alignment_ = other.alignment_;
    signed_ = other.signed_;
    readOnly_ = other.readOnly_;
}

} // namespace ui
