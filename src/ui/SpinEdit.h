#pragma once

#include "ui/Control.h"
#include "ui/Limits.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ui {

/**
 * A spin edit of integers or reals. The control keeps its value within its limits and to its
 * decimals: setValue clamps and rounds (halves to even) before storing, and setting a limit
 * pulls the value inside it. `onChange` is raised whenever the stored value changes (by the user,
 * by code, or by a new limit); storing the same value raises nothing.
 */
class SpinEdit : public Control {
  public:
    enum class Kind { Integer, Real };

    explicit SpinEdit(std::string name, Kind kind = Kind::Integer, int decimals = 0);

    Kind kind() const { return kind_; }
    /** Digits shown for a real spin edit (0 for integers). */
    int decimals() const { return decimals_; }
    void setDecimals(int decimals);

    const std::string& label() const { return label_; }
    void setLabel(const std::string& label);

    /** Increment of one click on the arrows. */
    double step() const { return step_; }
    void setStep(double step);

    /** Absent limit: unbounded on that side. Throws ArithmeticFault for a non-finite limit. */
    std::optional<double> minValue() const { return limits_.min; }
    std::optional<double> maxValue() const { return limits_.max; }
    const Limits& limits() const { return limits_; }
    void setMinValue(double v);
    void setMaxValue(double v);
    void clearLimits();

    double value() const { return value_; }
    /** The value as an integer (it is one for an integer spin edit). */
    std::int64_t intValue() const;
    /** Throws ArithmeticFault for a non-finite v. */
    void setValue(double v);
    /** The value as shown ("0,25", "4"). */
    std::string text() const;
    /** Typing: a number (either separator) is stored as setValue does; anything else is refused
     *  and false returned. */
    bool setText(const std::string& text);
    /** One click on the up or down arrow. */
    void stepUp();
    void stepDown();

    std::function<void()> onChange;

  protected:
    void copyState(const Control& from) override;

  private:
    double normalise(double v) const;
    void store(double v);

    std::string label_;
    Limits limits_;
    double value_ = 0;
    double step_ = 1;
    Kind kind_;
    int decimals_;
};

} // namespace ui
