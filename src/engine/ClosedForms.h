// The closed forms of one coefficient at one (y, e): the α = 0 solution (a grid of beams without
// torsional stiffness), the α = 1 solution (the isotropic slab) and their blend in α, from the plate
// solution of the set. The hyperbolic helpers and the auxiliary functions of the α = 1 solution serve
// the batches as well. Internal to the engine.
#pragma once

#include "engine/CalculCoefsGUYON.h"
#include "engine/Lanes.h"
#include "engine/Plaque.h"

#include <cmath>
#include <cstdint>

namespace gmb::detail {

// An argument t with its sh and ch.
struct Hyp {
    double t, sh, ch;
};

// Below this |t|, (e^t − e^−t)/2 would lose more than three bits of sh t to cancellation.
inline constexpr double SeriesLimit = 0.125;

// sh t by its series to t^9 for |t| < 1/8 (the next term is below 3e-17 of sh t).
inline double shSeries(double t) {
    const double t2 = t * t;
    return t + t * t2 * (1.0 / 6 + t2 * (1.0 / 120 + t2 * (1.0 / 5040 + t2 * (1.0 / 362880))));
}

// sh t = (E − 1/E)/2 and ch t = (E + 1/E)/2 from E = e^t already computed, so that one exponential
// serves both, and serves other arguments through products of exponentials. ch has no cancellation;
// sh near 0 comes from its series.
inline Hyp hypOf(double t, double E, double invE) {
    const double ch = 0.5 * (E + invE);
    if (std::fabs(t) < SeriesLimit) [[unlikely]]
        return {t, shSeries(t), ch};
    return {t, 0.5 * (E - invE), ch};
}

// RK(u) = T·ch t − (1 − ν)·t·Sσ·sh t, t = θu
inline double RK(const Plaque& c, const Hyp& u) {
    return c.T * u.ch - (1 - c.poisson) * u.t * c.Ss * u.sh;
}
// QK(u) = (2Sσ + (1 − ν)·σCσ)·sh t − (1 − ν)·t·Sσ·ch t
inline double QK(const Plaque& c, const Hyp& u) {
    return (2 * c.Ss + (1 - c.poisson) * c.sCs) * u.sh - (1 - c.poisson) * u.t * c.Ss * u.ch;
}
// FMu = RK, GMu = QK
inline double FMu(const Plaque& c, const Hyp& u) {
    return RK(c, u);
}
inline double GMu(const Plaque& c, const Hyp& u) {
    return QK(c, u);
}
// HMu(u) = FMu(u) − 2Sσ·ch t
inline double HMu(const Plaque& c, const Hyp& u) {
    return FMu(c, u) - 2 * c.Ss * u.ch;
}
// LMu(u) = GMu(u) − 2Sσ·sh t
inline double LMu(const Plaque& c, const Hyp& u) {
    return GMu(c, u) - 2 * c.Ss * u.sh;
}
// Ftau1(u) = (σCσ − Sσ)·ch t − t·Sσ·sh t
inline double Ftau1(const Plaque& c, const Hyp& u) {
    return (c.sCs - c.Ss) * u.ch - u.t * c.Ss * u.sh;
}
// Ftau2(u) = (σCσ + Sσ)·ch t − t·Sσ·sh t
inline double Ftau2(const Plaque& c, const Hyp& u) {
    return (c.sCs + c.Ss) * u.ch - u.t * c.Ss * u.sh;
}
// Gtau1(u) = (σCσ + 2Sσ)·sh t − t·Sσ·ch t
inline double Gtau1(const Plaque& c, const Hyp& u) {
    return (c.sCs + 2 * c.Ss) * u.sh - u.t * c.Ss * u.ch;
}
// Gtau2(u) = (σCσ − 2Sσ)·sh t − t·Sσ·ch t
inline double Gtau2(const Plaque& c, const Hyp& u) {
    return (c.sCs - 2 * c.Ss) * u.sh - u.t * c.Ss * u.ch;
}

// The coefficient from its α = 0 and α = 1 solutions, those it needs (need0, need1).
inline double blend(const Plaque& c, double y, double e, std::uint8_t Coef, bool need0, bool need1, double G0,
                    double G1) {
    if (!need1) return G0;
    if (Coef == CoefTau) return G1 * c.sqrtAlpha;
    if (!need0) return G1;
    if (Coef == CoefK || Coef == CoefMu) return G0 + (G1 - G0) * c.wKMu;
    // ε: weight α near the axis (|y| + |e| ≤ 3b/4), √α elsewhere
    const double w = lanes::rounded(std::fabs(y) + std::fabs(e)) <= c.axisLimit ? c.alpha : c.sqrtAlpha;
    return G0 + (G1 - G0) * w;
}

// The coefficient of the slab (no tangent line) from the closed forms: one or two pairs of exponentials
// and one pair of sin-cos.
double coefSlab(const ParamGMB& p, const Plaque& c, double y, double e, std::uint8_t Coef);

// A load strictly beyond a cantilever root follows the tangent line; one at the root uses the formulas.
inline bool beyondRoot(const ParamGMB& p, double e, double& value) {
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

} // namespace gmb::detail
