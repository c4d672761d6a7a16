#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace app {

/** Abscissae (m from the deck axis, positive to the right) derived from the first tab by the
 *  recalculation; the axle and edge-beam pages and the print job read them. */
struct DeckGeometry {
    double XGCG = 0;    ///< left parapet: GCG - btab
    double XGCD = 0;    ///< right parapet: btab - GCD
    double BCHAUSG = 0; ///< left kerb, start of the carriageway: LTG - btab
    double BCHAUSD = 0; ///< right kerb: btab - LTD
    double EG = 0;      ///< left end of the user's distributed load
    double ED = 0;      ///< right end of the user's distributed load
};

/** What the printed pages take from the recalculation: the beams and the coefficient symbols. */
struct PrintSettings {
    double b0 = 0;              ///< beam spacing (m)
    std::uint8_t Poutres = 0;   ///< number of beams, 0 for a slab deck
    bool DessinPoutres = false; ///< draw the beam axes on the deck sketch
    /** Symbol of each coefficient choice (UTF-8): K, μ, τ, then ε and Σ for the beams or υ and χ
     *  for the cross-beams. */
    std::array<std::string, 5> SYMB;
};

} // namespace app
