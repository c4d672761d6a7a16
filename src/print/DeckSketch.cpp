/*
 * Builds the deck's cross-section as device-pixel geometry at the plot's horizontal scale, then
 * either draws it or hands it to the text placement so the page's texts avoid it. deckSketch fills
 * one DeckSketch: a contour from the axis round the section and back, an optional equivalent slab,
 * the studied fibre's disc and cross, and the beam ovals. draw and keepTextsOff walk the same data
 * and both use the index chaussee to treat the carriageway segment apart, so that index must match
 * the contour's point order.
 */
#include "print/DeckSketch.h"

#include "ui/NumberText.h"

#include <algorithm>

namespace print {

namespace {

int roundPx(double v) {
    return static_cast<int>(ui::Round(v));
}

// Bounding box of two points given in any order; the cross's second diagonal runs with y falling
// as x grows, so its end points are not already top-left and bottom-right.
ui::Rect boite(ui::Point a, ui::Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace

DeckSketch deckSketch(const PageGeometry& g, const WorldWindow& w, const DeckSection& d) {
    const double btab = d.btab;
    const double k = g.LZONE / w.LX; // pixels per metre
    const int x0 = g.CGB.x;
    // Metres signed from the deck axis to a pixel column: with k = 10 px/m, −2.5 m gives x0 − 25.
    auto X = [&](double m) { return x0 + roundPx(k * m); };

    // Section depth in pixels; the cantilever edges sit a third of it from the soffit and the
    // kerbs sit at its full depth.
    const int HTAB = roundPx(g.MIB / 2.4);
    const int ZINTRADOS = g.H - 30;
    const int ZENC = ZINTRADOS - HTAB / 3;
    const int ZTROT = ZINTRADOS - HTAB;
    const int ZEXTRADOS = ZTROT + 65;

    DeckSketch s;
    const int xEncG = X(-(btab - d.EncG));
    const int xGCG = X(-btab + d.GCG);
    const int xTG = X(-btab + d.TG);
    const int xTD = X(btab - d.TD);
    const int xGCD = X(btab - d.GCD);
    const int xEncD = X(btab - d.EncD);
    // guard-rails: 50 × 100 pixel boxes standing outside their positions
    s.contour = {{x0, ZINTRADOS},
                 {xEncG, ZINTRADOS},
                 {xEncG, ZENC},
                 {X(-btab), ZENC},
                 {X(-btab), ZTROT},
                 {xGCG - 50, ZTROT},
                 {xGCG - 50, ZTROT - 100},
                 {xGCG, ZTROT - 100},
                 {xGCG, ZTROT},
                 {xTG, ZTROT},
                 {xTG, ZEXTRADOS},
                 {xTD, ZEXTRADOS},
                 {xTD, ZTROT},
                 {xGCD, ZTROT},
                 {xGCD, ZTROT - 100},
                 {xGCD + 50, ZTROT - 100},
                 {xGCD + 50, ZTROT},
                 {X(btab), ZTROT},
                 {X(btab), ZENC},
                 {xEncD, ZENC},
                 {xEncD, ZINTRADOS},
                 {x0, ZINTRADOS}};
    // Index of the point {xTG, ZEXTRADOS}, so the carriageway segment runs from point 10 to point
    // 11; adding a point before it means moving this index.
    s.chaussee = 10;

    // the equivalent slab, when its width is not the plotted one: left side, top, right side
    if (d.DALLE != 2 * w.XMax) {
        // xd is taken from xg rather than rounded on its own, so the slab's drawn width is exactly
        // round(k·DALLE) however its half rounds.
        const int xg = x0 - roundPx(k * d.DALLE / 2);
        const int xd = xg + roundPx(k * d.DALLE);
        s.dalle = {{xg, ZINTRADOS},
                   {xg, ZEXTRADOS + 2},
                   {xd, ZEXTRADOS + 2},
                   {xd, ZINTRADOS + 2},
                   {x0 + roundPx(k * d.DALLE / 2), ZINTRADOS + 2}};
    }

    const int xf = x0 + roundPx(k * d.Y);
    s.disque = {xf - 20, ZEXTRADOS - 20, xf + 20, ZEXTRADOS + 20};
    s.croix = {{{{xf - 40, ZEXTRADOS - 40}, {xf + 40, ZEXTRADOS + 40}},
                {{xf - 40, ZEXTRADOS + 40}, {xf + 40, ZEXTRADOS - 40}}}};

    // beam i at b + b0/2 − i·b0: beam 1 is the rightmost
    if (d.DessinPoutres) {
        for (int i = 1; i <= d.Poutres; ++i) {
            // Gives x0 + k·(b + b0/2 − i·b0); with b = 5 and b0 = 2, beam 1 is at +4 m and beam 2
            // at +2 m.
            const int xi = x0 - roundPx(k * (i * d.b0 - d.b - d.b0 / 2));
            s.poutres.push_back({xi - 15, ZINTRADOS - 25, xi + 15, ZINTRADOS + 15});
        }
    }
    return s;
}

void draw(ui::Surface& s, const DeckSketch& sketch) {
    s.setPen({ui::colors::Blue, 5, ui::PenStyle::Solid});
    s.moveTo(sketch.contour.front().x, sketch.contour.front().y);
    for (std::size_t i = 1; i < sketch.contour.size(); ++i) {
        // Step i draws from point i−1 to point i, so the segment starting at point chaussee is
        // step chaussee + 1; the pen is 20 wide only for that step.
        const bool chaussee = i == sketch.chaussee + 1;
        if (chaussee) s.setPenWidth(20);
        s.lineTo(sketch.contour[i].x, sketch.contour[i].y);
        if (chaussee) s.setPenWidth(5);
    }

    if (!sketch.dalle.empty()) {
        s.setPen({ui::colors::Red, 5, ui::PenStyle::Dash});
        s.moveTo(sketch.dalle.front().x, sketch.dalle.front().y);
        for (std::size_t i = 1; i < sketch.dalle.size(); ++i)
            s.lineTo(sketch.dalle[i].x, sketch.dalle[i].y);
    }

    // the studied fibre: a red disc on the carriageway and a cross over it
    s.setPenColor(ui::colors::Red);
    s.setBrush({ui::colors::Red, ui::BrushStyle::Solid});
    const ui::Rect& d = sketch.disque;
    s.ellipse(d.left, d.top, d.right, d.bottom);
    for (const ui::Segment& c : sketch.croix)
        s.line(c.a.x, c.a.y, c.b.x, c.b.y);

    // The pen keeps its red colour from above, and only the fill turns yellow for the beam ovals.
    s.setBrushColor(ui::colors::Yellow);
    for (const ui::Rect& p : sketch.poutres)
        s.ellipse(p.left, p.top, p.right, p.bottom);

    // Restores the pen and brush that the header promises to the drawing that follows.
    s.setPen({ui::colors::Black, 1, ui::PenStyle::Solid});
    s.setBrushColor(ui::colors::White);
}

void keepTextsOff(PlacementTextes& placement, const DeckSketch& sketch) {
    for (std::size_t i = 1; i < sketch.contour.size(); ++i) {
        const ui::Point a = sketch.contour[i - 1], b = sketch.contour[i];
        // Same step test as draw; the wide carriageway is kept off as a padded box rather than as
        // a thin line.
        if (i == sketch.chaussee + 1) {
            // the 20-pixel pen of the carriageway
            const ui::Rect r = boite(a, b);
            placement.obstacle({r.left - 10, r.top - 10, r.right + 10, r.bottom + 10});
        } else {
            // Thin contour segments go to the sketch as lines, so texts may sit close beside them.
            placement.esquisse().push_back(a, b);
        }
    }
    for (std::size_t i = 1; i < sketch.dalle.size(); ++i)
        placement.esquisse().push_back(sketch.dalle[i - 1], sketch.dalle[i]);
    placement.obstacle(sketch.disque);
    for (const ui::Segment& c : sketch.croix)
        placement.obstacle(boite(c.a, c.b));
    // Beam ovals are padded by 3 pixels, at least half of the 5-pixel pen that outlines them.
    for (const ui::Rect& p : sketch.poutres)
        placement.obstacle({p.left - 3, p.top - 3, p.right + 3, p.bottom + 3});
}

} // namespace print
