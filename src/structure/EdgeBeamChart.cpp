#include "structure/EdgeBeamChart.h"

#include "pages/Chart.h"
#include "ui/NumberText.h"
#include "ui/Surface.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

namespace structure {

namespace chart = pages::chart;

namespace {

constexpr ui::Color kColorBeam = ui::Color::fromRgb(0x505050);
constexpr ui::Color kColorLoad = ui::Color::fromRgb(0xD07000);

void widen(const std::vector<double>& v, double& lo, double& hi) {
    for (double x : v)
        if (std::isfinite(x)) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
}

/** The graduations of K, K' (left) and of Mx, My (right) on one grid of about `intervals`. */
std::pair<chart::Scale, chart::Scale> scales(const EdgeBeamChartData& d, int intervals) {
    double lo = 0, hi = 0;
    widen(d.K, lo, hi);
    widen(d.Kprime, lo, hi);
    chart::Scale k = chart::niceScale(lo, hi, intervals);
    lo = hi = 0;
    widen(d.Mx, lo, hi);
    widen(d.My, lo, hi);
    chart::Scale m = chart::niceScale(lo, hi, intervals);
    chart::shareGrid(k, m);
    return {k, m};
}

} // namespace

void drawEdgeBeamChart(ui::Surface& s, const EdgeBeamChartData& d) {
    chart::setTextStyle(s);
    const int W = s.printableWidth();
    if (W < 40 || s.printableHeight() < 40) return;
    if (d.empty() || !(d.btab > 0)) {
        chart::drawPrompt(s, "Lancer le calcul pour tracer K, K', Mx et My à travers le tablier");
        return;
    }

    const std::vector<chart::LegendItem> legend = {
        {"K (sans renfort)", {chart::kCurveColors[0], 2, ui::PenStyle::Solid}},
        {"K' renforcé", {chart::kCurveColors[1], 2, ui::PenStyle::Solid}},
        {"Mx (kN.m/m, axe droit)", {chart::kCurveColors[2], 1, ui::PenStyle::Dash}},
        {"My (kN.m/m, axe droit)", {chart::kCurveColors[3], 1, ui::PenStyle::Dot}}};
    // the labels' widths from the finest graduation the layout may choose
    auto [sk, sm] = scales(d, 5);
    const auto probe = chart::layout(s, d.btab, legend, chart::labelWidth(s, sk), chart::labelWidth(s, sm), 3);
    if (!probe) return;
    std::tie(sk, sm) = scales(d, probe->intervals);
    const auto laid = chart::layout(s, d.btab, legend, chart::labelWidth(s, sk), chart::labelWidth(s, sm), 3);
    if (!laid) return;
    const chart::Layout& l = *laid;
    const chart::DeckFrame& f = l.frame;
    const int th = l.textHeight;

    chart::drawLegend(s, l, legend);
    chart::drawAxes(s, l, sk, &sm);
    chart::drawAbscissae(s, l);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        s.setPen(legend[i].pen);
        const std::vector<double>& v = i == 0 ? d.K : i == 1 ? d.Kprime : i == 2 ? d.Mx : d.My;
        chart::drawCurve(s, l, i < 2 ? sk : sm, d.y, v);
    }

    // the deck at the foot of the chart: the load at e over its width c, the slab, the edge beams
    // at ±a with their names beside them
    const int deckBottom = l.sketchBottom - th - 1;
    const int deckTop = deckBottom - 5;
    const int loadTop = std::max(l.sketchTop, deckTop - th - 2);
    chart::drawSlab(s, l, deckTop, deckBottom);
    const int beamW = std::max(4, (f.right - f.left) / 60);
    s.setFontColor(chart::kInk);
    for (const bool leftBeam : {true, false}) {
        const double ya = leftBeam ? -d.a : d.a;
        const int px = std::clamp(f.x(ya), f.left + beamW, f.right - beamW);
        s.setPen({kColorBeam, 1, ui::PenStyle::Solid});
        s.setBrush({kColorBeam, ui::BrushStyle::Solid});
        s.rectangle(px - beamW, deckBottom, px + beamW, deckBottom + th);
        s.setBrushStyle(ui::BrushStyle::None);
        // the label outside the beam, or inside when the deck edge leaves no room
        const std::string text = leftBeam ? "P2 (-a)" : "P1 (+a)";
        const int tw = s.textWidth(text);
        const bool outside = leftBeam ? px - beamW - 3 - tw >= l.pad : px + beamW + 3 + tw <= W - l.pad;
        const bool toLeft = leftBeam == outside;
        s.textOut(toLeft ? px - beamW - 3 - tw : px + beamW + 3, deckBottom + 1, text);
    }
    // the load: a band over [e − c/2, e + c/2] (a point load: one arrow) resting on the deck
    const int l0 = std::clamp(f.x(d.e - d.c / 2), f.left, f.right);
    const int l1 = std::clamp(f.x(d.e + d.c / 2), f.left, f.right);
    s.setPen({kColorLoad, 2, ui::PenStyle::Solid});
    if (l1 - l0 >= 2) {
        s.setBrush({kColorLoad, ui::BrushStyle::Solid});
        s.rectangle(l0, deckTop - 6, l1, deckTop - 1);
        s.setBrushStyle(ui::BrushStyle::None);
    }
    const int pe = std::clamp(f.x(d.e), f.left + 4, f.right - 4);
    s.line(pe, loadTop, pe, deckTop - 1);
    s.line(pe - 4, deckTop - 6, pe, deckTop - 1);
    s.line(pe + 4, deckTop - 6, pe, deckTop - 1);
    s.setFontColor(kColorLoad);
    const std::string label = "P en e = " + ui::fixedText(d.e, 3) + " m";
    const int lw = s.textWidth(label);
    // beside the arrow and the loaded width, on the side with room
    const int after = std::max(pe, l1) + 6;
    const int before = std::min(pe, l0) - 6;
    s.textOut(after + lw <= W - l.pad || before - lw < l.pad ? after : before - lw, loadTop, label);
    s.setFontColor(chart::kInk);
}

} // namespace structure
