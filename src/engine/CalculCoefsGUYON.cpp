#include "engine/CalculCoefsGUYON.h"

#include "engine/FastMath.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace gmb {

namespace detail {

// What CoefGMB needs from Theta, poisson, b, alpha and SATTLER alone, worked out by ContexteGMB, which
// sets every member (no initialisers: a blanket clear would cost half a call of the free CoefGMB).
struct Plaque {
    // the values it was worked out from
    double Theta, poisson, b, alpha;
    bool SATTLER;
    double piOverB; // π/b
    // α = 0: λ = θπ/(b√2), ζ = 2bλ, e^ζ and e^−ζ, sh ζ, sin ζ, cos ζ; with D = sh²ζ − sin²ζ the factors
    // ζ/D (K), 1/(ζD) (μ), θ/(√2·D) (ε of the beams) and 1/D (ε of the cross-beams)
    double lambda, zeta, Ez, invEz, shZeta, sinZeta, cosZeta;
    double kOverD, muOverD, beamEpsOverD, crossEpsOverD;
    // α = 1: σ = θπ, e^σ and e^−σ, sh σ, ch σ, σ·ch σ, T = (1 − ν)·σ·ch σ − (1 + ν)·sh σ
    double sigma, Es, invEs, Ss, Cs, sCs, T;
    // reciprocals of the denominators: 1/((1 − ν)N−), 1/((1 − ν)N+), 1/sh²σ for K; 1/N−, 1/N+,
    // 1/(4σ·sh²σ) for μ; 1/D−, 1/D+, 1/(4·sh²σ) for τ and ε
    std::array<double, 3> rK, rMu, rTauEps;
    // interpolation weights: K and μ (Guyon's √α or Sattler's α^p), √α, and 3b/4, the limit of |y| + |e|
    // below which ε takes α
    double wKMu, sqrtAlpha, axisLimit;
};

} // namespace detail

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double InvSqrt2 = 0.7071067811865476;

using detail::Plaque;

// An argument t with its sh and ch.
struct Hyp {
    double t, sh, ch;
};

// Below this |t|, (e^t − e^−t)/2 would lose more than three bits of sh t to cancellation.
constexpr double SeriesLimit = 0.125;

// sh t by its series to t^9 for |t| < 1/8 (the next term is below 3e-17 of sh t).
double shSeries(double t) {
    const double t2 = t * t;
    return t + t * t2 * (1.0 / 6 + t2 * (1.0 / 120 + t2 * (1.0 / 5040 + t2 * (1.0 / 362880))));
}

// sh t = (E − 1/E)/2 and ch t = (E + 1/E)/2 from E = e^t already computed, so that one exponential
// serves both, and serves other arguments through products of exponentials. ch has no cancellation;
// sh near 0 comes from its series.
Hyp hypOf(double t, double E, double invE) {
    const double ch = 0.5 * (E + invE);
    if (std::fabs(t) < SeriesLimit) [[unlikely]]
        return {t, shSeries(t), ch};
    return {t, 0.5 * (E - invE), ch};
}

// 1/A, 1/B, 1/C by one division. A, B and C can reach e^2σ; scaled by w = e^−2σ first, their product
// stays in range.
std::array<double, 3> reciprocals(double A, double B, double C, double w) {
    const double a = A * w, b = B * w, c = C * w;
    const double inv = w / (a * b * c);
    return {b * c * inv, a * c * inv, a * b * inv};
}

// The reduced variables of one call are built in three steps: the arguments, their exponentials and
// sin-cos (evaluated in pairs, see coefSlab), then the hyperbolic functions. What depends on the
// parameter set alone (ζ, σ and the denominators) comes from the context's Plaque.

// Arguments of the α = 0 solution: the side s of the load and q0 = λ(b + s·y), q1 = λ(b + s·e),
// q2 = λ(b − s·e), so that q1 + q2 = ζ.
struct Args0 {
    double s, q0, q1, q2;
};

// s = −1 when the fibre is right of the load. On the fibre K may take either side (it is continuous);
// μ and ε take the load's right, unless the left limit is asked for ε.
Args0 args0(const ParamGMB& p, const Plaque& c, double y, double e, std::uint8_t Coef) {
    const double b = c.b, lambda = c.lambda;
    double s = 1;
    if (Coef == CoefK) {
        if (y >= e) s = -1;
    } else {
        if (y > e) s = -1;
        if (y == e && p.VyeGauche) s = -1;
    }
    return {s, lambda * (b + s * y), lambda * (b + s * e), lambda * (b - s * e)};
}

// The α = 0 reduced variables: sh and ch of q0, q1, q2, and sin and cos of q0, q1, q2.
struct Slab0 {
    double s;
    Hyp h0, h1, h2;
    fastmath::SinCos t0, t1, t2;
};

// Two exponentials and one division for the three hyperbolic pairs, one pair of sin-cos for the three
// circular ones: q2 = ζ − q1 gives e^q2 = e^ζ·e^−q1, sin q2 = sin ζ·cos q1 − cos ζ·sin q1 and
// cos q2 = cos ζ·cos q1 + sin ζ·sin q1.
Slab0 slab0(const Plaque& c, const Args0& a, double E0, double E1, fastmath::SinCos t0, fastmath::SinCos t1) {
    const double inv = 1 / (E0 * E1);
    const double invE1 = inv * E0;
    const fastmath::SinCos t2{c.sinZeta * t1.cos - c.cosZeta * t1.sin,
                              c.cosZeta * t1.cos + c.sinZeta * t1.sin};
    return {a.s,
            hypOf(a.q0, E0, inv * E1),
            hypOf(a.q1, E1, invE1),
            hypOf(a.q2, c.Ez * invE1, c.invEz * E1),
            t0,
            t1,
            t2};
}

// α = 0: a grid of beams without torsional stiffness.
double GMB0(const ParamGMB& p, const Plaque& c, double y, double e, std::uint8_t Coef, const Slab0& v) {
    // τ vanishes without torsional stiffness
    if (Coef == CoefTau) return 0;
    const bool eps = Coef == CoefTranchant || Coef == CoefReaction;
    // cross-beam ε with the load on the fibre at a free edge
    if (eps && !p.TRANCHANTPOUTRE && e == y && std::fabs(y) == c.b) return 1;

    const Hyp &h0 = v.h0, &h1 = v.h1, &h2 = v.h2;
    const double s0 = v.t0.sin, c0 = v.t0.cos, s1 = v.t1.sin, c1 = v.t1.cos, s2 = v.t2.sin, c2 = v.t2.cos;
    const double shz = c.shZeta, sz = c.sinZeta;
    // A = sh ζ·cos q1·ch q2 − sin ζ·ch q1·cos q2
    const double A = shz * c1 * h2.ch - sz * h1.ch * c2;
    // F3 = sin q1·ch q2 − cos q1·sh q2, F4 = sh q1·cos q2 − ch q1·sin q2, H = F3·sh ζ + F4·sin ζ
    const double F3 = s1 * h2.ch - c1 * h2.sh;
    const double F4 = h1.sh * c2 - h1.ch * s2;
    const double H = F3 * shz + F4 * sz;

    // D = sh²ζ − sin²ζ
    switch (Coef) {
    case CoefK:
        // K, α = 0: ζ·(2·ch q0·cos q0·A + (ch q0·sin q0 + sh q0·cos q0)·H)/D
        return (2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) * c.kOverD;
    case CoefMu:
        // μ, α = 0: (2·sh q0·sin q0·A + (ch q0·sin q0 − sh q0·cos q0)·H)/(ζ·D)
        return (2 * h0.sh * s0 * A + (h0.ch * s0 - h0.sh * c0) * H) * c.muOverD;
    default:
        // ε, α = 0; shear and reaction coincide
        if (p.TRANCHANTPOUTRE) {
            // beams: θ·(2·ch q0·cos q0·A + (ch q0·sin q0 + sh q0·cos q0)·H)/(√2·D)
            return (2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) * c.beamEpsOverD;
        }
        // cross-beams: s·((ch q0·sin q0 + sh q0·cos q0)·A + sh q0·sin q0·H)/D
        return v.s * ((h0.ch * s0 + h0.sh * c0) * A + h0.sh * s0 * H) * c.crossEpsOverD;
    }
}

// Arguments of the α = 1 solution: β = πy/b, ψ = πe/b, χ = π − |β − ψ| and θβ, θψ, θχ.
struct Args1 {
    double beta, psi, tb, tp, tk;
};

Args1 args1(const Plaque& c, double y, double e) {
    const double beta = y * c.piOverB, psi = e * c.piOverB;
    const double khi = Pi - std::fabs(beta - psi);
    return {beta, psi, c.Theta * beta, c.Theta * psi, c.Theta * khi};
}

// The α = 1 reduced variables: the arguments θβ, θψ, θχ with their sh and ch.
struct Slab1 {
    Hyp beta, psi, khi;
};

// Two exponentials for the three hyperbolic pairs: θχ = σ − θ|β − ψ|, so e^θχ = e^σ·e^θψ/e^θβ (β ≥ ψ)
// or e^σ·e^θβ/e^θψ (β < ψ).
Slab1 slab1(const Plaque& c, const Args1& a, double Eb, double Ep) {
    Slab1 s;
    const double inv = 1 / (Eb * Ep);
    const double invEb = inv * Ep, invEp = inv * Eb;
    s.beta = hypOf(a.tb, Eb, invEb);
    s.psi = hypOf(a.tp, Ep, invEp);
    if (a.tk == c.sigma) {
        // load on the fibre: θχ = σ
        s.khi = {c.sigma, c.Ss, c.Cs};
    } else if (a.beta >= a.psi) {
        s.khi = hypOf(a.tk, c.Es * (Ep * invEb), c.invEs * (Eb * invEp));
    } else {
        s.khi = hypOf(a.tk, c.Es * (Eb * invEp), c.invEs * (Ep * invEb));
    }
    return s;
}

// RK(u) = T·ch t − (1 − ν)·t·Sσ·sh t, t = θu
double RK(const Plaque& c, const Hyp& u) {
    return c.T * u.ch - (1 - c.poisson) * u.t * c.Ss * u.sh;
}
// QK(u) = (2Sσ + (1 − ν)·σCσ)·sh t − (1 − ν)·t·Sσ·ch t
double QK(const Plaque& c, const Hyp& u) {
    return (2 * c.Ss + (1 - c.poisson) * c.sCs) * u.sh - (1 - c.poisson) * u.t * c.Ss * u.ch;
}
// FMu = RK, GMu = QK
double FMu(const Plaque& c, const Hyp& u) {
    return RK(c, u);
}
double GMu(const Plaque& c, const Hyp& u) {
    return QK(c, u);
}
// HMu(u) = FMu(u) − 2Sσ·ch t
double HMu(const Plaque& c, const Hyp& u) {
    return FMu(c, u) - 2 * c.Ss * u.ch;
}
// LMu(u) = GMu(u) − 2Sσ·sh t
double LMu(const Plaque& c, const Hyp& u) {
    return GMu(c, u) - 2 * c.Ss * u.sh;
}
// Ftau1(u) = (σCσ − Sσ)·ch t − t·Sσ·sh t
double Ftau1(const Plaque& c, const Hyp& u) {
    return (c.sCs - c.Ss) * u.ch - u.t * c.Ss * u.sh;
}
// Ftau2(u) = (σCσ + Sσ)·ch t − t·Sσ·sh t
double Ftau2(const Plaque& c, const Hyp& u) {
    return (c.sCs + c.Ss) * u.ch - u.t * c.Ss * u.sh;
}
// Gtau1(u) = (σCσ + 2Sσ)·sh t − t·Sσ·ch t
double Gtau1(const Plaque& c, const Hyp& u) {
    return (c.sCs + 2 * c.Ss) * u.sh - u.t * c.Ss * u.ch;
}
// Gtau2(u) = (σCσ − 2Sσ)·sh t − t·Sσ·ch t
double Gtau2(const Plaque& c, const Hyp& u) {
    return (c.sCs - 2 * c.Ss) * u.sh - u.t * c.Ss * u.ch;
}

// The auxiliary functions and the denominators reach e^2σ: each product of two auxiliary functions is
// taken as one of them times (the other over its denominator), so that nothing exceeds e^2σ.

// τ bracket: s·(σCσ·sh θχ − θχ·Sσ·ch θχ) + Ftau1(ψ)·Gtau2(β)/D− + Gtau1(ψ)·Ftau2(β)/D+,
// s = +1 when e ≥ y; the first term vanishes at e = y, where τ is continuous.
double tauBracket(const Plaque& c, const Slab1& s, double y, double e) {
    const std::array<double, 3>& r = c.rTauEps;
    const double side = e >= y ? 1 : -1;
    return side * (c.sCs * s.khi.sh - s.khi.t * c.Ss * s.khi.ch) + Ftau1(c, s.psi) * r[0] * Gtau2(c, s.beta) +
           Gtau1(c, s.psi) * r[1] * Ftau2(c, s.beta);
}

// ε shear of the cross-beams, α = 1, without its factor 1/(4·Sσ²): A + T1·Ftau1(ψ)/D− + T0·Gtau1(ψ)/D+,
// T0 = 2Sσ·ch θβ, T1 = 2Sσ·sh θβ, A = 2Sσ·sh θχ negated when β > ψ (y > e). It jumps by 1 across e = y;
// with VyeGauche the value at e = y is the limit from the left.
double crossShearBracket(const Plaque& c, const Slab1& s, const ParamGMB& p, double y, double e) {
    const std::array<double, 3>& r = c.rTauEps;
    double A = 2 * c.Ss * s.khi.sh;
    if (y > e) A = -A;
    if (y == e && p.VyeGauche) A = -A;
    const double T0 = 2 * c.Ss * s.beta.ch, T1 = 2 * c.Ss * s.beta.sh;
    return A + T1 * (Ftau1(c, s.psi) * r[0]) + T0 * (Gtau1(c, s.psi) * r[1]);
}

// α = 1: the isotropic slab.
double GMB1(const ParamGMB& p, const Plaque& c, double y, double e, std::uint8_t Coef, const Slab1& s) {
    const bool crossBeamEps = !p.TRANCHANTPOUTRE && (Coef == CoefTranchant || Coef == CoefReaction);
    // cross-beam ε at a free edge: the load on the fibre only
    if (crossBeamEps && std::fabs(y) == c.b) return e == y ? 1 : 0;

    const double nu1 = 1 - c.poisson;
    const Hyp& k = s.khi;
    switch (Coef) {
    case CoefK: {
        // K, α = 1: σ/(2·Sσ²)·[ch θχ·(σCσ + Sσ) − θχ·Sσ·sh θχ + RK(β)·RK(ψ)/((1 − ν)·N−)
        //                      + QK(β)·QK(ψ)/((1 − ν)·N+)]
        const std::array<double, 3>& r = c.rK;
        const double bracket = k.ch * (c.sCs + c.Ss) - k.t * c.Ss * k.sh +
                               RK(c, s.beta) * (RK(c, s.psi) * r[0]) + QK(c, s.beta) * (QK(c, s.psi) * r[1]);
        return c.sigma / 2 * bracket * r[2];
    }
    case CoefMu: {
        // μ, α = 1: −(1/(4σ·Sσ²))·[T·ch θχ − (1 − ν)·θχ·sh θχ·Sσ + FMu(ψ)·HMu(β)/N− + GMu(ψ)·LMu(β)/N+]
        const std::array<double, 3>& r = c.rMu;
        const double bracket = c.T * k.ch - nu1 * k.t * k.sh * c.Ss + FMu(c, s.psi) * r[0] * HMu(c, s.beta) +
                               GMu(c, s.psi) * r[1] * LMu(c, s.beta);
        return -bracket * r[2];
    }
    case CoefTau:
        // τ, α = 1: ((1 − ν)/(4·Sσ²))·[τ bracket]
        return nu1 * tauBracket(c, s, y, e) * c.rTauEps[2];
    case CoefTranchant: {
        const std::array<double, 3>& r = c.rTauEps;
        if (p.TRANCHANTPOUTRE) {
            // ε shear of the beams: (θ/(4·Sσ²))·[2Sσ·ch θχ + T0·Ftau1(ψ)/D− + T1·Gtau1(ψ)/D+]
            const double T0 = 2 * c.Ss * s.beta.ch, T1 = 2 * c.Ss * s.beta.sh;
            const double bracket =
                2 * c.Ss * k.ch + T0 * (Ftau1(c, s.psi) * r[0]) + T1 * (Gtau1(c, s.psi) * r[1]);
            return c.Theta * bracket * r[2];
        }
        // ε shear of the cross-beams: (1/(4·Sσ²))·[cross-beam bracket]
        return crossShearBracket(c, s, p, y, e) * r[2];
    }
    default: {
        const std::array<double, 3>& r = c.rTauEps;
        if (p.TRANCHANTPOUTRE) {
            // ε reaction of the beams: (θ/(4·Sσ²))·[(3Sσ − σCσ)·ch θχ + θχ·Sσ·sh θχ + P1/D− + P2/D+],
            // P1 = ((5Sσ − σCσ)·ch θβ + M1·sh θβ)·Ftau1(ψ), P2 = ((2Sσ − σCσ)·sh θβ + M1·ch θβ)·Gtau1(ψ),
            // M1 = θβ·Sσ
            const Hyp& bt = s.beta;
            const double M1 = bt.t * c.Ss;
            const double P1 = ((5 * c.Ss - c.sCs) * bt.ch + M1 * bt.sh) * (Ftau1(c, s.psi) * r[0]);
            const double P2 = ((2 * c.Ss - c.sCs) * bt.sh + M1 * bt.ch) * (Gtau1(c, s.psi) * r[1]);
            const double bracket = (3 * c.Ss - c.sCs) * k.ch + k.t * c.Ss * k.sh + P1 + P2;
            return c.Theta * bracket * r[2];
        }
        // Σ reaction of the cross-beams: the edge reaction Q_y + ∂M_xy/∂x, that is the cross-beam shear
        // plus τ/(1 − ν): (1/(4·Sσ²))·[cross-beam bracket + τ bracket]. Like the reaction it stands for,
        // it vanishes at a free edge.
        return (crossShearBracket(c, s, p, y, e) + tauBracket(c, s, y, e)) * r[2];
    }
    }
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

// Code built for AVX that returns without a vzeroupper (Qt's start-up does so) leaves the upper halves
// of the AVX registers in use. Every SSE instruction of the engine then merges with them, and on some
// processors runs many times slower (a print job 15 times) until something clears them. Each batch of
// the engine (a context, a zone, the tangents of a fibre) clears them first: one instruction, though
// not a cheap one, so the single evaluation of the free CoefGMB leaves them alone.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroUpperHalves() {
    _mm256_zeroupper();
}
void clearUpperHalves() {
    if (__builtin_cpu_supports("avx")) zeroUpperHalves();
}
#else
void clearUpperHalves() {}
#endif

// The coefficients a context serves, one bit each (bit Coef).
constexpr unsigned AllCoefs = 0x1f;
constexpr unsigned bit(std::uint8_t Coef) {
    return Coef <= CoefReaction ? 1u << Coef : 0u;
}

// What depends on Theta, poisson, b, alpha and SATTLER alone, for the coefficients in `coefs`: the
// α = 0 part when α ≠ 1 (τ does without it), the α = 1 part when α ≠ 0, and of the denominators and
// weights those the coefficients use.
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

// The coefficient from its α = 0 and α = 1 solutions, those it needs (need0, need1).
double blend(const Plaque& c, double y, double e, std::uint8_t Coef, bool need0, bool need1, double G0,
             double G1) {
    if (!need1) return G0;
    if (Coef == CoefTau) return G1 * c.sqrtAlpha;
    if (!need0) return G1;
    if (Coef == CoefK || Coef == CoefMu) return G0 + (G1 - G0) * c.wKMu;
    // ε: weight α near the axis (|y| + |e| ≤ 3b/4), √α elsewhere
    const double w = std::fabs(y) + std::fabs(e) <= c.axisLimit ? c.alpha : c.sqrtAlpha;
    return G0 + (G1 - G0) * w;
}

double coefSlab(const ParamGMB& p, const Plaque& c, double y, double e, std::uint8_t Coef) {
    if (Coef > CoefReaction) return 0;
    // a free edge carries no transverse moment: an exact 0 rather than rounding noise of either sign,
    // which would read as zero crossings of the influence line
    if (Coef == CoefMu && std::fabs(y) == c.b) return 0;
    const double a = c.alpha;
    // τ is 0 at α = 0 and G1·√α above: GMB0 is never needed for it
    const bool need0 = a != 1 && Coef != CoefTau;
    const bool need1 = a != 0;
    if (!need0 && !need1) return 0;

    // the exponentials and sin-cos of both solutions, two at a time
    const Args0 a0 = args0(p, c, y, e, Coef);
    const Args1 a1 = args1(c, y, e);
    double E0 = 0, E1 = 0, Eb = 0, Ep = 0;
    fastmath::SinCos t0{}, t1{};
    if (need0) {
        std::tie(E0, E1) = fastmath::exp(a0.q0, a0.q1);
        std::tie(t0, t1) = fastmath::sinCos(a0.q0, a0.q1);
    }
    if (need1) std::tie(Eb, Ep) = fastmath::exp(a1.tb, a1.tp);
    const double G0 = need0 ? GMB0(p, c, y, e, Coef, slab0(c, a0, E0, E1, t0, t1)) : 0;
    const double G1 = need1 ? GMB1(p, c, y, e, Coef, slab1(c, a1, Eb, Ep)) : 0;
    return blend(c, y, e, Coef, need0, need1, G0, G1);
}

// A load strictly beyond a cantilever root follows the tangent line; one at the root uses the formulas.
bool beyondRoot(const ParamGMB& p, double e, double& value) {
    if (!p.ENCORBTANGENTE) return false;
    if (e < p.XEncG) {
        value = Extrapol(e, p.PenteG, p.OrdG);
        return true;
    }
    if (e > p.XEncD) {
        value = Extrapol(e, p.PenteD, p.OrdD);
        return true;
    }
    return false;
}

// Bit patterns compared, so that a NaN matches itself.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

// The context keeps its Plaque in place: no destructor to run, copied as a whole.
static_assert(std::is_trivially_copyable_v<Plaque> && std::is_trivially_destructible_v<Plaque>);

const Plaque& ContexteGMB::c() const {
    static_assert(sizeof(Plaque) <= PlaqueSize && alignof(Plaque) <= alignof(double));
    return *std::launder(reinterpret_cast<const Plaque*>(c_));
}

Plaque& ContexteGMB::c() {
    return *std::launder(reinterpret_cast<Plaque*>(c_));
}

ContexteGMB::ContexteGMB(const ParamGMB& p) : p_(&p) {
    ::new (static_cast<void*>(c_)) Plaque(plaqueOf(p, AllCoefs));
    // a batch of calls follows
    clearUpperHalves();
}

ContexteGMB::ContexteGMB(const ParamGMB& p, OneCall call) : p_(&p) {
    ::new (static_cast<void*>(c_)) Plaque(plaqueOf(p, bit(call.Coef)));
}

ContexteGMB::ContexteGMB(const ContexteGMB& other) : p_(other.p_) {
    ::new (static_cast<void*>(c_)) Plaque(other.c());
}

ContexteGMB& ContexteGMB::operator=(const ContexteGMB& other) {
    p_ = other.p_;
    c() = other.c();
    return *this;
}

bool ContexteGMB::current() const {
    const ParamGMB& p = *p_;
    const Plaque& k = c();
    return sameBits(p.Theta, k.Theta) && sameBits(p.poisson, k.poisson) && sameBits(p.b, k.b) &&
           sameBits(p.alpha, k.alpha) && p.SATTLER == k.SATTLER;
}

double ContexteGMB::CoefGMB(double y, double e, std::uint8_t Coef) const {
    if (!current()) [[unlikely]]
        return ContexteGMB(*p_).CoefGMB(y, e, Coef);
    double line;
    if (beyondRoot(*p_, e, line)) return line;
    // + 0.0 turns a −0 (from a vanishing product) into +0, which prints without a sign
    return coefSlab(*p_, c(), y, e, Coef) + 0.0;
}

double ContexteGMB::CalculZone(double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) const {
    clearUpperHalves();
    if (a >= b) return a == b ? CoefGMB(y, a, Coef) : 0;
    if (MethodeTcheb) {
        // μ, τ and ε have a kink or a jump at e = y: a zone straddling the fibre is split there
        // (K is smooth enough and is never split)
        if (a < y && y < b && Coef != CoefK) {
            return (CalculZone(a, y, y, Coef, true) * (y - a) + CalculZone(y, b, y, Coef, true) * (b - y)) /
                   (b - a);
        }
        const double c = (a + b) / 2, h = (b - a) / 2;
        double sum = 0;
        for (double t : Tcheb)
            sum += CoefGMB(y, c + h * t, Coef);
        return sum / 9;
    }
    // Millimetre trapezoids. X advances by a running sum, so it drifts slightly; the samples are the
    // X ≤ b it reaches and the last strip, shorter than 1 mm, is left out ([0, 1]: 0 … 0.999).
    double X = a, previous = 0, sum = 0;
    int strips = 0;
    do {
        const double V = CoefGMB(y, X, Coef);
        if (X != a) {
            sum += (previous + V) / 2;
            ++strips;
        }
        previous = V;
        X += 0.001;
    } while (X <= b);
    // a zone narrower than a millimetre has one sample and no strip: its mean is the value at a
    if (strips == 0) return previous;
    return sum / (b - a) / 1000;
}

void Tangentes::poserDans(ParamGMB& p) const {
    p.PenteG = PenteG;
    p.OrdG = OrdG;
    p.PenteD = PenteD;
    p.OrdD = OrdD;
}

Tangentes ContexteGMB::TangentesFibre(double y, std::uint8_t Coef) const {
    const ParamGMB& p = *p_;
    clearUpperHalves();
    // both points of each line lie on the slab side of the root, where CoefGMB uses the formulas
    const double gA = CoefGMB(y, p.XEncG, Coef);
    const double gB = CoefGMB(y, p.XEncG + 0.001, Coef);
    const double dA = CoefGMB(y, p.XEncD - 0.001, Coef);
    const double dB = CoefGMB(y, p.XEncD, Coef);
    Tangentes t;
    Droite(p.XEncG, gA, p.XEncG + 0.001, gB, t.PenteG, t.OrdG);
    Droite(p.XEncD - 0.001, dA, p.XEncD, dB, t.PenteD, t.OrdD);
    return t;
}

namespace {
void checkSize(std::size_t have, std::size_t rows, std::size_t cols) {
    if (have != rows * cols) throw std::length_error("ContexteGMB : taille du tableau de résultats");
}
} // namespace

void ContexteGMB::LigneInfluence(double y, std::span<const double> e, std::uint8_t Coef,
                                 std::span<double> out) const {
    Grille(std::span<const double>(&y, 1), e, Coef, out);
}

namespace {

// Batches. Along an influence line the terms of the fibre (q0 = λ(b + s·y), θβ) are worked out once;
// over a grid of fibres × positions those of each position (q1, q2, θψ) too, and each cell costs a few
// products: the α = 0 solution is P(y)·A(e) + Q(y)·H(e) on either side s of the load, and the
// hyperbolic functions of θχ = σ − θ|β − ψ| come from e^θβ, e^θψ and their reciprocals. The arguments
// are those of CoefGMB bit for bit; the values differ from it only by the order of rounding (a few
// units in the last place of the largest term, far below 1e-12 on values of order 1).

// Side index of the α = 0 solution: 0 for s = +1 (load right of the fibre), 1 for s = −1. The same
// choice as args0.
int sideOf(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    if (Coef == CoefK) return y >= e ? 1 : 0;
    return y > e || (y == e && p.VyeGauche) ? 1 : 0;
}

// What a fibre contributes to each of its cells.
struct FibreTerms {
    double y;
    double P[2], Q[2]; // α = 0: the factors of A and H, denominator and sign included, per side
    double beta;       // α = 1: πy/b, e^θβ and e^−θβ, the factors of the two products in θβ
    double Eb, invEb;
    double B[2];
};

// What a position contributes to each of its cells.
struct PositionTerms {
    double e;
    double A[2], H[2]; // α = 0, per side: A = sh ζ·cos q1·ch q2 − sin ζ·ch q1·cos q2, H = F3·sh ζ + F4·sin ζ
    // α = 1: πe/b, e^θψ and e^−θψ, the factors of the two products in θψ over their denominators
    double psi, Ep, invEp;
    double F[2];
};

// Exponentials and sin-cos of evenly spaced arguments x_j ≈ x_0 + j·d (positions a fixed step apart,
// the running sum of the millimetre rule included): each block of SeriesStep values is anchored on one
// direct evaluation at its first argument x_a, the others are products by e^(k·d) and the rotation by
// k·d, tabulated once. The rounding of the positions makes x_j − x_a differ from k·d by a tiny δ; its
// factor e^δ = 1 + δ + δ²/2 (and the rotation by δ to second order) is applied, so that every value is
// that of its own argument, to a few units in the last place, with no drift along the line.
constexpr std::size_t SeriesStep = 32;
// |δ| below this leaves a third-order term under 2e-19 relative; a larger one is evaluated directly
constexpr double SeriesDeltaLimit = 1e-6;
// largest θ for these products (see Batch::positions)
constexpr double SeriesThetaMax = 20;

// Worth it and safe: enough values, and a step small enough that e^(k·d) stays far from overflow.
bool regularSteps(const std::vector<double>& x) {
    const std::size_t n = x.size();
    if (n < 2 * SeriesStep) return false;
    const double d = (x[n - 1] - x[0]) / double(n - 1);
    return std::fabs(d) * double(SeriesStep) <= 64;
}

// Two doubles in one SSE2 register, loaded from and stored to any address.
using D2 = fastmath::detail::Double2;
using B2 = fastmath::detail::Bits2;
inline D2 load2(const double* p) {
    D2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store2(double* p, D2 v) {
    std::memcpy(p, &v, sizeof v);
}
inline D2 splat(double x) {
    return D2{x, x};
}
inline D2 abs2(D2 x) {
    return std::bit_cast<D2>(std::bit_cast<B2>(x) & B2{~(1ull << 63), ~(1ull << 63)});
}
// lanes of a where the mask is set, of b elsewhere
inline D2 select2(B2 mask, D2 a, D2 b) {
    return std::bit_cast<D2>((mask & std::bit_cast<B2>(a)) | (~mask & std::bit_cast<B2>(b)));
}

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

class Batch {
    // Runs of positions on one side of a fibre (a load right of it, e > y, takes side 0 of the α = 0
    // solution, s = +1, q1 = λ(b + e); left of it side 1), the span of each side, and the positions
    // taken one by one: on the fibre (either solution changes its side there) and beyond the cantilever
    // roots.
    struct Runs {
        std::vector<std::size_t> starts, special;
        std::size_t lo[2], hi[2];
    };

    struct Scratch {
        std::vector<unsigned> sides;
        std::vector<double> x, angle, E;
        std::vector<fastmath::SinCos> t;
        // per series: arguments, exponentials and their reciprocals, sin-cos (sides only); where the
        // one-by-one results go
        std::array<std::vector<double>, 3> arg, E3, invE;
        std::array<std::vector<double>, 2> sn, cs;
        std::vector<std::size_t> where, whereAngle;
        Runs runs;
    };

  public:
    Batch(const ParamGMB& p, const Plaque& c, std::uint8_t Coef)
        : p_(p), c_(c), Coef_(Coef), valid_(Coef <= CoefReaction), need0_(c.alpha != 1 && Coef != CoefTau),
          need1_(c.alpha != 0) {}

    FibreTerms fibre(double y) const {
        FibreTerms f{};
        f.y = y;
        if (!valid_) return f;
        if (need0_) {
            const double q[2] = {c_.lambda * (c_.b + y), c_.lambda * (c_.b - y)};
            const auto [Ep, Em] = fastmath::exp(q[0], q[1]);
            const auto [tp, tm] = fastmath::sinCos(q[0], q[1]);
            const double E[2] = {Ep, Em};
            const fastmath::SinCos t[2] = {tp, tm};
            for (int k = 0; k < 2; ++k) {
                const Hyp h = hypOf(q[k], E[k], 1 / E[k]);
                const double s0 = t[k].sin, c0 = t[k].cos;
                const double sign = k == 0 ? 1 : -1;
                switch (Coef_) {
                case CoefK:
                    f.P[k] = 2 * h.ch * c0 * c_.kOverD;
                    f.Q[k] = (h.ch * s0 + h.sh * c0) * c_.kOverD;
                    break;
                case CoefMu:
                    f.P[k] = 2 * h.sh * s0 * c_.muOverD;
                    f.Q[k] = (h.ch * s0 - h.sh * c0) * c_.muOverD;
                    break;
                default:
                    if (p_.TRANCHANTPOUTRE) {
                        f.P[k] = 2 * h.ch * c0 * c_.beamEpsOverD;
                        f.Q[k] = (h.ch * s0 + h.sh * c0) * c_.beamEpsOverD;
                    } else {
                        f.P[k] = sign * (h.ch * s0 + h.sh * c0) * c_.crossEpsOverD;
                        f.Q[k] = sign * h.sh * s0 * c_.crossEpsOverD;
                    }
                }
            }
        }
        if (need1_) {
            f.beta = y * c_.piOverB;
            const double tb = c_.Theta * f.beta;
            f.Eb = fastmath::exp(tb);
            f.invEb = 1 / f.Eb;
            const Hyp hb = hypOf(tb, f.Eb, f.invEb);
            const double T0 = 2 * c_.Ss * hb.ch, T1 = 2 * c_.Ss * hb.sh;
            switch (Coef_) {
            case CoefK:
                f.B[0] = RK(c_, hb);
                f.B[1] = QK(c_, hb);
                break;
            case CoefMu:
                f.B[0] = HMu(c_, hb);
                f.B[1] = LMu(c_, hb);
                break;
            case CoefTau:
                f.B[0] = Gtau2(c_, hb);
                f.B[1] = Ftau2(c_, hb);
                break;
            case CoefTranchant:
                f.B[0] = p_.TRANCHANTPOUTRE ? T0 : T1;
                f.B[1] = p_.TRANCHANTPOUTRE ? T1 : T0;
                break;
            default:
                if (p_.TRANCHANTPOUTRE) {
                    const double M1 = hb.t * c_.Ss;
                    f.B[0] = (5 * c_.Ss - c_.sCs) * hb.ch + M1 * hb.sh;
                    f.B[1] = (2 * c_.Ss - c_.sCs) * hb.sh + M1 * hb.ch;
                } else {
                    // cross-beam shear plus the τ bracket
                    f.B[0] = T1 + Gtau2(c_, hb);
                    f.B[1] = T0 + Ftau2(c_, hb);
                }
            }
        }
        return f;
    }

    // The terms of position e for the sides in `sides` (bit 0: s = +1, bit 1: s = −1).
    // The terms of positions e, for both sides of the load (fibre null) or for the side fibre *fibre
    // uses at each. The exponentials and sin-cos of all positions are evaluated first, two at a time.
    void positions(std::span<const double> e, const double* fibre, std::vector<PositionTerms>& out) const {
        out.resize(e.size());
        if (!valid_) {
            for (std::size_t j = 0; j < e.size(); ++j)
                out[j].e = e[j];
            return;
        }
        Scratch& scratch = Batch::scratch();
        std::vector<unsigned>& sides = scratch.sides;
        std::vector<double>&x = scratch.x, &angle = scratch.angle, &E = scratch.E;
        std::vector<fastmath::SinCos>& t = scratch.t;
        sides.assign(e.size(), 3u);
        if (fibre) {
            for (std::size_t j = 0; j < e.size(); ++j)
                sides[j] = 1u << sideOf(p_, *fibre, e[j], Coef_);
        }
        const std::size_t n = e.size();
        arguments(e);
        const bool wanted[3] = {need0_, need0_, need1_};
        // the products add a few roundings to each exponential, which the cancellation of the closed
        // forms magnifies like e^(2θπ): beyond SeriesThetaMax one by one keeps 1e-12
        if (c_.Theta <= SeriesThetaMax && regularSteps(scratch.arg[0]) && regularSteps(scratch.arg[2])) {
            // evenly spaced positions (a line, the millimetre rule): by products
            for (int k = 0; k < 3; ++k) {
                if (!wanted[k]) continue;
                // a side only over the positions that use it (one fibre: those on its side)
                std::size_t lo = 0, hi = n;
                if (k < 2) {
                    while (lo < n && !(sides[lo] & (1u << k)))
                        ++lo;
                    while (hi > lo && !(sides[hi - 1] & (1u << k)))
                        --hi;
                }
                expSeries(scratch.arg[k], lo, hi, scratch.E3[k], scratch.invE[k],
                          k < 2 ? scratch.sn[k].data() : nullptr, k < 2 ? scratch.cs[k].data() : nullptr);
            }
        } else {
            // one by one, two at a time, only the sides asked
            x.clear();
            angle.clear();
            std::vector<std::size_t>& where = scratch.where;
            where.clear();
            for (std::size_t j = 0; j < n; ++j) {
                for (int k = 0; k < 3; ++k) {
                    if (!wanted[k] || (k < 2 && !(sides[j] & (1u << k)))) continue;
                    x.push_back(scratch.arg[k][j]);
                    where.push_back(k * n + j);
                }
            }
            E.resize(x.size());
            std::size_t i = 0;
            for (; i + 1 < x.size(); i += 2)
                std::tie(E[i], E[i + 1]) = fastmath::exp(x[i], x[i + 1]);
            if (i < x.size()) E[i] = fastmath::exp(x[i]);
            for (i = 0; i < x.size(); ++i) {
                scratch.E3[where[i] / n][where[i] % n] = E[i];
                scratch.invE[where[i] / n][where[i] % n] = 1 / E[i];
                if (where[i] < 2 * n) angle.push_back(x[i]), scratch.whereAngle.push_back(where[i]);
            }
            t.resize(angle.size());
            for (i = 0; i + 1 < angle.size(); i += 2)
                std::tie(t[i], t[i + 1]) = fastmath::sinCos(angle[i], angle[i + 1]);
            if (i < angle.size()) t[i] = fastmath::sinCos(angle[i]);
            for (i = 0; i < angle.size(); ++i) {
                const std::size_t w = scratch.whereAngle[i];
                scratch.sn[w / n][w % n] = t[i].sin;
                scratch.cs[w / n][w % n] = t[i].cos;
            }
            scratch.whereAngle.clear();
        }
        // the algebra
        for (std::size_t j = 0; j < n; ++j) {
            PositionTerms& r = out[j] = PositionTerms{};
            r.e = e[j];
            if (need0_) {
                for (int k = 0; k < 2; ++k) {
                    if (!(sides[j] & (1u << k))) continue;
                    // q2 = ζ − q1 = λ(b − s·e), the other series
                    const double q1 = scratch.arg[k][j], E1 = scratch.E3[k][j], invE1 = scratch.invE[k][j];
                    const double q2 = scratch.arg[1 - k][j];
                    const fastmath::SinCos t1{scratch.sn[k][j], scratch.cs[k][j]};
                    const Hyp h1 = hypOf(q1, E1, invE1);
                    const Hyp h2 = hypOf(q2, c_.Ez * invE1, c_.invEz * E1);
                    const double s1 = t1.sin, c1 = t1.cos;
                    const double s2 = c_.sinZeta * c1 - c_.cosZeta * s1;
                    const double c2 = c_.cosZeta * c1 + c_.sinZeta * s1;
                    r.A[k] = c_.shZeta * c1 * h2.ch - c_.sinZeta * h1.ch * c2;
                    const double F3 = s1 * h2.ch - c1 * h2.sh;
                    const double F4 = h1.sh * c2 - h1.ch * s2;
                    r.H[k] = F3 * c_.shZeta + F4 * c_.sinZeta;
                }
            }
            if (need1_) {
                r.psi = e[j] * c_.piOverB;
                const double tp = scratch.arg[2][j];
                r.Ep = scratch.E3[2][j];
                r.invEp = scratch.invE[2][j];
                const Hyp hp = hypOf(tp, r.Ep, r.invEp);
                switch (Coef_) {
                case CoefK:
                    r.F[0] = RK(c_, hp) * c_.rK[0];
                    r.F[1] = QK(c_, hp) * c_.rK[1];
                    break;
                case CoefMu:
                    r.F[0] = FMu(c_, hp) * c_.rMu[0];
                    r.F[1] = GMu(c_, hp) * c_.rMu[1];
                    break;
                default:
                    r.F[0] = Ftau1(c_, hp) * c_.rTauEps[0];
                    r.F[1] = Gtau1(c_, hp) * c_.rTauEps[1];
                }
            }
        }
    }

    // One fibre along evenly spaced positions (an influence line, the millimetre rule of one zone):
    // on each side of the fibre every term is a product of e^q1 or e^−q1 (q1 the α = 0 argument of the
    // position, with cos q1 and sin q1) or of e^θψ or e^−θψ with a factor linear in θψ or θχ, so
    // each value costs a few products of the series' values by constants of the fibre and side. The
    // constants combine the closed forms' terms before the positions multiply them, so the order of
    // rounding differs from CoefGMB: a few units in the last place of the largest term, as for the
    // other batches. Positions on the fibre (either solution changes its side there) and beyond the
    // cantilever roots take the one-call path. False, nothing written, when the positions are not
    // evenly spaced or θ is beyond the products' range.
    bool line(double y, std::span<const double> e, std::span<double> out) const {
        if (!evenArguments(e)) return false;
        const FibreTerms f = fibre(y);
        const Runs& r = runsOf(y, f, e, p_);
        // the exponentials and sin-cos of each side only where the fibre uses it
        series(r.lo, r.hi);
        combine(y, f, e, p_, out);
        return true;
    }

    bool needsSlab1() const { return need1_; }

    // A block of positions shared by many fibres: their exponentials and sin-cos on both sides. False
    // when the positions are not evenly spaced or θ is beyond the products' range.
    bool sharedPositions(std::span<const double> e) const {
        if (!evenArguments(e)) return false;
        const std::size_t lo[2] = {0, 0}, hi[2] = {e.size(), e.size()};
        series(lo, hi);
        return true;
    }

    // The values of fibre y at the positions of the last sharedPositions, with the tangent lines of
    // the set fibreSet.
    void sharedLine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
                    std::span<double> out) const {
        runsOf(y, f, e, fibreSet);
        combine(y, f, e, fibreSet, out);
    }

  private:
    // The arguments of CoefGMB, bit for bit, in the scratch series; false if they are not evenly spaced
    // or too few, or θ is beyond the products' range.
    bool evenArguments(std::span<const double> e) const {
        if (!valid_ || c_.Theta > SeriesThetaMax || e.size() < 2 * SeriesStep) return false;
        arguments(e);
        const Scratch& s = scratch();
        return regularSteps(s.arg[0]) && regularSteps(s.arg[2]);
    }

    // The arguments of positions e in the scratch series, sized for their results: q1 = λ(b + e) and
    // λ(b − e), the two sides (exponential and sin-cos), and θψ (exponential); series 0, 1 and 2.
    void arguments(std::span<const double> e) const {
        const std::size_t n = e.size();
        Scratch& s = scratch();
        for (int k = 0; k < 3; ++k) {
            s.arg[k].resize(n);
            s.E3[k].resize(n);
            s.invE[k].resize(n);
        }
        for (int k = 0; k < 2; ++k) {
            s.sn[k].resize(n);
            s.cs[k].resize(n);
        }
        for (std::size_t j = 0; j < n; ++j) {
            s.arg[0][j] = c_.lambda * (c_.b + e[j]);
            s.arg[1][j] = c_.lambda * (c_.b - e[j]);
            s.arg[2][j] = c_.Theta * (e[j] * c_.piOverB);
        }
    }

    // The series over positions lo[k] to hi[k] − 1 of side k, and θψ over all.
    void series(const std::size_t lo[2], const std::size_t hi[2]) const {
        Scratch& s = scratch();
        if (need0_) {
            for (int k = 0; k < 2; ++k) {
                if (lo[k] < hi[k])
                    expSeries(s.arg[k], lo[k], hi[k], s.E3[k], s.invE[k], s.sn[k].data(), s.cs[k].data());
            }
        }
        if (need1_) expSeries(s.arg[2], 0, s.arg[2].size(), s.E3[2], s.invE[2], nullptr, nullptr);
    }

    const Runs& runsOf(double y, const FibreTerms& f, std::span<const double> e,
                       const ParamGMB& fibreSet) const {
        Runs& r = scratch().runs;
        const std::size_t n = e.size();
        r.starts.clear();
        r.special.clear();
        const bool roots = fibreSet.ENCORBTANGENTE;
        int previousSide = -1;
        const auto look = [&](std::size_t j) {
            const double ej = e[j];
            const int k = ej > y ? 0 : 1;
            if (k != previousSide) r.starts.push_back(j), previousSide = k;
            if (ej == y || ej * c_.piOverB == f.beta ||
                (roots && (ej < fibreSet.XEncG || ej > fibreSet.XEncD)))
                r.special.push_back(j);
        };
        // two at a time; a pair on the side of the one before and with nothing special goes on at once
        constexpr double Inf = std::numeric_limits<double>::infinity();
        const D2 y2 = splat(y), toPsi = splat(c_.piOverB), beta2 = splat(f.beta);
        const D2 left = splat(roots ? fibreSet.XEncG : -Inf), right = splat(roots ? fibreSet.XEncD : Inf);
        std::size_t i = 0;
        for (; i + 1 < n; i += 2) {
            const D2 ej = load2(e.data() + i);
            const B2 side = ej > y2;
            const B2 odd = (ej == y2) | (ej * toPsi == beta2) | (ej < left) | (ej > right);
            const std::uint64_t was = previousSide == 0 ? ~0ull : 0;
            if (previousSide >= 0 && (odd[0] | odd[1]) == 0 && side[0] == was && side[1] == was) continue;
            look(i);
            look(i + 1);
        }
        if (i < n) look(i);
        r.starts.push_back(n);
        r.lo[0] = r.lo[1] = n;
        r.hi[0] = r.hi[1] = 0;
        for (std::size_t k = 0; k + 1 < r.starts.size(); ++k) {
            const int side = e[r.starts[k]] > y ? 0 : 1;
            r.lo[side] = std::min(r.lo[side], r.starts[k]);
            r.hi[side] = r.starts[k + 1];
        }
        return r;
    }

    // The values of fibre y from the scratch series and runs (see line).
    void combine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
                 std::span<double> out) const {
        const Scratch& s = scratch();
        const Runs& runs = s.runs;
        const std::size_t n = e.size();
        const auto exceptions = [&] {
            for (std::size_t j : runs.special) {
                if (beyondRoot(fibreSet, e[j], out[j])) continue;
                out[j] = coefSlab(fibreSet, c_, y, e[j], Coef_) + 0.0;
            }
        };
        // a free edge carries no transverse moment
        if (Coef_ == CoefMu && std::fabs(y) == c_.b) {
            std::fill(out.begin(), out.begin() + std::ptrdiff_t(n), 0.0);
            exceptions();
            return;
        }
        const LineSide sides[2] = {lineSide(f, 0), lineSide(f, 1)};
        const double ay = std::fabs(y);
        // a run of positions on one side at a time, so that the loop has no branch on the side
        for (std::size_t r = 0; r + 1 < runs.starts.size(); ++r) {
            const std::size_t j0 = runs.starts[r], j1 = runs.starts[r + 1];
            const int k = e[j0] > y ? 0 : 1;
            const LineSide& L = sides[k];
            const double* __restrict E1 = s.E3[k].data();
            const double* __restrict invE1 = s.invE[k].data();
            const double* __restrict sn = s.sn[k].data();
            const double* __restrict cs = s.cs[k].data();
            const double* __restrict Ep = s.E3[2].data();
            const double* __restrict invEp = s.invE[2].data();
            const double* __restrict tp = s.arg[2].data();
            const double* __restrict ej = e.data();
            double* __restrict o = out.data();
            const D2 beta = splat(f.beta), theta = splat(c_.Theta), piOverB = splat(c_.piOverB),
                     pi = splat(Pi);
            const D2 axis = splat(c_.axisLimit), alpha = splat(c_.alpha), sqrtAlpha = splat(c_.sqrtAlpha);
            const D2 ay2 = splat(ay), zero = splat(0.0);
            // two positions at a time; the last of an odd run in both lanes
            const auto pair = [&](std::size_t j, std::size_t j2) {
                const auto at = [&](const double* v) { return j2 == j + 1 ? load2(v + j) : splat(v[j]); };
                D2 G0{}, G1{};
                if (need0_) {
                    const D2 c1 = at(cs), s1 = at(sn);
                    G0 = at(E1) * (splat(L.a) * c1 + splat(L.b) * s1) +
                         at(invE1) * (splat(L.c) * c1 + splat(L.d) * s1);
                }
                const D2 e2 = at(ej);
                if (need1_) {
                    const D2 t = at(tp);
                    const D2 tk = theta * (pi - abs2(beta - e2 * piOverB));
                    // e^θχ is a constant of the side times e^θψ (load left of the fibre) or e^−θψ
                    G1 = at(Ep) * ((splat(L.p0) + splat(L.p1) * t) + (splat(L.kp0) + splat(L.kp1) * tk)) +
                         at(invEp) * ((splat(L.m0) + splat(L.m1) * t) + (splat(L.km0) + splat(L.km1) * tk));
                }
                D2 w = splat(L.w);
                if (L.axisWeight) w = select2(std::bit_cast<B2>(abs2(e2) + ay2 <= axis), alpha, sqrtAlpha);
                // + 0.0 turns a −0 into +0, as a call does
                const D2 v = (L.only1 ? G1 * w : G0 + (G1 - G0) * w) + zero;
                if (j2 == j + 1) {
                    store2(o + j, v);
                } else {
                    o[j] = v[0];
                }
            };
            std::size_t j = j0;
            for (; j + 1 < j1; j += 2)
                pair(j, j + 1);
            if (j < j1) pair(j, j);
        }
        exceptions();
    }

  public:
    // The coefficient of the slab at (f.y, t.e), without the cantilever tangent lines.
    double value(const FibreTerms& f, const PositionTerms& t) const {
        if (!valid_) return 0;
        const double y = f.y, e = t.e;
        if (Coef_ == CoefMu && std::fabs(y) == c_.b) return 0;
        if (!need0_ && !need1_) return 0;
        double G0 = 0, G1 = 0;
        if (need0_) {
            const bool eps = Coef_ == CoefTranchant || Coef_ == CoefReaction;
            if (eps && !p_.TRANCHANTPOUTRE && e == y && std::fabs(y) == c_.b) {
                G0 = 1;
            } else {
                const int k = sideOf(p_, y, e, Coef_);
                G0 = f.P[k] * t.A[k] + f.Q[k] * t.H[k];
            }
        }
        if (need1_) {
            G1 = slab1Value(f, t);
        }
        return blend(c_, y, e, Coef_, need0_, need1_, G0, G1) + 0.0;
    }

  private:
    static Scratch& scratch() {
        // kept between batches: a fresh block of this size would come from the system, page faults
        // included, on every call
        thread_local Scratch s;
        return s;
    }

    // Side k of the α = 0 solution for a load at e off the fibre y: 0 right of it, 1 left.
    static bool onSide(double y, double e, int k) { return k == 0 ? e > y : e < y; }

    // A term a·ch t + b·sh t + t·(c·ch t + d·sh t) of the α = 1 solution.
    struct Lin {
        double ch = 0, sh = 0, tch = 0, tsh = 0;
        Lin operator*(double f) const { return {ch * f, sh * f, tch * f, tsh * f}; }
        Lin operator+(const Lin& o) const { return {ch + o.ch, sh + o.sh, tch + o.tch, tsh + o.tsh}; }
        // the factors of e^t and e^−t: ch t = (e^t + e^−t)/2, sh t = (e^t − e^−t)/2
        double up0() const { return 0.5 * (ch + sh); }
        double up1() const { return 0.5 * (tch + tsh); }
        double down0() const { return 0.5 * (ch - sh); }
        double down1() const { return 0.5 * (tch - tsh); }
    };

    // What every position of one side of a fibre shares (see line).
    struct LineSide {
        // α = 0: e^q1·(a·cos q1 + b·sin q1) + e^−q1·(c·cos q1 + d·sin q1)
        double a = 0, b = 0, c = 0, d = 0;
        // α = 1: e^θψ·(p0 + p1·θψ + kp0 + kp1·θχ) + e^−θψ·(m0 + m1·θψ + km0 + km1·θχ)
        double p0 = 0, p1 = 0, m0 = 0, m1 = 0, kp0 = 0, kp1 = 0, km0 = 0, km1 = 0;
        // the weight of the α = 1 solution, or α and √α about the axis (ε); G1 alone (times w)
        double w = 0;
        bool axisWeight = false, only1 = false;
    };

    LineSide lineSide(const FibreTerms& f, int k) const {
        LineSide L;
        if (need0_) {
            // G0 = P·A + Q·H with ch q2, sh q2 from e^ζ·e^−q1 and e^−ζ·e^q1, cos q2 and sin q2 by the
            // rotation by ζ, all gathered on e^±q1·cos q1 and e^±q1·sin q1
            const double P = f.P[k], Q = f.Q[k];
            const double shz = c_.shZeta, sz = c_.sinZeta, cz = c_.cosZeta, Ez = c_.Ez, iEz = c_.invEz;
            L.a = 0.5 * (P * (shz * iEz - sz * cz) + Q * (shz * iEz + sz * (cz - sz)));
            L.b = 0.5 * (-P * sz * sz + Q * (shz * iEz + sz * (sz + cz)));
            L.c = 0.5 * (P * (shz * Ez - sz * cz) - Q * (shz * Ez + sz * (cz + sz)));
            L.d = 0.5 * (-P * sz * sz + Q * (shz * Ez + sz * (cz - sz)));
        }
        if (need1_ && !(crossBeamEps() && std::fabs(f.y) == c_.b)) {
            const double nu1 = 1 - c_.poisson, Ss = c_.Ss, sCs = c_.sCs;
            const double r2 = c_.rTauEps[2];
            // the side's signs: τ takes +1 right of the fibre, the cross-beam shear −2Sσ·sh θχ left of it
            const double side = k == 0 ? 1 : -1;
            Lin f0, f1, khi;
            const double* r = c_.rTauEps.data();
            double factor = r2;
            switch (Coef_) {
            case CoefK:
            case CoefMu:
                f0 = {c_.T, 0, 0, -nu1 * Ss};
                f1 = {0, 2 * Ss + nu1 * sCs, -nu1 * Ss, 0};
                if (Coef_ == CoefK) {
                    r = c_.rK.data();
                    factor = c_.sigma / 2 * c_.rK[2];
                    khi = {sCs + Ss, 0, 0, -Ss};
                } else {
                    r = c_.rMu.data();
                    factor = -c_.rMu[2];
                    khi = {c_.T, 0, 0, -nu1 * Ss};
                }
                break;
            default:
                f0 = {sCs - Ss, 0, 0, -Ss};
                f1 = {0, sCs + 2 * Ss, -Ss, 0};
                const Lin tau{0, side * sCs, -side * Ss, 0}, cross{0, side * 2 * Ss, 0, 0};
                if (Coef_ == CoefTau) {
                    factor = nu1 * r2;
                    khi = tau;
                } else if (p_.TRANCHANTPOUTRE) {
                    factor = c_.Theta * r2;
                    khi = Coef_ == CoefTranchant ? Lin{2 * Ss, 0, 0, 0} : Lin{3 * Ss - sCs, 0, 0, Ss};
                } else {
                    khi = Coef_ == CoefTranchant ? cross : cross + tau;
                }
            }
            const Lin prod = (f0 * (f.B[0] * r[0]) + f1 * (f.B[1] * r[1])) * factor;
            L.p0 = prod.up0();
            L.p1 = prod.up1();
            L.m0 = prod.down0();
            L.m1 = prod.down1();
            // θχ = σ − θ|β − ψ|: e^θχ = e^σ·e^−θβ·e^θψ left of the fibre, e^σ·e^θβ·e^−θψ right of it
            khi = khi * factor;
            if (k == 1) {
                const double up = c_.Es * f.invEb, down = c_.invEs * f.Eb;
                L.kp0 = khi.up0() * up;
                L.kp1 = khi.up1() * up;
                L.km0 = khi.down0() * down;
                L.km1 = khi.down1() * down;
            } else {
                const double up = c_.Es * f.Eb, down = c_.invEs * f.invEb;
                L.km0 = khi.up0() * up;
                L.km1 = khi.up1() * up;
                L.kp0 = khi.down0() * down;
                L.kp1 = khi.down1() * down;
            }
        }
        // the blend of the two solutions
        if (!need1_) {
            L.w = 0;
        } else if (Coef_ == CoefTau) {
            L.only1 = true;
            L.w = c_.sqrtAlpha;
        } else if (!need0_) {
            L.only1 = true;
            L.w = 1;
        } else if (Coef_ == CoefK || Coef_ == CoefMu) {
            L.w = c_.wKMu;
        } else {
            L.axisWeight = true;
        }
        return L;
    }

    bool crossBeamEps() const {
        return !p_.TRANCHANTPOUTRE && (Coef_ == CoefTranchant || Coef_ == CoefReaction);
    }

    // GMB1 as [terms in θχ] + B0(β)·F0(ψ) + B1(β)·F1(ψ), times a factor of the parameter set.
    double slab1Value(const FibreTerms& f, const PositionTerms& t) const {
        const double y = f.y, e = t.e;
        const bool crossBeamEps = !p_.TRANCHANTPOUTRE && (Coef_ == CoefTranchant || Coef_ == CoefReaction);
        if (crossBeamEps && std::fabs(y) == c_.b) return e == y ? 1 : 0;
        const double tk = c_.Theta * (Pi - std::fabs(f.beta - t.psi));
        Hyp k;
        if (tk == c_.sigma) {
            // load on the fibre: θχ = σ
            k = {c_.sigma, c_.Ss, c_.Cs};
        } else if (f.beta >= t.psi) {
            k = hypOf(tk, c_.Es * (t.Ep * f.invEb), c_.invEs * (f.Eb * t.invEp));
        } else {
            k = hypOf(tk, c_.Es * (f.Eb * t.invEp), c_.invEs * (t.Ep * f.invEb));
        }
        const double products = f.B[0] * t.F[0] + f.B[1] * t.F[1];
        const double nu1 = 1 - c_.poisson;
        const double r2 = c_.rTauEps[2];
        switch (Coef_) {
        case CoefK:
            return c_.sigma / 2 * (k.ch * (c_.sCs + c_.Ss) - k.t * c_.Ss * k.sh + products) * c_.rK[2];
        case CoefMu:
            return -(c_.T * k.ch - nu1 * k.t * k.sh * c_.Ss + products) * c_.rMu[2];
        case CoefTau:
            return nu1 * (tauKhi(k, y, e) + products) * r2;
        case CoefTranchant:
            if (p_.TRANCHANTPOUTRE) return c_.Theta * (2 * c_.Ss * k.ch + products) * r2;
            return (crossKhi(k, y, e) + products) * r2;
        default:
            if (p_.TRANCHANTPOUTRE)
                return c_.Theta * ((3 * c_.Ss - c_.sCs) * k.ch + k.t * c_.Ss * k.sh + products) * r2;
            return (crossKhi(k, y, e) + tauKhi(k, y, e) + products) * r2;
        }
    }
    // the θχ terms of the τ bracket and of the cross-beam shear bracket
    double tauKhi(const Hyp& k, double y, double e) const {
        const double side = e >= y ? 1 : -1;
        return side * (c_.sCs * k.sh - k.t * c_.Ss * k.ch);
    }
    double crossKhi(const Hyp& k, double y, double e) const {
        const double A = 2 * c_.Ss * k.sh;
        return y > e || (y == e && p_.VyeGauche) ? -A : A;
    }

    const ParamGMB& p_;
    const Plaque& c_;
    std::uint8_t Coef_;
    bool valid_, need0_, need1_;
};

} // namespace

ContexteGMB ContexteGMB::freshFor(const ParamGMB& q) const {
    // a set changed since construction is worked out afresh, as a call would
    ContexteGMB ctx = current() ? *this : ContexteGMB(*p_);
    ctx.p_ = &q;
    return ctx;
}

void ContexteGMB::Grille(std::span<const double> y, std::span<const double> e, std::uint8_t Coef,
                         std::span<double> out) const {
    checkSize(out.size(), y.size(), e.size());
    // the tangent lines of each fibre go into a copy, read by a copy of this context
    ParamGMB q = *p_;
    const ContexteGMB ctx = freshFor(q);
    clearUpperHalves();
    const Batch batch(q, ctx.c(), Coef);
    // the positions' terms serve every fibre; for one fibre only the side it uses is worked out
    if (y.size() == 1) {
        if (q.ENCORBTANGENTE) ctx.TangentesFibre(y[0], Coef).poserDans(q);
        if (batch.line(y[0], e, out)) return;
    } else if (batch.needsSlab1() && batch.sharedPositions(e)) {
        // evenly spaced positions: each fibre by the terms of its sides (see Zones)
        for (std::size_t i = 0; i < y.size(); ++i) {
            if (q.ENCORBTANGENTE) ctx.TangentesFibre(y[i], Coef).poserDans(q);
            batch.sharedLine(y[i], batch.fibre(y[i]), e, q, out.subspan(i * e.size(), e.size()));
        }
        return;
    }
    thread_local std::vector<PositionTerms> positions;
    batch.positions(e, y.size() == 1 ? y.data() : nullptr, positions);
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (q.ENCORBTANGENTE && y.size() > 1) ctx.TangentesFibre(y[i], Coef).poserDans(q);
        const FibreTerms f = batch.fibre(y[i]);
        double* row = out.data() + i * e.size();
        for (std::size_t j = 0; j < e.size(); ++j) {
            if (beyondRoot(q, e[j], row[j])) continue;
            row[j] = batch.value(f, positions[j]);
        }
    }
}

void ContexteGMB::Zones(std::span<const double> y, std::span<const Zone> zones, std::uint8_t Coef,
                        bool MethodeTcheb, std::span<double> out) const {
    checkSize(out.size(), y.size(), zones.size());
    ParamGMB q = *p_;
    const ContexteGMB ctx = freshFor(q);
    clearUpperHalves();
    // each fibre's set with its tangent lines
    std::vector<ParamGMB> lines(y.size(), q);
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (q.ENCORBTANGENTE) {
            ctx.TangentesFibre(y[i], Coef).poserDans(q);
            lines[i] = q;
        }
    }
    const std::size_t columns = zones.size();
    if (MethodeTcheb) {
        // nine nodes a zone, placed about the fibre when the zone straddles it: nothing to share
        for (std::size_t i = 0; i < y.size(); ++i) {
            q = lines[i];
            for (std::size_t k = 0; k < columns; ++k)
                out[i * columns + k] = ctx.CalculZone(zones[k].a, zones[k].b, y[i], Coef, true);
        }
        return;
    }
    // Millimetre trapezoids: every fibre samples a zone at the same positions, those of CalculZone's
    // running sum, reproduced here step for step.
    const Batch batch(q, ctx.c(), Coef);
    std::vector<FibreTerms> fibres;
    fibres.reserve(y.size());
    for (double yi : y)
        fibres.push_back(batch.fibre(yi));
    std::vector<double> X;
    thread_local std::vector<PositionTerms> samples;
    thread_local std::vector<double> row;
    // per fibre: the running trapezoid sum and the last value
    std::vector<double> sum(y.size()), previous(y.size());
    for (std::size_t k = 0; k < columns; ++k) {
        const double a = zones[k].a, b = zones[k].b;
        if (a >= b) {
            for (std::size_t i = 0; i < y.size(); ++i) {
                q = lines[i];
                out[i * columns + k] = ctx.CalculZone(a, b, y[i], Coef, false);
            }
            continue;
        }
        std::fill(sum.begin(), sum.end(), 0.0);
        std::size_t taken = 0;
        // the samples in blocks, so that a wide zone needs no more memory than a narrow one
        constexpr std::size_t Block = 4096;
        double x = a;
        bool more = true;
        while (more) {
            X.clear();
            do {
                X.push_back(x);
                x += 0.001;
                more = x <= b;
            } while (more && X.size() < Block);
            // the running sums, in the order of CalculZone
            const auto accumulate = [&](std::size_t i, const auto& valueAt) {
                double p = previous[i], s = sum[i];
                for (std::size_t j = 0; j < X.size(); ++j) {
                    const double V = valueAt(j);
                    if (taken + j > 0) s += (p + V) / 2;
                    p = V;
                }
                previous[i] = p;
                sum[i] = s;
            };
            // without the α = 1 solution a cell of the positions' terms is two products, fewer than
            // the side's terms ask
            if (batch.needsSlab1() && batch.sharedPositions(X)) {
                row.resize(X.size());
                for (std::size_t i = 0; i < y.size(); ++i) {
                    batch.sharedLine(y[i], fibres[i], X, lines[i], row);
                    accumulate(i, [&](std::size_t j) { return row[j]; });
                }
            } else {
                batch.positions(X, nullptr, samples);
                for (std::size_t i = 0; i < y.size(); ++i) {
                    const ParamGMB& fibreSet = lines[i];
                    accumulate(i, [&](std::size_t j) {
                        double V;
                        if (!beyondRoot(fibreSet, samples[j].e, V)) V = batch.value(fibres[i], samples[j]);
                        return V;
                    });
                }
            }
            taken += X.size();
        }
        // a zone narrower than a millimetre has one sample and no strip: its mean is the value at a
        for (std::size_t i = 0; i < y.size(); ++i)
            out[i * columns + k] = taken == 1 ? previous[i] : sum[i] / (b - a) / 1000;
    }
}

double CoefGMB(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    // the tangent line needs nothing of the context
    double line;
    if (beyondRoot(p, e, line)) return line;
    return ContexteGMB(p, ContexteGMB::OneCall{Coef}).CoefGMB(y, e, Coef);
}

double CalculZone(const ParamGMB& p, double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) {
    return ContexteGMB(p).CalculZone(a, b, y, Coef, MethodeTcheb);
}

void Droite(double Xa, double Ya, double Xb, double Yb, double& Pente, double& OrdOrigine) {
    Pente = (Yb - Ya) / (Xb - Xa);
    OrdOrigine = Ya - Pente * Xa;
}

double Extrapol(double X, double Pente, double OrdOrigine) {
    return Pente * X + OrdOrigine;
}

void CalculTangentes(ParamGMB& p, double y, std::uint8_t Coef) {
    ContexteGMB(p).TangentesFibre(y, Coef).poserDans(p);
}

} // namespace gmb
