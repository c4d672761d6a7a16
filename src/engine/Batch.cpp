#include "engine/Batch.h"

#include "engine/Lanes.h"
#include "engine/Series.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <tuple>

namespace gmb::detail {

using lanes::abs2;
using lanes::load2;
using lanes::select2;
using lanes::splat;
using lanes::store2;
using D2 = lanes::Double2;
using B2 = lanes::Bits2;

Batch::Scratch& Batch::scratch() {
    // kept between batches: a fresh block of this size would come from the system, page faults
    // included, on every call
    thread_local Scratch s;
    return s;
}

FibreTerms Batch::fibre(double y) const {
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

// The terms of positions e, for both sides of the load (fibre null) or for the side fibre *fibre
// uses at each. The exponentials and sin-cos of all positions are evaluated first, two at a time.
void Batch::positions(std::span<const double> e, const double* fibre, std::vector<PositionTerms>& out) const {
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
bool Batch::line(double y, std::span<const double> e, std::span<double> out) const {
    if (!evenArguments(e)) return false;
    const FibreTerms f = fibre(y);
    const Runs& r = runsOf(y, f, e, p_);
    // the exponentials and sin-cos of each side only where the fibre uses it
    series(r.lo, r.hi);
    combine(y, f, e, p_, out);
    return true;
}

// A block of positions shared by many fibres: their exponentials and sin-cos on both sides. False
// when the positions are not evenly spaced or θ is beyond the products' range.
bool Batch::sharedPositions(std::span<const double> e) const {
    if (!evenArguments(e)) return false;
    const std::size_t lo[2] = {0, 0}, hi[2] = {e.size(), e.size()};
    series(lo, hi);
    return true;
}

// The values of fibre y at the positions of the last sharedPositions, with the tangent lines of
// the set fibreSet.
void Batch::sharedLine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
                       std::span<double> out) const {
    runsOf(y, f, e, fibreSet);
    combine(y, f, e, fibreSet, out);
}

// The arguments of CoefGMB, bit for bit, in the scratch series; false if they are not evenly spaced
// or too few, or θ is beyond the products' range.
bool Batch::evenArguments(std::span<const double> e) const {
    if (!valid_ || c_.Theta > SeriesThetaMax || e.size() < 2 * SeriesStep) return false;
    arguments(e);
    const Scratch& s = scratch();
    return regularSteps(s.arg[0]) && regularSteps(s.arg[2]);
}

// The arguments of positions e in the scratch series, sized for their results: q1 = λ(b + e) and
// λ(b − e), the two sides (exponential and sin-cos), and θψ (exponential); series 0, 1 and 2.
void Batch::arguments(std::span<const double> e) const {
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
void Batch::series(const std::size_t lo[2], const std::size_t hi[2]) const {
    Scratch& s = scratch();
    if (need0_) {
        for (int k = 0; k < 2; ++k) {
            if (lo[k] < hi[k])
                expSeries(s.arg[k], lo[k], hi[k], s.E3[k], s.invE[k], s.sn[k].data(), s.cs[k].data());
        }
    }
    if (need1_) expSeries(s.arg[2], 0, s.arg[2].size(), s.E3[2], s.invE[2], nullptr, nullptr);
}

const Batch::Runs& Batch::runsOf(double y, const FibreTerms& f, std::span<const double> e,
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
        if (ej == y || ej * c_.piOverB == f.beta || (roots && (ej < fibreSet.XEncG || ej > fibreSet.XEncD)))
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
void Batch::combine(double y, const FibreTerms& f, std::span<const double> e, const ParamGMB& fibreSet,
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
        const D2 beta = splat(f.beta), theta = splat(c_.Theta), piOverB = splat(c_.piOverB), pi = splat(Pi);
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
            if (L.axisWeight)
                w = select2(std::bit_cast<B2>(lanes::rounded(abs2(e2) + ay2) <= axis), alpha, sqrtAlpha);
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

void Batch::groupSums(std::span<const PositionTerms> t, std::span<const std::size_t> starts,
                      Groups& groups) const {
    std::vector<GroupSums>& out = groups.sums;
    out.assign(starts.size() - 1, GroupSums{});
    groups.running.resize(t.size());
    for (std::size_t g = 0; g < out.size(); ++g) {
        GroupSums& s = out[g];
        s.lo = s.loAbs = std::numeric_limits<double>::infinity();
        s.hi = s.hiAbs = -s.lo;
        for (std::size_t j = starts[g]; j < starts[g + 1]; ++j) {
            const PositionTerms& r = t[j];
            for (int k = 0; k < 2; ++k) {
                s.A[k] += r.A[k];
                s.H[k] += r.H[k];
            }
            // θψ as the arguments have it: Theta·(e·π/b)
            const double tp = c_.Theta * r.psi;
            s.Ep += r.Ep;
            s.tEp += tp * r.Ep;
            s.invEp += r.invEp;
            s.tInvEp += tp * r.invEp;
            s.lo = std::min(s.lo, r.e);
            s.hi = std::max(s.hi, r.e);
            s.loAbs = std::min(s.loAbs, std::fabs(r.e));
            s.hiAbs = std::max(s.hiAbs, std::fabs(r.e));
            groups.running[j] = {s.A[0], s.H[0], s.A[1], s.H[1], s.Ep, s.tEp, s.invEp, s.tInvEp};
        }
    }
}

bool Batch::separable(const FibreTerms& f) const {
    const double ay = std::fabs(f.y);
    return valid_ && c_.Theta <= SeriesThetaMax && !(Coef_ == CoefMu && ay == c_.b) &&
           !(crossBeamEps() && ay == c_.b);
}

// On one side of the fibre a value is G0 + (G1 − G0)·w with G0 = P·A + Q·H and G1 linear in e^θψ,
// θψ·e^θψ, e^−θψ and θψ·e^−θψ (see line: θχ = θπ ∓ θβ ± θψ, the upper signs left of the fibre), so the
// sum over positions is the same combination of their sums. The sums add the terms before the fibre's
// constants multiply them: the order of rounding differs from a call, as in the other batches.
Batch::SideSums Batch::sideSums(const FibreTerms& f, int k) const {
    SideSums s;
    s.L = lineSide(f, k);
    const LineSide& l = s.L;
    // left of the fibre (side 1) θχ = θπ − θβ + θψ, right of it θπ + θβ − θψ
    const double thetaPi = c_.Theta * Pi, thetaBeta = c_.Theta * f.beta;
    const double base = k == 1 ? thetaPi - thetaBeta : thetaPi + thetaBeta, sign = k == 1 ? 1 : -1;
    s.P = f.P[k];
    s.Q = f.Q[k];
    s.cE = l.p0 + l.kp0 + l.kp1 * base;
    s.ctE = l.p1 + sign * l.kp1;
    s.cI = l.m0 + l.km0 + l.km1 * base;
    s.ctI = l.m1 + sign * l.km1;
    return s;
}

void Batch::groupMeans(const FibreTerms& f, std::span<const PositionTerms> t,
                       std::span<const std::size_t> starts, const Groups& groups, const ParamGMB& fibreSet,
                       std::span<double> out, std::span<const std::uint8_t> skip) const {
    const std::vector<GroupSums>& sums = groups.sums;
    const double y = f.y, ay = std::fabs(y);
    // β as the fibre's terms have it (they leave it out without the α = 1 solution)
    const double beta = y * c_.piOverB;
    const auto skipped = [&](std::size_t g) { return !skip.empty() && skip[g]; };
    const auto count = [&](std::size_t g) { return double(starts[g + 1] - starts[g]); };
    if (!separable(f)) {
        for (std::size_t g = 0; g < sums.size(); ++g) {
            if (skipped(g)) continue;
            double s = 0;
            for (std::size_t j = starts[g]; j < starts[g + 1]; ++j) {
                double v;
                if (!beyondRoot(fibreSet, t[j].e, v)) v = value(f, t[j]);
                s += v;
            }
            out[g] = s / count(g);
        }
        return;
    }
    const SideSums S[2] = {sideSums(f, 0), sideSums(f, 1)};
    // A group the fibre does not see whole on one side with one weight: its positions sorted into
    // sides and weights (a sum each), those on the fibre or beyond a root taken one by one.
    const auto mixed = [&](std::size_t g) {
        double acc[2][2][6] = {};
        double direct = 0;
        for (std::size_t j = starts[g]; j < starts[g + 1]; ++j) {
            const PositionTerms& r = t[j];
            double v;
            if (beyondRoot(fibreSet, r.e, v)) {
                direct += v;
                continue;
            }
            const double psi = r.e * c_.piOverB;
            int k;
            if (r.e < y && psi < beta)
                k = 1;
            else if (r.e > y && psi > beta)
                k = 0;
            else {
                direct += value(f, r);
                continue;
            }
            const int w = S[k].L.axisWeight && !(lanes::rounded(ay + std::fabs(r.e)) <= c_.axisLimit) ? 1 : 0;
            double* a = acc[k][w];
            const double tp = c_.Theta * r.psi;
            a[0] += r.A[k];
            a[1] += r.H[k];
            a[2] += r.Ep;
            a[3] += tp * r.Ep;
            a[4] += r.invEp;
            a[5] += tp * r.invEp;
        }
        double sum = direct;
        for (int k = 0; k < 2; ++k)
            for (int w = 0; w < 2; ++w) {
                const double wk = !S[k].L.axisWeight ? S[k].L.w : w == 0 ? c_.alpha : c_.sqrtAlpha;
                sum += combined(S[k], wk, acc[k][w]);
            }
        return sum / count(g);
    };
    for (std::size_t g = 0; g < sums.size(); ++g) {
        if (skipped(g)) continue;
        const GroupSums& s = sums[g];
        // every position strictly on one side, in y and in β (the side of either solution), within the
        // roots, with one weight
        int k = -1;
        if (s.hi < y && s.hi * c_.piOverB < beta)
            k = 1;
        else if (s.lo > y && s.lo * c_.piOverB > beta)
            k = 0;
        if (k >= 0 && fibreSet.ENCORBTANGENTE && (s.lo < fibreSet.XEncG || s.hi > fibreSet.XEncD)) k = -1;
        if (k < 0) {
            out[g] = mixed(g);
            continue;
        }
        if (weight(S[k], ay, s.hiAbs) != weight(S[k], ay, s.loAbs)) {
            // across |y| + |e| = 3b/4: the positions, in increasing order, take √α, then α, then √α
            const std::size_t j0 = starts[g], j3 = starts[g + 1];
            const auto near = [&](std::size_t j) {
                return lanes::rounded(ay + std::fabs(t[j].e)) <= c_.axisLimit;
            };
            std::size_t j1 = j0;
            while (j1 < j3 && !near(j1))
                ++j1;
            std::size_t j2 = j1;
            while (j2 < j3 && near(j2))
                ++j2;
            std::size_t j4 = j2;
            while (j4 < j3 && !near(j4))
                ++j4;
            if (j4 < j3) {
                // not in increasing order
                out[g] = mixed(g);
                continue;
            }
            // the sums over positions j0 … j − 1, side k
            const auto upTo = [&](std::size_t j, std::size_t m) {
                return j == j0 ? 0.0 : groups.running[j - 1][m];
            };
            static constexpr std::size_t columns[2][6] = {{0, 1, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7}};
            double inner[6], outer[6];
            for (std::size_t m = 0; m < 6; ++m) {
                const std::size_t col = columns[k][m];
                inner[m] = upTo(j2, col) - upTo(j1, col);
                outer[m] = upTo(j1, col) + (upTo(j3, col) - upTo(j2, col));
            }
            out[g] = (combined(S[k], c_.alpha, inner) + combined(S[k], c_.sqrtAlpha, outer)) / count(g);
            continue;
        }
        const double a[6] = {s.A[k], s.H[k], s.Ep, s.tEp, s.invEp, s.tInvEp};
        out[g] = combined(S[k], weight(S[k], ay, s.hiAbs), a) / count(g) + 0.0;
    }
}

// The part of q1 = λ(b + e) (right of the fibre) or λ(b − e) (left) that x brings, and of θψ: the
// fibre's part carries λb.
void Batch::splitFactors(double x, bool left, bool fibre, SplitFactors* out) const {
    const double sign = left ? -1 : 1;
    for (std::size_t n = 0; n < Tcheb.size(); ++n) {
        const double t = Tcheb[n];
        // u = y(1 + t)/2 on the left, y(1 − t)/2 on the right; v = a(1 − t)/2, b(1 + t)/2
        const double part = fibre ? x * (left ? 1 + t : 1 - t) / 2 : x * (left ? 1 - t : 1 + t) / 2;
        SplitFactors& o = out[n];
        o = SplitFactors{};
        if (need0_) {
            const double phi = (fibre ? c_.lambda * c_.b : 0) + sign * c_.lambda * part;
            const double E = fastmath::exp(phi), invE = 1 / E;
            const fastmath::SinCos sc = fastmath::sinCos(phi);
            o.zpRe = E * sc.cos;
            o.zpIm = E * sc.sin;
            o.zmRe = invE * sc.cos;
            o.zmIm = invE * sc.sin;
        }
        if (need1_) {
            o.ep = fastmath::exp(c_.Theta * c_.piOverB * part);
            o.iep = 1 / o.ep;
        }
    }
}

// Every node sits on its side of the fibre but for rounding (a part narrower than an ulp of y): such a
// node, and one beyond a root, is taken one by one.
double Batch::splitMean(const FibreTerms& f, const SideSums& s, const ParamGMB& fibreSet, double lo,
                        double hi, bool left, const SplitFactors* fibre, const SplitFactors* end) const {
    const double y = f.y, ay = std::fabs(y), beta = y * c_.piOverB;
    const double c = (lo + hi) / 2, h = (hi - lo) / 2;
    double acc[2][4] = {}, accEp[2][4] = {};
    double direct = 0;
    for (std::size_t n = 0; n < Tcheb.size(); ++n) {
        // the node as CalculZone places it
        const double x = c + h * Tcheb[n];
        double v;
        if (beyondRoot(fibreSet, x, v)) {
            direct += v;
            continue;
        }
        const double psi = x * c_.piOverB;
        if (left ? !(x < y && psi < beta) : !(x > y && psi > beta)) {
            direct += coefSlab(fibreSet, c_, y, x, Coef_) + 0.0;
            continue;
        }
        const int w = s.L.axisWeight && !(lanes::rounded(ay + std::fabs(x)) <= c_.axisLimit) ? 1 : 0;
        const SplitFactors &p = fibre[n], &q = end[n];
        if (need0_) {
            // e^q1·(cos q1 + i sin q1) and e^−q1·(cos q1 + i sin q1)
            acc[w][0] += p.zpRe * q.zpRe - p.zpIm * q.zpIm;
            acc[w][1] += p.zpRe * q.zpIm + p.zpIm * q.zpRe;
            acc[w][2] += p.zmRe * q.zmRe - p.zmIm * q.zmIm;
            acc[w][3] += p.zmRe * q.zmIm + p.zmIm * q.zmRe;
        }
        if (need1_) {
            const double tp = c_.Theta * psi, ep = p.ep * q.ep, iep = p.iep * q.iep;
            accEp[w][0] += ep;
            accEp[w][1] += tp * ep;
            accEp[w][2] += iep;
            accEp[w][3] += tp * iep;
        }
    }
    double sum = direct;
    for (int w = 0; w < 2; ++w) {
        const double wk = !s.L.axisWeight ? s.L.w : w == 0 ? c_.alpha : c_.sqrtAlpha;
        // G0 = e^q1·(a·cos q1 + b·sin q1) + e^−q1·(c·cos q1 + d·sin q1), as in line
        const double G0 = s.L.a * acc[w][0] + s.L.b * acc[w][1] + s.L.c * acc[w][2] + s.L.d * acc[w][3];
        const double G1 = s.cE * accEp[w][0] + s.ctE * accEp[w][1] + s.cI * accEp[w][2] + s.ctI * accEp[w][3];
        sum += s.L.only1 ? G1 * wk : G0 + (G1 - G0) * wk;
    }
    return sum / double(Tcheb.size());
}

Batch::LineSide Batch::lineSide(const FibreTerms& f, int k) const {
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

} // namespace gmb::detail
