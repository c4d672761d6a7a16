#include "EdgeBeamChart.h"

#include "ui/NumberText.h"
#include "ui/Surface.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace structure {

namespace {

constexpr ui::Color kColorK = ui::Color::fromRgb(0x1F5FBF);
constexpr ui::Color kColorKprime = ui::Color::fromRgb(0xC0392B);
constexpr ui::Color kColorMx = ui::Color::fromRgb(0x2E8B57);
constexpr ui::Color kColorMy = ui::Color::fromRgb(0x8E44AD);
constexpr ui::Color kColorDeck = ui::Color::fromRgb(0xB0B0B0);
constexpr ui::Color kColorBeam = ui::Color::fromRgb(0x505050);
constexpr ui::Color kColorLoad = ui::Color::fromRgb(0xE67E22);

/** A graduated range: ticks lo, lo + step, … hi; labels with `decimals` digits. */
struct Scale {
    double lo = 0, hi = 1, step = 1;
    int decimals = 0;
};

/** Round steps 1, 2, 5 × 10^k covering [lo, hi] in about `ticks` intervals, 0 included. */
Scale niceScale(double lo, double hi, int ticks) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!(hi - lo > 1e-12)) {
        lo -= 1;
        hi += 1;
    }
    const double raw = (hi - lo) / std::max(ticks, 1);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * mag;
    for (double f : {1.0, 2.0, 5.0})
        if (raw <= f * mag * (1 + 1e-9)) {
            step = f * mag;
            break;
        }
    Scale s;
    s.step = step;
    s.lo = std::floor(lo / step + 1e-9) * step;
    s.hi = std::ceil(hi / step - 1e-9) * step;
    s.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    return s;
}

void minMax(const std::vector<double>& v, double& lo, double& hi) {
    for (double x : v) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
}

int toPixel(double v, double v0, double v1, int p0, int p1) {
    return p0 + static_cast<int>(std::lround((v - v0) / (v1 - v0) * (p1 - p0)));
}

/** One line of text centred on (cx, cy) in a box of its own size; returns the box. */
ui::Rect textAt(ui::Surface& s, int cx, int cy, const std::string& text, int hAlign = ui::AlignHCenter) {
    const int w = s.textWidth(text);
    const int h = s.textHeight(text);
    int left = cx - w / 2;
    if (hAlign == ui::AlignRight) left = cx - w;
    if (hAlign == ui::AlignLeft) left = cx;
    const ui::Rect r{left, cy - h / 2, left + w, cy - h / 2 + h};
    s.drawText(r, text, ui::SingleLine | ui::AlignVCenter | hAlign);
    return r;
}

void polyline(ui::Surface& s, const std::vector<double>& y, const std::vector<double>& v, double x0,
              double x1, int left, int right, const Scale& sc, int top, int bottom) {
    const std::size_t n = std::min(y.size(), v.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int px = toPixel(y[i], x0, x1, left, right);
        const int py = toPixel(v[i], sc.lo, sc.hi, bottom, top);
        if (i == 0)
            s.moveTo(px, py);
        else
            s.lineTo(px, py);
    }
}

} // namespace

void drawEdgeBeamChart(ui::Surface& s, const EdgeBeamChartData& d) {
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    if (W < 40 || H < 40) return;
    s.setBrushStyle(ui::BrushStyle::None);
    s.setFont("Arial", 8);
    s.setFontColor(ui::colors::Black);
    s.setPen({ui::colors::Gray, 1, ui::PenStyle::Solid});
    s.rectangle(0, 0, W - 1, H - 1);

    if (d.empty() || !(d.btab > 0)) {
        textAt(s, W / 2, H / 2, "Lancer le calcul pour tracer K, K', Mx et My à travers le tablier");
        return;
    }

    const int th = s.textHeight("0");
    const int margin = 4;
    // the legend above (two lines at most), the deck sketch and the abscissae below
    const int top = margin + 2 * th + 8;
    const int sketch = 3 * th + 18;
    const int bottom = H - 1 - margin - sketch - th - 4;
    if (bottom - top < 3 * th) return;
    // graduations at least two text heights apart
    const int ticks = std::clamp((bottom - top) / (2 * th) - 2, 1, 5);
    Scale sk, sm;
    {
        double lo = 0, hi = 0;
        minMax(d.K, lo, hi);
        minMax(d.Kprime, lo, hi);
        sk = niceScale(lo, hi, ticks);
        lo = hi = 0;
        minMax(d.Mx, lo, hi);
        minMax(d.My, lo, hi);
        sm = niceScale(lo, hi, ticks);
        // the same number of intervals on each side of 0: one zero line and one grid for both axes
        const double below = std::max(std::round(-sk.lo / sk.step), std::round(-sm.lo / sm.step));
        const double above = std::max(std::round(sk.hi / sk.step), std::round(sm.hi / sm.step));
        for (Scale* sc : {&sk, &sm}) {
            sc->lo = -below * sc->step;
            sc->hi = above * sc->step;
        }
    }
    int labelW = 0;
    for (const Scale* sc : {&sk, &sm})
        for (double v = sc->lo; v <= sc->hi + sc->step / 2; v += sc->step)
            labelW = std::max(labelW, s.textWidth(ui::fixedText(v, sc->decimals)));
    const int left = margin + labelW + 6;
    const int right = W - 1 - margin - labelW - 6;
    if (right - left < 40) return;

    const double x0 = -d.btab, x1 = d.btab;

    // legend: the two curves of each axis, side by side
    struct Item {
        const char* text;
        ui::Color color;
        ui::PenStyle style;
    };
    const Item items[] = {{"K (sans renfort)", kColorK, ui::PenStyle::Solid},
                          {"K' renforcé", kColorKprime, ui::PenStyle::Solid},
                          {"Mx (kN.m/m, axe droit)", kColorMx, ui::PenStyle::Dash},
                          {"My (kN.m/m, axe droit)", kColorMy, ui::PenStyle::Dot}};
    int lx = left;
    int cy = margin + th / 2 + 1;
    for (const Item& it : items) {
        if (lx > left && lx + 24 + s.textWidth(it.text) > W - 1 - margin) {
            lx = left;
            cy += th + 2;
        }
        s.setPen({it.color, 2, it.style});
        s.line(lx, cy, lx + 20, cy);
        const ui::Rect r = textAt(s, lx + 24, cy, it.text, ui::AlignLeft);
        lx = r.right + 14;
    }

    // frame, graduations and the zero lines
    s.setPen({ui::colors::Gray, 1, ui::PenStyle::Solid});
    s.rectangle(left, top, right, bottom);
    for (double v = sk.lo; v <= sk.hi + sk.step / 2; v += sk.step) {
        const int py = toPixel(v, sk.lo, sk.hi, bottom, top);
        s.setPen({ui::colors::Silver, 1, ui::PenStyle::Dot});
        s.line(left, py, right, py);
        s.setFontColor(kColorK);
        textAt(s, left - 4, py, ui::fixedText(std::abs(v) < sk.step / 2 ? 0.0 : v, sk.decimals),
               ui::AlignRight);
    }
    for (double v = sm.lo; v <= sm.hi + sm.step / 2; v += sm.step) {
        const int py = toPixel(v, sm.lo, sm.hi, bottom, top);
        s.setPen({ui::colors::Gray, 1, ui::PenStyle::Solid});
        s.line(right, py, right + 3, py);
        s.setFontColor(ui::colors::Gray);
        textAt(s, right + 6, py, ui::fixedText(std::abs(v) < sm.step / 2 ? 0.0 : v, sm.decimals),
               ui::AlignLeft);
    }
    s.setFontColor(ui::colors::Black);
    s.setPen({ui::colors::Black, 1, ui::PenStyle::Solid});
    const int zero = toPixel(0, sk.lo, sk.hi, bottom, top);
    s.line(left, zero, right, zero);
    const int axis = toPixel(0, x0, x1, left, right);
    s.setPen({ui::colors::Gray, 1, ui::PenStyle::Dash});
    s.line(axis, top, axis, bottom);

    // the four curves
    s.setPen({kColorK, 2, ui::PenStyle::Solid});
    polyline(s, d.y, d.K, x0, x1, left, right, sk, top, bottom);
    s.setPen({kColorKprime, 2, ui::PenStyle::Solid});
    polyline(s, d.y, d.Kprime, x0, x1, left, right, sk, top, bottom);
    s.setPen({kColorMx, 1, ui::PenStyle::Dash});
    polyline(s, d.y, d.Mx, x0, x1, left, right, sm, top, bottom);
    s.setPen({kColorMy, 1, ui::PenStyle::Dot});
    polyline(s, d.y, d.My, x0, x1, left, right, sm, top, bottom);

    // abscissae of the deck edges and the axis
    const int ax = bottom + th / 2 + 3;
    textAt(s, left, ax, ui::fixedText(x0, 2), ui::AlignLeft);
    textAt(s, axis, ax, "0");
    textAt(s, right, ax, ui::fixedText(x1, 2), ui::AlignRight);

    // the deck under the plot: the slab, the edge beams at ±a, the load at e over its width c
    const int deckTop = bottom + th + 4 + th + 8;
    const int deckBottom = deckTop + 5;
    s.setPen({ui::colors::Black, 1, ui::PenStyle::Solid});
    s.setBrush({kColorDeck, ui::BrushStyle::Solid});
    s.rectangle(left, deckTop, right, deckBottom);
    const int beamW = std::max(4, (right - left) / 60);
    for (const bool leftBeam : {true, false}) {
        const double ya = leftBeam ? -d.a : d.a;
        const int px = std::clamp(toPixel(ya, x0, x1, left, right), left + beamW, right - beamW);
        s.setBrush({kColorBeam, ui::BrushStyle::Solid});
        s.rectangle(px - beamW, deckBottom, px + beamW, deckBottom + th);
        s.setBrushStyle(ui::BrushStyle::None);
        // the label outside the beam, or inside when the deck edge leaves no room
        const std::string text = leftBeam ? "P2 (-a)" : "P1 (+a)";
        const int tw = s.textWidth(text);
        const bool outside = leftBeam ? px - beamW - 3 - tw >= margin : px + beamW + 3 + tw <= W - 1 - margin;
        const bool toLeft = leftBeam == outside;
        textAt(s, toLeft ? px - beamW - 3 : px + beamW + 3, deckBottom + th / 2 + 1, text,
               toLeft ? ui::AlignRight : ui::AlignLeft);
    }
    // the load: a band over [e − c/2, e + c/2] (a point load: one arrow) resting on the deck
    const int l0 = std::clamp(toPixel(d.e - d.c / 2, x0, x1, left, right), left, right);
    const int l1 = std::clamp(toPixel(d.e + d.c / 2, x0, x1, left, right), left, right);
    const int loadTop = deckTop - th - 2;
    s.setPen({kColorLoad, 2, ui::PenStyle::Solid});
    if (l1 - l0 >= 2) {
        s.setBrush({kColorLoad, ui::BrushStyle::Solid});
        s.rectangle(l0, deckTop - 6, l1, deckTop - 1);
        s.setBrushStyle(ui::BrushStyle::None);
    }
    const int pe = std::clamp(toPixel(d.e, x0, x1, left, right), left + 4, right - 4);
    s.line(pe, loadTop, pe, deckTop - 1);
    s.line(pe - 4, deckTop - 6, pe, deckTop - 1);
    s.line(pe + 4, deckTop - 6, pe, deckTop - 1);
    s.setFontColor(kColorLoad);
    const std::string label = "P en e = " + ui::fixedText(d.e, 3) + " m";
    const int lw = s.textWidth(label);
    // beside the arrow and the loaded width, on the side with room
    const int after = std::max(pe, l1) + 6;
    const int before = std::min(pe, l0) - 6;
    if (after + lw <= W - 1 - margin || before - lw < margin)
        textAt(s, after, loadTop + th / 2, label, ui::AlignLeft);
    else
        textAt(s, before, loadTop + th / 2, label, ui::AlignRight);
    s.setFontColor(ui::colors::Black);
}

} // namespace structure
