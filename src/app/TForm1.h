#pragma once

#include "DeckState.h"
#include "FormControls.h"

#include "engine/CalculCoefsGUYON.h"
#include "export/ExcelTransfer.h"
#include "export/XlsWorkbook.h"
#include "loads/FourierTab.h"
#include "print/InfluenceJob.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"

#include <cstdint>
#include <functional>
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

    /** The .xls writer of the export buttons. */
    xport::XlsWorkbook ExcelIO;
    /** The export buttons of every page; a page's button is registered with its grid in the
     *  constructor. */
    xport::ExcelTransfer excelTransfer{dialogs_, ExcelIO};

    /** The recalculation: reads the first tab, checks it, writes the engine parameters and refills
     *  K, T1 and TabFibres. Sender is the control whose event started it (may be null). */
    void CALCUL(const ui::Control* Sender);

    /** May the user edit a cell of TabFibres (not the automatic beam rows). */
    void TabFibresCanEditCell(int ARow, int ACol, bool& CanEdit) const;
    /** An edited fibre: valid within the real deck; recalculates in every case. */
    void TabFibresCellValidate(int ACol, int ARow, std::string& Value, bool& Valid);

    /** Hints of the cells of K and T1 ("" shows none). */
    std::string KGridHint(int ARow, int ACol) const;
    std::string T1GridHint(int ARow, int ACol) const;

    /** Copies the selection of the grid (the clicked cell or a block) to the clipboard: cells
     *  separated by tabs, rows by line breaks. */
    void TABLEAUClickCell(const ui::StringGrid& Sender, int ARow, int ACol);
    /** Makes a grid of any page copy its selection on click. */
    void attachCopyOnClick(ui::StringGrid& grid);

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

    /** The preview of the same pages (BtnApercuInfluence, BtnApercuFibrePart), which can print them. */
    void BtnApercuClick(const ui::Control* Sender);

    /** The export of BtnExcelTABLE (K), BtnExcelPART (T1) and BtnExcelFourier (TabFourier), told
     *  apart by Sender: a grid into a named sheet of an .xls workbook. */
    void BtnTransfertExcel(const ui::Control* Sender) { excelTransfer.BtnTransfertExcel(Sender); }

    /** The harmonic m of the Harmonique item; recalculates. */
    void HarmoniqueClick();

    ui::Dialogs& dialogs() const { return dialogs_; }
    ui::Clipboard& clipboard() const { return clipboard_; }
    /** A handler run through the dispatcher, to connect to a control's event. */
    std::function<void()> guarded(std::function<void()> handler);

  private:
    /** Wheel axes of two trucks side by side from the left kerb (m). */
    struct Trucks {
        double P1 = 0, P2 = 0, P3 = 0, P4 = 0;
    };

    void calculPass(const ui::Control* Sender);
    /** What the print job reads from the window: one page for Fibrey, else the 21 standard fibres. */
    print::InfluenceJob influenceJob(bool fibreSeule) const;
    Trucks placeTrucks();
    void updateTabFibres(const ui::Control* Sender);
    void fillT1Headings(const Trucks& t);
    void fillKHeadings(double y, double theta1);
    void fillT1Row(const gmb::ContexteGMB& ctx, int row, double yr, double e, const Trucks& t,
                   std::uint8_t Coef8);

    void connectEvents();
    void layoutK();
    void layoutTabFibres();
    void layoutT1();

    // a corrected NPoutres or Leq raises its change event inside the recalculation: the running
    // pass is abandoned and started again with the corrected value
    bool calculRunning_ = false;
    bool calculRestart_ = false;
};

} // namespace app
