// The one look of the program's charts across the deck: values against the fibre from -b to +b
// over a sketch of the deck, drawn on any surface (the widget on screen, a printer, a recording).
// Each chart says what it plots and draws its own sketch on the band given here; scales, ticks,
// axis texts, legend, fonts and colours are these.
#pragma once

#include "ui/Color.h"
#include "ui/Surface.h"

#include <optional>
#include <string>
#include <vector>

namespace pages::chart {

/** Face and size of every text of a chart. */
inline constexpr int kFontPt = 8;
inline constexpr ui::Color kInk = ui::Color::fromRgb(0x202020);
inline constexpr ui::Color kGrid = ui::Color::fromRgb(0xD8D8D8);
inline constexpr ui::Color kSlab = ui::Color::fromRgb(0xC8C8C8);
inline constexpr ui::Color kMuted = ui::Color::fromRgb(0x707070);
/** Curve colours in the order a chart lists its curves: K first, then its companions. */
inline constexpr ui::Color kCurveColors[5] = {ui::Color::fromRgb(0x1F5FA8), ui::Color::fromRgb(0xB0302A),
                                              ui::Color::fromRgb(0x2E7D32), ui::Color::fromRgb(0x7B1FA2),
                                              ui::Color::fromRgb(0xD07000)};

/** Sets the chart font and ink, no brush, the ink pen. */
void setTextStyle(ui::Surface& s);

/** Graduation of [lo, hi]: a step of 1, 2 or 5 times a power of ten giving about `count` intervals. */
double niceStep(double lo, double hi, int count);
/** The largest length of 1, 2 or 5 times a power of ten not over `most` (> 0): a scale bar. */
double roundLengthAtMost(double most);

/** A graduated range: ticks lo, lo + step, … hi, labelled with `decimals` digits. */
struct Scale {
    double lo = 0, hi = 1, step = 1;
    int decimals = 0;
    int intervals() const;
    double tick(int i) const { return lo + i * step; }
    /** The label of tick value v: no "-0,0" for the zero line. */
    std::string label(double v) const;
};

/** Round graduations covering [lo, hi] and 0 in about `count` intervals (a flat range is widened). */
Scale niceScale(double lo, double hi, int count);
/** Two scales drawn on one grid (left and right axes): the same number of intervals below and above
 *  0, so that their zero lines and graduations coincide. */
void shareGrid(Scale& left, Scale& right);

/** One entry of a legend: a stroke of the curve's pen and its name. */
struct LegendItem {
    std::string text;
    ui::Pen pen;
};

/** Where a chart put the deck across its surface: the one mapping of the abscissae, by which the
 *  curves are drawn and a click is read. Nothing is mapped when the chart drew no curves. */
struct DeckFrame {
    double btab = 0;
    int left = 0, right = 0;  ///< the pixel columns of -b and +b
    int top = 0, bottom = 0;  ///< the curves' top and the deck sketch's bottom
    bool mapped() const { return btab > 0 && right > left; }
    /** The pixel column of deck abscissa x (m). */
    int x(double deck) const;
    /** The deck abscissa (m) under the pixel (px, py), within [-b, b]; nothing outside the curves
     *  and the deck sketch. */
    std::optional<double> deckAt(int px, int py) const;
};

/** The bands of a chart, from the top: legend, plot, abscissae, deck sketch. */
struct Layout {
    DeckFrame frame;
    int textHeight = 0;
    int pad = 0;
    int legendTop = 0;
    int plotTop = 0, plotBottom = 0;
    int axisTextTop = 0;
    int sketchTop = 0, sketchBottom = 0;
    /** Intervals of the value axes that keep their labels two text heights apart (2 to 5). */
    int intervals = 5;
    /** Top-left corner of each legend item's stroke and name; x < 0: no room for it. */
    std::vector<ui::Point> legendAt;
    int y(const Scale& sc, double v) const;
};

/**
 * The bands for a deck of half-width `btab` on the surface's printable area with the chart font
 * set: the legend (its rows as they wrap), the plot between the value labels (`leftLabels` and
 * `rightLabels` wide; 0 for an axis not drawn), the abscissae and a deck sketch of about
 * `sketchLines` text heights. Nothing when the area is too small for a plot.
 */
std::optional<Layout> layout(ui::Surface& s, double btab, const std::vector<LegendItem>& legend,
                             int leftLabels, int rightLabels, int sketchLines);

/** The widest label of a scale. */
int labelWidth(ui::Surface& s, const Scale& sc);

/** The legend left to right from the plot's left, wrapping as layout() measured it. */
void drawLegend(ui::Surface& s, const Layout& l, const std::vector<LegendItem>& legend);
/** The plot's frame, its value grid with the labels of `left` (and of `right` on the right side,
 *  in `rightInk`, if given), the zero line and the vertical grid at round abscissae. */
void drawAxes(ui::Surface& s, const Layout& l, const Scale& left, const Scale* right = nullptr,
              ui::Color rightInk = kMuted);
/** The abscissae under the plot: -b and +b at the edges, then round values in m where there is room. */
void drawAbscissae(ui::Surface& s, const Layout& l);
/** A curve through (x[i], v[i]) on scale `sc` with the current pen. */
void drawCurve(ui::Surface& s, const Layout& l, const Scale& sc, const std::vector<double>& x,
               const std::vector<double>& v);
/** The slab across the deck in the sketch band, from `top` to `bottom`. */
void drawSlab(ui::Surface& s, const Layout& l, int top, int bottom);
/** Before any computation: what to do to obtain the chart, centred. */
void drawPrompt(ui::Surface& s, const std::string& text);

/** Horizontal extents of the texts already placed on one line, to keep them apart. */
class TextRow {
  public:
    bool fits(int left, int right) const;
    void add(int left, int right) { spans_.push_back({left, right}); }
    /** One text centred on x at top y, kept inside [minX, maxX] and away from the row's other
     *  texts; false (nothing drawn) when there is no room. */
    bool centred(ui::Surface& s, int x, int y, const std::string& text, int minX, int maxX, int gap);

  private:
    std::vector<std::pair<int, int>> spans_;
};

} // namespace pages::chart
