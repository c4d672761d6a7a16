// The printed page in device pixels, measured once per document, and the world window that maps a
// load position e (m) and a coefficient value onto it.
#pragma once

#include "ui/Surface.h"

#include <array>

namespace print {

/** Margins of the plotting zone, millimetres: left, right, top, bottom. */
inline constexpr std::array<int, 4> Margesmm = {10, 15, 10, 30};

/**
 * The page of a document, device pixels from the top-left corner of the printable area. The printable
 * offset counts twice in the zone's left and top edges (once as the origin of coordinates, once in the
 * formulas), so the right and bottom edges stay MID and MIB from the physical page's edges.
 */
struct PageGeometry {
    int PageWidthP = 0; ///< physical page
    int PageHeightP = 0;
    int MargeGaucheP = 0; ///< printable offsets
    int MargeHauteP = 0;
    int W = 0; ///< printable width and height
    int H = 0;
    double DensPixelmm = 0;  ///< horizontal pixels per millimetre
    double DensPixelmmV = 0; ///< vertical pixels per millimetre
    int MIG = 0;             ///< margins of the zone: left, right, top, bottom
    int MID = 0;
    int MIH = 0;
    int MIB = 0;
    int LZONE = 0; ///< width and height of the plotting zone
    int HZONE = 0;
    ui::Point CGB; ///< bottom-centre of the zone; its x is the deck axis on the page

    /** The page of `s` (InitPrint). */
    static PageGeometry of(const ui::Surface& s);

    int xL() const { return MargeGaucheP + MIG; }
    int xR() const { return xL() + LZONE; }
    int yT() const { return MargeHauteP + MIH; }
    int yB() const { return PageHeightP - MargeHauteP - MIB; }
    int xC() const { return xL() + LZONE / 2; }
    /** Where anything may be drawn: the printable area. */
    ui::Rect printable() const { return {0, 0, W, H}; }
};

/** The world window: load positions XMin … XMax (m) across the zone, values YMin … YMax up it. */
struct WorldWindow {
    double XMin = 0;
    double XMax = 0;
    double LX = 0;
    double YMin = 0;
    double YMax = 0;
    double LY = 0;
    ui::Point Origine; ///< device point of (e = 0, value 0) on the current page (set by the axes)

    /** Load positions from −xmax to xmax. */
    void setX(double xmax) {
        XMax = xmax;
        XMin = -xmax;
        LX = XMax - XMin;
    }
    void setY(double ymin, double ymax) {
        YMin = ymin;
        YMax = ymax;
        LY = YMax - YMin;
    }
};

/** The window maps onto the page's pixels: positive finite widths, and every value of the window and
 *  value 0 within reach of the page's 32-bit coordinates. */
bool drawable(const WorldWindow& w, const PageGeometry& g);

} // namespace print
