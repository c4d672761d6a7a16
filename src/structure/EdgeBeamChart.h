#pragma once

#include <vector>

namespace ui {
class Surface;
}

namespace structure {

/** What the chart of the edge-beam page shows: the results across the deck and the deck itself. */
struct EdgeBeamChartData {
    double btab = 0; ///< half deck width (m); nothing is drawn but a prompt when it is not positive
    double a = 0;    ///< edge-beam axes at ±a (m)
    double e = 0;    ///< load position (m)
    double c = 0;    ///< load width (m), 0 for a point load
    /** One value per fibre, fibres in increasing order; empty before a computation. */
    std::vector<double> y, K, Kprime, Mx, My;

    bool empty() const { return y.empty(); }
};

/**
 * Across the deck, on the surface's printable area: K and K' on the left axis, Mx and My (kN·m/m) on
 * the right axis, a legend above, and under the plot the deck with the two edge beams at ±a and the
 * load at e over its width c. Without data, a short prompt. Everything stays inside the area.
 */
void drawEdgeBeamChart(ui::Surface& surface, const EdgeBeamChartData& data);

} // namespace structure
