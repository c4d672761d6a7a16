// The influence line of a page: its coefficients (one batch of the engine along the line), the
// sampling that gives its extremes, crossings and means, and the line drawn.
#include "print/CourbesGuyon.h"

#include "ui/NumberText.h"

#include <vector>

namespace print {

namespace {

// sample spacing of the line's extremes and means (m)
constexpr double PasEchantillon = 0.005;
// point spacing of the drawn line (m)
constexpr double PasCourbe = 0.01;

int truncPx(double v) {
    return static_cast<int>(ui::Trunc(v));
}

} // namespace

double CourbesGuyon::coef(double y, double e, std::uint8_t NatCoef) const {
    if (coefSource_) return coefSource_(*engine_, y, e, NatCoef);
    return contexte_ ? contexte_->CoefGMB(y, e, NatCoef) : gmb::CoefGMB(*engine_, y, e, NatCoef);
}

void CourbesGuyon::coefs(double y, std::span<const double> e, std::uint8_t NatCoef,
                         std::span<double> out) const {
    if (coefSource_ || !contexte_) {
        for (std::size_t j = 0; j < e.size(); ++j)
            out[j] = coef(y, e[j], NatCoef);
        return;
    }
    contexte_->LigneInfluence(y, e, NatCoef, out);
    // beyond the cantilever roots the tangent lines the engine holds, which coef reads too
    const gmb::ParamGMB& p = *engine_;
    if (!p.ENCORBTANGENTE) return;
    for (std::size_t j = 0; j < e.size(); ++j) {
        if (e[j] < p.XEncG) {
            out[j] = gmb::Extrapol(e[j], p.PenteG, p.OrdG);
        } else if (e[j] > p.XEncD) {
            out[j] = gmb::Extrapol(e[j], p.PenteD, p.OrdD);
        }
    }
}

CourbesGuyon::EngineScope::EngineScope(CourbesGuyon& courbes)
    : courbes_(courbes), contexte_(*courbes.engine_), previous_(courbes.contexte_) {
    courbes_.contexte_ = &contexte_;
}

CourbesGuyon::EngineScope::~EngineScope() {
    courbes_.contexte_ = previous_;
}

void CourbesGuyon::setCoefSource(CoefSource source) {
    coefSource_ = std::move(source);
}

double CourbesGuyon::examinedHalfWidth() const {
    return engine_->btab > engine_->b ? engine_->btab : engine_->b;
}

void ExamenLigne::ZEROAXE(double e0, double V0, double e1, double V1) {
    const double a = e0 - V0 * (e1 - e0) / (V1 - V0);
    if (!ExistZEROG) {
        ExistZEROG = true;
        ZEROG = a;
        AireC = V1;
    } else {
        // a third or later crossing replaces the second and restarts the right-hand sum
        ExistZEROD = true;
        ZEROD = a;
        AireD = V1;
    }
}

void CourbesGuyon::Extremum(double y, std::uint8_t NatCoef) {
    const double L = examinedHalfWidth();
    const double b = engine_->b;
    ExamenLigne& l = ligne;
    l = ExamenLigne{};
    l.ZEROG = -L;
    l.ZEROD = L;

    // the samples of a running sum, evaluated in one batch
    std::vector<double> es, Vs;
    es.reserve(static_cast<std::size_t>(2 * L / PasEchantillon) + 2);
    for (double e = -L; e <= L + 0.0001; e += PasEchantillon)
        es.push_back(e);
    Vs.resize(es.size());
    coefs(y, es, NatCoef, Vs);
    const double V0 = Vs.empty() ? coef(y, -L, NatCoef) : Vs.front();
    l.MinV = l.MaxV = V0;
    double p = V0;
    for (std::size_t j = 0; j < es.size(); ++j) {
        const double e = es[j], V = Vs[j];
        if ((p < 0 && 0 < V) || (p > 0 && 0 > V)) {
            l.ZEROAXE(e - PasEchantillon, p, e, V);
        } else if (l.ExistZEROD) {
            l.AireD += V;
        } else if (l.ExistZEROG) {
            l.AireC += V;
        } else {
            l.AIreG += V;
        }
        p = V;
        if (V < l.MinV)
            l.MinV = V;
        else if (V > l.MaxV)
            l.MaxV = V;
    }

    // means over the zones of the equivalent slab [−b, b], whatever width was sampled
    if (!l.ExistZEROG) {
        l.AIreG = l.AIreG * PasEchantillon / (2 * b);
    } else if (!l.ExistZEROD) {
        l.AIreG = l.AIreG * PasEchantillon / (l.ZEROG + b);
        l.AireC = l.AireC * PasEchantillon / (b - l.ZEROG);
    } else {
        l.AIreG = l.AIreG * PasEchantillon / (l.ZEROG + b);
        l.AireC = l.AireC * PasEchantillon / (l.ZEROD - l.ZEROG);
        l.AireD = l.AireD * PasEchantillon / (b - l.ZEROD);
    }
}

std::vector<CourbesGuyon::SegmentCourbe> CourbesGuyon::echantillonsCourbe(double y,
                                                                          std::uint8_t NatCoef) const {
    const gmb::ParamGMB& p = *engine_;
    const double L = examinedHalfWidth();
    std::vector<double> es, Vs;
    es.reserve(static_cast<std::size_t>(2 * L / PasCourbe) + 2);
    for (double e = -L; e <= L; e += PasCourbe)
        es.push_back(e);
    Vs.resize(es.size());
    coefs(y, es, NatCoef, Vs);
    const WorldWindow& w = fenetre;
    std::vector<SegmentCourbe> out;
    out.reserve(es.size());
    ui::Point precedent{};
    for (std::size_t j = 0; j < es.size(); ++j) {
        const double e = es[j];
        // as Positionner and TraceVers place the point
        const ui::Point pt{w.Origine.x + truncPx((e * geo.LZONE) / w.LX),
                           w.Origine.y - truncPx((Vs[j] * geo.HZONE) / w.LY)};
        // green where the value is not the slab's own: tangent cantilevers and beyond the deck
        const bool horsDalle =
            (p.ENCORBTANGENTE && (e < p.XEncG || e > p.XEncD)) || e < -p.btab || e > p.btab;
        // each segment takes the colour of its right-hand end
        out.push_back({j == 0 ? pt : precedent, pt, horsDalle ? ui::colors::Green : ui::colors::Red});
        precedent = pt;
    }
    return out;
}

void CourbesGuyon::tracerCourbe(const std::vector<SegmentCourbe>& courbe) {
    ui::Surface& s = surface();
    s.setPenWidth(8);
    // a run of segments of one colour is one path
    std::vector<ui::Point> path;
    path.reserve(courbe.size() + 1);
    for (std::size_t i = 0; i < courbe.size(); ++i) {
        if (i == 0) {
            s.moveTo(courbe[0].b.x, courbe[0].b.y);
            continue;
        }
        if (path.empty() || !(courbe[i].couleur == courbe[i - 1].couleur) || i == 1) {
            if (path.size() > 1) s.polyline(path);
            path.assign(1, courbe[i].a);
            s.setPenColor(courbe[i].couleur);
        }
        path.push_back(courbe[i].b);
    }
    if (path.size() > 1) s.polyline(path);
    s.setPen({ui::colors::Black, 1, ui::PenStyle::Solid});
}

void CourbesGuyon::DessinCourbe(double y, std::uint8_t NatCoef) {
    tracerCourbe(echantillonsCourbe(y, NatCoef));
}

} // namespace print
