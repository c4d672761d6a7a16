// The print job of the influence lines: printer set-up, one page per fibre, end of document.
#pragma once

#include "print/CourbesGuyon.h"
#include "ui/Dialogs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace print {

/** What the job reads from the window at the moment of the click. */
struct InfluenceJob {
    double CoefTheta = 0;       ///< value of the θ1 field; 0 prints nothing
    std::uint8_t Coef = 0;      ///< coefficient choice 0–4
    std::vector<double> fibres; ///< the fibres y (m), one page each, in this order
    std::string alpha;          ///< α, θ of the harmonic and ν as the table shows them
    std::string theta;
    std::string poisson;
    double EncG = 0; ///< cantilever widths (m)
    double EncD = 0;
    double GCG = 0; ///< guard-rail positions from the deck edges (m)
    double GCD = 0;
    double LTG = 0; ///< widths beside the carriageway (m)
    double LTD = 0;
    bool Commentaire = false; ///< zero crossings and mean coefficients on the pages
};

/** Shown instead of the printer set-up when the engine parameters give no coefficient. */
inline constexpr const char* kSansCoefficientsMessage =
    "Impression impossible : les coefficients GMB ne sont pas calculés.\r\n"
    "Corriger les données du tablier (champs en rouge) puis relancer l'impression.";

/**
 * Runs the job on the surface the user chooses in the printer set-up. Nothing happens when θ1 is 0
 * or the set-up is cancelled. Before each page the engine's cantilever tangents are set for its fibre
 * (unless the deck has no cantilever); they keep the last fibre's afterwards. The document is ended
 * in every case, also when a page fails, and the failure then goes on to the caller.
 *
 * `courbes` must read `engine`. Returns the number of pages printed.
 */
int printInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                        const InfluenceJob& job);

} // namespace print
