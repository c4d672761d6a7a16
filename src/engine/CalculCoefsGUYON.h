// Guyon–Massonnet–Barès coefficients of transverse load distribution of a bridge deck.
//
// The deck is an equivalent orthotropic slab of half-width b; abscissae are in metres from the deck
// axis, positive to the right; y is a longitudinal fibre, e the position of a unit line load.
// Closed forms for α = 0 (GMB0) and α = 1 (GMB1), interpolated in α in between.
//
// How to get coefficients:
// - one value now and then: the free CoefGMB and CalculZone, after CalculTangentes for the fibre when
//   the cantilevers follow their tangent lines;
// - an influence line, a table or the zones of many fibres: a ContexteGMB of the set and its batches
//   (LigneInfluence, Grille, Zones), which prepare each fibre's tangent lines themselves; a caller that
//   must keep a fibre's lines in the set takes them from TangentesFibre.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gmb {

// The engine parameter set: written by the recalculation, read by every caller of the engine.
// Only b, poisson, alpha, Theta, the flags, the cantilever roots and the tangent lines enter CoefGMB;
// the deck widths and the harmonic m travel with it for the other modules.
struct ParamGMB {
    double Ltab = 0;              // real deck width (m)
    double btab = 0;              // half of the real deck width (m)
    double LDal = 0;              // width of the equivalent slab (m)
    double PenteG = 0;            // slope of the left cantilever tangent line (coefficient per metre)
    double PenteD = 0;            // slope of the right cantilever tangent line
    double OrdG = 0;              // value at e = 0 of the left tangent line
    double OrdD = 0;              // value at e = 0 of the right tangent line
    double XEncG = 0;             // abscissa of the left cantilever root (m)
    double XEncD = 0;             // abscissa of the right cantilever root (m)
    double Intrados = 0;          // soffit width (m)
    double b = 0;                 // half-width of the equivalent slab (m)
    double poisson = 0;           // Poisson's ratio ν
    double alpha = 0;             // torsion parameter α, 0 (grid without torsion) to 1 (isotropic slab)
    double Theta = 0;             // bracing parameter θ = m × θ1
    bool SATTLER = false;         // Sattler's interpolation in α for K and μ instead of Guyon's √α
    bool ENCORBTANGENTE = false;  // loads beyond a cantilever root use the tangent line
    bool TRANCHANTPOUTRE = false; // ε of the longitudinal beams (true) or of the cross-beams (false)
    bool VyeGauche = false;       // cross-beam ε at e = y: the limit from the left (e → y⁻)
    std::uint8_t m = 1;           // Fourier harmonic 1, 3, 5, 7 or 9; enters only through Theta
};

// The coefficient choice, argument Coef of CoefGMB and CalculZone.
inline constexpr std::uint8_t CoefK = 0;         // longitudinal moment K
inline constexpr std::uint8_t CoefMu = 1;        // transverse moment μ
inline constexpr std::uint8_t CoefTau = 2;       // torsion moment τ
inline constexpr std::uint8_t CoefTranchant = 3; // shear ε
inline constexpr std::uint8_t CoefReaction = 4;  // support reaction ε

// Largest θ callers may pass. The terms of the closed forms grow like e^(2√2·θπ) (α = 0) and e^(2θπ)
// (α = 1) before they cancel; in double precision they overflow beyond θ ≈ 79.9 and θ ≈ 112. Up to
// ThetaMax every coefficient is finite and within about 2e-14 of its exact value (relative above 1),
// except where the α = 1 form cancels terms of order θ² to next to nothing: a load near one free edge
// seen from the other, where the exact value is below 1e-40 and the computed one is rounding of up to
// about 6e-13 at θ = 20 and 1e-11 at θ = 56 (far below any digit shown).
inline constexpr double ThetaMax = 56.0;

// Nodes of the nine-point Chebyshev equal-weight rule on [−1, 1]; every weight is 1/9.
inline constexpr std::array<double, 9> Tcheb = {-0.9115893077, -0.6010186554, -0.5287617831,
                                                -0.1679061842, 0.0,           0.1679061842,
                                                0.5287617831,  0.6010186554,  0.9115893077};

// Coefficient Coef at fibre y for a unit line load at e.
// Defined for 0 < Theta ≤ ThetaMax, b > 0, 0 ≤ alpha ≤ 1, 0 ≤ poisson < 1 and Coef 0 to 4 (any other
// Coef gives 0); callers enforce it. With ENCORBTANGENTE a load strictly beyond a cantilever root
// (e < XEncG or e > XEncD) takes the tangent line set by CalculTangentes.
// One value; many values of one set (a line, a table, zones) go through ContexteGMB and its batches,
// which prepare each fibre's tangent lines themselves.
double CoefGMB(const ParamGMB& p, double y, double e, std::uint8_t Coef);

namespace detail {
// What the context works out from Theta, poisson, b, alpha and SATTLER; defined with the engine.
struct Plaque;
} // namespace detail

// The cantilever tangent lines of one fibre and coefficient, as CalculTangentes works them out.
struct Tangentes {
    double PenteG, OrdG, PenteD, OrdD;
    // writes the four lines into p (PenteG, OrdG, PenteD, OrdD), nothing else
    void poserDans(ParamGMB& p) const;
};

// CoefGMB and CalculZone of one parameter set, with what depends on Theta, poisson, b, alpha and
// SATTLER alone worked out once, at construction; each call then costs two pairs of exponentials and
// one pair of sin-cos.
//
// The context reads the set it is given, which must outlive it: the flags, the cantilever roots and
// the tangent lines are read on every call, so lines written by CalculTangentes between calls (one
// fibre after another) are seen at once. If Theta, poisson, b, alpha or SATTLER no longer hold the
// values the context was built from, a call works them out afresh: slower, never stale. Same domain
// as the free CoefGMB above, which builds a context for its one call: both give the same bits.
class ContexteGMB {
  public:
    explicit ContexteGMB(const ParamGMB& p);
    // a temporary set would be gone before the first call
    explicit ContexteGMB(const ParamGMB&& p) = delete;
    ContexteGMB(const ContexteGMB& other);
    ContexteGMB& operator=(const ContexteGMB& other);

    const ParamGMB& param() const { return *p_; }

    double CoefGMB(double y, double e, std::uint8_t Coef) const;
    double CalculZone(double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) const;
    // The tangent lines of fibre y and coefficient Coef for the set the context reads, written nowhere:
    // the lines the set holds do not enter them (both points of each line lie on the slab side of the
    // root). A caller that keeps them writes them where it wants, e.g. TangentesFibre(y, c).poserDans(p).
    Tangentes TangentesFibre(double y, std::uint8_t Coef) const;

    // A loaded zone [a, b] of CalculZone (a ≤ b; a = b is a point load).
    struct Zone {
        double a, b;
    };

    // Batches over one fibre or many: the path for every caller that evaluates more than a handful of
    // values. With ENCORBTANGENTE each fibre's tangent lines are first prepared for that fibre and Coef,
    // as CalculTangentes does, on a copy of the set: the set the context reads is never written. The
    // values are those of CoefGMB and CalculZone called one by one after CalculTangentes for the fibre,
    // up to the order of rounding: the terms of each fibre and each position are worked out once and
    // combined by products, so a value may differ in its last bits (below 1e-12 on values of order 1;
    // the widest gaps are at large θ near the far edge, where the α = 1 closed form cancels terms of
    // order θ² and both evaluations carry that rounding). The millimetre rule samples the positions
    // of CalculZone's running sum exactly.
    // Sizes: out has e.size() values (LigneInfluence), y.size() × e.size() (Grille) or
    // y.size() × zones.size() (Zones), row by row (fibre i at out[i × columns]); std::length_error
    // otherwise.
    void LigneInfluence(double y, std::span<const double> e, std::uint8_t Coef, std::span<double> out) const;
    void Grille(std::span<const double> y, std::span<const double> e, std::uint8_t Coef,
                std::span<double> out) const;
    void Zones(std::span<const double> y, std::span<const Zone> zones, std::uint8_t Coef, bool MethodeTcheb,
               std::span<double> out) const;
    // The nine-point rule over many zones at many fibres: out[i × zones + k] is CalculZone(zones[k].a,
    // zones[k].b, y[i], Coef, true) with fibre i's tangent lines, as Zones gives it, up to the order of
    // rounding. For many zones (a load set slid across the deck) at many fibres: on one side of a fibre
    // a value is a fixed combination of a few terms of the position, so the nine nodes of a zone are
    // summed once for all the fibres and a cell costs a few products; a zone split about the fibre (μ, τ,
    // ε) has its two parts evaluated for that fibre, once for all the zones that share an end; a zone
    // seen on both sides otherwise (K), or across a cantilever root or the limit of ε's weights, is
    // taken node by node.
    void ZonesTcheb(std::span<const double> y, std::span<const Zone> zones, std::uint8_t Coef,
                    std::span<double> out) const;

  private:
    // The free CoefGMB's context, for its one call: only what coefficient Coef needs is worked out, and
    // the register state is left alone.
    struct OneCall {
        std::uint8_t Coef;
    };
    ContexteGMB(const ParamGMB& p, OneCall call);
    friend double CoefGMB(const ParamGMB& p, double y, double e, std::uint8_t Coef);

    bool current() const;
    // a copy reading q, worked out afresh if the set changed since construction
    ContexteGMB freshFor(const ParamGMB& q) const;

    const detail::Plaque& c() const;
    detail::Plaque& c();

    const ParamGMB* p_;
    // the detail::Plaque, kept in place: the free CoefGMB builds a context for each call, which must
    // cost no allocation (the engine checks at compile time that it fits)
    static constexpr std::size_t PlaqueSize = 36 * sizeof(double);
    alignas(double) std::byte c_[PlaqueSize];
};

// Mean of coefficient Coef at fibre y for a uniform load over the zone [a, b] (the argument b is the
// zone's right end, not the slab's half-width): the nine-point rule when MethodeTcheb, millimetre
// trapezoids otherwise. A point load when a = b; 0 when a > b.
double CalculZone(const ParamGMB& p, double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb);

// The line through (Xa, Ya) and (Xb, Yb), Xa ≠ Xb: Pente = (Yb − Ya)/(Xb − Xa), OrdOrigine = Ya − Pente·Xa.
void Droite(double Xa, double Ya, double Xb, double Yb, double& Pente, double& OrdOrigine);

// Pente·X + OrdOrigine.
double Extrapol(double X, double Pente, double OrdOrigine);

// Cantilever tangent lines of fibre y and coefficient Coef: the 1 mm secants of the influence line at
// the roots, taken on the slab side (XEncG and XEncG + 0.001, XEncD − 0.001 and XEncD). Writes PenteG,
// OrdG, PenteD, OrdD; callers run it for each fibre and coefficient before asking its values.
void CalculTangentes(ParamGMB& p, double y, std::uint8_t Coef);

} // namespace gmb
