#include "CalculCoefsGUYON.h"

#include "FastMath.h"

#include <cmath>
#include <tuple>

namespace gmb {
namespace {

constexpr double Pi = 3.141592653589793;
constexpr double InvSqrt2 = 0.7071067811865476;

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
struct Reciprocals {
    double a, b, c;
};
Reciprocals reciprocals(double A, double B, double C, double w) {
    const double a = A * w, b = B * w, c = C * w;
    const double inv = w / (a * b * c);
    return {b * c * inv, a * c * inv, a * b * inv};
}

// The reduced variables of one call are built in three steps: the arguments, their exponentials and
// sin-cos (evaluated in pairs where two are needed, see coefSlab), then the hyperbolic functions.

// Arguments of the α = 0 solution: λ = θπ/(b√2), ζ = 2bλ = √2·θπ, the side s of the load and
// q0 = λ(b + s·y), q1 = λ(b + s·e), q2 = λ(b − s·e).
struct Args0 {
    double zeta, s, q0, q1, q2;
};

// s = −1 when the fibre is right of the load. On the fibre K may take either side (it is continuous);
// μ and ε take the load's right, unless the left limit is asked for ε.
Args0 args0(const ParamGMB& p, double y, double e, std::uint8_t Coef, double piOverB) {
    const double b = p.b;
    const double lambda = p.Theta * piOverB * InvSqrt2;
    double s = 1;
    if (Coef == CoefK) {
        if (y >= e) s = -1;
    } else {
        if (y > e) s = -1;
        if (y == e && p.VyeGauche) s = -1;
    }
    return {2 * b * lambda, s, lambda * (b + s * y), lambda * (b + s * e), lambda * (b - s * e)};
}

// The α = 0 reduced variables: sh and ch of ζ, q0, q1, q2, and sin and cos of q0, q1, q2.
struct Slab0 {
    Args0 a;
    Hyp z, h0, h1, h2;
    fastmath::SinCos t0, t1, t2;
    double sinZeta;
};

// Three exponentials and one division for the four hyperbolic pairs, three sin-cos for the four
// circular ones: q1 + q2 = ζ gives e^ζ = e^q1·e^q2 and sin ζ = sin q1·cos q2 + cos q1·sin q2.
Slab0 slab0(const Args0& a, double E0, double E1, double E2, fastmath::SinCos t0, fastmath::SinCos t1,
            fastmath::SinCos t2) {
    const double Ez = E1 * E2;
    const double inv = 1 / (E0 * Ez);
    const double invEz = inv * E0;
    return {a,
            hypOf(a.zeta, Ez, invEz),
            hypOf(a.q0, E0, inv * Ez),
            hypOf(a.q1, E1, invEz * E2),
            hypOf(a.q2, E2, invEz * E1),
            t0,
            t1,
            t2,
            t1.sin * t2.cos + t1.cos * t2.sin};
}

// α = 0: a grid of beams without torsional stiffness.
double GMB0(const ParamGMB& p, double y, double e, std::uint8_t Coef, const Slab0& v) {
    // τ vanishes without torsional stiffness
    if (Coef == CoefTau) return 0;
    const bool eps = Coef == CoefTranchant || Coef == CoefReaction;
    // cross-beam ε with the load on the fibre at a free edge
    if (eps && !p.TRANCHANTPOUTRE && e == y && std::fabs(y) == p.b) return 1;

    const Hyp &z = v.z, &h0 = v.h0, &h1 = v.h1, &h2 = v.h2;
    const double s0 = v.t0.sin, c0 = v.t0.cos, s1 = v.t1.sin, c1 = v.t1.cos, s2 = v.t2.sin, c2 = v.t2.cos;
    const double sz = v.sinZeta, zeta = v.a.zeta;
    // D = sh²ζ − sin²ζ
    const double D = z.sh * z.sh - sz * sz;
    // A = sh ζ·cos q1·ch q2 − sin ζ·ch q1·cos q2
    const double A = z.sh * c1 * h2.ch - sz * h1.ch * c2;
    // F3 = sin q1·ch q2 − cos q1·sh q2, F4 = sh q1·cos q2 − ch q1·sin q2, H = F3·sh ζ + F4·sin ζ
    const double F3 = s1 * h2.ch - c1 * h2.sh;
    const double F4 = h1.sh * c2 - h1.ch * s2;
    const double H = F3 * z.sh + F4 * sz;

    switch (Coef) {
    case CoefK:
        // K, α = 0: ζ·(2·ch q0·cos q0·A + (ch q0·sin q0 + sh q0·cos q0)·H)/D
        return (2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) * (zeta / D);
    case CoefMu:
        // μ, α = 0: (2·sh q0·sin q0·A + (ch q0·sin q0 − sh q0·cos q0)·H)/(ζ·D)
        return (2 * h0.sh * s0 * A + (h0.ch * s0 - h0.sh * c0) * H) / (zeta * D);
    default:
        // ε, α = 0; shear and reaction coincide
        if (p.TRANCHANTPOUTRE) {
            // beams: θ·(2·ch q0·cos q0·A + (ch q0·sin q0 + sh q0·cos q0)·H)/(√2·D)
            return (2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) * (p.Theta * InvSqrt2 / D);
        }
        // cross-beams: s·((ch q0·sin q0 + sh q0·cos q0)·A + sh q0·sin q0·H)/D
        return v.a.s * ((h0.ch * s0 + h0.sh * c0) * A + h0.sh * s0 * H) / D;
    }
}

// Arguments of the α = 1 solution: σ = θπ, β = πy/b, ψ = πe/b, χ = π − |β − ψ| and θβ, θψ, θχ.
struct Args1 {
    double sigma, beta, psi, tb, tp, tk;
};

Args1 args1(const ParamGMB& p, double y, double e, double piOverB) {
    const double beta = y * piOverB, psi = e * piOverB;
    const double khi = Pi - std::fabs(beta - psi);
    return {p.Theta * Pi, beta, psi, p.Theta * beta, p.Theta * psi, p.Theta * khi};
}

// The α = 1 reduced variables: σ, its sh and ch, and the arguments θβ, θψ, θχ with theirs.
struct Slab1 {
    double theta, nu;
    double sigma, Ss, Cs, sCs; // σ, sh σ, ch σ, σ·ch σ
    double T;                  // (1 − ν)·σCσ − (1 + ν)·Sσ
    double w;                  // e^−2σ, the scale of the denominators
    Hyp beta, psi, khi;        // θβ, θψ, θχ
};

// Three exponentials for the four hyperbolic pairs: θχ = σ − θ|β − ψ|, so e^θχ = e^σ·e^θψ/e^θβ (β ≥ ψ)
// or e^σ·e^θβ/e^θψ (β < ψ). What depends on σ alone does not wait for β and ψ.
Slab1 slab1(const ParamGMB& p, const Args1& a, double Es, double Eb, double Ep) {
    Slab1 s;
    s.theta = p.Theta;
    s.nu = p.poisson;
    s.sigma = a.sigma;
    const double invEs = 1 / Es;
    const Hyp sg = hypOf(s.sigma, Es, invEs);
    s.Ss = sg.sh;
    s.Cs = sg.ch;
    s.sCs = s.sigma * s.Cs;
    s.T = (1 - s.nu) * s.sCs - (1 + s.nu) * s.Ss;
    s.w = invEs * invEs;

    const double inv = 1 / (Eb * Ep);
    const double invEb = inv * Ep, invEp = inv * Eb;
    s.beta = hypOf(a.tb, Eb, invEb);
    s.psi = hypOf(a.tp, Ep, invEp);
    if (a.tk == s.sigma) {
        // load on the fibre: θχ = σ
        s.khi = sg;
    } else if (a.beta >= a.psi) {
        s.khi = hypOf(a.tk, Es * (Ep * invEb), invEs * (Eb * invEp));
    } else {
        s.khi = hypOf(a.tk, Es * (Eb * invEp), invEs * (Ep * invEb));
    }
    return s;
}

// RK(u) = T·ch t − (1 − ν)·t·Sσ·sh t, t = θu
double RK(const Slab1& s, const Hyp& u) {
    return s.T * u.ch - (1 - s.nu) * u.t * s.Ss * u.sh;
}
// QK(u) = (2Sσ + (1 − ν)·σCσ)·sh t − (1 − ν)·t·Sσ·ch t
double QK(const Slab1& s, const Hyp& u) {
    return (2 * s.Ss + (1 - s.nu) * s.sCs) * u.sh - (1 - s.nu) * u.t * s.Ss * u.ch;
}
// FMu = RK, GMu = QK
double FMu(const Slab1& s, const Hyp& u) {
    return RK(s, u);
}
double GMu(const Slab1& s, const Hyp& u) {
    return QK(s, u);
}
// HMu(u) = FMu(u) − 2Sσ·ch t
double HMu(const Slab1& s, const Hyp& u) {
    return FMu(s, u) - 2 * s.Ss * u.ch;
}
// LMu(u) = GMu(u) − 2Sσ·sh t
double LMu(const Slab1& s, const Hyp& u) {
    return GMu(s, u) - 2 * s.Ss * u.sh;
}
// Ftau1(u) = (σCσ − Sσ)·ch t − t·Sσ·sh t
double Ftau1(const Slab1& s, const Hyp& u) {
    return (s.sCs - s.Ss) * u.ch - u.t * s.Ss * u.sh;
}
// Ftau2(u) = (σCσ + Sσ)·ch t − t·Sσ·sh t
double Ftau2(const Slab1& s, const Hyp& u) {
    return (s.sCs + s.Ss) * u.ch - u.t * s.Ss * u.sh;
}
// Gtau1(u) = (σCσ + 2Sσ)·sh t − t·Sσ·ch t
double Gtau1(const Slab1& s, const Hyp& u) {
    return (s.sCs + 2 * s.Ss) * u.sh - u.t * s.Ss * u.ch;
}
// Gtau2(u) = (σCσ − 2Sσ)·sh t − t·Sσ·ch t
double Gtau2(const Slab1& s, const Hyp& u) {
    return (s.sCs - 2 * s.Ss) * u.sh - u.t * s.Ss * u.ch;
}

// N− = (3 + ν)·Sσ·Cσ − (1 − ν)·σ, N+ = (3 + ν)·Sσ·Cσ + (1 − ν)·σ
double Nm(const Slab1& s) {
    return (3 + s.nu) * s.Ss * s.Cs - (1 - s.nu) * s.sigma;
}
double Np(const Slab1& s) {
    return (3 + s.nu) * s.Ss * s.Cs + (1 - s.nu) * s.sigma;
}
// D− = 3·Sσ·Cσ − σ, D+ = 3·Sσ·Cσ + σ
double Dm(const Slab1& s) {
    return 3 * s.Ss * s.Cs - s.sigma;
}
double Dp(const Slab1& s) {
    return 3 * s.Ss * s.Cs + s.sigma;
}

// The auxiliary functions and the denominators reach e^2σ: each product of two auxiliary functions is
// taken as one of them times (the other over its denominator), so that nothing exceeds e^2σ.

// τ bracket: s·(σCσ·sh θχ − θχ·Sσ·ch θχ) + Ftau1(ψ)·Gtau2(β)/D− + Gtau1(ψ)·Ftau2(β)/D+,
// s = +1 when e ≥ y; the first term vanishes at e = y, where τ is continuous.
// r holds 1/D−, 1/D+.
double tauBracket(const Slab1& s, const Reciprocals& r, double y, double e) {
    const double side = e >= y ? 1 : -1;
    return side * (s.sCs * s.khi.sh - s.khi.t * s.Ss * s.khi.ch) + Ftau1(s, s.psi) * r.a * Gtau2(s, s.beta) +
           Gtau1(s, s.psi) * r.b * Ftau2(s, s.beta);
}

// ε shear of the cross-beams, α = 1, without its factor 1/(4·Sσ²): A + T1·Ftau1(ψ)/D− + T0·Gtau1(ψ)/D+,
// T0 = 2Sσ·ch θβ, T1 = 2Sσ·sh θβ, A = 2Sσ·sh θχ negated when β > ψ (y > e). It jumps by 1 across e = y;
// with VyeGauche the value at e = y is the limit from the left. r holds 1/D−, 1/D+.
double crossShearBracket(const Slab1& s, const Reciprocals& r, const ParamGMB& p, double y, double e) {
    double A = 2 * s.Ss * s.khi.sh;
    if (y > e) A = -A;
    if (y == e && p.VyeGauche) A = -A;
    const double T0 = 2 * s.Ss * s.beta.ch, T1 = 2 * s.Ss * s.beta.sh;
    return A + T1 * (Ftau1(s, s.psi) * r.a) + T0 * (Gtau1(s, s.psi) * r.b);
}

// α = 1: the isotropic slab.
double GMB1(const ParamGMB& p, double y, double e, std::uint8_t Coef, const Slab1& s) {
    const bool crossBeamEps = !p.TRANCHANTPOUTRE && (Coef == CoefTranchant || Coef == CoefReaction);
    // cross-beam ε at a free edge: the load on the fibre only
    if (crossBeamEps && std::fabs(y) == p.b) return e == y ? 1 : 0;

    const double Ss2 = s.Ss * s.Ss;
    const double nu1 = 1 - s.nu;
    const Hyp& k = s.khi;
    switch (Coef) {
    case CoefK: {
        // K, α = 1: σ/(2·Sσ²)·[ch θχ·(σCσ + Sσ) − θχ·Sσ·sh θχ + RK(β)·RK(ψ)/((1 − ν)·N−)
        //                      + QK(β)·QK(ψ)/((1 − ν)·N+)]
        const Reciprocals r = reciprocals(nu1 * Nm(s), nu1 * Np(s), Ss2, s.w);
        const double bracket = k.ch * (s.sCs + s.Ss) - k.t * s.Ss * k.sh +
                               RK(s, s.beta) * (RK(s, s.psi) * r.a) + QK(s, s.beta) * (QK(s, s.psi) * r.b);
        return s.sigma / 2 * bracket * r.c;
    }
    case CoefMu: {
        // μ, α = 1: −(1/(4σ·Sσ²))·[T·ch θχ − (1 − ν)·θχ·sh θχ·Sσ + FMu(ψ)·HMu(β)/N− + GMu(ψ)·LMu(β)/N+]
        const Reciprocals r = reciprocals(Nm(s), Np(s), 4 * s.sigma * Ss2, s.w);
        const double bracket = s.T * k.ch - nu1 * k.t * k.sh * s.Ss + FMu(s, s.psi) * r.a * HMu(s, s.beta) +
                               GMu(s, s.psi) * r.b * LMu(s, s.beta);
        return -bracket * r.c;
    }
    case CoefTau: {
        // τ, α = 1: ((1 − ν)/(4·Sσ²))·[τ bracket]
        const Reciprocals r = reciprocals(Dm(s), Dp(s), 4 * Ss2, s.w);
        return nu1 * tauBracket(s, r, y, e) * r.c;
    }
    case CoefTranchant: {
        const Reciprocals r = reciprocals(Dm(s), Dp(s), 4 * Ss2, s.w);
        if (p.TRANCHANTPOUTRE) {
            // ε shear of the beams: (θ/(4·Sσ²))·[2Sσ·ch θχ + T0·Ftau1(ψ)/D− + T1·Gtau1(ψ)/D+]
            const double T0 = 2 * s.Ss * s.beta.ch, T1 = 2 * s.Ss * s.beta.sh;
            const double bracket =
                2 * s.Ss * k.ch + T0 * (Ftau1(s, s.psi) * r.a) + T1 * (Gtau1(s, s.psi) * r.b);
            return s.theta * bracket * r.c;
        }
        // ε shear of the cross-beams: (1/(4·Sσ²))·[cross-beam bracket]
        return crossShearBracket(s, r, p, y, e) * r.c;
    }
    default: {
        const Reciprocals r = reciprocals(Dm(s), Dp(s), 4 * Ss2, s.w);
        if (p.TRANCHANTPOUTRE) {
            // ε reaction of the beams: (θ/(4·Sσ²))·[(3Sσ − σCσ)·ch θχ + θχ·Sσ·sh θχ + P1/D− + P2/D+],
            // P1 = ((5Sσ − σCσ)·ch θβ + M1·sh θβ)·Ftau1(ψ), P2 = ((2Sσ − σCσ)·sh θβ + M1·ch θβ)·Gtau1(ψ),
            // M1 = θβ·Sσ
            const Hyp& bt = s.beta;
            const double M1 = bt.t * s.Ss;
            const double P1 = ((5 * s.Ss - s.sCs) * bt.ch + M1 * bt.sh) * (Ftau1(s, s.psi) * r.a);
            const double P2 = ((2 * s.Ss - s.sCs) * bt.sh + M1 * bt.ch) * (Gtau1(s, s.psi) * r.b);
            const double bracket = (3 * s.Ss - s.sCs) * k.ch + k.t * s.Ss * k.sh + P1 + P2;
            return s.theta * bracket * r.c;
        }
        // Σ reaction of the cross-beams: the edge reaction Q_y + ∂M_xy/∂x, that is the cross-beam shear
        // plus τ/(1 − ν): (1/(4·Sσ²))·[cross-beam bracket + τ bracket]. Like the reaction it stands for,
        // it vanishes at a free edge.
        return (crossShearBracket(s, r, p, y, e) + tauBracket(s, r, y, e)) * r.c;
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

double coefSlab(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    if (Coef > CoefReaction) return 0;
    // a free edge carries no transverse moment: an exact 0 rather than rounding noise of either sign,
    // which would read as zero crossings of the influence line
    if (Coef == CoefMu && std::fabs(y) == p.b) return 0;
    const double a = p.alpha;
    // τ is 0 at α = 0 and G1·√α above: GMB0 is never needed for it
    const bool need0 = a != 1 && Coef != CoefTau;
    const bool need1 = a != 0;
    if (!need0 && !need1) return 0;
    // the interpolation weight depends on α and θ only: computed first, it runs alongside the rest
    const bool interpolatedKMu = need0 && need1 && (Coef == CoefK || Coef == CoefMu);
    const double wKMu = interpolatedKMu ? weightKMu(p) : 0;

    // The exponentials and sin-cos of both solutions, evaluated two at a time where possible.
    const double piOverB = Pi / p.b;
    const Args0 a0 = args0(p, y, e, Coef, piOverB);
    const Args1 a1 = args1(p, y, e, piOverB);
    double E0 = 0, E1 = 0, E2 = 0, Es = 0, Eb = 0, Ep = 0;
    fastmath::SinCos t0{}, t1{}, t2{};
    if (need0) {
        std::tie(E0, E1) = fastmath::exp(a0.q0, a0.q1);
        std::tie(t0, t1) = fastmath::sinCos(a0.q0, a0.q1);
        t2 = fastmath::sinCos(a0.q2);
        if (need1) {
            std::tie(E2, Es) = fastmath::exp(a0.q2, a1.sigma);
        } else {
            E2 = fastmath::exp(a0.q2);
        }
    }
    if (need1) {
        std::tie(Eb, Ep) = fastmath::exp(a1.tb, a1.tp);
        if (!need0) Es = fastmath::exp(a1.sigma);
    }
    const double G0 = need0 ? GMB0(p, y, e, Coef, slab0(a0, E0, E1, E2, t0, t1, t2)) : 0;
    const double G1 = need1 ? GMB1(p, y, e, Coef, slab1(p, a1, Es, Eb, Ep)) : 0;

    if (!need1) return G0;
    if (Coef == CoefTau) return G1 * std::sqrt(a);
    if (!need0) return G1;
    if (interpolatedKMu) return G0 + (G1 - G0) * wKMu;
    // ε: weight α near the axis (|y| + |e| ≤ 3b/4), √α elsewhere
    const double w = std::fabs(y) + std::fabs(e) <= 3 * p.b / 4 ? a : std::sqrt(a);
    return G0 + (G1 - G0) * w;
}

} // namespace

double CoefGMB(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    // a load strictly beyond a cantilever root follows the tangent line; one at the root uses the formulas
    if (p.ENCORBTANGENTE && e < p.XEncG) return Extrapol(e, p.PenteG, p.OrdG);
    if (p.ENCORBTANGENTE && e > p.XEncD) return Extrapol(e, p.PenteD, p.OrdD);
    // + 0.0 turns a −0 (from a vanishing product) into +0, which prints without a sign
    return coefSlab(p, y, e, Coef) + 0.0;
}

double CalculZone(const ParamGMB& p, double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) {
    if (a >= b) return a == b ? CoefGMB(p, y, a, Coef) : 0;
    if (MethodeTcheb) {
        // μ, τ and ε have a kink or a jump at e = y: a zone straddling the fibre is split there
        // (K is smooth enough and is never split)
        if (a < y && y < b && Coef != CoefK) {
            return (CalculZone(p, a, y, y, Coef, true) * (y - a) +
                    CalculZone(p, y, b, y, Coef, true) * (b - y)) /
                   (b - a);
        }
        const double c = (a + b) / 2, h = (b - a) / 2;
        double sum = 0;
        for (double t : Tcheb)
            sum += CoefGMB(p, y, c + h * t, Coef);
        return sum / 9;
    }
    // Millimetre trapezoids. X advances by a running sum, so it drifts slightly; the samples are the
    // X ≤ b it reaches and the last strip, shorter than 1 mm, is left out ([0, 1]: 0 … 0.999).
    double X = a, previous = 0, sum = 0;
    int strips = 0;
    do {
        const double V = CoefGMB(p, y, X, Coef);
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

void Droite(double Xa, double Ya, double Xb, double Yb, double& Pente, double& OrdOrigine) {
    Pente = (Yb - Ya) / (Xb - Xa);
    OrdOrigine = Ya - Pente * Xa;
}

double Extrapol(double X, double Pente, double OrdOrigine) {
    return Pente * X + OrdOrigine;
}

void CalculTangentes(ParamGMB& p, double y, std::uint8_t Coef) {
    // both points of each line lie on the slab side of the root, where CoefGMB uses the formulas
    const double gA = CoefGMB(p, y, p.XEncG, Coef);
    const double gB = CoefGMB(p, y, p.XEncG + 0.001, Coef);
    const double dA = CoefGMB(p, y, p.XEncD - 0.001, Coef);
    const double dB = CoefGMB(p, y, p.XEncD, Coef);
    Droite(p.XEncG, gA, p.XEncG + 0.001, gB, p.PenteG, p.OrdG);
    Droite(p.XEncD - 0.001, dA, p.XEncD, dB, p.PenteD, p.OrdD);
}

} // namespace gmb
