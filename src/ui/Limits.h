#pragma once

#include <optional>
#include <string>

namespace ui {

/**
 * The limits of a numeric field: an absent side is open. No limit on either side means no limits.
 * When the maximum lies below the minimum the maximum wins, as the later setting.
 */
struct Limits {
    std::optional<double> min;
    std::optional<double> max;

    bool hasLimits() const { return min.has_value() || max.has_value(); }
    /** v pulled inside the limits. */
    double clamp(double v) const;
    /** v lies within the limits, ends included (with the maximum below the minimum, nothing does). */
    bool contains(double v) const { return (!min || v >= *min) && (!max || v <= *max); }
    /** "entre 0,00 et 56,00", "au moins 0,00", "au plus 56,00" with `decimals` digits; "" without limits. */
    std::string text(int decimals) const;

    bool operator==(const Limits&) const = default;
};

} // namespace ui
