#pragma once

#include <optional>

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

} // namespace structure
