#include "EdgeBeams.h"

#include <cmath>

namespace structure {

double omega(double b, double r, double b0) {
    return 2 * b / ((r - 1) * b0);
}

std::optional<Substitution> solveSubstitution(double omega1, double omega2, double Kaa, double Kama,
                                              double Kea, double Kema) {
    Substitution s{};
    s.Dd = omega1 + Kaa;
    s.Dg = omega2 + Kaa;
    s.D = s.Dd * s.Dg - Kama * Kama;
    // singular when D vanishes against its two terms: within rounding, the forces would be noise
    if (std::abs(s.D) <= 1e-12 * (std::abs(s.Dd * s.Dg) + Kama * Kama)) return std::nullopt;
    // Cramer's rule
    s.T1 = (Kea * s.Dg - Kema * Kama) / s.D;
    s.T2 = (Kema * s.Dd - Kea * Kama) / s.D;
    return s;
}

double correctedK(double omega1, double omega2, double Key, double T1, double Kay, double T2, double Kmay) {
    return (1 + 1 / omega1 + 1 / omega2) * (Key - T1 * Kay - T2 * Kmay);
}

double momentMx(double Kprime, double P, double L, double Ltab) {
    return Kprime * P * L * L / (Ltab * kPiSquared);
}

double momentMy(double P, double btab, double mu_ey, double WT1, double mu_ay, double WT2, double mu_may) {
    return P * mu_ey * btab - WT1 * btab * mu_ay - WT2 * btab * mu_may;
}

} // namespace structure
