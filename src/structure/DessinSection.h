#pragma once

#include "SectionPoutreDalle.h"

#include <string>

namespace ui {
class Surface;
}

namespace structure {

/** What the live sketch shows: the section as typed, or why it cannot be drawn. */
struct CroquisSection {
    SectionPoutreDalle section;
    /** Non-empty: the grid cannot be drawn (a cell that is not a number, a refused input); the text
     *  says why, in French. */
    std::string refus;
};

/** Labels of the sketch's elements. */
namespace dessin {
inline constexpr const char* kLabelPoutre = "Gp";
inline constexpr const char* kLabelDalle = "Gd";
inline constexpr const char* kLabelComposite = "G";
inline constexpr const char* kLabelAxe = "axe neutre";
} // namespace dessin

/**
 * Draws the beam and its slab to scale (the same scale across and up) within the surface's printable
 * area: the beam outline, the slab trapezoid, the centroids of the beam (Gp), of the slab (Gd) and of
 * both (G), the composite's neutral axis through G with its height, and a scale bar. Labels are
 * placed so that none covers another. A refused section shows its reason instead.
 */
void drawSection(ui::Surface& surface, const CroquisSection& croquis);

} // namespace structure
