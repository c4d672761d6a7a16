/*
 * Applies a numeric field's optional bounds: pulling a value inside them, and wording the range in
 * French with a fixed number of decimals.
 */
#include "ui/Limits.h"

#include "ui/NumberText.h"

namespace ui {

double Limits::clamp(double v) const {
    // Example with min 0 and max 56: 70 becomes 56, -3 becomes 0, 12 stays 12.
    if (min && v < *min) v = *min;
    if (max && v > *max) v = *max;
    return v;
}

std::string Limits::text(int decimals) const {
    if (min && max) return "entre " + fixedText(*min, decimals) + " et " + fixedText(*max, decimals);
    if (min) return "au moins " + fixedText(*min, decimals);
    if (max) return "au plus " + fixedText(*max, decimals);
    return {};
}

} // namespace ui
