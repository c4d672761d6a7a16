#pragma once

#include "structure/EdgeBeamChart.h"
#include "structure/EdgeBeams.h"

#include "pages/Page.h"
#include "pages/SharedView.h"
#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/Executor.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/NumEdit.h"
#include "ui/StringGrid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ui {
class Control;
}

namespace structure {

/**
 * The edge-beam tab: a beam deck whose two edge beams (P1 at +a on the right, P2 at −a on the left)
 * are stiffer than the current beams. For a sine load of amplitude P at mid-span placed at e (a point
 * load, or spread over the width c), it gives the substitution forces T1 and T2, the corrected
 * coefficient K' and the unit mid-span moments Mx and My at the fibre y and across the deck.
 *
 * The GMB coefficients are those of the engine as the last recalculation of the main tab left it;
 * `Precision` sets the decimals shown and `TCHEB` the rule of the zone means. Every value read back
 * from a cell or a field is the rounded value it shows. Lengths in m, forces in kN, moments in kN·m/m.
 */
class EdgeBeamsTab : public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETRIVES";
    static constexpr const char* kCaption = "IMPACT POUTRES RENFORCEES EN RIVE";

    /** Fibres across the deck: y = btab·k/kHalfFibres for k = −kHalfFibres … +kHalfFibres. */
    static constexpr int kHalfFibres = kEdgeBeamHalfFibres;
    static constexpr int kFibres = kEdgeBeamFibres;

    /** The window's layout of the page; `view` outlives the page. */
    EdgeBeamsTab(ui::Dialogs& dialogs, const pages::SharedView& view);
    EdgeBeamsTab(const EdgeBeamsTab&) = delete;
    EdgeBeamsTab& operator=(const EdgeBeamsTab&) = delete;

    /** The 14 input fields in reading order. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    const pages::Results& results() const override { return results_; }
    /** Above the results when they are stale: what changed and which button to press. */
    ui::Label EtatResultats{"EtatResultats"};
    std::vector<ui::StringGrid*> resultGrids() override { return {&TabRenf, &TKLONG, &TKRENF}; }
    std::vector<pages::PageExport> exports() override {
        return {{&BtnEXCELRENF, xport::exportRenf(TKRENF, view_.CoefTheta, view_.CoefAlpha, We)}};
    }
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnCALCPOUTRESRIVESClick(); }

    // Inputs
    ui::NumEdit WRigFP1; ///< unit flexural rigidity of P1 (MN·m²/m)
    ui::NumEdit WRigFP2; ///< same, P2
    ui::NumEdit WRigTP1; ///< unit torsional rigidity of P1 (MN·m²/m)
    ui::NumEdit WRigTP2; ///< same, P2
    ui::NumEdit WIP1;    ///< second moment I1 of P1 (m⁴)
    ui::NumEdit WIP2;    ///< second moment I2 of P2 (m⁴)
    ui::NumEdit WIPc;    ///< second moment Ic of a current beam (m⁴)
    ui::NumEdit WB0;     ///< spacing b0 of the beams (m)
    ui::NumEdit Wa;      ///< edge-beam axes at ±a (m)
    ui::NumEdit We;      ///< load position e (m, positive to the right)
    ui::NumEdit Wp;      ///< amplitude P of the sine load at mid-span (kN)
    ui::NumEdit WLARG;   ///< load width c (m), 0 or empty for a point load
    ui::NumEdit WY;      ///< fibre y (m)
    ui::NumEdit WLONG;   ///< span L (m)

    // Results
    ui::GroupBox BoxTabRenf;
    ui::StringGrid TabRenf; ///< rigidity and inertia ratios, ω1, ω2, T1, T2
    ui::GroupBox BoxTKLONG;
    ui::StringGrid TKLONG; ///< the coefficients K of the system, K', Mx and My at y
    ui::GroupBox BoxEfforts;
    ui::NumEdit WT1; ///< T1·P (kN)
    ui::NumEdit WT2; ///< T2·P (kN)
    ui::GroupBox BoxTKRENF;
    ui::StringGrid TKRENF; ///< K, K', Mx and My across the deck, then the record of the load
    ui::Drawing ChartRenf; ///< K, K', Mx and My across the deck over the deck's sketch

    ui::Button BtnCALCPOUTRESRIVES;
    /** Export of `TKRENF` to a workbook; connected by the window's export. */
    ui::Button BtnEXCELRENF;
    ui::Label LabelWarning1;
    ui::Label LabelWarning2;

    /** Any change of an input: empties the results, bounds e, y and a by the deck's half-width. */
    void SaisieRenfChange();
    void BtnCALCPOUTRESRIVESClick();

    /** Where the computation runs (null, as without a window: at once, on the caller's thread). Its
     *  result is shown through it on the window's thread, only while the inputs it read are still
     *  those shown; the pending show calls into this page: unset it before the page goes. */
    void setExecutor(ui::Executor* executor) {
        // what the old executor was running will never show
        run_.supersede();
        executor_ = executor;
    }
    /** A computation started through the executor has not shown its result yet. */
    bool computing() const { return run_.running(); }

    /** What the chart shows (empty until a computation). */
    const EdgeBeamChartData& chartData() const { return chart_; }

    /** Takes what another window's page drew its results from (the chart), with its controls taken
     *  apart: a study opened, or Nouveau, shows that page's results. */
    void takeResultsOf(const EdgeBeamsTab& other);

  private:
    void layoutTabRenf();
    void layoutTKLONG();
    void layoutTKRENF();
    /** Checks what the computation divides by; false after a warning naming the cause. */
    bool inputsUsable();
    /** The inputs as plain data, or nothing after a warning. */
    std::optional<EdgeBeamInput> readInputs();
    /** Writes a result into the grids, the fields and the chart in one step, or tells a refusal;
     *  true when a result was shown. */
    bool show(const EdgeBeamInput& in, const std::variant<EdgeBeamResult, EdgeBeamRefusal>& outcome);

    ui::Dialogs& dialogs_;
    const pages::SharedView& view_;
    EdgeBeamChartData chart_;
    pages::Results results_{&EtatResultats, &BtnCALCPOUTRESRIVES, &view_.state};

    ui::Executor* executor_ = nullptr;
    // a newer click, or a change of an input, supersedes the run under way
    ui::LatestRun run_;
};

} // namespace structure
