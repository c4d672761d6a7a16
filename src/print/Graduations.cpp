#include "print/Graduations.h"

#include "ui/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace print {

namespace {

// more ticks than this on one axis is no graduation: a scale too degenerate to draw
constexpr double kTicksMax = 1e5;

/**
 * Ticks at k·unite for the whole numbers k of [vmin, vmax], minor every `mineur` units, major every
 * `majeur` (a multiple of `mineur`), `pxParUnite` pixels apart per unit; `position` places a value.
 */
template <class Position>
std::vector<Tick> ticks(double vmin, double vmax, double unite, std::int64_t mineur, std::int64_t majeur,
                        double pxParUnite, double pxMin, Position position) {
    if (!std::isfinite(vmin) || !std::isfinite(vmax) || !(vmax >= vmin) || !(unite > 0) ||
        !std::isfinite(pxParUnite) || !(pxParUnite > 0))
        return {};
    // the window's bounds are whole numbers of thousandths: a last bit of error is no step
    const double kmin = std::ceil(vmin / unite - 1e-6);
    const double kmax = std::floor(vmax / unite + 1e-6);
    if (!(std::fabs(kmin) < 1e15 && std::fabs(kmax) < 1e15)) return {};

    // minor ticks every n-th (n dividing the major spacing) where they would crowd, none where even
    // that crowds; major ticks every 1, 2, 5, 10, 20 … from 0 where they would
    std::int64_t pasMineur = mineur;
    while (pasMineur < majeur &&
           (static_cast<double>(pasMineur) * pxParUnite < pxMin || majeur % pasMineur != 0))
        pasMineur += mineur;
    std::int64_t n = 1;
    for (int i = 0; static_cast<double>(majeur * n) * pxParUnite < pxMin && i < 45; ++i)
        n = i % 3 == 1 ? n / 2 * 5 : n * 2;
    const std::int64_t pasMajeur = majeur * n;
    const std::int64_t pas = pasMajeur > majeur ? pasMajeur : pasMineur;
    if ((kmax - kmin) / static_cast<double>(pas) > kTicksMax) return {};

    const auto k0 = static_cast<std::int64_t>(kmin);
    const auto k1 = static_cast<std::int64_t>(kmax);
    // the first multiple of `pas` from k0
    std::int64_t k = k0 - (k0 % pas);
    if (k < k0) k += pas;
    std::vector<Tick> out;
    for (; k <= k1; k += pas) {
        const double v = static_cast<double>(k) * unite;
        Tick t;
        t.valeur = v;
        t.majeur = k % majeur == 0;
        t.rang = k / majeur;
        t.pos = position(v);
        out.push_back(t);
    }
    return out;
}

int roundPx(double v) {
    return static_cast<int>(ui::Round(v));
}

} // namespace

std::vector<Tick> graduationsX(const WorldWindow& w, int LZONE, double pxMin) {
    if (!std::isfinite(w.LX) || !(w.LX > 0)) return {};
    // 0.05 m steps, major every 0.1 m, 0.25 m from 7.5 m wide; 0.1 m steps, major 0.5 m above 15 m
    double pas = 0.05;
    std::int64_t majeur = 2;
    if (w.LX > 15) {
        pas = 0.1;
        majeur = 5;
    } else if (w.LX >= 7.5) {
        majeur = 5;
    }
    if (w.LX > 150) pas *= std::pow(10.0, std::ceil(std::log10(w.LX / 150)));
    const double k = LZONE / w.LX; // pixels per metre
    return ticks(w.XMin, w.XMax, pas, 1, majeur, pas * k, pxMin,
                 [&](double e) { return w.Origine.x + roundPx(e * LZONE / w.LX); });
}

std::vector<Tick> graduationsY(const WorldWindow& w, int HZONE, double pxMin) {
    if (!std::isfinite(w.LY) || !(w.LY > 0)) return {};
    double echelle = 1;
    if (w.LY > GradTabY.front().threshold)
        echelle = std::pow(10.0, std::ceil(std::log10(w.LY / GradTabY.front().threshold)));
    const double ly = w.LY / echelle;
    const Graduation* g = &GradTabY.back();
    for (const Graduation& row : GradTabY)
        if (row.threshold <= ly) {
            g = &row;
            break;
        }
    // in thousandths (of the scale): every value a whole number of them, so no error accumulates
    const double unite = 0.001 * echelle;
    const std::int64_t GS = ui::Round(g->minor * 1000);
    const std::int64_t GP = ui::Round(g->major * 1000);
    const double Unite = HZONE / w.LY; // pixels per unit of coefficient
    return ticks(w.YMin, w.YMax, unite, GS, GP, unite * Unite, pxMin,
                 [&](double v) { return w.Origine.y - roundPx(v * Unite); });
}

} // namespace print
