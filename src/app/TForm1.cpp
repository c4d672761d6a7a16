/*
 * Builds the main window and the main tab without a display: the window constructor builds the
 * tabs in member order, then wires events across tabs, runs each tab's start-up step and connects
 * the studies. The main tab's constructor connects its own inputs and then lays out its three
 * grids: the GMB table K, the fibre abscissae TabFibres and the partition table T1. Every input of
 * the main tab recalculates through CALCUL with the control that changed, and each handler is
 * wrapped by guarded with the window's dialogs. Layout order matters, because TabFibres and T1
 * copy a header cell from K.
 */
#include "app/TForm1.h"

#include "app/Fibres.h"

#include "ui/Dispatch.h"
#include "ui/NumberText.h"

#include <string>

namespace app {

TForm1::TForm1(ui::Dialogs& dialogs, ui::Clipboard& clipboard)
    : dialogs_(dialogs), clipboard_(clipboard), ONGLETPRINCIPAL(dialogs_), ONGLETFOURIER(dialogs_, clipboard_),
      ONGLETRIVES(dialogs_, pagesView), ONGLETRIGIDITES(dialogs_, pagesView), ONGLETDALLE(dialogs_),
      ONGLETDIFFUSION(dialogs_, pagesView) {
    Form1.setHeight(754);
    // 22 columns of 64 (1408) plus 35 gives 1443, the width of K's 22 default-width columns with a
    // margin.
    Form1.setWidth(22 * 64 + 35);
    Form1.setAutoSize(true);
    // Wired before the tabs' FormCreate so that the first recalculation, run from the main tab,
    // can already reach the rigidities tab through onPoissonRead.
    connectEvents();
    ONGLETPRINCIPAL.FormCreate();
    // the pages of the other tabs lay out their own grids in their constructors (they are members
    // built after the main tab); a start-up step that needs the first tabs ready goes here
    ONGLETFOURIER.FormCreate();
    ONGLETRIGIDITES.FormCreate();
    ONGLETDALLE.FormCreate();
    ONGLETDIFFUSION.FormCreate();
    connectStudy();
    // every control of the window is built: the list is complete
    ControlRegistry::close();
}

// connectEvents loops over this list to register the export buttons and copy grids, so a page left
// out here gets neither.
std::vector<pages::Page*> TForm1::pages() {
    return {&ONGLETPRINCIPAL, &ONGLETFOURIER, &ONGLETRIVES, &ONGLETRIGIDITES, &ONGLETDALLE, &ONGLETDIFFUSION};
}

// Holds only the page control and the main tab's controls; the other tabs' controls are not added
// here.
std::vector<ui::Control*> TForm1::controls() {
    std::vector<ui::Control*> all{&ONGLETS};
    for (ui::Control* c : ONGLETPRINCIPAL.controls())
        all.push_back(c);
    return all;
}

std::function<void()> TForm1::guarded(std::function<void()> handler) {
    return ui::guarded(dialogs_, std::move(handler));
}

void TForm1::connectEvents() {
    ONGLETPRINCIPAL.onPoissonRead = [this] { ONGLETRIGIDITES.showPoisson(); };
    excelTransfer.onStatus = [this](const std::string& text) { Form1.setStatus(text); };
    ONGLETPRINCIPAL.studyPath = [this] { return studyPath_; };
    // For n = 3 and b0 = 2 the axes are −2, 0, 2; for n = 4, (n − 1)/2.0 = 1.5 gives −3, −1, 1, 3,
    // so an even count stays symmetric. With n = 0 or less the list is empty.
    ONGLETDIFFUSION.beamAxes = [this] {
        // n beams b0 apart, centred on the deck axis, as the last recalculation read them
        std::vector<double> axes;
        const int n = printSettings.Poutres;
        for (int i = 0; i < n; ++i)
            axes.push_back((i - (n - 1) / 2.0) * printSettings.b0);
        return axes;
    };
    // Each export grid is moved into excelTransfer, so e.grid must not be used after add. The
    // refusal lambda holds a reference to the page's results, which the window owns for its whole
    // life.
    for (pages::Page* page : pages()) {
        for (pages::PageExport& e : page->exports()) {
            // a grid that knows its own inputs (the envelope) says itself when it is stale
            if (!e.grid.refusal)
                e.grid.refusal = [&results = page->results()] { return results.refusal("Transfert refusé"); };
            excelTransfer.add(*e.button, std::move(e.grid));
        }
        for (ui::StringGrid* g : page->copyGrids())
            attachCopyOnClick(*g);
    }
}

MainTab::MainTab(ui::Dialogs& dialogs) : dialogs_(dialogs) {
    // Events are connected before the grids are laid out and before FormCreate sets the method
    // checkboxes.
    connectEvents();

    // The order of the items matches the symbols on the next line: item i of Coef goes with
    // SYMB[i].
    Coef.setItems({"K longitudinal", "μ transversal", "τ torsionnel", "ε tranchant", "Σ React.Appui"});
    printSettings.SYMB = {"K", "μ", "τ", "ε", "Σ"};
    // The harmonic starts at 1, the value layoutK writes into K's "Harmon. m" cell.
    param.m = 1;

    layoutK();
    layoutTabFibres();
    layoutT1();
}

void MainTab::FormCreate() {
    TCHEB.setChecked(true);
    SATTLERALPHA.setChecked(true);
    // the first recalculation: θ1 is still 0, so it only reads ν (shown by the rigidities tab)
    TANGENTE.setChecked(false);
}

std::function<void()> MainTab::guarded(std::function<void()> handler) {
    return ui::guarded(dialogs_, std::move(handler));
}

// Harmonique and TabFibres are listed, but the loop in connectEvents gives neither a
// recalculation, because neither matches its type tests: Harmonique is a RadioGroup other than
// Coef.
std::vector<ui::Control*> MainTab::inputs() {
    return {&CoefTheta,    &CoefPoisson,       &CoefAlpha, &Largeur,      &Leq,           &LTG,
            &LTD,          &GCG,               &GCD,       &EncG,         &EncD,          &Fibrey,
            &excentrement, &eGauche,           &eDROITE,   &Coef,         &BasculENTRETOISES,
            &BasculV,      &TCHEB,             &SATTLERALPHA, &TANGENTE,  &Precision,     &Harmonique,
            &Entraxe,      &NPoutres,          &CheckAbsPoutre, &CheckDessinPoutres, &EntraxeConvoi,
            &EcartBordure, &EcartCamions,      &CommentairesGraphe, &Ystandards, &TabFibres};
}

std::vector<pages::PageExport> MainTab::exports() {
    return {{&BtnExcelTABLE, xport::exportTableGMB(K)}, {&BtnExcelPART, xport::exportPartGMB(T1, K)}};
}

void MainTab::connectEvents() {
    // every input recalculates, but the harmonic (its own handler first) and the fibre grid (its cells
    // are checked as they are left)
    for (ui::Control* c : inputs()) {
        // The sender is captured per control so that CALCUL can tell which input triggered it.
        const ui::Control* sender = c;
        auto recalc = guarded([this, sender] { CALCUL(sender); });
        // Each control type names its event differently; Coef is matched by identity because it is
        // a RadioGroup.
        if (auto* f = dynamic_cast<ui::NumEdit*>(c))
            f->onChange = recalc;
        else if (auto* s = dynamic_cast<ui::SpinEdit*>(c))
            s->onChange = recalc;
        else if (auto* b = dynamic_cast<ui::CheckBox*>(c))
            b->onClick = recalc;
        else if (auto* t = dynamic_cast<ui::Toggle*>(c))
            t->onClick = recalc;
        else if (c == &Coef)
            Coef.onClick = recalc;
    }
    Harmonique.onClick = guarded([this] { HarmoniqueClick(); });
    for (ui::Button* b : {&BtnInfluence, &BtnCourbeFibrePart})
        b->onClick = guarded([this, b] { BtnInfluenceClick(b); });
    for (ui::Button* b : {&BtnApercuInfluence, &BtnApercuFibrePart})
        b->onClick = guarded([this, b] { BtnApercuClick(b); });

    // canEdit is cleared first and only set from ok after TabFibresCanEditCell returns, so a
    // handler that does not complete leaves the cell read-only.
    TabFibres.onCanEditCell = [this](int col, int row, bool& canEdit) {
        const bool asked = canEdit;
        canEdit = false;
        ui::dispatch(dialogs_, [&] {
            bool ok = asked;
            TabFibresCanEditCell(col, row, ok);
            canEdit = ok;
        });
    };
    TabFibres.onValidateCell = [this](int col, int row, std::string& value, bool& valid) {
        ui::dispatch(dialogs_, [&] { TabFibresCellValidate(col, row, value, valid); });
    };
    // hint stays empty unless KGridHint completes inside the dispatch.
    K.onGetCellHint = [this](int col, int row) {
        std::string hint;
        ui::dispatch(dialogs_, [&] { hint = KGridHint(col, row); });
        return hint;
    };
    T1.onGetCellHint = [this](int col, int row) {
        std::string hint;
        ui::dispatch(dialogs_, [&] { hint = T1GridHint(col, row); });
        return hint;
    };
}

void MainTab::layoutK() {
    using ui::colors::Cream;
    using ui::colors::InfoTip;
    // The 25 rows are: row 0 the parameters, row 1 the fibre labels, row 2 the positions, rows 3
    // to 23 one row per fibre, and row 24 the y row. Their height is 20 × 25 + 4 = 504, and the
    // box adds 24 to give 528.
    K.setFixedRows(0);
    K.setFixedCols(0);
    K.setColCount(22);
    K.setRowCount(25);
    K.setDefaultRowHeight(20);
    K.setHeight(20 * 25 + 4);
    K.setDefaultColWidth(64);
    K.setDefaultAlignment(ui::Align::Center);
    BOXTABLE.setHeight(K.height() + 24);

    const ui::CellFontStyle bold{.bold = true};
    K.setCell(0, 0, "TABLE GMB");
    const char* const labels[] = {"Poisson ν", "Alpha α",  "Theta θ",  "Larg.TABLIER", "DALLE EQUIV",
                                  "Encorb.G",  "Encorb.D", "INTRADOS", "Harmon. m",    "Theta θ1"};
    // Labels go in the odd columns 1 to 19 and their values in the even columns 2 to 20. For i =
    // 9, "Theta θ1" lands in column 19 and its value in column 20.
    for (int i = 0; i < 10; ++i) {
        K.setCell(1 + 2 * i, 0, labels[i]);
        K.setCellColor(2 + 2 * i, 0, ui::colors::MoneyGreen);
        K.setCellFontStyle(2 + 2 * i, 0, bold);
    }
    // Column 18 is the value cell of label i = 8, "Harmon. m".
    K.setCell(18, 0, "1");

    K.setCell(0, 1, "K (y \\ e)");
    K.setCellColor(0, 1, InfoTip);
    K.setCellFontStyle(0, 1, bold);
    for (int c = 1; c <= kFibres; ++c) {
        K.setCell(c, 1, std::string(LabelFibre[c]));
        K.setCellFontStyle(c, 1, bold);
        K.setCellColor(c, 1, InfoTip);
        K.setCellColor(c, 2, InfoTip);
    }
    for (int r = 3; r <= 23; ++r) {
        K.setCell(0, r, std::string(LabelFibre[r - 2]));
        K.setCellColor(0, r, InfoTip);
        K.setCellFontStyle(0, r, bold);
    }
    K.setCell(0, 24, Fibrey.text());
    for (int c = 0; c <= 21; ++c) {
        K.setCellColor(c, 24, Cream);
        K.setCellFontStyle(c, 24, bold);
    }
    K.setCell(0, 2, "Positions");
    K.setCellColor(0, 2, InfoTip);
    for (int c = 1; c <= kFibres; ++c)
        K.setCellFontStyle(c, 2, ui::CellFontStyle{.italic = true, .underline = true});
}

void MainTab::layoutTabFibres() {
    TabFibres.setDefaultColWidth(80);
    TabFibres.setDefaultAlignment(ui::Align::Center);
    TabFibres.setDefaultRowHeight(22);
    TabFibres.setColCount(2);
    TabFibres.setRowCount(23);
    TabFibres.setFixedCols(1);
    TabFibres.setFixedRows(2);
    TabFibres.setWidth(2 * 80);
    TabFibres.setRowHeight(0, 19);
    TabFibres.setRowHeight(1, 19);
    TabFibres.setHeight(22 * 24 + 3);
    TabFibres.setCell(0, 0, "TABLE GMB");
    // Reads K's cell (0,1), so layoutK must run before this; the constructor keeps that order.
    TabFibres.setCell(1, 0, K.cell(0, 1));
    TabFibres.setCell(0, 1, "Fibres");
    TabFibres.setCell(1, 1, "abscisses");
    for (int n = 1; n <= kFibres; ++n)
        TabFibres.setCell(0, n + 1, "fibre n°" + ui::intText(n));
    TabFibres.setFloatFormat("%.4f");
    TabFibres.setEditor(ui::CellEditor::Float);
    TabFibres.setEditable(true);
    // the standard fibres are in force at start: the grid opens when they are unchecked
    TabFibres.setEnabled(!Ystandards.checked());
}

void MainTab::layoutT1() {
    T1.setDefaultColWidth(84);
    T1.setDefaultAlignment(ui::Align::Center);
    T1.setDefaultRowHeight(22);
    T1.setColCount(20);
    T1.setRowCount(24);
    T1.setFixedCols(1);
    T1.setFixedRows(2);
    T1.setWidth(20 * 84 + 4);
    T1.setRowHeight(0, 19);
    T1.setRowHeight(1, 19);
    T1.setHeight(22 * 24 + 3);
    BOXTABPART.setWidth(T1.width() + 15);

    T1.setFloatFormat("%.3f");
    // Column 0 receives param.b times each fibre's ratio, formatted with %.3f; fibre r − 1 goes in
    // row r, after the two fixed rows.
    for (int r = 2; r <= kFibres + 1; ++r) {
        T1.setFloat(0, r, param.b * fibre[r - 1]);
        T1.setCellColor(1, r, ui::colors::InfoTip);
        T1.setCellColor(kT1LastColumn, r, ui::colors::InfoTip);
    }
    for (int c = 1; c <= 19; ++c) {
        T1.setCellColor(c, 23, ui::colors::Cream);
        T1.setCellFontStyle(c, 23, ui::CellFontStyle{.bold = true});
    }
    T1.setCell(0, 0, "TABLE GMB");
    T1.setCell(0, 1, K.cell(0, 1));
    const char* const headings[] = {"Excentr.e",  "RivG.Tablier", "Encorbt.G",   "GC Gauche",  "Bordure G.",
                                    "PL1 Roue G", "PL1 Roue D",   "PL2 Roue G",  "PL2 Roue D", "Bordure D.",
                                    "GC Droite",  "Encorbt.D",    "RivD.Tablier"};
    // headings has 13 entries for columns 1 to 13.
    for (int c = 1; c <= 13; ++c)
        T1.setCell(c, 0, headings[c - 1]);

    // the deck geometry is still zero here: only the widths typed in the form show
    fillT1Loads(excentrement.value(), Largeur.value() / 2, truckWheels(), false);
    T1.setCell(0, 23, "y " + Fibrey.text() + "m");

    // Cells already written keep %.3f; later values follow the Precision setting.
    T1.setFloatFormat(ui::fixedFormat(Precision.intValue()));
}

} // namespace app
