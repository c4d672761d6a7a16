#pragma once

#include "ui/Locale.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace ui {

/**
 * A format text that does not fit its arguments ("%q", too few or too many arguments, a real for
 * %d): a program error, never the user's.
 */
class FormatError : public std::invalid_argument {
  public:
    explicit FormatError(const std::string& message) : std::invalid_argument(message) {}
};

/** One argument of `format`. */
using FormatArg = std::variant<long long, double, std::string_view>;

/**
 * printf-like formatting. Conversions: d i (integer; precision = minimum digits, "%.2d" → "05"),
 * u x X, f (fixed; precision 6 when omitted), e E, s (precision cuts, width pads, both in
 * characters), %%; flags - + 0 space; width and precision are written as numbers (no `*`).
 * Numbers take the locale's decimal separator; the literal text stays as it is.
 * An integer is accepted where a real is expected; a real for %d is a FormatError.
 * A non-finite real throws ArithmeticFault: no "nan" or "inf" is ever written.
 * Fixed and exponent output is correctly rounded from the binary value, like glibc's printf
 * (0.125 with "%.2f" gives "0,12"). A result whose digits are all zero has no minus sign.
 */
std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <class T> FormatArg toFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return static_cast<long long>(v);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return static_cast<long long>(v);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(v);
    else
        return std::string_view(v);
}

/** ui::format("%7.4fm", 1.25) → " 1,2500m" with ',' as separator. */
template <class... Args> std::string format(std::string_view fmt, const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {toFormatArg(args)..., FormatArg{0LL}};
    return formatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
}

/**
 * A parsed format text holding exactly one real conversion (%f or %e) and literal text around it
 * ("%.4f", "%.4fm", "[%7.4f]"). Grids keep one and write every cell through it: parsing happens
 * once, writing allocates nothing beyond the output string.
 */
class FloatFormat {
  public:
    /** "%.4f". */
    FloatFormat();
    /** Throws FormatError when fmt does not hold exactly one real conversion. Numbers take the
     *  decimal separator in force when they are written. */
    explicit FloatFormat(std::string_view fmt);
    /** The same, with its own decimal separator: a computation apart from the window is given it. */
    FloatFormat(std::string_view fmt, char separator);

    const std::string& text() const { return text_; }
    /** Literal text before and after the conversion, "%%" already turned into "%". */
    const std::string& prefix() const { return prefix_; }
    const std::string& suffix() const { return suffix_; }
    /** Digits after the separator. */
    int precision() const { return precision_; }

    /** Replaces out with the text of v. Throws ArithmeticFault when v is not finite. */
    void formatTo(double v, std::string& out) const;
    std::string format(double v) const;

  private:
    std::string text_;
    std::string prefix_;
    std::string suffix_;
    int width_ = 0;
    int precision_ = 4;
    char conversion_ = 'f';
    bool left_ = false;
    bool plus_ = false;
    bool space_ = false;
    bool zero_ = false;
    char separator_ = 0; ///< 0: the one in force
};

/** One real through a format with a single real conversion; see FloatFormat. */
std::string formatFloat(std::string_view fmt, double v);

/** v with `decimals` digits after the separator, correctly rounded ("%.<decimals>f"). */
std::string fixedText(double v, int decimals);
/** The grids' float format with `decimals` digits after the separator ("%.4f"). */
std::string fixedFormat(int decimals);

/**
 * General number text: the shortest text with at most 15 significant digits (0.2 → "0,2",
 * 1 → "1", 1/3 → "0,333333333333333", -0 → "0"). Values whose decimal exponent is below -5 or at
 * least 15 use an exponent form as spreadsheets show it: "1E-20", "1,5E+20", "-2,5E-6".
 * Throws ArithmeticFault when v is not finite.
 */
std::string generalText(double v);
/** Integer in decimal ("12", "-3"). */
std::string intText(long long v);

/** The largest magnitude an input cell takes: loads (kN), lengths (m) and moduli (MPa) of a bridge stay
 *  far below it, and the sums and squares of the computations stay finite. */
inline constexpr double kLargestInputCell = 1e6;
/** What an input grid accepts in a numeric cell: a number within ±kLargestInputCell, or, when
 *  `blankAllowed`, nothing (read as 0). */
bool acceptableInputCell(const std::string& text, bool blankAllowed);

/**
 * Reads a number as the user or a cell shows it: spaces around it are ignored, ',' or '.' is the
 * decimal separator (users paste either), an optional sign and exponent ("1,5E-3") are accepted, no
 * thousands separators. When `suffix` is given and the text ends with it (after the number,
 * spaces allowed between), it is dropped first ("1,2500m" with "m"). Returns nothing for an
 * empty text, a text that is not a number, or one out of the range of a double; never nan or inf.
 */
std::optional<double> tryParse(std::string_view text, std::string_view suffix = {});
/** tryParse, with 0 for an empty text or a text that is not a number. Never throws. */
double parseOr0(std::string_view text, std::string_view suffix = {});
/** True when the text is empty or only spaces. */
bool isBlank(std::string_view text);

/** Nearest integer, halves to even (0.5 → 0, 1.5 → 2, -2.5 → -2). ArithmeticFault when out of range. */
std::int64_t Round(double v);
/** Integer part, toward zero (-1.7 → -1). ArithmeticFault when out of range. */
std::int64_t Trunc(double v);
/** Round(v × 10ⁿ) / 10ⁿ with n = decimals (0 to 15): v to n decimals, halves to even. */
double roundTo(double v, int decimals);

} // namespace ui
