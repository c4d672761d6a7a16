// The cross-section of the deck drawn below the plot at the plot's horizontal scale: worked out
// first as device geometry, so that the texts of the page keep off it, then drawn.
#pragma once

#include "print/PageGeometry.h"
#include "print/TextPlacement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace print {

/** What the sketch shows of the deck, metres. */
struct DeckSection {
    double btab = 0; ///< half-width of the real deck
    double b = 0;    ///< half-width of the equivalent slab
    double Y = 0;    ///< the studied fibre, signed from the deck axis
    double TG = 0;   ///< widths left and right of the carriageway
    double TD = 0;
    double GCG = 0; ///< guard-rail positions from the left and right deck edges
    double GCD = 0;
    double EncG = 0; ///< cantilever widths
    double EncD = 0;
    double DALLE = 0; ///< width of the equivalent slab
    bool DessinPoutres = false;
    std::uint8_t Poutres = 0; ///< beams, 3 m … apart as b0 says; beam 1 is the rightmost
    double b0 = 0;
};

/** The sketch in device pixels. */
struct DeckSketch {
    /** Soffit, cantilevers, footways, guard-rails, kerbs and carriageway: one line from the axis
     *  round the section and back. The segment from point `chaussee` to the next is the carriageway. */
    std::vector<ui::Point> contour;
    std::size_t chaussee = 0;
    /** The equivalent slab's left side, top and right side; empty when it is the plotted width. */
    std::vector<ui::Point> dalle;
    /** The studied fibre: a disc and a cross over it. */
    ui::Rect disque;
    std::array<ui::Segment, 2> croix;
    /** Beam ovals astride the soffit. */
    std::vector<ui::Rect> poutres;
};

/** The sketch of `d` on page `g` (printable height H) for the window `w` (XMax, LX). */
DeckSketch deckSketch(const PageGeometry& g, const WorldWindow& w, const DeckSection& d);

/** Draws it; leaves the pen black, 1 pixel, solid and the brush white. */
void draw(ui::Surface& s, const DeckSketch& sketch);

/** Keeps the texts of the page off it. */
void keepTextsOff(PlacementTextes& placement, const DeckSketch& sketch);

} // namespace print
