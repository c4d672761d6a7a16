#pragma once

#include "pages/Page.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Label.h"
#include "ui/NumEdit.h"
#include "ui/Picture.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"

#include <string>
#include <vector>

namespace loads {

/**
 * The Fourier tab. A longitudinal load on a simply supported span of length L is the sum of sine
 * loads of shape sin(mπx/L); the page gives Q_m(x), the value at x of the harmonic m, for m = 1 to 10.
 * Four kinds of load (`NatCharge` item index): 0 point load, 1 load over the whole span,
 * 2 load over [a, a + LC], 3 convoy of axles. A stand-alone calculator: it computes only when
 * `BtnFourier` is pressed and reads nothing of the other tabs.
 *
 * The page owns its controls and connects their events to its handlers in the constructor; every
 * handler runs through ui::dispatch. Lengths in metres; loads in the user's unit, results in the same.
 */
class FourierTab : public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETFOURIER";
    static constexpr const char* kCaption = "DECOMPOSITION DES CHARGES EN SERIES DE FOURIER";

    /** Harmonics computed: m = 1 to kHarmonics. */
    static constexpr int kHarmonics = 10;
    /** Intervals of the table along the span: abscissae L·j/kSteps, j = 0 to kSteps. */
    static constexpr int kSteps = 50;

    /** The window's layout of the page: controls with their start values and states. */
    FourierTab(ui::Dialogs& dialogs, ui::Clipboard& clipboard);
    FourierTab(const FourierTab&) = delete;
    FourierTab& operator=(const FourierTab&) = delete;

    /** The window's start-up of the page's grids: headers and start convoy of `ConvFourier`,
     *  row labels of `TabFourier`. Run once by the window after construction. */
    void FormCreate();

    /** Name of our stored picture for a load kind (0 to 3), shown when no file replaces it. */
    static std::string pictureResource(int kind);
    /** File of the working directory that replaces it: "Fourier<k>.png". */
    static std::string pictureFile(int kind);

    // Inputs
    ui::NumEdit PORTEE;     ///< span L (m)
    ui::NumEdit CHARGE;     ///< Q or q; for the convoy the total of its axles (written by the computation)
    ui::NumEdit Position;   ///< a (m): point load, start of the partial load or first axle
    ui::NumEdit LONGCHARGE; ///< LC (m): length of the partial load
    ui::NumEdit ABSCISSE;   ///< x (m) of the intensities shown in `Intensites`
    ui::CheckBox MILIEUOA;  ///< x at mid-span
    ui::SpinEdit NEssieux;  ///< axles of the convoy
    ui::RadioGroup NatCharge;
    ui::Button BtnFourier;
    /** Export of `TabFourier` to a workbook; connected by the window's export. */
    ui::Button BtnExcelFourier;

    // Results
    ui::StringGrid Intensites;  ///< Q_m(x), m = 1 to 10, at x
    ui::StringGrid ConvFourier; ///< the convoy: load, distance to the next axle, abscissa, Q_m per axle
    ui::StringGrid TabFourier;  ///< Q_m at 51 abscissae along the span
    /** Caption of the picture. */
    ui::Label LabelImageFourier;
    ui::Picture ImageFourier;

    /** The page's inputs in reading order (the kind first: it shapes the others), for the studies. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    const pages::Results& results() const override { return results_; }
    /** Above the results when they are stale: what changed and which button to press. */
    ui::Label EtatResultats{"EtatResultats"};
    std::vector<ui::StringGrid*> resultGrids() override { return {&Intensites, &ConvFourier, &TabFourier}; }
    /** The page copies its grids itself. */
    std::vector<ui::StringGrid*> copyGrids() override { return {}; }
    std::vector<pages::PageExport> exports() override {
        return {{&BtnExcelFourier, xport::exportFourier(TabFourier, NatCharge)}};
    }
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnFourierClick(); }

    void NatChargeClick();
    void MILIEUOAClick();
    void NEssieuxChange();
    void BtnFourierClick();

  private:
    /** The axle cells the computation reads hold numbers; otherwise says which one does not. */
    bool convoyReadable(int axles);

    ui::Dialogs& dialogs_;
    ui::Clipboard& clipboard_;
    pages::Results results_{&EtatResultats, &BtnFourier, nullptr};
};

} // namespace loads
