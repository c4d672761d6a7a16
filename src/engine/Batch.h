// The batches of a context: one fibre along many positions (an influence line) or many fibres over
// shared positions (a table, the millimetre rule of the zones). Internal to the engine.
#pragma once

#include "engine/CalculCoefsGUYON.h"
#include "engine/ClosedForms.h"
#include "engine/FastMath.h"
#include "engine/Plaque.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gmb::detail {

// Batches. Along an influence line the terms of the fibre (q0 = λ(b + s·y), θβ) are worked out once;
// over a grid of fibres × positions those of each position (q1, q2, θψ) too, and each cell costs a few
// products: the α = 0 solution is P(y)·A(e) + Q(y)·H(e) on either side s of the load, and the
// hyperbolic functions of θχ = σ − θ|β − ψ| come from e^θβ, e^θψ and their reciprocals. The arguments
// are those of CoefGMB bit for bit; the values differ from it only by the order of rounding (a few
// units in the last place of the largest term, far below 1e-12 on values of order 1).

// Side index of the α = 0 solution: 0 for s = +1 (load right of the fibre), 1 for s = −1. The same
// choice as args0.
inline int sideOf(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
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

// What a group of positions (the nine nodes of a zone …) gives a fibre that sees all of them on one
// side: the sums of the positions' terms that the fibre's constants of that side multiply, and the
// group's reach, which decides whether the sums serve the fibre.
struct GroupSums {
    double A[2], H[2];             // α = 0, per side
    double Ep, tEp, invEp, tInvEp; // α = 1: e^θψ, θψ·e^θψ, e^−θψ, θψ·e^−θψ
    double lo, hi, loAbs, hiAbs;   // the smallest and largest position, and of |position|
};

// The groups of a batch: their sums, and at each position the running sums of its group up to it
// (A0, H0, A1, H1, e^θψ, θψ·e^θψ, e^−θψ, θψ·e^−θψ), so that a stretch of a group is a difference.
struct Groups {
    std::vector<GroupSums> sums;
    std::vector<std::array<double, 8>> running;
};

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

    // The terms of fibre y, worked out once for all its cells.
    FibreTerms fibre(double y) const;
    // The terms of positions e, for both sides of the load (fibre null) or for the side *fibre uses.
    void positions(std::span<const double> e, const double* fibre, std::vector<PositionTerms>& out) const;
    // One fibre along evenly spaced positions; false, nothing written, when they are not evenly spaced
    // or θ is beyond the products' range.
    bool line(double y, std::span<const double> e, std::span<double> out) const;
    bool needsSlab1() const { return need1_; }
    // A block of positions shared by many fibres; false as for line.
    bool sharedPositions(std::span<const double> e) const;
    // The values of fibre y at the positions of the last sharedPositions, with the tangent lines of
    // the set fibreSet.
    void sharedLine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
                    std::span<double> out) const;

    // The sums of groups of positions: group g holds positions starts[g] to starts[g + 1] − 1 of t
    // (terms of both sides, as positions gives them for fibre null).
    void groupSums(std::span<const PositionTerms> t, std::span<const std::size_t> starts, Groups& out) const;
    // The mean of each group's values for fibre f with the tangent lines of fibreSet: from the group's
    // sums when the fibre sees the whole group on one side, within the cantilever roots and (ε) with
    // one weight in α; position by position otherwise. Groups g with skip[g] set (when skip is given)
    // are left as they are.
    void groupMeans(const FibreTerms& f, std::span<const PositionTerms> t,
                    std::span<const std::size_t> starts, const Groups& groups, const ParamGMB& fibreSet,
                    std::span<double> out, std::span<const std::uint8_t> skip = {}) const;

    // Whether fibre f's values are the closed forms' combinations that groupMeans and splitMean sum:
    // not beyond the products' range, and not a free edge where μ vanishes or the cross-beam ε takes 1.
    bool separable(const FibreTerms& f) const;

    // The nine-point rule on a part of a zone split about a fibre: [a, y] (left of it) or [y, b]. A
    // node x = u + v, u from the fibre and v from the zone's end (u = y(1 + t)/2, v = a(1 − t)/2 on the
    // left; u = y(1 − t)/2, v = b(1 + t)/2 on the right), so its exponentials and sin-cos are products
    // of factors of the fibre and of the end, each worked out once for the nine nodes.
    struct SplitFactors {
        double zpRe, zpIm, zmRe, zmIm; // α = 0: e^±φ·(cos φ + i sin φ), φ the part of q1 = λ(b ∓ e)
        double ep, iep;                // α = 1: e^(±θπ/b·part)
    };
    // The nine factors of the end a (left) or b (right), or of the fibre y (fibre true).
    void splitFactors(double x, bool left, bool fibre, SplitFactors* out) const;
    // The mean over [lo, hi] of the part left (hi = f.y) or right (lo = f.y) of the fibre, separable(f),
    // from the fibre's factors and the end's; side is sideSums(f, 1) on the left, sideSums(f, 0) on the
    // right.
    struct SideSums;
    double splitMean(const FibreTerms& f, const SideSums& side, const ParamGMB& fibreSet, double lo,
                     double hi, bool left, const SplitFactors* fibre, const SplitFactors* end) const;
    SideSums sideSums(const FibreTerms& f, int k) const;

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
    bool evenArguments(std::span<const double> e) const;
    void arguments(std::span<const double> e) const;
    void series(const std::size_t lo[2], const std::size_t hi[2]) const;
    const Runs& runsOf(double y, const FibreTerms& f, std::span<const double> e,
                       const ParamGMB& fibreSet) const;
    void combine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
                 std::span<double> out) const;

    // the scratch vectors of this thread, kept between batches
    static Scratch& scratch();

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

    LineSide lineSide(const FibreTerms& f, int k) const;

  public:
    // What groupMeans and splitMean combine on one side of a fibre: P and Q of the α = 0 solution (the
    // factors of A and H), and the factors of e^θψ, θψ·e^θψ, e^−θψ and θψ·e^−θψ of the α = 1 one.
    struct SideSums {
        LineSide L;
        double P, Q, cE, ctE, cI, ctI;
    };

  private:
    // the weight of the α = 1 solution on that side at |e| = absE (ε: α near the axis, √α elsewhere)
    double weight(const SideSums& s, double ay, double absE) const {
        if (!s.L.axisWeight) return s.L.w;
        return lanes::rounded(ay + absE) <= c_.axisLimit ? c_.alpha : c_.sqrtAlpha;
    }
    // sums of positions on that side with weight w: of A, H, e^θψ, θψ·e^θψ, e^−θψ and θψ·e^−θψ
    double combined(const SideSums& s, double w, const double* sums) const {
        const double G0 = s.P * sums[0] + s.Q * sums[1];
        const double G1 = s.cE * sums[2] + s.ctE * sums[3] + s.cI * sums[4] + s.ctI * sums[5];
        return s.L.only1 ? G1 * w : G0 + (G1 - G0) * w;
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

} // namespace gmb::detail
