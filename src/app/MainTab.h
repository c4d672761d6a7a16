#pragma once

#include "app/Fibres.h"
#include "app/FormControls.h"
#include "app/Study.h"

#include "engine/CalculCoefsGUYON.h"
#include "pages/Page.h"
#include "pages/SharedView.h"
#include "print/CourbesGuyon.h"
#include "print/InfluenceJob.h"
#include "ui/Dialogs.h"
#include "ui/Executor.h"
#include "ui/Faults.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

/**
 * The main tab ("CALCULS COEFFICIENTS GMB") with the coefficient table of the second tab: its controls
 * (inherited public members named as the controls), the engine parameter set, the derived deck
 * geometry and the print settings that every recalculation writes and the other pages read through
 * view(); CALCUL and its read/check/fill steps, the grid handlers and hints, the print job and its
 * preview. Every handler is connected through ui::dispatch: an ArithmeticFault ends it and shows the
 * standard error box.
 */
class MainTab : public FormControls, public pages::Page {
  public:
    static constexpr const char* kName = "ONGLETPRINCIPAL";
    static constexpr const char* kCaption = "CALCULS COEFFICIENTS GMB";

    /** Lays out the grids and connects the handlers; nothing is computed before FormCreate. */
    explicit MainTab(ui::Dialogs& dialogs);

    /** The start-up of the window: the method's boxes take their start state, which runs the first
     *  recalculation (θ1 is still 0: it only reads ν). */
    void FormCreate();

    std::string name() const override { return kName; }
    std::string caption() const override { return kCaption; }
    /** The inputs of the first tab, in the order a study gives them back. */
    std::vector<ui::Control*> inputs() override;
    std::vector<ui::StringGrid*> resultGrids() override { return {&T1, &K}; }
    std::vector<ui::StringGrid*> copyGrids() override { return {&T1, &TabFibres, &K}; }
    std::vector<pages::PageExport> exports() override;
    void compute() override { CALCUL(nullptr); }
    /** K and T1 (the fibres beside them): stale after a pass that did not refill them, EtatCalcul
     *  saying why. */
    const pages::Results& results() const override { return results_; }

    /** Engine parameter set, as the last recalculation (and the harmonic choice) left it. */
    gmb::ParamGMB param;
    /** Abscissae derived from the first tab by the last recalculation. */
    pages::DeckGeometry deck;
    /** Beam settings and coefficient symbols for the printed pages. */
    print::PrintSettings printSettings;
    /** The influence-line pages: their geometry and crossings stay as the last page left them. */
    print::CourbesGuyon courbes{param, printSettings};

    /** What the other pages read of the main tab; handed to each page at construction. */
    const pages::SharedView& view() const { return view_; }

    /** Told when a recalculation has read ν (the rigidities tab shows it in its button). */
    std::function<void()> onPoissonRead;
    /** The file of the study shown ("" for a new one), which names the printed documents. */
    std::function<std::string()> studyPath;

    /** The recalculation: reads the first tab, checks it, writes the engine parameters and refills
     *  K, T1 and TabFibres. Sender is the control whose event started it (may be null). */
    void CALCUL(const ui::Control* Sender);
    /** The tables show the inputs on screen: the last recalculation ran to its end. */
    bool tablesCurrent() const { return tablesCurrent_; }
    /** Where a long recalculation runs (null, as without a window: at once). The executor must
     *  outlive its use; a recalculation whose estimated work is small, and the one that ends the
     *  opening of a study, always run at once. */
    void setExecutor(ui::Executor* executor) { executor_ = executor; }
    /** EtatCalcul's caption while a recalculation runs apart. */
    static constexpr const char* kCalculEnCours = "Tableaux : calcul en cours…";
    /** The progress box's caption of a recalculation apart, and EtatCalcul's after "Interrompre". */
    static constexpr const char* kCalculProgression = "Calcul des tableaux des coefficients GMB…";
    static constexpr const char* kCalculInterrompu =
        "Tableaux non recalculés : calcul interrompu. Modifiez une donnée pour le relancer.";

    /** Gives the first tab (`page`: its name, caption and inputs) the values of a study, each checked
     *  as typing it would be: the deck and the other fields, then those whose limits follow the deck,
     *  one recalculation, the fibre grid within the study's deck, and a last recalculation; the tables
     *  are on screen when it returns. Throws StudyError naming the value refused. */
    void applyStudy(const study::Document& doc, const StudyPage& page);
    /** The limits that follow the deck (zones, cantilevers, guard rails, beam spacing, fibre, load
     *  positions), from the widths shown: the same for the same inputs, whatever the order they were
     *  typed in. */
    void followDeckLimits();
    /** Takes the engine state and print settings of another window's main tab, whose controls are
     *  taken apart; a recalculation still running apart here is dropped. */
    void takeStateOf(const MainTab& other);

    /** May the user edit a cell of TabFibres (not the automatic beam rows). */
    void TabFibresCanEditCell(int ACol, int ARow, bool& CanEdit) const;
    /** An edited fibre: valid within the real deck; recalculates in every case. */
    void TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid);

    /** Hints of the cells of K and T1 ("" shows none). */
    std::string KGridHint(int ACol, int ARow) const;
    std::string T1GridHint(int ACol, int ARow) const;

    /** The print job of BtnInfluence (the 21 standard fibres) and BtnCourbeFibrePart (the fibre
     *  Fibrey), told apart by Sender: one influence-line page per fibre on the chosen printer. */
    void BtnInfluenceClick(const ui::Control* Sender);
    /** The preview of the same pages (BtnApercuInfluence, BtnApercuFibrePart), which can print them. */
    void BtnApercuClick(const ui::Control* Sender);

    /** The harmonic m of the Harmonique item; recalculates. */
    void HarmoniqueClick();

    /** What the print job reads from the window: one page for Fibrey, else the 21 standard fibres. */
    print::InfluenceJob influenceJob(bool fibreSeule) const;

  private:
    /** Wheel axes of two trucks side by side from the left kerb (m). */
    struct Trucks {
        double P1 = 0, P2 = 0, P3 = 0, P4 = 0;
    };

    // T1: column 0 the fibres, columns 1–13 the point loads, 14–19 the loaded zones; rows 2–22 the 21
    // fibres, row 23 the particular fibre
    static constexpr int kT1Points = 13;
    static constexpr int kT1Zones = 6;
    static constexpr int kT1LastColumn = kT1Points + kT1Zones;

    // one pass of CALCUL: read and check the first tab (each step false when it refuses an input or a
    // corrected field restarts the pass), then fill the tables
    // the plain data the tables are computed from, copied from the controls by the pass
    struct CalculJob {
        gmb::ParamGMB param;
        std::uint8_t coef = 0;
        bool tcheb = true;
        bool computed = false; ///< false without bracing or slab: the tables read zero
        std::array<double, kFibres + 1> kRows{}, t1Rows{};
        std::array<double, kFibres> kColumns{};
        std::array<double, kT1Points> positions{};
        std::array<gmb::ContexteGMB::Zone, kT1Zones> zones{};
        ui::FloatFormat format;
        /** Long enough to run apart from the window. */
        bool large() const;
    };
    // the cell texts of K (22 rows × 21 columns) and T1 (22 rows × 19 columns), or the fault that
    // stopped the computation
    struct CalculTexts {
        std::vector<std::string> k, t1;
        std::optional<ui::ArithmeticFault> fault;
    };
    /** The tables' texts; `progress` (may be null) is told how far it is, and stops it. */
    static CalculTexts computeTables(const CalculJob& job, ui::Progress* progress = nullptr);
    void showTables(const CalculTexts& texts);
    CalculJob prepareTables(double y, double e, const Trucks& trucks, std::uint8_t Coef8);

    std::optional<CalculJob> calculPass(const ui::Control* Sender);
    /** What a pass writes for the other pages and the print job, put back when it is refused. */
    struct EngineState {
        gmb::ParamGMB param;
        pages::DeckGeometry deck;
        print::PrintSettings print;
    };
    void restoreEngine(const EngineState& engine);
    /** Said under the tables once the run ends (a value replaced, a beam count discarded …). */
    void note(const std::string& text);
    void showNotes();
    void noteFibresOutsideSlab(double y);
    bool readSlab();
    bool readBeams();
    bool readLoadedZone();
    /** False, with the reason under the inputs, when one of the fields holds a number outside its
     *  limits: nothing is computed with a value other than the one on screen. */
    bool inputsWithinLimits(std::initializer_list<ui::NumEdit*> fields);
    std::uint8_t readCoefficient();

    Trucks truckWheels() const;
    Trucks placeTrucks();
    void updateTabFibres(const ui::Control* Sender);
    std::array<double, kT1Points> t1Positions(double e, double btab, const Trucks& t) const;
    std::array<gmb::ContexteGMB::Zone, kT1Zones> t1Zones() const;
    /** Row 1 of T1 and the zone ends in rows 0–1; before the first run the axis reads as a range. */
    void fillT1Loads(double e, double btab, const Trucks& t, bool computed);
    void fillT1Headings(const Trucks& t);
    void fillKHeadings(double y, double theta1);

    void connectEvents();
    void layoutK();
    void layoutTabFibres();
    void layoutT1();
    std::function<void()> guarded(std::function<void()> handler);
    /** The end of a pass: the tables shown (or not, for `reason`; "" reads EtatCalcul) and what the
     *  other pages read, published in the main state. */
    void passEnded(bool shown, std::string reason = {});
    /** The values on screen of the inputs the other pages read through the view. */
    std::string sharedKey() const;
    /** False, after a warning, when the tables are stale: the print job would draw other inputs. */
    bool mayPrint();

    ui::Dialogs& dialogs_;
    pages::MainState state_;
    pages::Results results_{nullptr, nullptr, nullptr};
    // the shared inputs as the last pass that refilled the tables read them
    std::string publishedKey_;
    const pages::SharedView view_{state_, param,   deck,      Precision, TCHEB,   TANGENTE, Coef, Harmonique,
                                  BasculENTRETOISES, BasculV, CoefAlpha, CoefTheta, Largeur, Leq};

    // a corrected NPoutres or Leq raises its change event inside the recalculation: the running
    // pass is abandoned and started again with the corrected value
    bool calculRunning_ = false;
    bool calculRestart_ = false;
    // a study being given back: one recalculation at the end, not one per input
    bool calculHeld_ = false;
    // the study's recalculation ends with its tables on screen, not with a run still under way
    bool calculSynchronous_ = false;
    // every recalculation supersedes the one running apart: its result is dropped
    ui::LatestRun calculRun_;
    ui::Executor* executor_ = nullptr;
    // the tables (and the parameter set) are those of the inputs shown: a complete run ended last
    bool tablesCurrent_ = false;
    std::vector<std::string> notes_;
};

} // namespace app
