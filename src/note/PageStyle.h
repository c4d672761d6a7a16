#pragma once

// What the note's pages share: the colours, the page's geometry in millimetres, the fonts and pens.
// Used by the body's layout and by the pages around it (cover, contents, header and footer).

#include "note/Document.h"
#include "ui/Surface.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace note::layout {

inline constexpr ui::Color kInk = ui::colors::Black;
inline constexpr ui::Color kRule = ui::Color::fromRgb(0x404040);
inline constexpr ui::Color kGrid = ui::Color::fromRgb(0x8C8C8C);
inline constexpr ui::Color kHeadingFill = ui::Color::fromRgb(0xE6EBF2);
inline constexpr ui::Color kMemoFill = ui::Color::fromRgb(0xF5F5F5);
inline constexpr ui::Color kRefusal = ui::Color::fromRgb(0xA0001C);
inline constexpr ui::Color kWarning = ui::Color::fromRgb(0xA85A00);
inline constexpr ui::Color kMuted = ui::Color::fromRgb(0x505050);

/** One drawing step of a page, replayed on the surface when the page is drawn. */
using Op = std::function<void(ui::Surface&)>;

// Millimetres of the page: margins, header and footer bands, measured from the physical page's edges
// and turned into coordinates of the printable area.
struct Geometry {
    int dpi = 600;
    int pageW = 0, pageH = 0;
    int left = 0, right = 0;
    int headerTop = 0, bodyTop = 0, bodyBottom = 0, footerTop = 0;

    int mm(double v) const { return static_cast<int>(std::lround(v * dpi / 25.4)); }
    int width() const { return right - left; }
};

inline Geometry geometryOf(ui::Surface& s) {
    Geometry g;
    g.dpi = s.dpiY() > 0 ? s.dpiY() : 600;
    g.pageW = s.printableWidth();
    g.pageH = s.printableHeight();
    const int ox = s.offsetX(), oy = s.offsetY();
    // an unprintable border wider than a margin takes its place
    g.left = std::max(g.mm(18) - ox, g.mm(2));
    g.right = std::min(s.pageWidth() - g.mm(18) - ox, g.pageW - g.mm(2));
    g.headerTop = std::max(g.mm(9) - oy, 0);
    g.bodyTop = g.headerTop + g.mm(14);
    g.footerTop = std::min(s.pageHeight() - g.mm(14) - oy, g.pageH - g.mm(8));
    g.bodyBottom = g.footerTop - g.mm(5);
    return g;
}

inline void setFont(ui::Surface& s, int pt, bool bold = false, bool italic = false, bool mono = false) {
    s.setFont(mono ? kMonoFace : kFace, pt, bold, italic);
    s.setFontColor(kInk);
    s.setBrushStyle(ui::BrushStyle::None);
}

/** Lines written one under the other from (x, y), `lineHeight` apart; the y below the last. */
inline int textLines(ui::Surface& s, int x, int y, const std::vector<std::string>& lines, int lineHeight) {
    for (const std::string& l : lines) {
        s.textOut(x, y, l);
        y += lineHeight;
    }
    return y;
}

inline void setPen(ui::Surface& s, ui::Color color, int width, ui::PenStyle style = ui::PenStyle::Solid) {
    s.setPen({color, std::max(width, 1), style});
}

} // namespace note::layout
