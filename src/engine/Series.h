// Exponentials and sin-cos of evenly spaced arguments, two at a time: the positions of an influence line
// or of the millimetre rule, as the batches use them. Internal to the engine.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace gmb::detail {

// Exponentials and sin-cos of evenly spaced arguments x_j ≈ x_0 + j·d (positions a fixed step apart,
// the running sum of the millimetre rule included): each block of SeriesStep values is anchored on one
// direct evaluation at its first argument x_a, the others are products by e^(k·d) and the rotation by
// k·d, tabulated once. The rounding of the positions makes x_j − x_a differ from k·d by a tiny δ; its
// factor e^δ = 1 + δ + δ²/2 (and the rotation by δ to second order) is applied, so that every value is
// that of its own argument, to a few units in the last place, with no drift along the line.
inline constexpr std::size_t SeriesStep = 32;
// |δ| below this leaves a third-order term under 2e-19 relative; a larger one is evaluated directly
inline constexpr double SeriesDeltaLimit = 1e-6;
// largest θ for these products (see Batch::positions)
inline constexpr double SeriesThetaMax = 20;

// Worth it and safe: enough values, and a step small enough that e^(k·d) stays far from overflow.
inline bool regularSteps(const std::vector<double>& x) {
    const std::size_t n = x.size();
    if (n < 2 * SeriesStep) return false;
    const double d = (x[n - 1] - x[0]) / double(n - 1);
    return std::fabs(d) * double(SeriesStep) <= 64;
}

// Values lo to hi − 1 of the series (d from the whole line, so that every block shares the tables);
// sin and cos when sn is given. Two positions at a time, each lane computing what the one-position
// formula would.
void expSeries(const std::vector<double>& xs, std::size_t lo, std::size_t hi, std::vector<double>& Es,
               std::vector<double>& invEs, double* sn, double* cs);

} // namespace gmb::detail
