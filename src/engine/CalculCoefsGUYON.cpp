#include "CalculCoefsGUYON.h"

#include <cmath>

namespace gmb {
namespace {

constexpr double Pi = 3.141592653589793;
constexpr double Sqrt2 = 1.4142135623730951;

// An argument t with its sh and ch.
struct Hyp {
    double t, sh, ch;
};

// Below this |t|, (e^t − e^−t)/2 loses more than a bit of sh t: the Taylor series takes over.
constexpr double SeriesLimit = 0.5;

// sh t and ch t by their Taylor series to t^15 and t^14 (the next terms are below 1e-18 for |t| < 0.5).
Hyp hypSeries(double t) {
    const double t2 = t * t;
    const double sh =
        t * (1 + t2 * (1.0 / 6 + t2 * (1.0 / 120 +
                                       t2 * (1.0 / 5040 + t2 * (1.0 / 362880 +
                                                                t2 * (1.0 / 39916800 +
                                                                      t2 * (1.0 / 6227020800 +
                                                                            t2 * (1.0 / 1307674368000))))))));
    const double ch =
        1 + t2 * (0.5 + t2 * (1.0 / 24 + t2 * (1.0 / 720 +
                                               t2 * (1.0 / 40320 + t2 * (1.0 / 3628800 +
                                                                         t2 * (1.0 / 479001600 +
                                                                               t2 * (1.0 / 87178291200)))))));
    return {t, sh, ch};
}

// sh t = (E − 1/E)/2 and ch t = (E + 1/E)/2 from E = e^t already computed, so that one exponential
// serves both (and serves other arguments through products of exponentials).
Hyp hypOf(double t, double E, double invE) {
    if (std::fabs(t) < SeriesLimit) return hypSeries(t);
    return {t, 0.5 * (E - invE), 0.5 * (E + invE)};
}

// sin x and cos x: g++ fuses the two calls into one sincos.
void sinCos(double x, double& s, double& c) {
    s = std::sin(x);
    c = std::cos(x);
}

// α = 0: a grid of beams without torsional stiffness.
double GMB0(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    // τ vanishes without torsional stiffness
    if (Coef == CoefTau) return 0;
    if (Coef > CoefReaction) return 0;
    const double b = p.b;
    if (Coef == CoefTranchant || Coef == CoefReaction) {
        // cross-beam ε with the load on the fibre at a free edge
        if (!p.TRANCHANTPOUTRE && e == y && std::fabs(y) == b) return 1;
    }
    // λ = θπ/(b√2), ζ = 2bλ = √2·θπ, D = sh²ζ − sin²ζ
    const double lambda = p.Theta * Pi / b / Sqrt2;
    const double zeta = 2 * b * lambda;
    // side of the load: s = −1 when the fibre is right of the load; on the fibre, K may take either
    // side (it is continuous), μ and ε take the load's right unless the left limit is asked for ε
    double s = 1;
    if (Coef == CoefK) {
        if (y >= e) s = -1;
    } else {
        if (y > e) s = -1;
        if (y == e && p.VyeGauche) s = -1;
    }
    const double q0 = lambda * (b + s * y);
    const double q1 = lambda * (b + s * e);
    const double q2 = lambda * (b - s * e);

    // Three exponentials for the four hyperbolic pairs: q1 + q2 = ζ, so e^q2 = e^ζ/e^q1.
    const double Ez = std::exp(zeta), E0 = std::exp(q0), E1 = std::exp(q1);
    const double invEz = 1 / Ez, invE0 = 1 / E0, invE1 = 1 / E1;
    const Hyp z = hypOf(zeta, Ez, invEz);
    const Hyp h0 = hypOf(q0, E0, invE0);
    const Hyp h1 = hypOf(q1, E1, invE1);
    const Hyp h2 = hypOf(q2, Ez * invE1, invEz * E1);
    double sz, cz, s0, c0, s1, c1, s2, c2;
    sinCos(zeta, sz, cz);
    sinCos(q0, s0, c0);
    sinCos(q1, s1, c1);
    sinCos(q2, s2, c2);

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
        return zeta * ((2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) / D);
    case CoefMu:
        // μ, α = 0: (2·sh q0·sin q0·A + (ch q0·sin q0 − sh q0·cos q0)·H)/(ζ·D)
        return (2 * h0.sh * s0 * A + (h0.ch * s0 - h0.sh * c0) * H) / D / zeta;
    default:
        // ε, α = 0; shear and reaction coincide
        if (p.TRANCHANTPOUTRE) {
            // beams: θ·(2·ch q0·cos q0·A + (ch q0·sin q0 + sh q0·cos q0)·H)/(√2·D)
            return p.Theta * ((2 * h0.ch * c0 * A + (h0.ch * s0 + h0.sh * c0) * H) / D) / Sqrt2;
        }
        // cross-beams: s·((ch q0·sin q0 + sh q0·cos q0)·A + sh q0·sin q0·H)/D
        return s * (((h0.ch * s0 + h0.sh * c0) * A + h0.sh * s0 * H) / D);
    }
}

// Reduced variables of the α = 1 solution for one call: σ = θπ and the arguments θβ, θψ, θχ
// (β = πy/b, ψ = πe/b, χ = π − |β − ψ|) with their hyperbolic functions.
struct Slab1 {
    double theta, nu;
    double sigma, Ss, Cs, sCs; // σ, sh σ, ch σ, σ·ch σ
    double T;                  // (1 − ν)·σCσ − (1 + ν)·Sσ
    Hyp beta, psi, khi;        // θβ, θψ, θχ
};

// Three exponentials for the four hyperbolic pairs: θχ = σ − θ|β − ψ|, so e^θχ = e^σ·e^θψ/e^θβ
// (β ≥ ψ) or e^σ·e^θβ/e^θψ (β < ψ).
Slab1 reduce1(const ParamGMB& p, double y, double e) {
    Slab1 s;
    s.theta = p.Theta;
    s.nu = p.poisson;
    const double beta = Pi * y / p.b;
    const double psi = Pi * e / p.b;
    const double khi = Pi - std::fabs(beta - psi);
    s.sigma = p.Theta * Pi;
    const double tb = p.Theta * beta, tp = p.Theta * psi, tk = p.Theta * khi;
    const double Es = std::exp(s.sigma), Eb = std::exp(tb), Ep = std::exp(tp);
    const double invEs = 1 / Es, invEb = 1 / Eb, invEp = 1 / Ep;
    const Hyp sg = hypOf(s.sigma, Es, invEs);
    s.Ss = sg.sh;
    s.Cs = sg.ch;
    s.sCs = s.sigma * s.Cs;
    s.T = (1 - s.nu) * s.sCs - (1 + s.nu) * s.Ss;
    s.beta = hypOf(tb, Eb, invEb);
    s.psi = hypOf(tp, Ep, invEp);
    if (tk == s.sigma) {
        s.khi = sg;
    } else if (beta >= psi) {
        s.khi = hypOf(tk, Es * (Ep * invEb), invEs * (Eb * invEp));
    } else {
        s.khi = hypOf(tk, Es * (Eb * invEp), invEs * (Ep * invEb));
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

// Each product of two auxiliary functions (each of size e^2σ) is divided by its denominator (of size
// e^2σ) before the multiplication, so that nothing grows beyond e^2σ.

// D− = 3·Sσ·Cσ − σ, D+ = 3·Sσ·Cσ + σ
double Dm(const Slab1& s) {
    return 3 * s.Ss * s.Cs - s.sigma;
}
double Dp(const Slab1& s) {
    return 3 * s.Ss * s.Cs + s.sigma;
}

// τ bracket: s·(σCσ·sh θχ − θχ·Sσ·ch θχ) + Ftau1(ψ)·Gtau2(β)/D− + Gtau1(ψ)·Ftau2(β)/D+,
// s = +1 when e ≥ y; the first term vanishes at e = y, where τ is continuous
double tauBracket(const Slab1& s, double y, double e) {
    const double side = e >= y ? 1 : -1;
    return side * (s.sCs * s.khi.sh - s.khi.t * s.Ss * s.khi.ch) +
           Ftau1(s, s.psi) / Dm(s) * Gtau2(s, s.beta) + Gtau1(s, s.psi) / Dp(s) * Ftau2(s, s.beta);
}

// ε shear of the cross-beams, α = 1: (1/(4·Sσ²))·[A + T1·Ftau1(ψ)/D− + T0·Gtau1(ψ)/D+],
// T0 = 2Sσ·ch θβ, T1 = 2Sσ·sh θβ, A = 2Sσ·sh θχ negated when β > ψ; it jumps by 1 across e = y,
// and the left limit is taken at e = y with VyeGauche
double crossShear(const Slab1& s, const ParamGMB& p, double y, double e) {
    double A = 2 * s.Ss * s.khi.sh;
    if (y > e) A = -A;
    if (y == e && p.VyeGauche) A = -A;
    const double T0 = 2 * s.Ss * s.beta.ch, T1 = 2 * s.Ss * s.beta.sh;
    return (A + T1 * (Ftau1(s, s.psi) / Dm(s)) + T0 * (Gtau1(s, s.psi) / Dp(s))) / (4 * s.Ss * s.Ss);
}

// α = 1: the isotropic slab.
double GMB1(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    if (Coef > CoefReaction) return 0;
    const bool crossBeamEps = !p.TRANCHANTPOUTRE && (Coef == CoefTranchant || Coef == CoefReaction);
    // cross-beam ε at a free edge: the load on the fibre only
    if (crossBeamEps && std::fabs(y) == p.b) return e == y ? 1 : 0;

    const Slab1 s = reduce1(p, y, e);
    const double Ss2 = s.Ss * s.Ss;
    const double nu1 = 1 - s.nu;
    const Hyp& k = s.khi;
    switch (Coef) {
    case CoefK: {
        // K, α = 1: σ/(2·Sσ²)·[ch θχ·(σCσ + Sσ) − θχ·Sσ·sh θχ + RK(β)·RK(ψ)/((1 − ν)·N−)
        //                      + QK(β)·QK(ψ)/((1 − ν)·N+)],
        // N− = (3 + ν)·Sσ·Cσ − (1 − ν)·σ, N+ = (3 + ν)·Sσ·Cσ + (1 − ν)·σ
        const double Nm = (3 + s.nu) * s.Ss * s.Cs - nu1 * s.sigma;
        const double Np = (3 + s.nu) * s.Ss * s.Cs + nu1 * s.sigma;
        const double bracket = k.ch * (s.sCs + s.Ss) - k.t * s.Ss * k.sh +
                               RK(s, s.beta) * (RK(s, s.psi) / (nu1 * Nm)) +
                               QK(s, s.beta) * (QK(s, s.psi) / (nu1 * Np));
        return s.sigma / 2 * (bracket / Ss2);
    }
    case CoefMu: {
        // μ, α = 1: −(1/(4σ·Sσ²))·[T·ch θχ − (1 − ν)·θχ·sh θχ·Sσ + FMu(ψ)·HMu(β)/N− + GMu(ψ)·LMu(β)/N+]
        const double Nm = (3 + s.nu) * s.Ss * s.Cs - nu1 * s.sigma;
        const double Np = (3 + s.nu) * s.Ss * s.Cs + nu1 * s.sigma;
        const double bracket = s.T * k.ch - nu1 * k.t * k.sh * s.Ss + FMu(s, s.psi) / Nm * HMu(s, s.beta) +
                               GMu(s, s.psi) / Np * LMu(s, s.beta);
        return -(bracket / Ss2) / (4 * s.sigma);
    }
    case CoefTau:
        // τ, α = 1: ((1 − ν)/(4·Sσ²))·[τ bracket]
        return nu1 / 4 * (tauBracket(s, y, e) / Ss2);
    case CoefTranchant:
        if (p.TRANCHANTPOUTRE) {
            // ε shear of the beams: (θ/(4·Sσ²))·[2Sσ·ch θχ + T0·Ftau1(ψ)/D− + T1·Gtau1(ψ)/D+]
            const double T0 = 2 * s.Ss * s.beta.ch, T1 = 2 * s.Ss * s.beta.sh;
            const double bracket =
                2 * s.Ss * k.ch + T0 * (Ftau1(s, s.psi) / Dm(s)) + T1 * (Gtau1(s, s.psi) / Dp(s));
            return s.theta / 4 * (bracket / Ss2);
        }
        return crossShear(s, p, y, e);
    default:
        if (p.TRANCHANTPOUTRE) {
            // ε reaction of the beams: (θ/(4·Sσ²))·[(3Sσ − σCσ)·ch θχ + θχ·Sσ·sh θχ + P1/D− + P2/D+],
            // P1 = ((5Sσ − σCσ)·ch θβ + M1·sh θβ)·Ftau1(ψ), P2 = ((2Sσ − σCσ)·sh θβ + M1·ch θβ)·Gtau1(ψ),
            // M1 = θβ·Sσ
            const Hyp& bt = s.beta;
            const double M1 = bt.t * s.Ss;
            const double P1 = ((5 * s.Ss - s.sCs) * bt.ch + M1 * bt.sh) * (Ftau1(s, s.psi) / Dm(s));
            const double P2 = ((2 * s.Ss - s.sCs) * bt.sh + M1 * bt.ch) * (Gtau1(s, s.psi) / Dp(s));
            const double bracket = (3 * s.Ss - s.sCs) * k.ch + k.t * s.Ss * k.sh + P1 + P2;
            return s.theta / 4 * (bracket / Ss2);
        }
        // Σ reaction of the cross-beams: the edge reaction Q_y + ∂M_xy/∂x, that is the cross-beam shear
        // plus τ/(1 − ν); it vanishes at a free edge like the reaction it stands for
        return crossShear(s, p, y, e) + tauBracket(s, y, e) / Ss2 / 4;
    }
}

// Weight of the α = 1 solution for K and μ.
double weightKMu(const ParamGMB& p) {
    const double a = p.alpha;
    if (!p.SATTLER) return std::sqrt(a); // Guyon: √α
    // Sattler: α^0.05 for θ ≤ 0.1; α^p, p = 1 − exp((0.065 − θ)/0.663) for 0.1 < θ ≤ 1; √α for θ > 1
    if (p.Theta <= 0.1) return std::pow(a, 0.05);
    if (p.Theta <= 1) return std::pow(a, 1 - std::exp((0.065 - p.Theta) / 0.663));
    return std::sqrt(a);
}

double coefSlab(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    // a free edge carries no transverse moment: an exact 0 rather than rounding noise of either sign,
    // which would read as zero crossings of the influence line
    if (Coef == CoefMu && std::fabs(y) == p.b) return 0;
    const double a = p.alpha;
    if (a == 1) return GMB1(p, y, e, Coef);
    if (a == 0) return GMB0(p, y, e, Coef);
    switch (Coef) {
    case CoefK:
    case CoefMu: {
        const double G0 = GMB0(p, y, e, Coef), G1 = GMB1(p, y, e, Coef);
        return G0 + (G1 - G0) * weightKMu(p);
    }
    case CoefTau:
        // τ is 0 at α = 0: G1·√α
        return GMB1(p, y, e, Coef) * std::sqrt(a);
    case CoefTranchant:
    case CoefReaction: {
        // ε: weight α near the axis (|y| + |e| ≤ 3b/4), √α elsewhere
        const double G0 = GMB0(p, y, e, Coef), G1 = GMB1(p, y, e, Coef);
        const double w = std::fabs(y) + std::fabs(e) <= 3 * p.b / 4 ? a : std::sqrt(a);
        return G0 + (G1 - G0) * w;
    }
    default:
        return 0;
    }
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
