#pragma once

#include "loads/AxleLoads.h"

#include "pages/Chart.h"
#include "ui/Surface.h"

#include <array>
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

/** Where the chart put the deck across its surface: the mapping by which its clicks are read. */
using AxleChartFrame = pages::chart::DeckFrame;

/**
 * The chart on the surface's printable area: the selected curves against the fibre from -b to +b with
 * graduated axes and a legend, and under them the deck section with its edges, the carriageway limits
 * and the wheels or strips with their 45° spread down to the middle plane. Before any computation it
 * says how to obtain one. Nothing is drawn outside the area.
 */
AxleChartFrame drawAxleChart(ui::Surface& s, const AxleChart& chart);

} // namespace loads
