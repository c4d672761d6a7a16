#pragma once

#include "engine/CalculCoefsGUYON.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace structure {

/**
 * A beam deck whose two edge beams are stiffer than the current beams. Each edge beam is taken as a
 * current beam plus a substitution force T at its axis (P1 at +a on the right, P2 at −a on the left);
 * the forces follow from the compatibility of deflections written with the GMB coefficients K of the
 * deck of current beams. K(u, v) is the coefficient at fibre v for a load at u.
 */

/** Flexural over torsional rigidity of an edge beam below which the corrections lose their validity. */
inline constexpr double kRigidityRatioLimit = 5;

/** π² of the mid-span moment. */
inline constexpr double kPiSquared = 9.869604401089358;

/** ω = 2b/((r − 1)·b0): b half-width of the equivalent slab (m), r = I/Ic the inertia ratio of the
 *  edge beam, b0 the spacing of the beams (m). A large ω means a small excess of stiffness. Defined
 *  for r ≠ 1 and b0 ≠ 0. */
double omega(double b, double r, double b0);

/** The 2 × 2 system of the substitution forces and its solution. */
struct Substitution {
    double Dd; ///< ω1 + K(a,a), right beam
    double Dg; ///< ω2 + K(a,a), left beam
    double D;  ///< Dd·Dg − K(a,−a)²
    double T1; ///< unit force of P1 (right)
    double T2; ///< unit force of P2 (left)
};

/**
 * Solves (ω1 + K(a,a))·T1 + K(a,−a)·T2 = K(e,a) and K(a,−a)·T1 + (ω2 + K(a,a))·T2 = K(e,−a).
 * The same K(a,a) serves both beams and K(a,−a) both couplings (the deck is symmetric).
 * Nothing when the determinant D is 0, or so small beside Dd·Dg and K(a,−a)² (relative 1e-12) that it
 * is 0 within the rounding of its terms.
 */
std::optional<Substitution> solveSubstitution(double omega1, double omega2, double Kaa, double Kama,
                                              double Kea, double Kema);

/** K'(e,y) = (1 + 1/ω1 + 1/ω2)·(K(e,y) − T1·K(a,y) − T2·K(−a,y)); ω1, ω2 ≠ 0. */
double correctedK(double omega1, double omega2, double Key, double T1, double Kay, double T2, double Kmay);

/** Unit mid-span moment of longitudinal bending (kN·m/m): Mx = K'·P·L²/(Ltab·π²), P the amplitude of the
 *  sine load (kN), L the span (m), Ltab the deck width (m, ≠ 0). */
double momentMx(double Kprime, double P, double L, double Ltab);

/** Unit mid-span moment of transverse bending (kN·m/m): My = P·μ(e,y)·btab − WT1·btab·μ(a,y) −
 *  WT2·btab·μ(−a,y), WT1 and WT2 the substitution forces (kN), btab the half deck width (m). */
double momentMy(double P, double btab, double mu_ey, double WT1, double mu_ay, double WT2, double mu_may);

/** What the edge-beam computation reads, as the page and the main tab show it. */
struct EdgeBeamInput {
    gmb::ParamGMB param;   ///< the engine as the main tab's last recalculation left it
    bool tcheb = false;    ///< the rule of the zone means
    int decimals = 4;      ///< digits of the ratios and coefficients as the grids show them
    int forceDecimals = 6; ///< digits of the forces T·P as their fields show them
    double rigF1 = 0, rigF2 = 0; ///< unit flexural rigidities of P1 (right) and P2 (left)
    double rigT1 = 0, rigT2 = 0; ///< unit torsional rigidities
    double I1 = 0, I2 = 0, Ic = 0; ///< second moments of P1, P2 and of a current beam
    double b0 = 0; ///< beam spacing (m)
    double a = 0;  ///< edge-beam axes at ±a (m)
    double e = 0;  ///< load position (m)
    double P = 0;  ///< load amplitude (kN)
    double c = 0;  ///< load width (m), 0 for a point load
    double y = 0;  ///< fibre examined (m)
    double L = 0;  ///< span (m)
};

/** One fibre across the deck: K without the edge beams, K', Mx and My. */
struct EdgeBeamRow {
    double Y = 0, K = 0, Kprime = 0, Mx = 0, My = 0;
};

/** Every value the page shows, each as its cell or field shows it where a later value reads it. */
struct EdgeBeamResult {
    /** Flexural over torsional rigidity of P1 and P2, then the inertia ratios I1/Ic and I2/Ic. */
    std::array<double, 4> ratios{};
    double omega1 = 0, omega2 = 0;
    double T1 = 0, T2 = 0;   ///< unit substitution forces
    double WT1 = 0, WT2 = 0; ///< T·P (kN), as shown
    /** K(e,a), K(e,−a), K(a,a), K(a,−a), K(a,y), K(−a,y), K(e,y), K'(e,y), Mx and My at y. */
    std::array<double, 10> atY{};
    std::vector<EdgeBeamRow> rows; ///< kEdgeBeamFibres fibres from −btab to +btab
};

/** Why there is no result, in French; the ratios are shown with it when `showRatios`. */
struct EdgeBeamRefusal {
    std::string message;
    bool error = false; ///< an error box rather than a warning
    bool showRatios = false;
    std::array<double, 4> ratios{};
};

/** Fibres across the deck: y = btab·k/50 for k = −50 … +50. */
inline constexpr int kEdgeBeamHalfFibres = 50;
inline constexpr int kEdgeBeamFibres = 2 * kEdgeBeamHalfFibres + 1;

/**
 * The edge-beam computation of the inputs: the ratios, ω, the substitution forces, K' and the
 * moments at y and across the deck, every intermediate value rounded as its cell shows it. Reads
 * nothing but `in` (safe apart from the window); `progress` (may be empty) is told of its stages
 * and stops it by answering false: nothing then. A fault of the arithmetic is thrown as the
 * handlers' ArithmeticFault.
 */
std::optional<std::variant<EdgeBeamResult, EdgeBeamRefusal>>
computeEdgeBeams(const EdgeBeamInput& in, const std::function<bool(int done, int total)>& progress = {});

} // namespace structure
