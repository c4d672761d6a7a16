#pragma once

#include "engine/CalculCoefsGUYON.h"

namespace gmb::test {

/** A slab of half-width b (m) with θ, α and ν; no cantilevers, no flags. */
inline ParamGMB slab(double theta, double alpha, double nu, double b = 1.0) {
    ParamGMB p;
    p.Theta = theta;
    p.alpha = alpha;
    p.poisson = nu;
    p.b = b;
    return p;
}

} // namespace gmb::test
