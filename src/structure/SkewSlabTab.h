#pragma once

#include "structure/SkewSlab.h"
#include "structure/SkewSlabSketch.h"

#include "pages/Page.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/CheckBox.h"
#include "ui/Control.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/GroupBox.h"
#include "ui/Memo.h"
#include "ui/NumEdit.h"
#include "ui/Picture.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"

#include <optional>
#include <string>
#include <vector>

namespace structure {

/**
 * The skew-slab tab. A real slab deck — a polygonal cross-section, a skew span, possibly one span of
 * a continuous deck or of variable depth — becomes the straightened rectangular slab and span of a
 * GMB calculation, with its bracing parameter θ = bm / L0m (α = 1). A stand-alone calculator: it
 * reads only its own controls and writes only them, when `BtnDALLE` is pressed.
 *
 * Units: lengths in m, loads in kN/m, moments in kN·m (hogging positive), E in MPa, angles in grades.
 */
class SkewSlabTab : public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETDALLE";
    static constexpr const char* kCaption = "DETERMINATION ENTRETOISEMENT DALLE BIAISE CONTINUE";

    /** The window's layout of the page: controls with their start values and states. */
    explicit SkewSlabTab(ui::Dialogs& dialogs);
    SkewSlabTab(const SkewSlabTab&) = delete;
    SkewSlabTab& operator=(const SkewSlabTab&) = delete;

    /** The window's start-up of the page: the default outline of 14 points in `GEOMDAL`. */
    void FormCreate();

    /** The page's inputs in reading order, for saving and reopening a study. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    const pages::Results& results() const override { return results_; }
    /** Above the results when they are stale: what changed and which button to press. */
    ui::Label EtatResultats{"EtatResultats"};
    /** No grid of results: the equivalent slab and the section's properties are fields. */
    std::vector<ui::StringGrid*> resultGrids() override { return {}; }
    std::vector<ui::StringGrid*> copyGrids() override { return {&GEOMDAL}; }
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnDALLEClick(); }

    /** Names of our stored pictures: the section, the skew slab, the straightened slab. */
    static constexpr const char* kPictureSection = "dalle-profil";
    static constexpr const char* kPictureSkew = "dalle-biaise";
    static constexpr const char* kPictureStraightened = "dalle-redressee";

    // The real slab: outline and span
    ui::GroupBox BoxProfil;
    ui::Picture Image1;
    /** Vertices of the outline (m): column 0 the point's number, 1 its X, 2 its Z. */
    ui::StringGrid GEOMDAL;
    ui::SpinEdit POINTS;
    /** The outline as typed, redrawn at each change of the grid. */
    ui::Drawing DessinContour;

    ui::GroupBox BoxDalleReelle;
    ui::NumEdit PORTEEDAL; ///< L = Lb (m)
    ui::NumEdit BIAISDAL;  ///< Φ (grades)
    ui::NumEdit MGAUCHE;   ///< MG (kN·m)
    ui::NumEdit MDROITE;   ///< MD (kN·m)
    ui::NumEdit ChargeP;   ///< p (kN/m)
    ui::NumEdit EdalVar;   ///< E (MPa), variable inertia only
    ui::NumEdit FlecheVar; ///< mid-span deflection under p (m), variable inertia only
    ui::NumEdit LDREEL;    ///< LD = 2bd (m)
    ui::CheckBox InertieVar;

    // The equivalent slab
    ui::GroupBox BoxEquivalente;
    ui::Toggle ToggleDal; ///< on: depth e imposed; off: width B = 2bm imposed
    ui::Button BtnDALLE;
    ui::NumEdit HDALEQ;         ///< e (m)
    ui::NumEdit LARGDALEQ;      ///< B = 2bm (m)
    ui::NumEdit ENTRETOISEMENT; ///< θ
    ui::NumEdit PORTEQ;         ///< Leq = L0b (m)

    // The section's properties
    ui::GroupBox BoxCalculees;
    ui::NumEdit SURFDAL;    ///< area (m²)
    ui::NumEdit XGDAL;      ///< centroid X (m)
    ui::NumEdit YGDAL;      ///< centroid Z (m)
    ui::NumEdit INERTIEDAL; ///< second moment about the centroid's horizontal axis (m⁴)
    ui::NumEdit LMAX;       ///< horizontal extent (m)
    ui::NumEdit HMAX;       ///< vertical extent (m)

    ui::GroupBox BoxBiais;
    ui::Picture Image2;
    ui::GroupBox BoxMeca;
    ui::Picture Image3;
    /** The skew slab and the straightened slab of the last computation. */
    ui::Drawing DessinPlan;
    ui::Memo MemoDAL;

    void POINTSChange();
    void ToggleDalClick();
    void BtnDALLEClick();

    /** The outline as the grid shows it now (an empty cell reads 0). */
    OutlineSketch outlineSketch() const;

    /** Takes what another window's page drew its results from (the plan), with its controls taken
     *  apart: a study opened, or Nouveau, shows that page's results. */
    void takeResultsOf(const SkewSlabTab& other);

  private:
    /** The points of the grid, or nothing after saying which cell is not a number. */
    std::optional<std::vector<SectionVertex>> readOutline();
    /** The outline and the fields as plain data, or nothing after saying which cell is not a number. */
    std::optional<SkewSlabInput> readInput();
    /** Writes the result into the fields, the note and the plan. */
    void show(const SkewSlabInput& in, const SkewSlabResult& r);
    /** A refusal: the message, nothing written. */
    void refuse(const std::string& message);

    ui::Dialogs& dialogs_;
    std::optional<SkewPlan> plan_;
    pages::Results results_{&EtatResultats, &BtnDALLE, nullptr};
};

} // namespace structure
