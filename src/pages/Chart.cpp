/*
 * Lays out and draws the deck charts on any ui::Surface. layout() measures the bands from the top
 * (legend rows, plot, abscissa texts, deck sketch) with the font already on the surface, so
 * setTextStyle comes first. It returns a Layout whose DeckFrame maps deck abscissae to pixel
 * columns, and every draw function and click reading goes through that one mapping. Value scales
 * come from niceScale, and shareGrid can put a second axis on the first one's grid. TextRow drops
 * abscissa texts that would overlap.
 */
#include "pages/Chart.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace pages::chart {

namespace {

// Each legend item takes stroke, gap, name and 2*pad of spacing; layout() measures every item with
// this same width.
constexpr int kStroke = 18; // legend stroke length
constexpr int kStrokeGap = 4;

int legendWidth(ui::Surface& s, const LegendItem& item, int pad) {
    return kStroke + kStrokeGap + s.textWidth(item.text) + 2 * pad;
}

// Digits that show one step: 0.2 gives ceil(0.699) = 1 and 0.05 gives 2. The 1e-9 keeps 0.1 at
// ceil(0.999999999) = 1 rather than 2. The result is capped at 6.
int decimalsOf(double step) {
    return step >= 1 ? 0 : std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

} // namespace

void setTextStyle(ui::Surface& s) {
    s.setFont("", kFontPt);
    s.setFontColor(kInk);
    s.setBrushStyle(ui::BrushStyle::None);
    s.setPen({kInk, 1, ui::PenStyle::Solid});
}

// Example: [0, 37] in 5 gives raw 7.4 and power 1; 1, 2 and 5 are all under 7.4, so the step is
// 10. An empty, negative or NaN span, or a count under 1, gives 1.
double niceStep(double lo, double hi, int count) {
    const double span = hi - lo;
    if (!(span > 0) || count < 1) return 1;
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

// Example: 370 gives power 100; 500 is over 370, so the result is 200. `most` must be positive, or
// log10 is not finite.
double roundLengthAtMost(double most) {
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (double m : {5.0, 2.0})
        if (m * power <= most) return m * power;
    return power;
}

// Rounded, so a quotient such as 4.9999999 from floating error still counts 5 intervals.
int Scale::intervals() const {
    return static_cast<int>(std::lround((hi - lo) / step));
}

// Values within a millionth of a step print as 0, so a -1e-17 tick reads "0" and not "-0".
std::string Scale::label(double v) const {
    return ui::fixedText(std::abs(v) < step * 1e-6 ? 0.0 : v, decimals);
}

// Example: [3, 37] in 5 becomes [0, 37], with step 10, lo 0, hi 40 and no decimals. The 1e-9 keeps
// a bound already on a step from growing a further step.
Scale niceScale(double lo, double hi, int count) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
    if (!(hi - lo > 1e-12)) hi = lo + 1;
    Scale sc;
    sc.step = niceStep(lo, hi, count);
    sc.lo = std::floor(lo / sc.step + 1e-9) * sc.step;
    sc.hi = std::ceil(hi / sc.step - 1e-9) * sc.step;
    sc.decimals = decimalsOf(sc.step);
    return sc;
}

// Both scales must hold 0, as niceScale makes them. Example: left [0, 40] by 10 and right [-2, 6]
// by 2 give below 1 and above 4. So left becomes [-10, 40] and right [-2, 8]: five intervals each,
// zero at one height. Steps are kept.
void shareGrid(Scale& left, Scale& right) {
    const double below = std::max(std::round(-left.lo / left.step), std::round(-right.lo / right.step));
    const double above = std::max(std::round(left.hi / left.step), std::round(right.hi / right.step));
    for (Scale* sc : {&left, &right}) {
        sc->lo = -below * sc->step;
        sc->hi = above * sc->step;
    }
}

// Linear from -btab at `left` to +btab at `right`, not clamped. With btab 5 and columns 100..300,
// deck 0 gives 200.
int DeckFrame::x(double deck) const {
    return left + static_cast<int>(std::lround((deck + btab) / (2 * btab) * (right - left)));
}

std::optional<double> DeckFrame::deckAt(int px, int py) const {
    if (!mapped() || py < top || py > bottom) return std::nullopt;
    // a pixel of slack at each edge: the edge fibres are reached where their lines are drawn
    if (px < left - 1 || px > right + 1) return std::nullopt;
    // Inverse of x(). mapped() guarantees right > left for the division, and the clamp turns the
    // slack pixels into exactly ±btab.
    const double deck = -btab + static_cast<double>(px - left) / (right - left) * (2 * btab);
    return std::clamp(deck, -btab, btab);
}

int Layout::y(const Scale& sc, double v) const {
    // sc.lo lands on plotBottom and sc.hi on plotTop, since pixel rows grow downward.
    return plotBottom - static_cast<int>(std::lround((v - sc.lo) / (sc.hi - sc.lo) * (plotBottom - plotTop)));
}

// Uses the surface's current font, so set the chart font first; the result is what layout() takes
// as leftLabels or rightLabels.
int labelWidth(ui::Surface& s, const Scale& sc) {
    int w = 0;
    for (int i = 0; i <= sc.intervals(); ++i)
        w = std::max(w, s.textWidth(sc.label(sc.tick(i))));
    return w;
}

std::optional<Layout> layout(ui::Surface& s, double btab, const std::vector<LegendItem>& legend,
                             int leftLabels, int rightLabels, int sketchLines) {
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    // Nothing when the printable area is under 40 pixels either way, or btab is not positive (NaN
    // included).
    if (W < 40 || H < 40 || !(btab > 0)) return std::nullopt;
    Layout l;
    l.textHeight = s.textHeight("Ag");
    const int th = l.textHeight;
    l.pad = std::max(2, th / 2);
    const int pad = l.pad;
    const int left = pad + leftLabels + pad;
    // Without right labels, the margin still leaves half of "+b", which is centred on the +b
    // column.
    const int right = rightLabels > 0 ? W - pad - rightLabels - pad : W - pad - s.textWidth("+b") / 2 - 1;

    // the legend wraps under itself, from the plot's left
    l.legendTop = pad;
    int rows = 0;
    int x = left;
    for (const LegendItem& item : legend) {
        const int w = legendWidth(s, item, pad);
        // A row breaks only after something is on it, so an item too wide for any row still opens
        // a row of its own.
        if (rows == 0 || (x > left && x + w > W - pad)) {
            ++rows;
            x = left;
        }
        // Measured without the trailing padding. An item that overflows even there gets x = -1,
        // and drawLegend skips it.
        if (x + w - 2 * pad > W - pad) {
            l.legendAt.push_back({-1, 0});
            continue;
        }
        l.legendAt.push_back({x, l.legendTop + (rows - 1) * (th + 2)});
        x += w;
    }
    // Each legend row is th + 2 high, without the last row's 2, then pad. With no legend, half a
    // text height is left so the top value label is not cut.
    l.plotTop = rows > 0 ? l.legendTop + rows * (th + 2) - 2 + pad : pad + th / 2;

    // A quarter of the height, kept between 3 and max(3, sketchLines) text lines: H 400, th 12 and
    // 5 lines give 100 clamped to 60.
    const int sketchH = std::clamp(H / 4, 3 * th, std::max(3, sketchLines) * th);
    l.sketchTop = H - pad - sketchH;
    l.sketchBottom = l.sketchTop + sketchH - 1;
    l.axisTextTop = l.sketchTop - th - pad / 2;
    l.plotBottom = l.axisTextTop - pad / 2;
    // Nothing if the plot is under two text heights high or 40 pixels wide.
    if (l.plotBottom - l.plotTop < 2 * th || right - left < 40) return std::nullopt;
    // One interval per two text heights: a 150-pixel plot with th 12 gives 6, clamped to 5.
    l.intervals = std::clamp((l.plotBottom - l.plotTop) / (2 * th), 2, 5);
    // The frame reaches down to the sketch's bottom, so deckAt() reads clicks on the sketch too.
    l.frame = {btab, left, right, l.plotTop, l.sketchBottom};
    return l;
}

void drawLegend(ui::Surface& s, const Layout& l, const std::vector<LegendItem>& legend) {
    const int th = l.textHeight;
    for (std::size_t i = 0; i < legend.size() && i < l.legendAt.size(); ++i) {
        const ui::Point at = l.legendAt[i];
        if (at.x < 0) continue;
        s.setPen(legend[i].pen);
        // The stroke sits at the text's mid-height, left of the name.
        s.line(at.x, at.y + th / 2, at.x + kStroke, at.y + th / 2);
        s.textOut(at.x + kStroke + kStrokeGap, at.y, legend[i].text);
    }
}

void drawAxes(ui::Surface& s, const Layout& l, const Scale& left, const Scale* right, ui::Color rightInk) {
    const DeckFrame& f = l.frame;
    const int H = s.printableHeight();
    const int th = l.textHeight;
    // Grid first in kGrid, then labels; the frame and zero line go last in ink so they cover the
    // grid.
    s.setPen({kGrid, 1, ui::PenStyle::Solid});
    for (int i = 0; i <= left.intervals(); ++i) {
        const int py = l.y(left, left.tick(i));
        s.line(f.left, py, f.right, py);
    }
    // Same step as drawAbscissae, so the vertical lines meet their texts. Example: btab 6 gives
    // raw 1.5, step 2, lines from -6 to 6.
    const double xStep = niceStep(-f.btab, f.btab, 8);
    for (double x = std::ceil(-f.btab / xStep - 1e-9) * xStep; x <= f.btab + 1e-9; x += xStep)
        s.line(f.x(x), l.plotTop, f.x(x), l.plotBottom);

    s.setFontColor(kInk);
    s.setPen({kInk, 1, ui::PenStyle::Solid});
    for (int i = 0; i <= left.intervals(); ++i) {
        const double v = left.tick(i);
        const std::string t = left.label(v);
        // Labels are clamped inside the surface so the top and bottom ticks are not cut.
        s.textOut(f.left - l.pad - s.textWidth(t), std::clamp(l.y(left, v) - th / 2, 0, H - th), t);
    }
    // The right scale gets only tick marks; its graduations fall on the left grid only if
    // shareGrid was applied.
    if (right) {
        s.setFontColor(rightInk);
        s.setPen({rightInk, 1, ui::PenStyle::Solid});
        for (int i = 0; i <= right->intervals(); ++i) {
            const double v = right->tick(i);
            const int py = l.y(*right, v);
            s.line(f.right, py, f.right + l.pad / 2, py);
            s.textOut(f.right + l.pad, std::clamp(py - th / 2, 0, H - th), right->label(v));
        }
        s.setFontColor(kInk);
    }
    s.setPen({kInk, 1, ui::PenStyle::Solid});
    s.rectangle(f.left, l.plotTop, f.right, l.plotBottom);
    // The zero line only when 0 lies strictly inside the scale.
    if (left.lo < 0 && left.hi > 0) s.line(f.left, l.y(left, 0), f.right, l.y(left, 0));
}

void drawAbscissae(ui::Surface& s, const Layout& l) {
    const DeckFrame& f = l.frame;
    const int W = s.printableWidth();
    TextRow row;
    s.setFontColor(kInk);
    // The -b and +b texts are placed first, so round values that would touch them are the ones
    // TextRow drops.
    row.centred(s, f.x(-f.btab), l.axisTextTop, "-b", 0, W, l.pad);
    row.centred(s, f.x(f.btab), l.axisTextTop, "+b", 0, W, l.pad);
    const double xStep = niceStep(-f.btab, f.btab, 8);
    const int decimals = decimalsOf(xStep);
    for (double x = std::ceil(-f.btab / xStep - 1e-9) * xStep; x <= f.btab + 1e-9; x += xStep) {
        const std::string t = ui::fixedText(std::abs(x) < xStep * 1e-6 ? 0.0 : x, decimals) + " m";
        row.centred(s, f.x(x), l.axisTextTop, t, 0, W, l.pad);
    }
}

void drawCurve(ui::Surface& s, const Layout& l, const Scale& sc, const std::vector<double>& x,
               const std::vector<double>& v) {
    // Pairs only up to the shorter vector; the caller sets the pen.
    const std::size_t n = std::min(x.size(), v.size());
    std::vector<ui::Point> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back({l.frame.x(x[i]), l.y(sc, v[i])});
    s.polyline(points);
}

void drawSlab(ui::Surface& s, const Layout& l, int top, int bottom) {
    s.setPen({kSlab, 1, ui::PenStyle::Solid});
    s.setBrush({kSlab, ui::BrushStyle::Solid});
    s.rectangle(l.frame.x(-l.frame.btab), top, l.frame.x(l.frame.btab), bottom);
    // The brush is reset so later rectangles, such as drawAxes' frame, stay unfilled.
    s.setBrushStyle(ui::BrushStyle::None);
}

void drawPrompt(ui::Surface& s, const std::string& text) {
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    setTextStyle(s);
    // Same padding formula as layout().
    const int pad = std::max(2, s.textHeight("Ag") / 2);
    s.drawText({pad, pad, W - pad, H - pad}, text, ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
}

bool TextRow::fits(int left, int right) const {
    // Open intervals: spans that only touch do not overlap.
    return std::none_of(spans_.begin(), spans_.end(),
                        [&](const auto& s) { return left < s.second && s.first < right; });
}

bool TextRow::centred(ui::Surface& s, int x, int y, const std::string& text, int minX, int maxX, int gap) {
    const int w = s.textWidth(text);
    if (w > maxX - minX) return false;
    // The clamp keeps the text within [minX, maxX]. Checking with `gap` but storing the bare span
    // keeps any two texts at least `gap` apart.
    const int left = std::clamp(x - w / 2, minX, maxX - w);
    if (!fits(left - gap, left + w + gap)) return false;
    add(left, left + w);
    s.textOut(left, y, text);
    return true;
}

} // namespace pages::chart
