#pragma once

#include "SkewSlab.h"

#include <string>
#include <vector>

namespace ui {
class Surface;
}

namespace structure {

/**
 * The cross-section as typed, drawn to scale (same scale on both axes) within the surface's
 * printable area: the edges in order, the closing edge from the last point back to the first
 * dashed, each point numbered, and the centroid G when the outline encloses an area. Without
 * points, or with cells that are not numbers (`readable` false), a one-line note says so.
 */
struct OutlineSketch {
    std::vector<SectionVertex> points;
    bool readable = true;
};
void drawOutline(ui::Surface& surface, const OutlineSketch& sketch);

/** The skew slab and its straightened equivalent, from the last computation. */
struct SkewPlan {
    double L = 0;  ///< real skew span Lb (m)
    double LD = 0; ///< straight width 2bd (m)
    SkewSlabSpans spans;
};

/**
 * Plan of the skew slab to scale: the real supports at Φ to the deck axis over Lb, the equivalent
 * supports (dashed) over L0b, the widths 2bd and 2bb; beside it, to the same scale, the straightened
 * rectangular slab L0m × 2bm; the values in a legend at the right. Every text stays inside the printable
 * area and no text covers another.
 */
void drawSkewPlan(ui::Surface& surface, const SkewPlan& plan);

/** A one-line note in the middle of the area (a drawing with nothing to show yet). */
void drawNote(ui::Surface& surface, const std::string& text);

} // namespace structure
