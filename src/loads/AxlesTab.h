#pragma once

#include "loads/AxleChart.h"
#include "loads/AxleEnvelope.h"
#include "loads/AxleLoads.h"

#include "pages/Page.h"
#include "pages/SharedView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Dialogs.h"
#include "ui/Drawing.h"
#include "ui/Executor.h"
#include "ui/GroupBox.h"
#include "ui/Memo.h"
#include "ui/NumEdit.h"
#include "ui/Picture.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
    static constexpr int kFibres = kAxleFibres;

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

    // The most unfavourable position: the load set slid across the deck, for every fibre the largest
    // and the smallest coefficient and the position e that gives each.
    ui::GroupBox BoxEnveloppe;
    ui::Button BtnEnveloppe;           ///< computes the envelope over every admissible position
    ui::RadioGroup LimitesEnveloppe;   ///< 0 carriageway, 1 between the parapets, 2 the two fields
    ui::NumEdit LimiteGauche;          ///< typed limits (m), item 2
    ui::NumEdit LimiteDroite;
    ui::NumEdit PasEnveloppe;          ///< step of the positions (m)
    ui::StringGrid TabEnveloppe;       ///< fibres, max, e at max, min, e at min of the coefficient shown
    ui::NumEdit FibreExaminee;         ///< the fibre whose coefficient is drawn against e (m)
    ui::Button BtnPlacerConvoi;        ///< puts the load set at the examined fibre's worst position
    ui::Button BtnExcelEnveloppe;      ///< export of the envelope, the five coefficients side by side

    /** An envelope was computed and its inputs (this page's and the main tab's) are those shown. */
    bool envelopeCurrent() const;
    /** The last envelope, current or not (nothing before the first). */
    const AxleEnvelope* envelope() const { return envelope_ ? &*envelope_ : nullptr; }
    /** The envelope of the five coefficients as the workbook receives it: "Fibres y", then for each
     *  coefficient "max", "e au max", "min", "e au min" (two heading rows: the coefficient, the column). */
    const ui::StringGrid& envelopeSheet() const { return envelopeSheet_; }
    /** Sheet name of the envelope's export: the kind, the lanes and "enveloppe". */
    std::string envelopeSheetName() const;
    /** Why the envelope may not be exported or used ("" when it may). */
    std::string envelopeRefusal() const;

    /** The beam axes of the main tab (m), none for a slab deck; set by the window. */
    std::function<std::vector<double>()> beamAxes;

    void BtnEnveloppeClick();
    void FibreExamineeChange();
    /** A click on the chart at (x, y), in the coordinates of its last painting on screen: once an
     *  envelope is shown, the fibre under it becomes the examined fibre. */
    void GrapheConvoiClick(int x, int y);
    void BtnPlacerConvoiClick();

    /** Axle and wheel widths of the current kind (m): set by a change of kind, then by each computation. */
    double Les = 0;
    double Lr = 0;

    /** Without an executor: told how far a computation is (fibre-coefficient pairs, or fibre groups of
     *  the envelope, done out of total) while it runs; a false answer stops it, before anything is
     *  written. With one, the executor shows the progress and "Interrompre". */
    std::function<bool(int done, int total)> onProgress;

    /** Where the coefficients and the envelope are computed (null, as without a window: at once, on
     *  the caller's thread). Their results are shown through it on the window's thread, and only while
     *  the inputs they were computed from are still those shown. The executor's pending shows call
     *  into this page: unset it (or destroy the executor) before the page goes. */
    void setExecutor(ui::Executor* executor) {
        // what the old executor was running will never show
        effetRun_.supersede();
        envelopeRun_.supersede();
        executor_ = executor;
    }
    /** A computation of this page started through the executor has not shown its result yet. */
    bool computing() const { return effetRun_.running() || envelopeRun_.running(); }

    /** The chart's data, as the last computation left it. */
    const AxleChart& chart() const { return chart_; }
    /** Where the chart's last painting on screen put the deck: what its clicks are read by. */
    const AxleChartFrame& chartFrame() const { return shownFrame_; }

    /** The page's inputs in reading order (the kind first: it shapes the others), for the studies. */
    std::vector<ui::Control*> inputs() override;

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    const pages::Results& results() const override { return results_; }
    /** Above the results when they are stale: what changed and which button to press. */
    ui::Label EtatResultats{"EtatResultats"};
    std::vector<ui::StringGrid*> resultGrids() override { return {&TabEs, &TabEnveloppe}; }
    std::vector<pages::PageExport> exports() override;
    std::vector<pages::PageGroup> shownInputs() override;
    std::vector<pages::PageGroup> shownResults() override;
    void compute() override { BtnEffetCONVOIClick(); }

    void NatESClick();
    void NesChange();
    void TESCanEditCell(int ARow, int ACol, bool& CanEdit) const;
    void BtnEffetCONVOIClick();
    void CourbeConvoiClick();

    /** Takes what another window's page drew its results from (the chart), with its controls taken
     *  apart: a study opened, or Nouveau, shows that page's results. */
    void takeResultsOf(const AxlesTab& other);

  private:
    /** What a computation reads, checked: the load set, the deck and the engine state. */
    struct Request {
        int kind = 0;
        Family family = Family::Wheeled;
        int lanes = 1;
        AxleInput in;
        DeckEdges deck;
        gmb::ParamGMB param; ///< the last recalculation's set with the main tab's tangent option
        bool tcheb = false;
        std::vector<double> y; ///< fibres as the grid shows them
    };
    /** The inputs as shown, or a warning and nothing. */
    std::optional<Request> readRequest();
    /** False, with the error box, when a value is not finite. */
    bool allFinite(const FiveCoefficients& values);
    void showResults(const Request& r, const AxleLayout& L, const FiveCoefficients& values);

    /** What an envelope was computed from, to tell whether it is still current. */
    struct EnvelopeInputs {
        int kind = -1, lanes = 0, limits = 0;
        std::vector<std::string> texts; ///< TES values (e excluded), limit and step fields
        std::vector<double> engine;     ///< the engine state and the deck geometry read
        bool tcheb = false, tangent = false;
        friend bool operator==(const EnvelopeInputs&, const EnvelopeInputs&) = default;
    };
    EnvelopeInputs envelopeInputs() const;
    /** The footprint limits chosen, or a warning and nothing. */
    std::optional<std::pair<double, double>> envelopeLimits(double btab);
    /** Puts a computed envelope on the page: the grid, the workbook's sheet, the report and the chart. */
    void showEnvelope(AxleEnvelope env, const Request& r, const EnvelopeInputs& from, double lo, double hi,
                      double step);
    void fillEnvelopeGrid();
    void clearEnvelope();
    /** The fibre index nearest the examined fibre, -1 without an envelope. */
    int examinedFibre() const;
    void showInfluence();
    std::vector<std::string> envelopeReport(const AxleEnvelope& env, double lo, double hi, double step) const;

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
    AxleChartFrame shownFrame_; ///< where the chart on screen put the deck, for its clicks
    pages::Results results_{&EtatResultats, &BtnEffetCONVOI, &view_.state};
    std::optional<AxleEnvelope> envelope_;
    EnvelopeInputs envelopeFrom_;
    Request envelopeRequest_;
    ui::StringGrid envelopeSheet_;

    ui::Executor* executor_ = nullptr;
    // a newer click, or a change of what a run read, supersedes it
    ui::LatestRun effetRun_, envelopeRun_;
    std::uint64_t loadRevision_ = 0; ///< changes of the load set (kind, lanes, TES)
    EnvelopeInputs envelopeRunFrom_; ///< what the running envelope reads
};

} // namespace loads
