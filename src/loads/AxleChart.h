#pragma once

#include "loads/AxleLoads.h"

#include "ui/Surface.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace loads {

/** What the chart beside the coefficient grid shows: the last computation's curves across the deck
 *  and the load set that produced them. */
struct AxleChart {
    bool computed = false;
    DeckEdges deck;
    AxleLayout layout;
    std::vector<double> y;                     ///< fibres (m), increasing
    std::array<std::vector<double>, 5> values; ///< K, μ, τ, shear ε, support ε at each fibre
    std::array<std::string, 5> names;          ///< the grid's headings of the five columns
    int curve = -1;                            ///< one coefficient 0 to 4, or -1 for all five

    // the most unfavourable position, once searched
    bool envelope = false;
    int envelopeCoef = 0;                      ///< the coefficient of the envelope curves
    std::vector<double> envelopeY, envelopeMax, envelopeMin;
    double examinedY = 0;                      ///< the fibre examined
    std::vector<double> influenceE, influence; ///< its coefficient against the position e
    int worst = -1;                            ///< index in influenceE of its largest value
    AxleLayout worstLayout;                    ///< the load set at that position
};

/** Where a chart put the deck across its surface: the one mapping of the abscissae, by which the
 *  curves are drawn and a click is read. Nothing is mapped when the chart drew no curves. */
struct AxleChartFrame {
    double btab = 0;
    int left = 0, right = 0;  ///< the pixel columns of -b and +b
    int top = 0, bottom = 0;  ///< the curves' top and the deck section's bottom
    bool mapped() const { return btab > 0 && right > left; }
    /** The pixel column of deck abscissa x (m). */
    int x(double deck) const;
    /** The deck abscissa (m) under the pixel (px, py), within [-b, b]; nothing outside the curves
     *  and the deck section. */
    std::optional<double> deckAt(int px, int py) const;
};

/**
 * The chart on the surface's printable area: the selected curves against the fibre from -b to +b with
 * graduated axes and a legend, and under them the deck section with its edges, the carriageway limits
 * and the wheels or strips with their 45° spread down to the middle plane. Before any computation it
 * says how to obtain one. Nothing is drawn outside the area.
 */
AxleChartFrame drawAxleChart(ui::Surface& s, const AxleChart& chart);

/** Graduation of [lo, hi]: a step of 1, 2 or 5 times a power of ten giving about `count` intervals. */
double niceStep(double lo, double hi, int count);

} // namespace loads
