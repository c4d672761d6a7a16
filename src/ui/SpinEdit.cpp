/*
 * Stores one finite value that every path keeps rounded to the decimals and inside the limits.
 * setValue, setText, the step arrows and the limit and decimals setters all end in store().
 * store() normalises the value and raises notify, notifyValue and onChange, in that order, only
 * when the stored value changes.
 */
#include "ui/SpinEdit.h"

#include "ui/Faults.h"
#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ui {

SpinEdit::SpinEdit(std::string name, Kind kind, int decimals)
    : Control(std::move(name)), kind_(kind),
      decimals_(kind == Kind::Integer ? 0 : std::clamp(decimals, 0, 15)) {}

void SpinEdit::setDecimals(int decimals) {
    if (kind_ == Kind::Integer) return;
    decimals = std::clamp(decimals, 0, 15);
    if (!assign(decimals_, decimals)) return;
    // The current value is stored again so it is rounded to the new decimals. 1.25 going from 2
    // decimals to 1 becomes 1.2, as 12.5 rounds half to even.
    store(value_);
}

void SpinEdit::setLabel(const std::string& label) {
    assign(label_, label);
}

void SpinEdit::setStep(double step) {
    checkedFinite(step);
    assign(step_, step);
}

void SpinEdit::setMinValue(double v) {
    checkedFinite(v);
    if (!assign(limits_.min, v)) return;
    store(value_);
}

void SpinEdit::setMaxValue(double v) {
    checkedFinite(v);
    if (!assign(limits_.max, v)) return;
    store(value_);
}

void SpinEdit::clearLimits() {
    // Dropping the limits cannot put the value outside them, so it is not stored again.
    if (!assign(limits_, Limits{})) return;
}

std::int64_t SpinEdit::intValue() const {
    return Round(value_);
}

double SpinEdit::normalise(double v) const {
    // the value as shown: whole for integers, to the decimals for reals (halves to even)
    v = roundTo(v, decimals_);
    // Rounding comes before clamping, so a limit finer than the decimals wins. With min 0.125 and
    // 2 decimals, 0.1 is stored as 0.125.
    v = limits_.clamp(v);
    // Turns -0 into +0 so the equality test in store and the text see one zero.
    return v == 0 ? 0.0 : v;
}

void SpinEdit::store(double v) {
    v = normalise(v);
    if (v == value_) return;
    value_ = v;
    notify();
    notifyValue();
    if (onChange) onChange();
}

void SpinEdit::setValue(double v) {
    store(checkedFinite(v));
}

std::string SpinEdit::text() const {
    return fixedText(value_, decimals_);
}

bool SpinEdit::setText(const std::string& text) {
    const std::optional<double> v = tryParse(text);
    if (!v) return false;
    setValue(*v);
    return true;
}

void SpinEdit::stepUp() {
    // Goes through setValue, so the result is rounded and clamped. At max 10 with step 1, 11 is
    // pulled back to 10 and no event fires.
    if (enabled()) setValue(value_ + step_);
}

void SpinEdit::stepDown() {
    if (enabled()) setValue(value_ - step_);
}

void SpinEdit::copyState(const Control& from) {
    Control::copyState(from);
    const auto& other = dynamic_cast<const SpinEdit&>(from);
    label_ = other.label_;
    limits_ = other.limits_;
    value_ = other.value_;
    step_ = other.step_;
    kind_ = other.kind_;
    decimals_ = other.decimals_;
}

} // namespace ui
