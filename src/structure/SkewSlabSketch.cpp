/*
 * Draws the page's two figures on a ui::Surface. The first is the typed cross-section to scale,
 * with numbered points and its centroid. The second is the plan of the skew slab beside its
 * straightened rectangular equivalent, with a legend of the values. Each figure is fitted into the
 * printable area with a single scale for both axes, taken from the figure's extents. Labels
 * records every rectangle already used, texts and point markers alike, and drops a text that finds
 * no free place instead of overprinting. Font, colour, pen and brush are set on the surface before
 * each group of drawing calls, because the helpers change them.
 */
#include "SkewSlabSketch.h"

#include "ui/NumberText.h"
#include "ui/Surface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace structure {

namespace {

// Colours: kOutline for edges and points, kClosing for the closing edge and the centroid,
// kEquivalent for the equivalent supports and L0d, kDim for the notes, the dotted axes and the 2bd
// line.
constexpr ui::Color kInk = ui::colors::Black;
constexpr ui::Color kOutline = ui::Color::fromRgb(0x1f5fa8);
constexpr ui::Color kClosing = ui::Color::fromRgb(0xb0302a);
constexpr ui::Color kEquivalent = ui::Color::fromRgb(0x2e7d32);
constexpr ui::Color kDim = ui::Color::fromRgb(0x505050);
constexpr int kFontPt = 8;

// Rounds to the nearest pixel, with halves going away from zero: 2.5 gives 3 and −2.5 gives −3.
int px(double v) {
    return static_cast<int>(std::lround(v));
}

// The comparisons are strict, so two rectangles that only share an edge do not overlap and labels
// may touch.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/** Where a label goes around its anchor point. */
enum class Side { Right, Left, Above, Below, AboveRight, AboveLeft, BelowRight, BelowLeft };

/**
 * Texts placed one after the other, each in the first position around its anchor where it stays
 * inside the area and covers no text (nor marker) placed before; a text with no such position is
 * left out rather than drawn over another.
 */
class Labels {
  public:
    // The surface is held by reference and must outlive the Labels. `area` is the box that every
    // placed text must stay within.
    Labels(ui::Surface& s, ui::Rect area) : s_(s), area_(area) {}

    // Marks a rectangle as taken without drawing anything, so later labels avoid the markers.
    void reserve(const ui::Rect& r) { taken_.push_back(r); }

    // The anchor is in surface pixels. Every side in `order` is tried at a 4 px gap, then all of
    // them again at 10 px, then at 18 px, so a nearer place beats a preferred side. Returns false,
    // with nothing drawn, when all 3 × order.size() rectangles fail.
    bool place(const std::string& text, int x, int y, std::initializer_list<Side> order) {
        const int w = s_.textWidth(text);
        const int h = s_.textHeight(text);
        for (int gap : {4, 10, 18}) {
            for (Side side : order) {
                ui::Rect r = box(side, x, y, w, h, gap);
                if (!fits(r)) continue;
                s_.textOut(r.left, r.top, text);
                taken_.push_back(r);
                return true;
            }
        }
        return false;
    }

    /** A text at a fixed place (a legend line); false when it would leave the area or cover another. */
    bool put(const std::string& text, int left, int top) {
        // The text's own extent from its top-left corner, checked like a placed label.
        const ui::Rect r{left, top, left + s_.textWidth(text), top + s_.textHeight(text)};
        if (!fits(r)) return false;
        s_.textOut(left, top, text);
        taken_.push_back(r);
        return true;
    }

  private:
    // Screen coordinates with y growing downward, so Above means smaller y. Right and Left centre
    // the text vertically with integer halving: with h = 13 the box runs from y − 6 to y + 7.
    static ui::Rect box(Side side, int x, int y, int w, int h, int gap) {
        switch (side) {
        case Side::Right:
            return {x + gap, y - h / 2, x + gap + w, y - h / 2 + h};
        case Side::Left:
            return {x - gap - w, y - h / 2, x - gap, y - h / 2 + h};
        case Side::Above:
            return {x - w / 2, y - gap - h, x - w / 2 + w, y - gap};
        case Side::Below:
            return {x - w / 2, y + gap, x - w / 2 + w, y + gap + h};
        case Side::AboveRight:
            return {x + gap, y - gap - h, x + gap + w, y - gap};
        case Side::AboveLeft:
            return {x - gap - w, y - gap - h, x - gap, y - gap};
        case Side::BelowRight:
            return {x + gap, y + gap, x + gap + w, y + gap + h};
        case Side::BelowLeft:
            return {x - gap - w, y + gap, x - gap, y + gap + h};
        }
        return {};
    }

    // Edges may coincide with the area's edges. Otherwise the rectangle must lie inside the area
    // and overlap nothing already taken.
    bool fits(const ui::Rect& r) const {
        if (r.left < area_.left || r.top < area_.top || r.right > area_.right || r.bottom > area_.bottom)
            return false;
        return std::none_of(taken_.begin(), taken_.end(), [&](const ui::Rect& t) { return overlap(r, t); });
    }

    ui::Surface& s_;
    ui::Rect area_;
    // Every rectangle drawn or reserved so far, in order; it only grows.
    std::vector<ui::Rect> taken_;
};

// Passes an empty face name and resets the font colour to kInk, so a caller that wants another
// colour sets it afterwards, as drawNote and the G label do.
void useFont(ui::Surface& s, int pt, bool bold = false) {
    s.setFont("", pt, bold);
    s.setFontColor(kInk);
    // texts on the drawing's own background
    s.setBrushStyle(ui::BrushStyle::None);
}

void pen(ui::Surface& s, ui::Color color, int width, ui::PenStyle style = ui::PenStyle::Solid) {
    s.setPen({color, width, style});
}

/** The label sides to try first for a point lying in direction (dx, dy) from the middle of a figure
 *  (screen axes): outward first. */
std::initializer_list<Side> outward(double dx, double dy) {
    // Each order starts with the direction away from the figure's middle, then the sides across
    // it, and ends with the inward sides.
    static constexpr std::initializer_list<Side> kRight = {
        Side::Right, Side::AboveRight, Side::BelowRight, Side::Above,
        Side::Below, Side::Left,       Side::AboveLeft,  Side::BelowLeft};
    static constexpr std::initializer_list<Side> kLeft = {Side::Left,       Side::AboveLeft, Side::BelowLeft,
                                                          Side::Above,      Side::Below,     Side::Right,
                                                          Side::AboveRight, Side::BelowRight};
    static constexpr std::initializer_list<Side> kUp = {Side::Above,      Side::AboveRight, Side::AboveLeft,
                                                        Side::Right,      Side::Left,       Side::Below,
                                                        Side::BelowRight, Side::BelowLeft};
    static constexpr std::initializer_list<Side> kDown = {Side::Below,      Side::BelowRight, Side::BelowLeft,
                                                          Side::Right,      Side::Left,       Side::Above,
                                                          Side::AboveRight, Side::AboveLeft};
    // Ties go horizontal, so a point at the middle itself (dx = dy = 0) gets kRight. dy is in
    // screen sense: positive means below.
    if (std::abs(dx) >= std::abs(dy)) return dx >= 0 ? kRight : kLeft;
    return dy >= 0 ? kDown : kUp;
}

} // namespace

// Uses the whole printable area, centred both ways and word-wrapped, in the dim colour.
void drawNote(ui::Surface& s, const std::string& text) {
    useFont(s, kFontPt);
    s.setFontColor(kDim);
    const ui::Rect area{0, 0, s.printableWidth(), s.printableHeight()};
    s.drawText(area, text, ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
}

void drawOutline(ui::Surface& s, const OutlineSketch& sketch) {
    // An unreadable cell is checked before anything else, so one non-number anywhere replaces the
    // whole drawing with the note.
    if (!sketch.readable) {
        drawNote(s, "Contour non dessiné : une coordonnée saisie n'est pas un nombre.");
        return;
    }
    const auto& pts = sketch.points;
    if (pts.empty()) {
        drawNote(s, "Aucun point de contour saisi.");
        return;
    }
    useFont(s, kFontPt);
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    // The margin is one text line plus 8 px, which leaves room for point numbers around the
    // figure.
    const int margin = s.textHeight("0") + 8;

    // xMid and zMid are the plain mean of the points, not the centroid, and serve only to point
    // labels outward. Each term is divided by the count as it is added.
    double xMin = pts[0].X, xMax = xMin, zMin = pts[0].Z, zMax = zMin, xMid = 0, zMid = 0;
    for (const SectionVertex& p : pts) {
        xMin = std::min(xMin, p.X);
        xMax = std::max(xMax, p.X);
        zMin = std::min(zMin, p.Z);
        zMax = std::max(zMax, p.Z);
        xMid += p.X / static_cast<double>(pts.size());
        zMid += p.Z / static_cast<double>(pts.size());
    }
    // At least 1 px of room, so the scale stays positive on a tiny surface.
    const double roomX = std::max(1, W - 2 * margin);
    const double roomZ = std::max(1, H - 2 * margin);
    const double w = xMax - xMin, h = zMax - zMin;
    // one scale for both axes, so the section keeps its true shape
    double scale = 1;
    // With both extents positive the tighter axis sets the scale: for w = 10 m, h = 1.39 m and 238
    // × 108 px of room, scale = min(23.8, 77.7) = 23.8 px/m. Points all on one horizontal or
    // vertical line fit the other axis, and a single or repeated point keeps scale 1 at the
    // centre.
    if (w > 0 && h > 0)
        scale = std::min(roomX / w, roomZ / h);
    else if (w > 0)
        scale = roomX / w;
    else if (h > 0)
        scale = roomZ / h;
    // These centre the scaled box on the surface. Z is flipped because screen y grows downward.
    const double left = (W - w * scale) / 2;
    const double bottom = (H + h * scale) / 2;
    auto X = [&](double x) { return px(left + (x - xMin) * scale); };
    auto Z = [&](double z) { return px(bottom - (z - zMin) * scale); };

    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SectionVertex& a = pts[i];
        const SectionVertex& b = pts[(i + 1) % n];
        // The last edge joins the last point to the first and is dashed. With a single point it
        // runs from the point to itself.
        if (i + 1 == n)
            pen(s, kClosing, 1, ui::PenStyle::Dash);
        else
            pen(s, kOutline, 2);
        s.line(X(a.X), Z(a.Z), X(b.X), Z(b.Z));
    }

    Labels labels(s, {0, 0, W, H});
    constexpr int r = 3;
    pen(s, kOutline, 1);
    s.setBrush({kOutline, ui::BrushStyle::Solid});
    // The dots, of radius 3 px, are reserved before any label is placed, so no number covers a
    // point.
    for (const SectionVertex& p : pts) {
        s.ellipse(X(p.X) - r, Z(p.Z) - r, X(p.X) + r, Z(p.Z) + r);
        labels.reserve({X(p.X) - r, Z(p.Z) - r, X(p.X) + r, Z(p.Z) + r});
    }

    // The cross is drawn only when sectionProperties gives a value, that is for at least three
    // points enclosing an area.
    const std::optional<SectionProperties> section = sectionProperties(pts);
    int gx = 0, gz = 0;
    if (section) {
        gx = X(section->XG);
        gz = Z(section->YG);
        pen(s, kClosing, 2);
        s.line(gx - 6, gz, gx + 7, gz);
        s.line(gx, gz - 6, gx, gz + 7);
        labels.reserve({gx - 6, gz - 6, gx + 7, gz + 7});
    }

    // Resets the font and ink colour before the labels, after the pen changes above.
    useFont(s, kFontPt);
    for (std::size_t i = 0; i < n; ++i) {
        const SectionVertex& p = pts[i];
        // Numbers start at 1, as in the grid. The vertical difference is taken as zMid − Z so that
        // it follows screen axes.
        labels.place(ui::intText(static_cast<long long>(i + 1)), X(p.X), Z(p.Z),
                     outward(p.X - xMid, zMid - p.Z));
    }
    // G is placed after every number, in bold kClosing and only on diagonal sides. On a crowded
    // sketch it may find no place and be dropped.
    if (section) {
        useFont(s, kFontPt, true);
        s.setFontColor(kClosing);
        labels.place("G", gx, gz, {Side::AboveRight, Side::BelowRight, Side::AboveLeft, Side::BelowLeft});
    }
}

// The legend is placed first and reserves its lines, the figures are scaled into the width left of
// it, and the labels come last so that they avoid the legend and each other.
void drawSkewPlan(ui::Surface& s, const SkewPlan& plan) {
    const SkewSlabSpans& k = plan.spans;
    const int W = s.printableWidth();
    const int H = s.printableHeight();

    // the legend first, a column at the right in the largest font (8 pt at most) where it fits
    const std::string lines[] = {
        ui::format("Lb = %.3f m", plan.L),
        ui::format("L0b = Leq = %.3f m", k.Leq),
        ui::format("L0d = %.3f m", k.Lod),
        ui::format("2bd = LD = %.3f m", plan.LD),
        ui::format("2bb = LB = %.3f m", k.LB),
        ui::format("PHI = %.4f gr", k.phi * kRadiansToGrades),
        ui::format("psi = %.4f gr", k.psi * kRadiansToGrades),
        ui::format("L0m = %.3f m", k.Lom),
        ui::format("2bm = %.3f m", k.LDm),
        ui::format("θ = bm / L0m = %.5f", k.theta),
    };
    // Ten legend lines.
    constexpr int kLines = static_cast<int>(std::size(lines));
    int pt = kFontPt;
    int legendW = 0;
    // From 8 pt down, the first size is kept at which the widest line takes at most a third of the
    // width and all lines fit the height less 4 px.
    for (; pt > 5; --pt) {
        useFont(s, pt);
        legendW = 0;
        for (const std::string& line : lines)
            legendW = std::max(legendW, s.textWidth(line));
        if (legendW <= W / 3 && kLines * s.textHeight(lines[0]) <= H - 4) break;
    }
    useFont(s, pt);
    Labels labels(s, {0, 0, W, H});
    const int lineH = s.textHeight(lines[0]);
    // The legend column sits 4 px from the right edge and is centred vertically. put drops any
    // line that would leave the area.
    const int legendLeft = W - legendW - 4;
    int top = std::max(0, (H - kLines * lineH) / 2);
    for (const std::string& line : lines) {
        labels.put(line, legendLeft, top);
        top += lineH;
    }
    useFont(s, kFontPt);
    // tag is one label line plus 10 px, kept free above and below the figures for their labels.
    const int tag = s.textHeight("L") + 10;
    const int figW = legendLeft - 8;

    // figures in metres: the skew slab from its left support, deck axis at y = 0 (y up), then the
    // straightened slab to its right
    const double sinPhi = std::sin(k.phi), cosPhi = std::cos(k.phi);
    // c = (LD/2)·cot Φ. With LD = 10 and Φ = 88.888888 grades (80°), c ≈ 5 × 0.1763 ≈ 0.88 m; at
    // 100 grades c = 0 and the supports are square.
    const double c = plan.LD / 2 * cosPhi / sinPhi; // shift of a support's end along the axis
    // The span plus the end shift on both sides. abs keeps it right when Φ exceeds 100 grades and
    // c turns negative.
    const double skewWidth = plan.L + 2 * std::abs(c);
    // The gap between the two figures is 12 % of their combined lengths.
    const double gap = 0.12 * (skewWidth + k.Lom);
    const double totalW = skewWidth + gap + k.Lom;
    const double totalH = std::max(plan.LD, k.LDm);
    const double figTop = tag + 4;
    const double figBottom = H - tag;
    // The tighter of the horizontal ratio (figure width less two tags) and the vertical one,
    // floored at 1e-9 so that the scale stays positive.
    const double scale = std::max(1e-9, std::min((figW - 2.0 * tag) / totalW, (figBottom - figTop) / totalH));
    // x0 is where the left support crosses the axis. The leftmost corner lies at −|c|, hence the
    // added |c|·scale.
    const double x0 = (figW - totalW * scale) / 2 + std::abs(c) * scale; // left support on the axis
    const double yAxis = (figTop + figBottom) / 2;
    auto X = [&](double x) { return px(x0 + x * scale); };
    auto Y = [&](double y) { return px(yAxis - y * scale); };
    const double h = plan.LD / 2;

    // deck edges, then the real supports at PHI to the axis
    pen(s, kOutline, 2);
    // The bottom edge runs at y = −h from −c to L − c, the top edge at y = h from c to L + c. Each
    // support joins (x − c, −h) to (x + c, h): a rise of LD over a run of 2c, whose slope is tan
    // Φ.
    s.line(X(-c), Y(-h), X(plan.L - c), Y(-h));
    s.line(X(c), Y(h), X(plan.L + c), Y(h));
    pen(s, kInk, 3);
    s.line(X(-c), Y(-h), X(c), Y(h));
    s.line(X(plan.L - c), Y(-h), X(plan.L + c), Y(h));
    pen(s, kDim, 1, ui::PenStyle::Dot);
    // The dotted axis extends 8 px beyond the extreme corners.
    s.line(X(-std::abs(c)) - 8, Y(0), X(plan.L + std::abs(c)) + 8, Y(0));
    // the equivalent isostatic span L0b, centred on the span, between dashed supports
    const double e0 = (plan.L - k.Leq) / 2, e1 = (plan.L + k.Leq) / 2;
    pen(s, kEquivalent, 1, ui::PenStyle::Dash);
    s.line(X(e0 - c), Y(-h), X(e0 + c), Y(h));
    s.line(X(e1 - c), Y(-h), X(e1 + c), Y(h));
    // L0d: square to the supports, from the left equivalent support at a quarter of the width
    const double t = plan.LD / 4 / sinPhi;
    const double dx0 = e0 + t * cosPhi, dy0 = t * sinPhi;
    const double dx1 = dx0 + k.Lod * sinPhi, dy1 = dy0 - k.Lod * cosPhi;
    pen(s, kEquivalent, 1);
    s.line(X(dx0), Y(dy0), X(dx1), Y(dy1));
    // 2bd square to the axis at a quarter of the span
    pen(s, kDim, 1);
    // The straight width is drawn across the full deck at a quarter of the span, square to the
    // axis.
    s.line(X(plan.L / 4), Y(-h), X(plan.L / 4), Y(h));

    // skewWidth − |c| = L + |c|, the rightmost corner of the skew slab, so the rectangle starts
    // one gap beyond it.
    const double rx0 = skewWidth - std::abs(c) + gap;
    const double hm = k.LDm / 2;
    pen(s, kOutline, 2);
    // The rectangle spans L0m along the axis and 2bm across it, centred on y = 0 like the skew
    // slab.
    s.rectangle(X(rx0), Y(hm), X(rx0 + k.Lom) + 1, Y(-hm) + 1);
    pen(s, kDim, 1, ui::PenStyle::Dot);
    s.line(X(rx0) - 8, Y(0), X(rx0 + k.Lom) + 8, Y(0));

    // The bold titles are placed before the dimension labels, so they get first choice of space.
    useFont(s, kFontPt, true);
    labels.place("Dalle biaise", X(plan.L / 2), Y(h) - 2, {Side::Above, Side::AboveRight, Side::AboveLeft});
    labels.place("Dalle redressée", X(rx0 + k.Lom / 2), Y(hm) - 2,
                 {Side::Above, Side::AboveRight, Side::AboveLeft});
    useFont(s, kFontPt);
    labels.place("Lb", X(plan.L / 2 - c), Y(-h), {Side::Below, Side::BelowRight, Side::BelowLeft});
    labels.place("L0b", X(plan.L / 2 + e0 / 4), Y(0), {Side::Above, Side::Below, Side::AboveRight});
    // L0d takes the colour of its line, then the ink is restored for the remaining labels.
    s.setFontColor(kEquivalent);
    labels.place("L0d", X((dx0 + dx1) / 2), Y((dy0 + dy1) / 2),
                 {Side::Above, Side::AboveRight, Side::AboveLeft, Side::Below});
    s.setFontColor(kInk);
    labels.place("2bd", X(plan.L / 4), Y(h / 2), {Side::Right, Side::Left});
    // (−c/2, −h/2) is the midpoint of the lower half of the left support, so the label points at
    // that support.
    labels.place("2bb", X(-c / 2), Y(-h / 2), {Side::Left, Side::BelowLeft, Side::AboveLeft, Side::Right});
    labels.place("L0m", X(rx0 + k.Lom / 2), Y(-hm), {Side::Below, Side::BelowRight, Side::BelowLeft});
    labels.place("2bm", X(rx0 + k.Lom), Y(hm / 2), {Side::Right, Side::AboveRight, Side::Left});
}

} // namespace structure
