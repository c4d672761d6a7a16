#pragma once

#include "structure/SectionPoutreDalle.h"

#include "pages/Page.h"
#include "pages/SharedView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/GroupBox.h"
#include "ui/Memo.h"
#include "ui/NumEdit.h"
#include "ui/Picture.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"

#include <optional>
#include <string>
#include <vector>

namespace structure {

/**
 * The rigidities tab. The user describes one precast beam and its slab strip in GEOM, chooses the
 * formula of the rectangles' torsion coefficient and the way the torsion inertias are built, and
 * presses BtnRIGIDITES: the six unit rigidities (MNm²/m) and the detail of the computation are
 * written. ν is the engine's, as the last recalculation of the main tab left it; the tab writes
 * nothing outside itself. Inputs that cannot be computed are refused with a message before anything
 * is written. Beside the fixed picture, DessinSECTION draws the section as typed, to scale.
 */
class RigiditesTab : public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETRIGIDITES";
    static constexpr const char* kCaption = "DETERMINATION DES RIGIDITES DALLE ET POUTRES";

    /** The start caption of BtnRIGIDITES; every recalculation rewrites it with ν. */
    static constexpr const char* kCaptionDepart = "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION - v=";

    RigiditesTab(ui::Dialogs& dialogs, const pages::SharedView& view);
    RigiditesTab(const RigiditesTab&) = delete;
    RigiditesTab& operator=(const RigiditesTab&) = delete;

    /** The window's start-up of GEOM: headers, row names and the default section. */
    void FormCreate();

    /** The page's inputs in reading order. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    const pages::Results& results() const override { return results_; }
    /** Above the results when they are stale: what changed and which button to press. */
    ui::Label EtatResultats{"EtatResultats"};
    /** No grid of results: the six rigidities are fields. */
    std::vector<ui::StringGrid*> resultGrids() override { return {}; }
    std::vector<ui::StringGrid*> copyGrids() override { return {&GEOM}; }
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnRIGIDITESClick(); }
    /** The button's caption with the ν the main tab's recalculation has just read. */
    void showPoisson();

    /** The section as GEOM shows it, or the French message naming the first cell that is not a
     *  number. An empty cell reads 0. */
    std::optional<SectionPoutreDalle> lireSection(std::string& erreur) const;

    ui::StringGrid GEOM;
    ui::RadioGroup FormulALPHA;
    ui::Toggle TORSIONSETRA;
    ui::Button BtnRIGIDITES;

    ui::GroupBox BoxRIGIDITES;
    ui::NumEdit RIGFLEXDAL;
    ui::NumEdit RIGTORSDAL;
    ui::NumEdit RIGFLEXPD;
    ui::NumEdit RIGTORSPD;
    ui::NumEdit RIGFLEXPOUT;
    ui::NumEdit RIGTORSPOUT;

    ui::GroupBox BoxDETAIL;
    ui::Memo MemoRIGIDITE;

    /** Our schematic of the beam and slab with the names of the grid's dimensions. */
    ui::Picture ImageRIGIDITES;
    /** The section as typed, to scale, redrawn on every change of GEOM. */
    ui::Drawing DessinSECTION;

    void BtnRIGIDITESClick();

  private:
    void refuser(const std::string& raison);

    ui::Dialogs& dialogs_;
    const pages::SharedView& view_;
    double poisson_ = 0; ///< the ν of the results shown
    pages::Results results_{&EtatResultats, &BtnRIGIDITES, nullptr};
};

} // namespace structure
