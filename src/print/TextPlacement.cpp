/*
 * Places each text where it meets nothing else on the page. Rectangles are tested for overlap and
 * for lying inside the printable area, and segments are clipped against a box. Traces keeps drawn
 * segments and one bounding box per run of kBloc of them. PlacementTextes checks a candidate box
 * against the written texts, the reserved bands, the obstacles and three Traces. commencer clears
 * all of these for a new page, before anything is recorded or placed.
 */
#include "print/TextPlacement.h"

#include <algorithm>
#include <utility>

namespace print {

namespace {

// Strict inequalities: two boxes that only share an edge do not overlap.
bool chevauche(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool dedans(const ui::Rect& r, const ui::Rect& cadre) {
    return r.left >= cadre.left && r.top >= cadre.top && r.right <= cadre.right && r.bottom <= cadre.bottom;
}

// the segment a–b meets the box (Liang–Barsky clipping)
bool traverse(ui::Point a, ui::Point b, const ui::Rect& r) {
    // most segments lie wholly to one side of the box: whole-pixel tests before the clipping
    if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.top ||
        std::min(a.y, b.y) > r.bottom)
        return false;
    // [t0, t1] is the part of the segment still inside the box; each edge narrows it, and an empty
    // range means a miss.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    auto bord = [&](double p, double q) {
        // p == 0: the segment runs parallel to this edge, so it stays in only if its start is on
        // the inner side (q >= 0).
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
        return true;
    };
    return bord(-dx, a.x - r.left) && bord(dx, r.right - a.x) && bord(-dy, a.y - r.top) &&
           bord(dy, r.bottom - a.y);
}

ui::Rect elargi(const ui::Rect& r, int d) {
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

} // namespace

void Traces::clear() {
    segments_.clear();
    blocs_.clear();
}

void Traces::push_back(ui::Point a, ui::Point b) {
    const ui::Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    // A new block opens at each multiple of kBloc: the 33rd segment (size 32) starts blocs_[1].
    // Otherwise the last block's box grows to cover the segment.
    if (segments_.size() % kBloc == 0) {
        blocs_.push_back(box);
    } else {
        ui::Rect& bl = blocs_.back();
        bl = {std::min(bl.left, box.left), std::min(bl.top, box.top), std::max(bl.right, box.right),
              std::max(bl.bottom, box.bottom)};
    }
    segments_.push_back({a, b});
}

bool Traces::touche(const ui::Rect& boite) const {
    // Widened once, so the block test and the clipping both keep the margin.
    const ui::Rect r = elargi(boite, marge_);
    for (std::size_t i = 0; i < blocs_.size(); ++i) {
        const ui::Rect& b = blocs_[i];
        if (b.right < r.left || b.left > r.right || b.bottom < r.top || b.top > r.bottom) continue;
        // The last block may hold fewer than kBloc segments.
        const std::size_t fin = std::min(segments_.size(), (i + 1) * kBloc);
        for (std::size_t k = i * kBloc; k < fin; ++k)
            if (traverse(segments_[k].a, segments_[k].b, r)) return true;
    }
    return false;
}

void PlacementTextes::commencer(const ui::Rect& imprimable) {
    imprimable_ = imprimable;
    textes_.clear();
    reserves_.clear();
    obstacles_.clear();
    courbe_.clear();
    axes_.clear();
    esquisse_.clear();
}

ui::Rect PlacementTextes::boite(ui::Surface& s, int x, int y, const std::string& txt) {
    return {x, y, x + s.textWidth(txt), y + s.textHeight(txt)};
}

bool PlacementTextes::libre(const ui::Rect& r) const {
    if (!dedans(r, imprimable_)) return false;
    for (const auto* liste : {&textes_, &reserves_, &obstacles_})
        for (const ui::Rect& o : *liste)
            if (chevauche(r, o)) return false;
    return !courbe_.touche(r) && !axes_.touche(r) && !esquisse_.touche(r);
}

bool PlacementTextes::placer(ui::Surface& s, const std::string& txt,
                             const std::vector<ui::Point>& candidats) {
    // Candidates are tried in order and the first free one wins, so callers list their preferred
    // points first.
    for (const ui::Point& pt : candidats) {
        const ui::Rect r = boite(s, pt.x, pt.y, txt);
        if (!libre(r)) continue;
        s.textOut(pt.x, pt.y, txt);
        occuper(r);
        return true;
    }
    return false;
}

} // namespace print
