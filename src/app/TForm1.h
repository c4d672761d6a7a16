#pragma once

#include "app/DeckState.h"
#include "app/Fibres.h"
#include "app/FormControls.h"
#include "app/Study.h"

#include "engine/CalculCoefsGUYON.h"
#include "export/ExcelTransfer.h"
#include "export/XlsWorkbook.h"
#include "loads/AxlesTab.h"
#include "loads/FourierTab.h"
#include "print/InfluenceJob.h"
#include "structure/EdgeBeamsTab.h"
#include "structure/RigiditesTab.h"
#include "structure/SkewSlabTab.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Executor.h"
#include "ui/Faults.h"
#include "ui/GridCopy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

/**
 * The main window without a display. It owns the controls of the first two tabs (inherited public
 * members named as the controls: form.CoefTheta, form.K …), the engine parameter set, the derived
 * deck geometry and the print settings that every recalculation writes and the other pages read.
 *
 * Constructing it lays out the window and its grids and runs the recalculation once, as the window's
 * creation does. Every handler is connected through ui::dispatch: an ArithmeticFault ends it and
 * shows the standard error box.
 *
 * Later tab pages are public members of this class, declared after printSettings and so constructed
 * after the first tabs' controls and the shared state (their constructors lay out their own grids);
 * they take what they need by reference: dialogs(), clipboard(), param, deck, printSettings, or the
 * controls themselves. Their grids copy on click through attachCopyOnClick; their export buttons are
 * registered in the constructor with excelTransfer (xport::exportRenf, xport::exportConvoi …).
 */
class TForm1 : public FormControls {
    // first, so that the pages declared below can take them in their constructors
    ui::Dialogs& dialogs_;
    ui::Clipboard& clipboard_;

  public:
    TForm1(ui::Dialogs& dialogs, ui::Clipboard& clipboard);

    /** Engine parameter set, as the last recalculation (and the harmonic choice) left it. */
    gmb::ParamGMB param;
    /** Abscissae derived from the first tab by the last recalculation. */
    DeckGeometry deck;
    /** Beam settings and coefficient symbols for the printed pages. */
    PrintSettings printSettings;
    /** The influence-line pages: their geometry and crossings stay as the last page left them. */
    print::CourbesGuyon courbes{param, printSettings};

    /** What the pages read of the main tab; handed to each page at construction. */
    const pages::SharedView pagesView{
        param,   deck,      Precision, TCHEB,   TANGENTE, Coef, Harmonique, BasculENTRETOISES,
        BasculV, CoefAlpha, CoefTheta, Largeur, Leq};

    /** The Fourier tab. */
    loads::FourierTab ONGLETFOURIER;
    /** The edge-beam tab. */
    structure::EdgeBeamsTab ONGLETRIVES;
    /** The rigidities tab; its button's caption shows the ν of the last recalculation. */
    structure::RigiditesTab ONGLETRIGIDITES;
    /** The skew-slab tab. */
    structure::SkewSlabTab ONGLETDALLE;
    /** The axles tab: vehicles across the deck and their coefficients at 201 fibres. */
    loads::AxlesTab ONGLETDIFFUSION;

    /** The .xls writer of the export buttons. */
    xport::XlsWorkbook ExcelIO;
    /** The export buttons of every page; a page's button is registered with its grid in the
     *  constructor. */
    xport::ExcelTransfer excelTransfer{dialogs_, ExcelIO};

    /** The recalculation: reads the first tab, checks it, writes the engine parameters and refills
     *  K, T1 and TabFibres. Sender is the control whose event started it (may be null). */
    void CALCUL(const ui::Control* Sender);
    /** Where a long recalculation runs (null, as without a window: at once). The executor must
     *  outlive its use; a recalculation whose estimated work is small, and the one that ends the
     *  opening of a study, always run at once. */
    void setExecutor(ui::Executor* executor) { executor_ = executor; }
    /** EtatCalcul's caption while a recalculation runs apart. */
    static constexpr const char* kCalculEnCours = "Tableaux : calcul en cours…";

    /** May the user edit a cell of TabFibres (not the automatic beam rows). */
    void TabFibresCanEditCell(int ACol, int ARow, bool& CanEdit) const;
    /** An edited fibre: valid within the real deck; recalculates in every case. */
    void TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid);

    /** Hints of the cells of K and T1 ("" shows none). */
    std::string KGridHint(int ACol, int ARow) const;
    std::string T1GridHint(int ACol, int ARow) const;

    /** Makes a grid of any page copy its selection (the clicked cell or a block) to the clipboard on
     *  click: cells separated by tabs, rows by line breaks. */
    void attachCopyOnClick(ui::StringGrid& grid) { ui::copyOnClick(grid, dialogs_, clipboard_); }

    /** The print job of BtnInfluence (the 21 standard fibres) and BtnCourbeFibrePart (the fibre
     *  Fibrey), told apart by Sender: one influence-line page per fibre on the chosen printer. */
    void BtnInfluenceClick(const ui::Control* Sender);
    /**
     * F1: the heading of the notes that explains the control under the pointer. `controles` are the
     * names of that control and of the groups around it, innermost first; `page` the tab shown.
     */
    std::string sectionAide(const std::vector<std::string>& controles, const std::string& page) const;
    /** Shows the help tab; returns the line of MemoNotes where that section starts. */
    int AideF1(const std::vector<std::string>& controles, const std::string& page);

    /** What the print job reads from the window: one page for Fibrey, else the 21 standard fibres. */
    print::InfluenceJob influenceJob(bool fibreSeule) const;

    /** The preview of the same pages (BtnApercuInfluence, BtnApercuFibrePart), which can print them. */
    void BtnApercuClick(const ui::Control* Sender);

    /** The export of BtnExcelTABLE (K), BtnExcelPART (T1) and BtnExcelFourier (TabFourier), told
     *  apart by Sender: a grid into a named sheet of an .xls workbook. */
    void BtnTransfertExcel(const ui::Control* Sender) { excelTransfer.BtnTransfertExcel(Sender); }

    /** The harmonic m of the Harmonique item; recalculates. */
    void HarmoniqueClick();

    // Studies: every input of every tab in a file, saved and reopened (the results are recomputed).
    /** The pages' inputs, in the order they are given back: a choice before the grid it shapes. */
    std::vector<StudyPage> studyPages();
    /** Fichier menu: back to the start values; open; save (asks a name the first time); save as. Each
     *  asks first when unsaved changes would be lost. */
    void NouveauClick();
    void OuvrirClick();
    void EnregistrerClick();
    void EnregistrerSousClick();
    /** Opens the study at `path` (command line, recent studies); false when it was not opened (the
     *  user kept unsaved changes, or the file was refused with a message). */
    bool OuvrirEtude(const std::string& path);
    /** Gives this window the inputs and properties of a study's text, as opening it would, without a
     *  question or a message and without a file (a copy of the window computing out of sight). Throws
     *  StudyError when the text is refused; the inputs may then be partly given. */
    void openStudyText(const std::string& text, const std::string& fileName);
    /** The window is closing: asks about unsaved changes; false keeps it open. */
    void FormCloseQuery(bool& CanClose);
    /** The file of the study shown ("" for a new one) and whether its inputs changed since. */
    const std::string& studyPath() const { return studyPath_; }
    bool studyModified() const;
    /** The study's properties (cover and headers of the note); a change counts as an unsaved one. */
    const StudyProperties& properties() const { return properties_; }
    void setProperties(const StudyProperties& properties);
    /** The text a save would write now: every input and the properties. */
    std::string studyText();
    /** The program's version, as set. */
    const std::string& programVersion() const { return programVersion_; }
    /** The five most recent studies, newest first. */
    const std::vector<std::string>& recentStudies() const { return recentStudies_; }
    /** Where the recent studies are kept between runs (read now); "" keeps them in memory only. */
    void setRecentFile(const std::string& path);
    /** The program's version, written into the studies. */
    void setProgramVersion(const std::string& version);
    /** Told after the title or the recent studies changed (the menu of the window). */
    std::function<void()> onStudyChanged;

    ui::Dialogs& dialogs() const { return dialogs_; }
    ui::Clipboard& clipboard() const { return clipboard_; }
    /** A handler run through the dispatcher, to connect to a control's event. */
    std::function<void()> guarded(std::function<void()> handler);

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
    static CalculTexts computeTables(const CalculJob& job);
    void showTables(const CalculTexts& texts);
    CalculJob prepareTables(double y, double e, const Trucks& trucks, std::uint8_t Coef8);

    std::optional<CalculJob> calculPass(const ui::Control* Sender);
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
    void connectStudy();
    /** Opens without asking about unsaved changes; false (message shown) when refused. */
    bool openStudy(const std::string& path);
    /** Saves to `path`; false (message shown) when it could not. */
    bool saveStudy(const std::string& path);
    /** Gives the inputs the values of a study, page by page, each page checked before it is given;
     *  throws StudyError at the first page refused. */
    void applyStudy(const std::string& text, const std::string& fileName);
    /** Unsaved changes: asks to save them; false when the user cancels or the save fails. */
    bool mayLoseChanges();
    void studyChanged();
    /** The inputs and the properties in a form to compare with the study saved. */
    std::string currentSnapshot();
    void rememberRecent(const std::string& path);
    void layoutK();
    void layoutTabFibres();
    void layoutT1();

    // a corrected NPoutres or Leq raises its change event inside the recalculation: the running
    // pass is abandoned and started again with the corrected value
    bool calculRunning_ = false;
    bool calculRestart_ = false;
    // a study being given back: one recalculation at the end, not one per input
    bool calculHeld_ = false;
    // the study's recalculation ends with its tables on screen, not with a run still under way
    bool calculSynchronous_ = false;
    // every recalculation takes the next number; a result of an older one is dropped
    std::uint64_t calculGeneration_ = 0;
    ui::Executor* executor_ = nullptr;

    std::string baseCaption_;
    std::string programVersion_;
    StudyProperties properties_ = startProperties();
    std::string studyPath_;
    std::string studyBase_;     ///< the text of the study opened or saved last
    std::string savedSnapshot_; ///< the inputs as that study had them
    std::string defaultsStudy_; ///< the start values, for Nouveau
    std::vector<std::string> recentStudies_;
    std::string recentFile_;
};

} // namespace app
