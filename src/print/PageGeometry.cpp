#include "print/PageGeometry.h"

#include "ui/NumberText.h"

#include <cmath>

namespace print {

namespace {

int roundPx(double v) {
    return static_cast<int>(ui::Round(v));
}

// device coordinates are 32-bit: a point farther than this from the page is no drawing
constexpr double kPixelsMax = 1e9;

} // namespace

PageGeometry PageGeometry::of(const ui::Surface& s) {
    PageGeometry g;
    g.PageWidthP = s.pageWidth();
    g.PageHeightP = s.pageHeight();
    g.MargeGaucheP = s.offsetX();
    g.MargeHauteP = s.offsetY();
    g.W = s.printableWidth();
    g.H = s.printableHeight();
    const double resX = s.dpiX();
    const double resY = s.dpiY();
    g.DensPixelmm = resX / 25.4;
    g.DensPixelmmV = resY / 25.4;
    // horizontal margins from the horizontal resolution, vertical ones from the vertical
    g.MIG = roundPx(Margesmm[0] * g.DensPixelmm);
    g.MID = roundPx(Margesmm[1] * g.DensPixelmm);
    g.MIH = roundPx((Margesmm[2] * resY) / 25.4);
    g.MIB = roundPx((Margesmm[3] * resY) / 25.4);
    // the printable offset counts twice: once as the origin of coordinates, once here
    g.LZONE = g.PageWidthP - 2 * g.MargeGaucheP - g.MIG - g.MID;
    g.HZONE = g.PageHeightP - 2 * g.MargeHauteP - g.MIH - g.MIB;
    g.CGB = {g.MargeGaucheP + g.MIG + g.LZONE / 2, g.MargeHauteP + g.MIH + g.HZONE};
    return g;
}

bool drawable(const WorldWindow& w, const PageGeometry& g) {
    if (!std::isfinite(w.LX) || !(w.LX > 0) || !std::isfinite(w.LY) || !(w.LY > 0)) return false;
    const double kx = g.LZONE / w.LX;
    const double ky = g.HZONE / w.LY;
    for (const double px : {w.XMin * kx, w.XMax * kx, w.YMin * ky, w.YMax * ky})
        if (!(std::fabs(px) <= kPixelsMax)) return false;
    return true;
}

} // namespace print
