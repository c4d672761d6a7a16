#pragma once

#include "app/FormControls.h"
#include "app/MainTab.h"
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

/**
 * The main window without a display: the window and its tabs, the pages, the dialogs, the clipboard,
 * the export buttons, the studies and the help. It owns every page (pages::Page) and wires them: a
 * capability that concerns all pages loops over pages().
 *
 * Constructing it lays out the window and its grids and runs the recalculation once, as the window's
 * creation does. The main tab's controls and state are reachable under their own names
 * (form.CoefTheta, form.K, form.param …) as well as through ONGLETPRINCIPAL.
 *
 * Every control the window owns is listed in the order it was built (ui::ControlRegistry), so that a
 * study opened, or Nouveau, makes this window take, control by control, the state of a window built
 * apart from the start values and given the study there.
 */
class TForm1 : private ui::ControlRegistry, public WindowControls {
    // first, so that the pages declared below can take them in their constructors
    ui::Dialogs& dialogs_;
    ui::Clipboard& clipboard_;

  public:
    TForm1(ui::Dialogs& dialogs, ui::Clipboard& clipboard);

    /** The main tab and the coefficient table: first, as every other page reads it. */
    MainTab ONGLETPRINCIPAL;
    /** What the pages read of the main tab. */
    const pages::SharedView& pagesView = ONGLETPRINCIPAL.view();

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

    /** Every page, in the order of the tabs. Adding a page: its member above and one line here. */
    std::vector<pages::Page*> pages();

    /** The .xls writer of the export buttons. */
    xport::XlsWorkbook ExcelIO;
    /** The export buttons of every page, registered from the pages' exports(). */
    xport::ExcelTransfer excelTransfer{dialogs_, ExcelIO};

    /** Makes a grid of any page copy its selection (the clicked cell or a block) to the clipboard on
     *  click: cells separated by tabs, rows by line breaks. */
    void attachCopyOnClick(ui::StringGrid& grid) { ui::copyOnClick(grid, dialogs_, clipboard_); }

    /**
     * F1: the heading of the notes that explains the control under the pointer. `controles` are the
     * names of that control and of the groups around it, innermost first; `page` the tab shown.
     */
    std::string sectionAide(const std::vector<std::string>& controles, const std::string& page) const;
    /** Shows the help tab; returns the line of MemoNotes where that section starts. */
    int AideF1(const std::vector<std::string>& controles, const std::string& page);

    /** The export of any page's export button, told apart by Sender: a grid into a named sheet of an
     *  .xls workbook. */
    void BtnTransfertExcel(const ui::Control* Sender) { excelTransfer.BtnTransfertExcel(Sender); }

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

    // The main tab under the names the window has always given it.
    /** The page control and every control of the first two tabs, groups and grids included. */
    std::vector<ui::Control*> controls();
    std::vector<ControlGroup> inputGroups() { return ONGLETPRINCIPAL.inputGroups(); }
    std::vector<ControlGroup> gridGroups() { return ONGLETPRINCIPAL.gridGroups(); }
    static constexpr const char* kCalculEnCours = MainTab::kCalculEnCours;
    void CALCUL(const ui::Control* Sender) { ONGLETPRINCIPAL.CALCUL(Sender); }
    bool tablesCurrent() const { return ONGLETPRINCIPAL.tablesCurrent(); }
    void setExecutor(ui::Executor* executor) { ONGLETPRINCIPAL.setExecutor(executor); }
    void TabFibresCanEditCell(int ACol, int ARow, bool& CanEdit) const {
        ONGLETPRINCIPAL.TabFibresCanEditCell(ACol, ARow, CanEdit);
    }
    void TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid) {
        ONGLETPRINCIPAL.TabFibresCellValidate(ACol, ARow, Value, Valid);
    }
    std::string KGridHint(int ACol, int ARow) const { return ONGLETPRINCIPAL.KGridHint(ACol, ARow); }
    std::string T1GridHint(int ACol, int ARow) const { return ONGLETPRINCIPAL.T1GridHint(ACol, ARow); }
    void BtnInfluenceClick(const ui::Control* Sender) { ONGLETPRINCIPAL.BtnInfluenceClick(Sender); }
    void BtnApercuClick(const ui::Control* Sender) { ONGLETPRINCIPAL.BtnApercuClick(Sender); }
    void HarmoniqueClick() { ONGLETPRINCIPAL.HarmoniqueClick(); }
    gmb::ParamGMB& param = ONGLETPRINCIPAL.param;
    pages::DeckGeometry& deck = ONGLETPRINCIPAL.deck;
    print::PrintSettings& printSettings = ONGLETPRINCIPAL.printSettings;
    print::CourbesGuyon& courbes = ONGLETPRINCIPAL.courbes;
    ui::GroupBox& BoxSAISIE = ONGLETPRINCIPAL.BoxSAISIE;
    ui::GroupBox& BoxTablier = ONGLETPRINCIPAL.BoxTablier;
    ui::NumEdit& CoefTheta = ONGLETPRINCIPAL.CoefTheta;
    ui::NumEdit& CoefPoisson = ONGLETPRINCIPAL.CoefPoisson;
    ui::NumEdit& CoefAlpha = ONGLETPRINCIPAL.CoefAlpha;
    ui::GroupBox& BoxLargeurs = ONGLETPRINCIPAL.BoxLargeurs;
    ui::NumEdit& Largeur = ONGLETPRINCIPAL.Largeur;
    ui::NumEdit& Leq = ONGLETPRINCIPAL.Leq;
    ui::NumEdit& LTD = ONGLETPRINCIPAL.LTD;
    ui::NumEdit& LTG = ONGLETPRINCIPAL.LTG;
    ui::NumEdit& GCG = ONGLETPRINCIPAL.GCG;
    ui::NumEdit& GCD = ONGLETPRINCIPAL.GCD;
    ui::NumEdit& EncG = ONGLETPRINCIPAL.EncG;
    ui::NumEdit& EncD = ONGLETPRINCIPAL.EncD;
    ui::GroupBox& BoxPart = ONGLETPRINCIPAL.BoxPart;
    ui::NumEdit& Fibrey = ONGLETPRINCIPAL.Fibrey;
    ui::NumEdit& excentrement = ONGLETPRINCIPAL.excentrement;
    ui::NumEdit& eGauche = ONGLETPRINCIPAL.eGauche;
    ui::NumEdit& eDROITE = ONGLETPRINCIPAL.eDROITE;
    ui::RadioGroup& Coef = ONGLETPRINCIPAL.Coef;
    ui::Toggle& BasculENTRETOISES = ONGLETPRINCIPAL.BasculENTRETOISES;
    ui::Toggle& BasculV = ONGLETPRINCIPAL.BasculV;
    ui::GroupBox& BoxExcel = ONGLETPRINCIPAL.BoxExcel;
    ui::Button& BtnExcelPART = ONGLETPRINCIPAL.BtnExcelPART;
    ui::Button& BtnExcelTABLE = ONGLETPRINCIPAL.BtnExcelTABLE;
    ui::GroupBox& BoxMethode = ONGLETPRINCIPAL.BoxMethode;
    ui::CheckBox& TCHEB = ONGLETPRINCIPAL.TCHEB;
    ui::CheckBox& SATTLERALPHA = ONGLETPRINCIPAL.SATTLERALPHA;
    ui::CheckBox& TANGENTE = ONGLETPRINCIPAL.TANGENTE;
    ui::SpinEdit& Precision = ONGLETPRINCIPAL.Precision;
    ui::CheckBox& Ystandards = ONGLETPRINCIPAL.Ystandards;
    ui::RadioGroup& Harmonique = ONGLETPRINCIPAL.Harmonique;
    ui::GroupBox& BoxPoutres = ONGLETPRINCIPAL.BoxPoutres;
    ui::NumEdit& Entraxe = ONGLETPRINCIPAL.Entraxe;
    ui::NumEdit& NPoutres = ONGLETPRINCIPAL.NPoutres;
    ui::CheckBox& CheckAbsPoutre = ONGLETPRINCIPAL.CheckAbsPoutre;
    ui::CheckBox& CheckDessinPoutres = ONGLETPRINCIPAL.CheckDessinPoutres;
    ui::GroupBox& ConvoiBox = ONGLETPRINCIPAL.ConvoiBox;
    ui::NumEdit& EntraxeConvoi = ONGLETPRINCIPAL.EntraxeConvoi;
    ui::SpinEdit& EcartBordure = ONGLETPRINCIPAL.EcartBordure;
    ui::SpinEdit& EcartCamions = ONGLETPRINCIPAL.EcartCamions;
    ui::GroupBox& BoxInfluence = ONGLETPRINCIPAL.BoxInfluence;
    ui::Button& BtnInfluence = ONGLETPRINCIPAL.BtnInfluence;
    ui::Button& BtnCourbeFibrePart = ONGLETPRINCIPAL.BtnCourbeFibrePart;
    ui::Button& BtnApercuInfluence = ONGLETPRINCIPAL.BtnApercuInfluence;
    ui::Button& BtnApercuFibrePart = ONGLETPRINCIPAL.BtnApercuFibrePart;
    ui::CheckBox& CommentairesGraphe = ONGLETPRINCIPAL.CommentairesGraphe;
    ui::GroupBox& BOXTABPART = ONGLETPRINCIPAL.BOXTABPART;
    ui::StringGrid& TabFibres = ONGLETPRINCIPAL.TabFibres;
    ui::StringGrid& T1 = ONGLETPRINCIPAL.T1;
    ui::GroupBox& BOXTABLE = ONGLETPRINCIPAL.BOXTABLE;
    ui::StringGrid& K = ONGLETPRINCIPAL.K;
    ui::Label& EtatCalcul = ONGLETPRINCIPAL.EtatCalcul;

  private:
    void connectEvents();
    void connectStudy();
    /** Opens without asking about unsaved changes; false (message shown) when refused. */
    bool openStudy(const std::string& path);
    /** Saves to `path`; false (message shown) when it could not. */
    bool saveStudy(const std::string& path);
    /** Gives the inputs the values of a study, each checked as typing it would be: the main tab first
     *  (MainTab::applyStudy), then the other pages. Throws StudyError at the first value refused; the window is
     *  then half given, so this runs on a window built for the trial. */
    void applyStudy(const study::Document& doc);
    /** Takes the state of `other`, a window built as this one was: every control but the window and
     *  its tabs, the engine state and the pages' results. Raises no program event. */
    void adopt(const TForm1& other);
    /** Gives the study in `text` (null: none, the start values) to a window built apart from the start
     *  values; when `take`, this window then takes that window's state (adopt) and says the warnings
     *  the handlers gave there. The reason when the study is refused: this window is then untouched. */
    std::optional<StudyError> takeStudy(const std::string* text, const std::string& fileName, bool take);
    /** Unsaved changes: asks to save them; false when the user cancels or the save fails. */
    bool mayLoseChanges();
    void studyChanged();
    /** The inputs and the properties in a form to compare with the study saved. */
    std::string currentSnapshot();
    void rememberRecent(const std::string& path);

    std::string baseCaption_;
    std::string programVersion_;
    StudyProperties properties_ = startProperties();
    std::string studyPath_;
    std::string studyBase_;     ///< the text of the study opened or saved last
    std::string savedSnapshot_; ///< the inputs as that study had them
    std::vector<std::string> recentStudies_;
    std::string recentFile_;
};

} // namespace app
