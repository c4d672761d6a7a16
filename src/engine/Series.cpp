#include "engine/Series.h"

#include "engine/FastMath.h"
#include "engine/Lanes.h"

#include <algorithm>
#include <array>
#include <bit>

namespace gmb::detail {

using lanes::abs2;
using lanes::load2;
using lanes::splat;
using lanes::store2;
using D2 = lanes::Double2;
using B2 = lanes::Bits2;

// Values lo to hi − 1 of the series (d from the whole line, so that every block shares the tables);
// sin and cos when sn is given. Two positions at a time, each lane computing what the one-position
// formula would.
void expSeries(const std::vector<double>& xs, std::size_t lo, std::size_t hi, std::vector<double>& Es,
               std::vector<double>& invEs, double* sn, double* cs) {
    const std::size_t n = xs.size();
    const double d = (xs[n - 1] - xs[0]) / double(n - 1);
    // one more than a block, so that a pair read at its last value stays inside
    alignas(16) std::array<double, SeriesStep + 1> R, invR, Rs, Rc, kd;
    for (std::size_t k = 0; k <= SeriesStep; ++k) {
        kd[k] = double(k) * d;
        R[k] = fastmath::exp(kd[k]);
        invR[k] = 1 / R[k];
        const fastmath::SinCos r = sn ? fastmath::sinCos(kd[k]) : fastmath::SinCos{};
        Rs[k] = r.sin;
        Rc[k] = r.cos;
    }
    const double* __restrict x = xs.data();
    double* __restrict E = Es.data();
    double* __restrict invE = invEs.data();
    const D2 limit = splat(SeriesDeltaLimit), one = splat(1), half = splat(0.5);
    B2 even = ~B2{};
    for (std::size_t j0 = lo; j0 < hi; j0 += SeriesStep) {
        const double xa = x[j0];
        const double Ea = fastmath::exp(xa), invEa = 1 / Ea;
        const fastmath::SinCos ta = sn ? fastmath::sinCos(xa) : fastmath::SinCos{};
        const D2 Ea2 = splat(Ea), invEa2 = splat(invEa), xa2 = splat(xa);
        const D2 sa = splat(ta.sin), ca = splat(ta.cos);
        const std::size_t m = std::min(SeriesStep, hi - j0);
        // the values at positions k and k + 1 of the block, and whether both are on the even steps
        const auto step = [&](std::size_t k, D2 xk, std::array<D2, 4>& v) {
            const D2 delta = (xk - xa2) - load2(&kd[k]);
            const D2 h = half * delta * delta;
            v[0] = Ea2 * load2(&R[k]) * (one + (delta + h));
            v[1] = invEa2 * load2(&invR[k]) * (one - (delta - h));
            if (sn) {
                // sin and cos of x_a + k·d, then turned by δ
                const D2 s = sa * load2(&Rc[k]) + ca * load2(&Rs[k]);
                const D2 c = ca * load2(&Rc[k]) - sa * load2(&Rs[k]);
                v[2] = s + (delta * c - h * s);
                v[3] = c - (delta * s + h * c);
            }
            return std::bit_cast<B2>(abs2(delta) <= limit);
        };
        std::array<D2, 4> v{};
        std::size_t k = 0;
        for (; k + 1 < m; k += 2) {
            even &= step(k, load2(x + j0 + k), v);
            store2(E + j0 + k, v[0]);
            store2(invE + j0 + k, v[1]);
            if (sn) {
                store2(sn + j0 + k, v[2]);
                store2(cs + j0 + k, v[3]);
            }
        }
        if (k < m) {
            // the last of an odd block, in the first lane
            even &= step(k, splat(x[j0 + k]), v) | B2{0, ~0ull};
            E[j0 + k] = v[0][0];
            invE[j0 + k] = v[1][0];
            if (sn) {
                sn[j0 + k] = v[2][0];
                cs[j0 + k] = v[3][0];
            }
        }
    }
    if (even[0] && even[1]) return;
    // positions off the even steps: one by one
    for (std::size_t j0 = lo; j0 < hi; j0 += SeriesStep) {
        const std::size_t m = std::min(SeriesStep, hi - j0);
        for (std::size_t k = 0; k < m; ++k) {
            const std::size_t j = j0 + k;
            if (std::fabs((x[j] - x[j0]) - kd[k]) <= SeriesDeltaLimit) continue;
            E[j] = fastmath::exp(x[j]);
            invE[j] = 1 / E[j];
            if (!sn) continue;
            const fastmath::SinCos t = fastmath::sinCos(x[j]);
            sn[j] = t.sin;
            cs[j] = t.cos;
        }
    }
}

} // namespace gmb::detail
