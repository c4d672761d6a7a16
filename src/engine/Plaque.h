// The plate solution: what the coefficients of one parameter set need from Theta, poisson, b, alpha and
// SATTLER alone (ζ, σ, their exponentials and the denominators of both closed forms), worked out once by
// the context. Internal to the engine.
#pragma once

#include "engine/CalculCoefsGUYON.h"

#include <array>
#include <cstdint>
#include <numbers>

namespace gmb::detail {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double InvSqrt2 = 0.7071067811865476;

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

// The coefficients a context serves, one bit each (bit Coef).
inline constexpr unsigned AllCoefs = 0x1f;
constexpr unsigned bit(std::uint8_t Coef) {
    return Coef <= CoefReaction ? 1u << Coef : 0u;
}

// What depends on Theta, poisson, b, alpha and SATTLER alone, for the coefficients in `coefs`: the
// α = 0 part when α ≠ 1 (τ does without it), the α = 1 part when α ≠ 0, and of the denominators and
// weights those the coefficients use. Every member is set.
Plaque plaqueOf(const ParamGMB& p, unsigned coefs);

} // namespace gmb::detail
