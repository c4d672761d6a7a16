#include "engine/ClosedForms.h"

#include "engine/FastMath.h"

#include <array>
#include <tuple>

namespace gmb::detail {

namespace {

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

} // namespace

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

} // namespace gmb::detail
