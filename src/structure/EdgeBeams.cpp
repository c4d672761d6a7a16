/*
 * Computes how two stiffer edge beams change the GMB load distribution across a beam deck. The
 * small formula functions handle ω, the 2 × 2 system of substitution forces, the corrected
 * coefficient K' and the two moments. computeEdgeBeams chains them, rounding each intermediate
 * value through shownAs to the digits its cell displays, so that later values read the numbers as
 * displayed. It asks the engine context for K and μ on one batch of fibres and three load
 * positions, solves for T1 and T2, then builds the value at y and one row per deck fibre. The
 * progress callback is consulted between stages, and a false answer yields no outcome.
 */
#include "structure/EdgeBeams.h"

#include "ui/Faults.h"
#include "ui/NumberText.h"

#include <cmath>

namespace structure {

// Example: b = 2, r = 1.5, b0 = 1 gives 2·2/(0.5·1) = 8.
double omega(double b, double r, double b0) {
    return 2 * b / ((r - 1) * b0);
}

std::optional<Substitution> solveSubstitution(double omega1, double omega2, double Kaa, double Kama,
                                              double Kea, double Kema) {
    Substitution s{};
    // Dd and Dg differ only by their ω. Example: ω1 = ω2 = 8, K(a,a) = 2, K(a,−a) = 1 gives Dd =
    // Dg = 10 and D = 100 − 1 = 99, far above the 1e-12 threshold.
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

// The factor tends to 1 as both ω grow, meaning a small excess of stiffness; ω1 = ω2 = 8 gives
// 1.25.
double correctedK(double omega1, double omega2, double Key, double T1, double Kay, double T2, double Kmay) {
    return (1 + 1 / omega1 + 1 / omega2) * (Key - T1 * Kay - T2 * Kmay);
}

// Example: K' = 1, P = 10, L = 15, Ltab = 10 gives 10·225/(10·9.8696) ≈ 22.80.
double momentMx(double Kprime, double P, double L, double Ltab) {
    return Kprime * P * L * L / (Ltab * kPiSquared);
}

// The load's own transverse moment, minus those of the two substitution forces acting at +a and
// −a, each scaled by the half width btab.
double momentMy(double P, double btab, double mu_ey, double WT1, double mu_ay, double WT2, double mu_may) {
    return P * mu_ey * btab - WT1 * btab * mu_ay - WT2 * btab * mu_may;
}

} // namespace structure

namespace structure {

namespace {

/** v as a cell with `decimals` digits shows it, read back: the separator is the work's own. */
double shownAs(double v, int decimals) {
    // Formats with a '.' separator and parses the text back, so the result equals what a cell with
    // that many decimals displays; 0.123456 at 4 decimals becomes 0.1235.
    return ui::parseOr0(ui::FloatFormat(ui::fixedFormat(decimals), '.').format(v));
}

// A refusal shown in a warning box without the ratios.
EdgeBeamRefusal warning(std::string message) {
    return {std::move(message), false, false, {}};
}

} // namespace

std::optional<std::variant<EdgeBeamResult, EdgeBeamRefusal>>
computeEdgeBeams(const EdgeBeamInput& in, const std::function<bool(int done, int total)>& progress) {
    constexpr int kStages = 4;
    // An empty progress never stops the run; stages are reported as 0, 1, 2, 3, then kStages.
    const auto going = [&](int stage) { return !progress || progress(stage, kStages); };
    const gmb::ParamGMB& p = in.param;
    const int n = in.decimals;
    const double btab = p.btab;
    const auto shown = [n](double v) { return shownAs(v, n); };

    EdgeBeamResult r;
    // A zero torsional rigidity or Ic makes a quotient infinite or NaN, which the next loop turns
    // into a throw.
    r.ratios = {shown(in.rigF1 / in.rigT1), shown(in.rigF2 / in.rigT2), shown(in.I1 / in.Ic),
                shown(in.I2 / in.Ic)};
    for (double v : r.ratios)
        if (!std::isfinite(v)) throw ui::ArithmeticFault(ui::ArithmeticFault::Kind::Overflow);
    const double r1 = r.ratios[2], r2 = r.ratios[3];
    // The test is on the rounded ratio, so an inertia ratio that displays as 1 is refused, since ω
    // divides by r − 1.
    if (r1 == 1 || r2 == 1)
        return EdgeBeamRefusal{"Les poutres renforcées en rive Gauche ou Droite doivent être absolument distinctes "
                               "de la poutre courante!\r\nVeuillez reprendre la saisie des inerties des poutres.",
                               true, true, r.ratios};
    // A very large r can round ω to 0; the refusal below stops correctedK from dividing by it.
    r.omega1 = shown(omega(p.b, r1, in.b0));
    r.omega2 = shown(omega(p.b, r2, in.b0));
    if (r.omega1 == 0 || r.omega2 == 0)
        return warning("Le rapport OMEGA de la poutre " + std::string(r.omega1 == 0 ? "P1" : "P2") +
                       " s'affiche nul avec " + ui::intText(n) +
                       " décimales : la poutre de rive est trop raide devant la poutre courante.\r\n"
                       "Augmenter le nombre de décimales ou vérifier les inerties.");
    if (!going(0)) return std::nullopt;

    // The coefficients through the engine's batches: fibres +a, −a, y, then the fibres across the deck,
    // for loads at e, +a and −a. With the cantilever tangents each fibre gets its own lines.
    constexpr int kHead = 3;
    // Indices 0, 1 and 2 are the fibres +a, −a and y; from index kHead on come the 101 deck
    // fibres, from −btab to +btab.
    std::vector<double> fibres = {in.a, -in.a, in.y};
    for (int k = -kEdgeBeamHalfFibres; k <= kEdgeBeamHalfFibres; ++k)
        fibres.push_back(btab * k / kEdgeBeamHalfFibres);
    const std::size_t nf = fibres.size();
    // Load index 0 is e, 1 is +a and 2 is −a; both grids are read back as value[fibre·3 + load].
    const std::array<double, 3> loads = {in.e, in.a, -in.a};
    std::vector<double> K(nf * 3), mu(nf * 3);
    const gmb::ContexteGMB ctx(p);
    ctx.Grille(fibres, loads, gmb::CoefK, K);
    if (!going(1)) return std::nullopt;
    ctx.Grille(fibres, loads, gmb::CoefMu, mu);
    if (!going(2)) return std::nullopt;
    // the load at e: the point value, or the mean over its width
    const bool point = in.c == 0;
    std::vector<double> Ke(nf), mue(nf);
    if (point) {
        for (std::size_t i = 0; i < nf; ++i) {
            // Load 0 is the one at e.
            Ke[i] = K[i * 3];
            mue[i] = mu[i * 3];
        }
    } else {
        // With a width, each fibre gets the mean of its coefficient over [e − c/2, e + c/2], using
        // the zone rule that tcheb selects.
        const gmb::ContexteGMB::Zone zone{in.e - in.c / 2, in.e + in.c / 2};
        ctx.Zones(fibres, {&zone, 1}, gmb::CoefK, in.tcheb, Ke);
        ctx.Zones(fibres, {&zone, 1}, gmb::CoefMu, in.tcheb, mue);
    }
    if (!going(3)) return std::nullopt;
    const auto Kat = [&](std::size_t fibre, int load) { return K[fibre * 3 + load]; };
    const auto muAt = [&](std::size_t fibre, int load) { return mu[fibre * 3 + load]; };

    std::array<double, 10>& col = r.atY;
    // Ke index 0 is fibre +a, so for the load at e this is K(e,a).
    col[0] = shown(Ke[0]);     // K(e,a)
    col[1] = shown(Ke[1]);     // K(e,-a)
    col[2] = shown(Kat(0, 1)); // K(a,a)
    col[3] = shown(Kat(1, 1)); // K(a,-a)
    col[4] = shown(Kat(2, 1)); // K(a,y)
    col[5] = shown(Kat(2, 2)); // K(-a,y)
    col[6] = shown(Ke[2]);     // K(e,y)
    // The argument order is K(a,a), K(a,−a), then the right-hand sides K(e,a) and K(e,−a).
    const auto sub = solveSubstitution(r.omega1, r.omega2, col[2], col[3], col[0], col[1]);
    if (!sub)
        return warning("Le système des efforts de substitution est singulier (déterminant D nul) : "
                       "aucun effort T1, T2 n'en résulte.\r\nVérifier les inerties, l'entraxe b0 et la "
                       "position a.");
    r.T1 = sub->T1;
    r.T2 = sub->T2;
    // T1 and T2 stay unrounded; only the forces T·P are rounded, to the digits of their fields.
    r.WT1 = shownAs(r.T1 * in.P, in.forceDecimals);
    r.WT2 = shownAs(r.T2 * in.P, in.forceDecimals);
    // K' at y is kept unrounded in the column, but rounded before it enters Mx.
    col[7] = correctedK(r.omega1, r.omega2, col[6], r.T1, col[4], r.T2, col[5]);
    col[8] = momentMx(shown(col[7]), in.P, in.L, p.Ltab);
    col[9] = momentMy(in.P, btab, mue[2], r.WT1, muAt(2, 1), r.WT2, muAt(2, 2));

    r.rows.resize(kEdgeBeamFibres);
    for (int i = 0; i < kEdgeBeamFibres; ++i) {
        // i = 0 is fibre −btab, i = 50 the deck axis, and i = 100 is +btab.
        const std::size_t f = kHead + i;
        EdgeBeamRow& row = r.rows[i];
        row.Y = fibres[f];
        row.K = Ke[f];
        // a point load takes K afresh, a spread load its mean as shown
        const double K0 = point ? Ke[f] : shown(Ke[f]);
        row.Kprime = correctedK(r.omega1, r.omega2, K0, r.T1, Kat(f, 1), r.T2, Kat(f, 2));
        row.Mx = momentMx(shown(row.Kprime), in.P, in.L, p.Ltab);
        row.My = momentMy(in.P, btab, mue[f], r.WT1, muAt(f, 1), r.WT2, muAt(f, 2));
    }

    // no result unless every value is finite
    bool finite = std::isfinite(r.omega1) && std::isfinite(r.omega2) && std::isfinite(r.T1) &&
                  std::isfinite(r.T2) && std::isfinite(r.WT1) && std::isfinite(r.WT2);
    for (double v : col)
        finite = finite && std::isfinite(v);
    for (const EdgeBeamRow& row : r.rows)
        finite = finite && std::isfinite(row.K) && std::isfinite(row.Kprime) && std::isfinite(row.Mx) &&
                 std::isfinite(row.My);
    if (!finite)
        return warning("Le calcul donne des valeurs hors des limites numériques : vérifier les rigidités, "
                       "les inerties et l'entraxe b0.");
    // This is the last chance to stop, once every value is known to be finite.
    if (!going(kStages)) return std::nullopt;
    return r;
}

} // namespace structure
