// The graduations of the two axes of an influence-line page: where the ticks go and which carry a
// number, worked out before anything is drawn, bounded whatever the scale.
#pragma once

#include "print/PageGeometry.h"

#include <array>
#include <cstdint>
#include <vector>

namespace print {

/** One row of GradTabY: the value-axis graduation used from a window height `threshold` up. */
struct Graduation {
    double threshold;
    double minor;
    double major;
};

/** Graduation of the value axis chosen by the height LY of the value window: the first row whose
 *  threshold is ≤ LY. A window higher than 10 takes the row of LY / 10ⁿ, steps times 10ⁿ. */
inline constexpr std::array<Graduation, 11> GradTabY = {{
    {10.0, 0.1, 0.5},
    {7.5, 0.05, 0.5},
    {5.0, 0.05, 0.25},
    {2.0, 0.05, 0.1},
    {1.25, 0.01, 0.1},
    {0.75, 0.01, 0.05},
    {0.5, 0.01, 0.05},
    {0.25, 0.005, 0.025},
    {0.1, 0.001, 0.01},
    {0.05, 0.001, 0.002},
    {0.0, 0.001, 0.001},
}};

/** Ticks of neighbouring graduations closer than this on paper are thinned (mm). */
inline constexpr double kEcartMinimalTicksMm = 0.2;

/** One tick: its device position along its axis (x across, y up the page), and its value. */
struct Tick {
    int pos = 0;
    double valeur = 0; ///< e (m) or the coefficient, a whole number of steps
    bool majeur = false;
    /** Major ticks counted from 0 (negative to the left or below): numbers are chosen by it. */
    std::int64_t rang = 0;
};

/**
 * The load-position axis of the window across a zone of `LZONE` pixels, Origine.x being e = 0:
 * steps of 0.05 m (major every 0.1 m below 7.5 m, every 0.25 m up to 15 m), of 0.1 m (major 0.5 m)
 * above, ten times coarser for each tenfold width beyond 150 m. Minor ticks closer than `pxMin`
 * keep only every n-th (n dividing the major spacing), or none; major ticks closer than `pxMin`
 * keep every n-th from 0. Empty for a window that is not a positive finite width.
 */
std::vector<Tick> graduationsX(const WorldWindow& w, int LZONE, double pxMin);

/** The value axis up a zone of `HZONE` pixels (GradTabY), Origine.y being value 0; thinned as
 *  graduationsX. Empty for a window that is not a positive finite height. */
std::vector<Tick> graduationsY(const WorldWindow& w, int HZONE, double pxMin);

} // namespace print
