/*
 * Draws the coefficient chart on the surface and returns the deck frame its clicks are read with.
 * Without a computed result, at least two fibres and a positive deck half-width, it only shows a
 * prompt. Otherwise it picks the curves to show, builds the legend, and finds the vertical range.
 * It lays the chart out twice: once to size the axis labels and once with the final scale. It then
 * draws the legend, axes, carriageway limits, curves, envelope and influence line, and under them
 * the deck section with the load set.
 */
#include "loads/AxleChart.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace loads {

namespace chart = pages::chart;

namespace {

constexpr ui::Color kPavement = chart::kMuted;
constexpr ui::Color kLoad = ui::Color::fromRgb(0xB0302A);
constexpr ui::Color kSpread = ui::Color::fromRgb(0xF2C9C6);
constexpr ui::Color kVoid = ui::Color::fromRgb(0xA0A0A0);
constexpr ui::Color kInfluence = ui::Color::fromRgb(0x404040);

} // namespace

AxleChartFrame drawAxleChart(ui::Surface& s, const AxleChart& chart) {
    chart::setTextStyle(s);
    // !(btab > 0) also rejects a NaN half-width; every early return gives a default frame.
    if (!chart.computed || chart.y.size() < 2 || !(chart.deck.btab > 0)) {
        // The prompt is drawn only when the printable area is at least 40 by 40.
        if (s.printableWidth() >= 40 && s.printableHeight() >= 40)
            chart::drawPrompt(s, "Courbes des coefficients GMB du convoi sur la largeur du tablier :\r\n"
                                 "lancer le calcul des coefficients pour les tracer.");
        return {};
    }

    const double btab = chart.deck.btab;
    std::vector<int> shown;
    // A curve is shown only if its column has exactly one value per fibre, so a column of another
    // length is skipped rather than misdrawn.
    for (int c = 0; c < 5; ++c)
        if ((chart.curve < 0 || chart.curve == c) && chart.values[c].size() == chart.y.size())
            shown.push_back(c);

    // the legend: one stroke and the column's heading per curve, then the envelope's
    std::vector<chart::LegendItem> legend;
    for (int c : shown)
        legend.push_back({chart.names[c], {chart::kCurveColors[c], 2, ui::PenStyle::Solid}});
    if (chart.envelope) {
        legend.push_back({"enveloppe max / min", {chart::kCurveColors[chart.envelopeCoef], 1, ui::PenStyle::Dash}});
        if (!chart.influence.empty())
            legend.push_back({"influence de e, fibre " + ui::fixedText(chart.examinedY, 3) + " m",
                              {kInfluence, 2, ui::PenStyle::Dot}});
    }

    // vertical range: the curves shown and the zero line, on round graduations
    double lo = 0, hi = 0;
    // lo and hi start at 0, so the zero line is always in range, and non-finite values are
    // skipped: {0.2, NaN, 1.4} gives lo 0, hi 1.4.
    const auto widen = [&](const std::vector<double>& values) {
        for (double v : values)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    };
    for (int c : shown)
        widen(chart.values[c]);
    if (chart.envelope) {
        widen(chart.envelopeMax);
        widen(chart.envelopeMin);
        widen(chart.influence);
    }
    // the labels' width from the finest graduation the layout may choose
    const std::optional<chart::Layout> probe =
        chart::layout(s, btab, legend, chart::labelWidth(s, chart::niceScale(lo, hi, 5)), 0, 6);
    // The probe uses a five-interval scale only to measure the labels; the layout reports how many
    // intervals fit, and a failed layout means nothing more is drawn.
    if (!probe) return {};
    const chart::Scale sc = chart::niceScale(lo, hi, probe->intervals);
    // The labels of the final scale may have another width, so the layout is done again with it
    // and may still fail.
    const std::optional<chart::Layout> laid = chart::layout(s, btab, legend, chart::labelWidth(s, sc), 0, 6);
    if (!laid) return {};
    const chart::Layout& l = *laid;
    const AxleChartFrame frame = l.frame;
    const auto X = [&](double x) { return frame.x(x); };
    const auto Y = [&](double v) { return l.y(sc, v); };
    // Footprint ends beyond the deck are drawn at its edge.
    const auto Xclamped = [&](double x) { return X(std::clamp(x, -btab, btab)); };
    const int sketchTop = l.sketchTop;
    const int sketchH = l.sketchBottom - l.sketchTop + 1;

    chart::drawLegend(s, l, legend);
    chart::drawAxes(s, l, sc);

    // the carriageway limits across the chart
    s.setPen({kPavement, 1, ui::PenStyle::Dash});
    // A limit is drawn only strictly inside the deck, from the plot top down to the pavement line,
    // which is computed the same way below.
    for (double x : {chart.deck.BCHAUSG, chart.deck.BCHAUSD})
        if (x > -btab && x < btab) s.line(X(x), l.plotTop, X(x), sketchTop + sketchH / 3);

    chart::drawAbscissae(s, l);

    // the curves
    for (int c : shown) {
        s.setPen({chart::kCurveColors[c], 2, ui::PenStyle::Solid});
        chart::drawCurve(s, l, sc, chart.y, chart.values[c]);
    }

    // the envelope across the deck, and the examined fibre's coefficient against the position
    if (chart.envelope) {
        s.setPen({chart::kCurveColors[chart.envelopeCoef], 1, ui::PenStyle::Dash});
        chart::drawCurve(s, l, sc, chart.envelopeY, chart.envelopeMax);
        chart::drawCurve(s, l, sc, chart.envelopeY, chart.envelopeMin);
        if (!chart.influence.empty()) {
            s.setPen({kInfluence, 1, ui::PenStyle::Dot});
            s.line(X(chart.examinedY), l.plotTop, X(chart.examinedY), l.plotBottom);
            s.setPen({kInfluence, 2, ui::PenStyle::Dot});
            chart::drawCurve(s, l, sc, chart.influenceE, chart.influence);
            // The worst position is marked by a filled dot about 7 pixels across, only when its
            // index lies within the influence values.
            if (chart.worst >= 0 && chart.worst < static_cast<int>(chart.influence.size())) {
                const int px = X(chart.influenceE[chart.worst]), py = Y(chart.influence[chart.worst]);
                s.setPen({kInfluence, 1, ui::PenStyle::Solid});
                s.setBrush({kInfluence, ui::BrushStyle::Solid});
                s.ellipse(px - 3, py - 3, px + 4, py + 4);
                // The brush is cleared so the later lines and shapes are not filled.
                s.setBrushStyle(ui::BrushStyle::None);
            }
        }
    }

    // deck section: the loads on the pavement, the pavement and the slab with its middle plane
    const int loadTop = sketchTop;
    // The pavement is a third of the way down the sketch, and the middle plane is halfway between
    // it and the slab bottom: with sketchTop 300 and sketchH 90, pavementY is 330, slabBottom 389
    // and middleY 359.
    const int pavementY = sketchTop + sketchH / 3;
    const int slabBottom = sketchTop + sketchH - 1;
    const int middleY = (pavementY + slabBottom) / 2;
    chart::drawSlab(s, l, pavementY, slabBottom);
    s.setPen({kPavement, 2, ui::PenStyle::Solid});
    s.line(X(chart.deck.BCHAUSG < -btab ? -btab : chart.deck.BCHAUSG), pavementY,
           X(chart.deck.BCHAUSD > btab ? btab : chart.deck.BCHAUSD), pavementY);
    s.setPen({chart::kInk, 1, ui::PenStyle::Dot});
    s.line(X(-btab), middleY, X(btab), middleY);

    // the load set at the examined fibre's worst position, once searched
    const AxleLayout& L = chart.envelope && chart.worst >= 0 ? chart.worstLayout : chart.layout;
    for (int i = 0; i < L.count; ++i) {
        const LoadZone& z = L.loads[i];
        const ui::Color ink = z.inVoid ? kVoid : kLoad;
        const int fl = Xclamped(z.left);
        // The footprint is kept at least one pixel wide, even when it is clamped onto the deck
        // edge.
        const int fr = std::max(Xclamped(z.right), fl + 1);
        if (!z.inVoid) {
            // the 45° spread from the footprint down to the middle plane, filled under its outline
            s.setPen({kSpread, 1, ui::PenStyle::Solid});
            s.setBrush({kSpread, ui::BrushStyle::Solid});
            const int zl = X(z.zoneLeft);
            const int zr = std::max(X(z.zoneRight), zl + 1);
            // Each row between the pavement and the middle plane is interpolated from the
            // footprint ends (t = 0) towards the zone ends (t = 1): with fl 100 and zl 90, halfway
            // down the row starts at 95.
            for (int py = pavementY + 1; py < middleY; ++py) {
                const double t = static_cast<double>(py - pavementY) / (middleY - pavementY);
                s.line(static_cast<int>(std::lround(fl + t * (zl - fl))), py,
                       static_cast<int>(std::lround(fr + t * (zr - fr))), py);
            }
            s.setPen({ink, 1, ui::PenStyle::Solid});
            s.line(fl, pavementY, zl, middleY);
            s.line(fr, pavementY, zr, middleY);
            s.setPen({ink, 3, ui::PenStyle::Solid});
            s.line(zl, middleY, zr, middleY);
        }
        s.setPen({ink, 1, ui::PenStyle::Solid});
        s.setBrush({ink, ui::BrushStyle::Solid});
        // Every footprint, including one in the void, gets its block above the pavement; only
        // loads on the deck get a spread.
        s.rectangle(fl, loadTop + 2, fr, pavementY - 1);
    }
    s.setBrushStyle(ui::BrushStyle::None);
    return frame;
}

} // namespace loads
