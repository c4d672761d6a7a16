#include "loads/AxleChart.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace loads {

namespace {

/** Curve colours by coefficient: K, μ, τ, shear ε, support ε. */
constexpr ui::Color kCurveColors[5] = {ui::Color::fromRgb(0x1F5FA8), ui::Color::fromRgb(0xB0302A),
                                       ui::Color::fromRgb(0x2E7D32), ui::Color::fromRgb(0x7B1FA2),
                                       ui::Color::fromRgb(0xD07000)};
constexpr ui::Color kGrid = ui::Color::fromRgb(0xD8D8D8);
constexpr ui::Color kInk = ui::Color::fromRgb(0x202020);
constexpr ui::Color kDeck = ui::Color::fromRgb(0xC8C8C8);
constexpr ui::Color kPavement = ui::Color::fromRgb(0x707070);
constexpr ui::Color kLoad = ui::Color::fromRgb(0xB0302A);
constexpr ui::Color kSpread = ui::Color::fromRgb(0xF2C9C6);
constexpr ui::Color kVoid = ui::Color::fromRgb(0xA0A0A0);
constexpr ui::Color kInfluence = ui::Color::fromRgb(0x404040);
constexpr int kFontPt = 8;

/** Horizontal extents of the texts already placed on one line, to keep them apart. */
class TextRow {
  public:
    bool fits(int left, int right) const {
        return std::none_of(spans_.begin(), spans_.end(),
                            [&](const auto& s) { return left < s.second && s.first < right; });
    }
    void add(int left, int right) { spans_.push_back({left, right}); }

  private:
    std::vector<std::pair<int, int>> spans_;
};

/** One text centred on x at top y, kept inside [minX, maxX] and away from the row's other texts. */
void centredText(ui::Surface& s, TextRow& row, int x, int y, const std::string& text, int minX, int maxX,
                 int gap) {
    const int w = s.textWidth(text);
    if (w > maxX - minX) return;
    const int left = std::clamp(x - w / 2, minX, maxX - w);
    if (!row.fits(left - gap, left + w + gap)) return;
    row.add(left, left + w);
    s.textOut(left, y, text);
}

std::string tickText(double v, double step) {
    const int decimals = step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    // no "-0,00" for the zero line
    return ui::fixedText(std::abs(v) < step * 1e-6 ? 0.0 : v, decimals);
}

} // namespace

double niceStep(double lo, double hi, int count) {
    const double span = hi - lo;
    if (!(span > 0) || count < 1) return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

int AxleChartFrame::x(double deck) const {
    return left + static_cast<int>(std::lround((deck + btab) / (2 * btab) * (right - left)));
}

std::optional<double> AxleChartFrame::deckAt(int px, int py) const {
    if (!mapped() || py < top || py > bottom) return std::nullopt;
    // a pixel of slack at each edge: the edge fibres are reached where their lines are drawn
    if (px < left - 1 || px > right + 1) return std::nullopt;
    const double deck = -btab + static_cast<double>(px - left) / (right - left) * (2 * btab);
    return std::clamp(deck, -btab, btab);
}

AxleChartFrame drawAxleChart(ui::Surface& s, const AxleChart& chart) {
    AxleChartFrame frame;
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    if (W < 40 || H < 40) return frame;
    s.setFont("", kFontPt);
    s.setFontColor(kInk);
    s.setBrushStyle(ui::BrushStyle::None);
    const int th = s.textHeight("Ag");
    const int pad = std::max(2, th / 2);

    s.setPen({kInk, 1, ui::PenStyle::Solid});
    if (!chart.computed || chart.y.size() < 2 || !(chart.deck.btab > 0)) {
        s.drawText({pad, pad, W - pad, H - pad},
                   "Courbes des coefficients GMB du convoi sur la largeur du tablier :\r\n"
                   "lancer le calcul des coefficients pour les tracer.",
                   ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
        return frame;
    }

    const double btab = chart.deck.btab;
    std::vector<int> shown;
    for (int c = 0; c < 5; ++c)
        if ((chart.curve < 0 || chart.curve == c) && chart.values[c].size() == chart.y.size())
            shown.push_back(c);

    // vertical range: the curves shown and the zero line, on round graduations
    double lo = 0, hi = 0;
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
    if (hi - lo < 1e-12) hi = lo + 1;
    const double step = niceStep(lo, hi, 5);
    lo = std::floor(lo / step + 1e-9) * step;
    hi = std::ceil(hi / step - 1e-9) * step;
    int ticks = static_cast<int>(std::lround((hi - lo) / step));

    int labelW = 0;
    for (int i = 0; i <= ticks; ++i)
        labelW = std::max(labelW, s.textWidth(tickText(lo + i * step, step)));

    // bands from the top: legend, curves, abscissae, deck section
    const int legendTop = pad;
    const int plotTop = legendTop + th + pad;
    const int sketchH = std::clamp(H / 4, 3 * th, 6 * th);
    const int sketchTop = H - pad - sketchH;
    const int axisTextTop = sketchTop - th - pad / 2;
    const int plotBottom = axisTextTop - pad / 2;
    const int plotLeft = pad + labelW + pad;
    const int plotRight = W - pad - s.textWidth("+b") / 2 - 1;
    if (plotBottom - plotTop < 2 * th || plotRight - plotLeft < 40) return frame;

    frame = {btab, plotLeft, plotRight, plotTop, sketchTop + sketchH - 1};
    const auto X = [&](double x) { return frame.x(x); };
    const auto Y = [&](double v) {
        return plotBottom - static_cast<int>(std::lround((v - lo) / (hi - lo) * (plotBottom - plotTop)));
    };
    const auto Xclamped = [&](double x) { return X(std::clamp(x, -btab, btab)); };

    // legend: one swatch and the column's heading per curve, left to right while there is room
    {
        int x = plotLeft;
        for (int c : shown) {
            const std::string& name = chart.names[c];
            const int w = 18 + 4 + s.textWidth(name) + 2 * pad;
            if (x + w > W - pad) break;
            s.setPen({kCurveColors[c], 2, ui::PenStyle::Solid});
            s.line(x, legendTop + th / 2, x + 18, legendTop + th / 2);
            s.textOut(x + 22, legendTop, name);
            x += w;
        }
        if (chart.envelope) {
            const std::string env = "enveloppe max / min";
            const std::string infl = "influence de e, fibre " + ui::fixedText(chart.examinedY, 3) + " m";
            const struct {
                const std::string* text;
                ui::Pen pen;
            } extra[] = {{&env, {kCurveColors[chart.envelopeCoef], 1, ui::PenStyle::Dash}},
                         {&infl, {kInfluence, 2, ui::PenStyle::Dot}}};
            for (const auto& item : extra) {
                if (item.text == &infl && chart.influence.empty()) continue;
                const int w = 18 + 4 + s.textWidth(*item.text) + 2 * pad;
                if (x + w > W - pad) break;
                s.setPen(item.pen);
                s.line(x, legendTop + th / 2, x + 18, legendTop + th / 2);
                s.textOut(x + 22, legendTop, *item.text);
                x += w;
            }
        }
    }

    // graduations and the zero line
    s.setPen({kGrid, 1, ui::PenStyle::Solid});
    for (int i = 0; i <= ticks; ++i) {
        const int py = Y(lo + i * step);
        s.line(plotLeft, py, plotRight, py);
    }
    const double xStep = niceStep(-btab, btab, 8);
    for (double x = std::ceil(-btab / xStep - 1e-9) * xStep; x <= btab + 1e-9; x += xStep)
        s.line(X(x), plotTop, X(x), plotBottom);
    s.setPen({kInk, 1, ui::PenStyle::Solid});
    for (int i = 0; i <= ticks; ++i) {
        const double v = lo + i * step;
        const std::string t = tickText(v, step);
        s.textOut(plotLeft - pad - s.textWidth(t), std::clamp(Y(v) - th / 2, 0, H - th), t);
    }
    s.rectangle(plotLeft, plotTop, plotRight, plotBottom);
    s.line(plotLeft, Y(0), plotRight, Y(0));

    // the carriageway limits across the chart
    s.setPen({kPavement, 1, ui::PenStyle::Dash});
    for (double x : {chart.deck.BCHAUSG, chart.deck.BCHAUSD})
        if (x > -btab && x < btab) s.line(X(x), plotTop, X(x), sketchTop + sketchH / 3);

    // abscissae: the deck edges first, then round values where there is room
    {
        TextRow row;
        s.setPen({kInk, 1, ui::PenStyle::Solid});
        centredText(s, row, X(-btab), axisTextTop, "-b", 0, W, pad);
        centredText(s, row, X(btab), axisTextTop, "+b", 0, W, pad);
        for (double x = std::ceil(-btab / xStep - 1e-9) * xStep; x <= btab + 1e-9; x += xStep)
            centredText(s, row, X(x), axisTextTop, tickText(x, xStep) + " m", 0, W, pad);
    }

    // the curves
    for (int c : shown) {
        s.setPen({kCurveColors[c], 2, ui::PenStyle::Solid});
        const auto& v = chart.values[c];
        s.moveTo(X(chart.y[0]), Y(v[0]));
        for (std::size_t i = 1; i < v.size(); ++i)
            s.lineTo(X(chart.y[i]), Y(v[i]));
    }

    // the envelope across the deck, and the examined fibre's coefficient against the position
    if (chart.envelope) {
        const auto curve = [&](const std::vector<double>& x, const std::vector<double>& v) {
            const std::size_t n = std::min(x.size(), v.size());
            for (std::size_t i = 0; i < n; ++i) {
                if (i == 0)
                    s.moveTo(X(x[i]), Y(v[i]));
                else
                    s.lineTo(X(x[i]), Y(v[i]));
            }
        };
        s.setPen({kCurveColors[chart.envelopeCoef], 1, ui::PenStyle::Dash});
        curve(chart.envelopeY, chart.envelopeMax);
        curve(chart.envelopeY, chart.envelopeMin);
        if (!chart.influence.empty()) {
            s.setPen({kInfluence, 1, ui::PenStyle::Dot});
            s.line(X(chart.examinedY), plotTop, X(chart.examinedY), plotBottom);
            s.setPen({kInfluence, 2, ui::PenStyle::Dot});
            curve(chart.influenceE, chart.influence);
            if (chart.worst >= 0 && chart.worst < static_cast<int>(chart.influence.size())) {
                const int px = X(chart.influenceE[chart.worst]), py = Y(chart.influence[chart.worst]);
                s.setPen({kInfluence, 1, ui::PenStyle::Solid});
                s.setBrush({kInfluence, ui::BrushStyle::Solid});
                s.ellipse(px - 3, py - 3, px + 4, py + 4);
                s.setBrushStyle(ui::BrushStyle::None);
            }
        }
    }

    // deck section: the loads on the pavement, the pavement and the slab with its middle plane
    const int loadTop = sketchTop;
    const int pavementY = sketchTop + sketchH / 3;
    const int slabBottom = sketchTop + sketchH - 1;
    const int middleY = (pavementY + slabBottom) / 2;
    s.setPen({kDeck, 1, ui::PenStyle::Solid});
    s.setBrush({kDeck, ui::BrushStyle::Solid});
    s.rectangle(X(-btab), pavementY, X(btab), slabBottom);
    s.setPen({kPavement, 2, ui::PenStyle::Solid});
    s.line(X(chart.deck.BCHAUSG < -btab ? -btab : chart.deck.BCHAUSG), pavementY,
           X(chart.deck.BCHAUSD > btab ? btab : chart.deck.BCHAUSD), pavementY);
    s.setPen({kInk, 1, ui::PenStyle::Dot});
    s.line(X(-btab), middleY, X(btab), middleY);

    // the load set at the examined fibre's worst position, once searched
    const AxleLayout& L = chart.envelope && chart.worst >= 0 ? chart.worstLayout : chart.layout;
    for (int i = 0; i < L.count; ++i) {
        const LoadZone& z = L.loads[i];
        const ui::Color ink = z.inVoid ? kVoid : kLoad;
        const int fl = Xclamped(z.left);
        const int fr = std::max(Xclamped(z.right), fl + 1);
        if (!z.inVoid) {
            // the 45° spread from the footprint down to the middle plane, filled under its outline
            s.setPen({kSpread, 1, ui::PenStyle::Solid});
            s.setBrush({kSpread, ui::BrushStyle::Solid});
            const int zl = X(z.zoneLeft);
            const int zr = std::max(X(z.zoneRight), zl + 1);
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
        s.rectangle(fl, loadTop + 2, fr, pavementY - 1);
    }
    s.setBrushStyle(ui::BrushStyle::None);
    return frame;
}

} // namespace loads
