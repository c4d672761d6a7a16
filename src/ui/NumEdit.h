#pragma once

#include "ui/Control.h"
#include "ui/Limits.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

/**
 * A labelled numeric edit field. It holds the text shown (without its suffix); the number is
 * always read from that text.
 *
 * - `value()` parses the text with either separator; an empty text or a text that is not a number
 *   reads 0 and never throws; when limits are set (maxValue > minValue) a value outside them reads
 *   as the nearest limit. An integer field reads the whole part of the number shown.
 * - `setValue(v)` writes v with the field's decimals (fixed point, the locale's separator);
 *   a non-finite v throws ArithmeticFault and leaves the field as it was.
 * - `setText` and `setValue` raise `onChange` when the text changes, as typing does; writing the
 *   text already shown raises nothing. The handler runs after the text is stored, and may itself
 *   write this or other fields (nested events).
 */
class NumEdit : public Control {
  public:
    enum class Kind { Real, Integer };

    explicit NumEdit(std::string name, Kind kind = Kind::Real, int decimals = 0);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    /** Digits after the separator used by setValue (0 for an integer field). */
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    /** May the user type a minus sign. Does not change what value() reads. */
    bool isSigned() const { return signed_; }
    void setSigned(bool isSigned);

    /** Label shown beside the field. */
    const std::string& label() const { return label_; }
    void setLabel(const std::string& label);
    /** Unit shown after the number ("m"); not part of text(). */
    const std::string& suffix() const { return suffix_; }
    void setSuffix(const std::string& suffix);

    /** The two ends as set; both 0 at first. They are limits only when maxValue > minValue: a maximum
     *  at or below the minimum means no limits (setMaxValue(0) on a field from 0 lifts them). */
    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    /** Throws ArithmeticFault for a non-finite limit. */
    void setMinValue(double v);
    void setMaxValue(double v);
    /** The limits applied when reading: both ends, or none. */
    Limits limits() const;
    bool hasLimits() const { return limits().hasLimits(); }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    Align alignment() const { return alignment_; }
    void setAlignment(Align alignment);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    double value() const;
    /** value() as an integer, toward zero. */
    std::int64_t intValue() const;
    void setValue(double v);

    /** The number typed lies outside the limits: the field shows it in red with its range in the hint,
     *  and nothing may be computed with it until the user leaves the field. */
    bool outOfRange() const;
    /** "entre 0,00000 et 56,00000" for the hint of a field with limits; "" without. */
    std::string rangeText() const;
    /**
     * The user leaves the field: a number is shown with the field's decimals (the whole part for an
     * integer field) and, outside the limits, as the nearest limit; the change event follows when the
     * text changes. A text that is not a number stays as typed.
     */
    void finishEditing();
    /** The text finishEditing would show. */
    std::string finishedText() const;
    /**
     * What the last finishEditing did to the value typed, said to the user where the eye is:
     * "« Coef. de Poisson ν » = 0,5 hors limites : ramené au maximum 0,300". "" when the value was
     * kept; any later change of the text forgets it. Available to the change event it raised.
     */
    const std::string& correction() const { return correction_; }

    /** Raised when the text changes, by the user or by code. */
    std::function<void()> onChange;

  protected:
    void copyState(const Control& from) override;

  private:
    void store(const std::string& text, std::string correction);

    std::string text_;
    std::string correction_;
    std::string label_;
    std::string suffix_;
    double minValue_ = 0;
    double maxValue_ = 0;
    Kind kind_;
    int decimals_;
    Align alignment_ = Align::Center;
    bool signed_ = false;
    bool readOnly_ = false;
};

} // namespace ui
