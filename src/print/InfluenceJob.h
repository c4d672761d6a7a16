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
    bool Commentaire = false;   ///< zero crossings and mean coefficients on the pages
    std::string etude;          ///< name of the study shown, for the document's title
    std::string fichierPropose; ///< file proposed when the user prints to a file without having chosen one
};

/** The document's title (the study, the coefficient and the fibres) and proposed file. */
ui::DocumentInfo documentInfo(const InfluenceJob& job, const PrintSettings& settings);

/** Shown instead of the printer set-up when the engine parameters give no coefficient. */
inline constexpr const char* kSansCoefficientsMessage =
    "Impression impossible : les coefficients GMB ne sont pas calculés.\r\n"
    "Corriger les données du tablier (champs en rouge) puis relancer l'impression.";

/** Shown instead of the printer set-up when θ1 is negative: the recalculation takes it, the
 *  coefficients do not exist for it. */
inline constexpr const char* kThetaNegatifMessage =
    "Impression impossible : l'entretoisement θ1 est négatif.\r\n"
    "Les coefficients GMB demandent θ1 > 0 : saisir une valeur positive puis relancer l'impression.";

/**
 * The pages to draw, in order, for a document of `count` pages and the user's selection: the range
 * (clamped to the document), the order, and the copies the program makes itself. Empty when the
 * range holds no page of the document.
 */
std::vector<int> pagesToPrint(int count, const ui::PageSelection& selection);

/** Why the job cannot run (θ1 negative, no coefficients), empty when it can. */
std::string influenceRefusal(const gmb::ParamGMB& engine, const InfluenceJob& job);

/** Measures the page of `surface` and sets the deck's window: once before the pages drawn on it. */
void beginInfluencePages(CourbesGuyon& courbes, const gmb::ParamGMB& engine, ui::Surface& surface);

/** Page `i` of the job on the surface begun above: the fibre's cantilever tangents set in `engine`
 *  (unless the deck has no cantilever), then its influence line. */
void influencePage(CourbesGuyon& courbes, gmb::ParamGMB& engine, const InfluenceJob& job, std::size_t i);

/**
 * Runs the job on the surface the user chooses in the printer set-up. Nothing happens when θ1 is 0
 * or the set-up is cancelled. The pages are drawn apart from the window (Dialogs::runLong) on copies
 * of the engine set and of the module; before each page the cantilever tangents are set for its fibre
 * (unless the deck has no cantilever), and the engine keeps the last fibre's afterwards. A job
 * interrupted or failed leaves no document (the surface drops it); a failure then goes on to the
 * caller. Returns 0 when interrupted.
 *
 * `courbes` must read `engine`. Returns the number of pages printed.
 */
int printInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                        const InfluenceJob& job);

/**
 * The same pages in the print preview; when the user asks to print from there, the job then runs as
 * printInfluenceLines. Returns the number of pages printed (0 when only previewed).
 */
int previewInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                          const InfluenceJob& job);

} // namespace print
