#pragma once

#include <stdexcept>
#include <string>

namespace ui {

/**
 * An arithmetic fault that ends the running handler: division by zero, root of a negative number,
 * or a non-finite result about to be shown. `dispatch` catches it and shows the standard error box;
 * what was already written stays.
 */
class ArithmeticFault : public std::runtime_error {
  public:
    enum class Kind { DivisionByZero, NegativeRoot, InvalidOperation, Overflow };

    ArithmeticFault(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    /** With the standard French message of the kind. */
    explicit ArithmeticFault(Kind kind);

    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

/**
 * A grid cell read as a number does not hold one. Like an arithmetic fault it ends the handler and
 * is shown in the standard error box.
 */
class ConvertError : public std::runtime_error {
  public:
    explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

/** Message of a grid cell that cannot be read as a number. */
inline constexpr const char* kNotAFloatMessage = "Cell does not contain a float value";

/** a / b; throws ArithmeticFault(DivisionByZero) when b is 0, InvalidOperation when not finite. */
double checkedDiv(double a, double b);
/** √x; throws ArithmeticFault(NegativeRoot) when x < 0. */
double checkedSqrt(double x);
/** x itself; throws ArithmeticFault(InvalidOperation) when x is nan or infinite. */
double checkedFinite(double x);

} // namespace ui
