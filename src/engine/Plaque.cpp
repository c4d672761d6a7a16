#include "engine/Plaque.h"

#include "engine/ClosedForms.h"
#include "engine/FastMath.h"

#include <cmath>
#include <tuple>

namespace gmb::detail {

namespace {

// 1/A, 1/B, 1/C by one division. A, B and C can reach e^2σ; scaled by w = e^−2σ first, their product
// stays in range.
std::array<double, 3> reciprocals(double A, double B, double C, double w) {
    const double a = A * w, b = B * w, c = C * w;
    const double inv = w / (a * b * c);
    return {b * c * inv, a * c * inv, a * b * inv};
}

// Weight of the α = 1 solution for K and μ; α^p taken as e^(p·ln α).
double weightKMu(const ParamGMB& p) {
    const double a = p.alpha;
    if (!p.SATTLER) return std::sqrt(a); // Guyon: √α
    // Sattler: α^0.05 for θ ≤ 0.1; α^p, p = 1 − exp((0.065 − θ)/0.663) for 0.1 < θ ≤ 1; √α for θ > 1
    if (p.Theta <= 0.1) return fastmath::exp(0.05 * std::log(a));
    if (p.Theta <= 1) return fastmath::exp((1 - fastmath::exp((0.065 - p.Theta) / 0.663)) * std::log(a));
    return std::sqrt(a);
}

} // namespace

Plaque plaqueOf(const ParamGMB& p, unsigned coefs) {
    Plaque c;
    c.Theta = p.Theta;
    c.poisson = p.poisson;
    c.b = p.b;
    c.alpha = p.alpha;
    c.SATTLER = p.SATTLER;
    c.piOverB = Pi / p.b;
    const double a = p.alpha;
    const bool need0 = a != 1 && (coefs & ~bit(CoefTau)) != 0, need1 = a != 0 && coefs != 0;
    c.lambda = p.Theta * c.piOverB * InvSqrt2;
    c.zeta = 2 * p.b * c.lambda;
    c.sigma = p.Theta * Pi;
    // e^ζ and e^σ two at a time where both are needed; the pair gives the single results, so that a
    // context for one coefficient holds the same values as one for all
    if (need0 && need1) {
        std::tie(c.Ez, c.Es) = fastmath::exp(c.zeta, c.sigma);
    } else {
        c.Ez = need0 ? fastmath::exp(c.zeta) : 0;
        c.Es = need1 ? fastmath::exp(c.sigma) : 0;
    }
    // every member is set on every path; those a coefficient does without to 0
    if (!need0) c.invEz = c.shZeta = c.sinZeta = c.cosZeta = 0;
    if (!need0) c.kOverD = c.muOverD = c.beamEpsOverD = c.crossEpsOverD = 0;
    if (!need1) c.invEs = c.Ss = c.Cs = c.sCs = c.T = 0;

    if (need0) {
        c.invEz = 1 / c.Ez;
        const fastmath::SinCos tz = fastmath::sinCos(c.zeta);
        c.shZeta = hypOf(c.zeta, c.Ez, c.invEz).sh;
        c.sinZeta = tz.sin;
        c.cosZeta = tz.cos;
        // D = sh²ζ − sin²ζ; the four factors from 1/(ζD)
        const double D = c.shZeta * c.shZeta - c.sinZeta * c.sinZeta;
        c.muOverD = 1 / (c.zeta * D);
        c.crossEpsOverD = c.zeta * c.muOverD;
        c.kOverD = c.zeta * c.crossEpsOverD;
        c.beamEpsOverD = p.Theta * InvSqrt2 * c.crossEpsOverD;
    }

    if (need1) {
        const double nu = p.poisson, nu1 = 1 - nu;
        c.invEs = 1 / c.Es;
        const Hyp sg = hypOf(c.sigma, c.Es, c.invEs);
        c.Ss = sg.sh;
        c.Cs = sg.ch;
        c.sCs = c.sigma * c.Cs;
        c.T = nu1 * c.sCs - (1 + nu) * c.Ss;
        // N− = (3 + ν)·Sσ·Cσ − (1 − ν)·σ, N+ = (3 + ν)·Sσ·Cσ + (1 − ν)·σ, D− = 3·Sσ·Cσ − σ, D+ = 3·Sσ·Cσ + σ
        const double Nm = (3 + nu) * c.Ss * c.Cs - nu1 * c.sigma;
        const double Np = (3 + nu) * c.Ss * c.Cs + nu1 * c.sigma;
        const double Dm = 3 * c.Ss * c.Cs - c.sigma;
        const double Dp = 3 * c.Ss * c.Cs + c.sigma;
        const double Ss2 = c.Ss * c.Ss;
        const double w = c.invEs * c.invEs; // e^−2σ, the scale of the denominators
        c.rK = coefs & bit(CoefK) ? reciprocals(nu1 * Nm, nu1 * Np, Ss2, w) : std::array<double, 3>{};
        c.rMu = coefs & bit(CoefMu) ? reciprocals(Nm, Np, 4 * c.sigma * Ss2, w) : std::array<double, 3>{};
        c.rTauEps = coefs & (bit(CoefTau) | bit(CoefTranchant) | bit(CoefReaction))
                        ? reciprocals(Dm, Dp, 4 * Ss2, w)
                        : std::array<double, 3>{};
    } else {
        c.rK = c.rMu = c.rTauEps = {};
    }

    c.sqrtAlpha = std::sqrt(a);
    c.wKMu = need0 && need1 && (coefs & (bit(CoefK) | bit(CoefMu))) ? weightKMu(p) : 0;
    c.axisLimit = 3 * p.b / 4;
    return c;
}

} // namespace gmb::detail
