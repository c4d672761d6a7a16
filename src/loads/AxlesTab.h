#pragma once

#include "loads/AxleChart.h"
#include "loads/AxleLoads.h"

#include "pages/Page.h"
#include "pages/SharedView.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/GroupBox.h"
#include "ui/Memo.h"
#include "ui/Picture.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"

#include <functional>
#include <string>
#include <vector>

namespace loads {

/**
 * The axles tab. Road, military and site vehicles set across the deck: up to three axles side by side
 * (one per lane, two wheels or tracks each), up to three contiguous distributed strips, or one roller
 * tank. Each wheel or strip is spread at 45° through the pavement and half the slab down to the
 * middle plane; the five GMB coefficients of the whole set, referred to the load P1, are computed at
 * 201 fibres from -b to +b when `BtnEffetCONVOI` is pressed.
 *
 * The page reads the engine state and the main-tab values the last recalculation left through the
 * shared view; it never writes them (the cantilever tangents are prepared per fibre by the engine's
 * batches on a copy). Lengths in m, loads in kN.
 */
class AxlesTab : public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETDIFFUSION";
    static constexpr const char* kCaption = "IMPACTS CHARGES FIBRE MOYENNE DALLE";

    /** Fibres of the result grid: -btab to +btab in steps of Ltab/200. */
    static constexpr int kFibres = 201;

    AxlesTab(ui::Dialogs& dialogs, const pages::SharedView& view);
    AxlesTab(const AxlesTab&) = delete;
    AxlesTab& operator=(const AxlesTab&) = delete;

    /** The window's start-up of `TES`: labels, start values, units, six rows. */
    void FormCreate();

    /** Sketch file of the working directory for a kind and lane count ("Schema essieu 2.png"). */
    static std::string pictureFile(int kind, int lanes);
    /** Our stored sketch that stands for a file name when the file is missing or unreadable. */
    static std::string pictureResource(const std::string& file);

    ui::RadioGroup NatES;      ///< the vehicle kind, 15 items in 3 columns
    ui::SpinEdit Nes;          ///< loaded lanes, 1 to the kind's maximum
    ui::StringGrid TES;        ///< labels, values and units of the load set (2·Nes + 4 rows)
    ui::Picture Image4;        ///< sketch of the grid's quantities
    ui::Button BtnEffetCONVOI; ///< computes TabEs and the report
    ui::StringGrid TabEs;      ///< fibres and the five coefficients, 201 rows
    ui::Button BtnExcelCONVOI; ///< export of TabEs; connected by the window's export
    ui::GroupBox BoxCommentaires;
    ui::Memo MemoConvoi;         ///< notes at start, then the report of the last computation
    ui::RadioGroup CourbeConvoi; ///< which coefficients the chart shows
    ui::Drawing GrapheConvoi;    ///< the coefficients across the deck and the load set under them

    /** Axle and wheel widths of the current kind (m): set by a change of kind, then by each computation. */
    double Les = 0;
    double Lr = 0;

    /** Told how far a computation is (fibre-coefficient pairs done out of total) while it runs; a
     *  false answer stops it, before anything is written. */
    std::function<bool(int done, int total)> onProgress;

    /** The chart's data, as the last computation left it. */
    const AxleChart& chart() const { return chart_; }

    /** The page's inputs in reading order (the kind first: it shapes the others), for the studies. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    std::vector<ui::StringGrid*> resultGrids() override { return {&TabEs}; }
    std::vector<pages::PageExport> exports() override {
        return {{&BtnExcelCONVOI, xport::exportConvoi(TabEs, NatES)}};
    }
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnEffetCONVOIClick(); }

    void NatESClick();
    void NesChange();
    void TESCanEditCell(int ARow, int ACol, bool& CanEdit) const;
    void BtnEffetCONVOIClick();
    void CourbeConvoiClick();

  private:
    void showSketch(const std::string& file);
    void setTesRows(int count);
    void labelRows(const char* const* labels, int first, int count);
    /** The values the computation reads; a warning and nothing when one is not a number. */
    bool readInput(int lanes, AxleInput& in);
    /** The engine state matches the main tab as shown, and θ is set. */
    bool engineReady();
    std::vector<std::string> report(int kind, int lanes, const AxleInput& in, const AxleLayout& L) const;

    ui::Dialogs& dialogs_;
    const pages::SharedView& view_;
    AxleChart chart_;
};

} // namespace loads
