#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gmb::test {

// Where doubles are evaluated in extended precision (x87: the 32-bit build), the compiler keeps some
// intermediate results in 80-bit registers and rounds others to memory, as its register allocation
// falls: the same formula written twice, or evaluated by a batch and by a single call, then differs in
// its last bits, and a value that cancels down to rounding noise differs by the noise of the largest
// terms. Where the 64-bit build agrees to the bit (or within a tolerance of the value alone), the x87
// build is held instead to this fraction of the largest coefficient in play (at least 1): two orders
// below the engine's stated accuracy of 1e-11.
inline constexpr bool ExtendedPrecision = FLT_EVAL_METHOD != 0;
inline constexpr double ExtendedAgreement = 1e-13;

// The difference x87 is allowed between two evaluations whose largest coefficient in play is `largest`.
inline double extendedTolerance(double largest) {
    return ExtendedAgreement * std::max(1.0, std::fabs(largest));
}

} // namespace gmb::test
