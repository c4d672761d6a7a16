#pragma once

#include "engine/CalculCoefsGUYON.h"
#include "pages/Results.h"
#include "ui/CheckBox.h"
#include "ui/NumEdit.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/Toggle.h"

namespace pages {

/** Abscissae (m from the deck axis, positive to the right) derived from the first tab by the
 *  recalculation; the axle and edge-beam pages and the print job read them. The real deck's half-width
 *  btab, its width Ltab and the cantilever roots XEncG, XEncD are in the engine parameter set. */
struct DeckGeometry {
    double XGCG = 0;    ///< left parapet: GCG - btab
    double XGCD = 0;    ///< right parapet: btab - GCD
    double BCHAUSG = 0; ///< left kerb, start of the carriageway: LTG - btab
    double BCHAUSD = 0; ///< right kerb: btab - LTD
    double EG = 0;      ///< left end of the user's distributed load
    double ED = 0;      ///< right end of the user's distributed load
};

/**
 * What a tab page may read of the main tab, handed to it by the window at construction: the engine
 * parameter set and the deck geometry as the last recalculation left them, and the main-tab controls
 * whose value or text a page uses. Read-only: a page that needs the tangent lines of its own fibres
 * prepares them on a copy of the set (or lets the engine's batches do it).
 */
struct SharedView {
    /** Which recalculation produced param and deck, and whether the main tab shows its inputs. */
    const MainState& state;
    const gmb::ParamGMB& param;
    const DeckGeometry& deck;
    const ui::SpinEdit& Precision;    ///< decimals of the main tab's results
    const ui::CheckBox& TCHEB;        ///< nine-point rule (checked) or millimetre rule
    const ui::CheckBox& TANGENTE;     ///< loads beyond a cantilever root on the tangent line
    const ui::RadioGroup& Coef;       ///< the coefficient choice; items 3 and 4 name the two ε
    const ui::RadioGroup& Harmonique; ///< the selected item's text names the harmonic
    const ui::Toggle& BasculENTRETOISES;
    const ui::Toggle& BasculV;
    const ui::NumEdit& CoefAlpha;
    const ui::NumEdit& CoefTheta;
    const ui::NumEdit& Largeur;
    const ui::NumEdit& Leq;
};

} // namespace pages
