#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {
class Button;
class Control;
class Dialogs;
class NumEdit;
class RadioGroup;
class StringGrid;
class Workbook;
} // namespace ui

namespace xport {

/**
 * What one export button sends to a workbook: its grid, the sheet name built when the button is
 * pressed (from the parameters shown then), the file name proposed by the save dialog and the
 * dialog's title.
 */
struct GridExport {
    const ui::StringGrid* grid = nullptr; ///< never null
    std::function<std::string()> sheetName;
    std::string defaultFile;
    std::string title;
    /** Why the grid may not be exported now (its results are stale), in French; "" or unset when
     *  it may. */
    std::function<std::string()> refusal;
};

/**
 * Sheet name of the GMB table and of the particular values: the symbol of the coefficient (first
 * character of K's cell (0, 1), "K" of "K (y \ e)"), then " v" and ν, " α" and α, " θ " and θ as
 * K's first row shows them (cells 2, 4, 6): "K v0,15 α1 θ 0,5".
 */
std::string sheetNameGMB(const ui::StringGrid& K);
/** Sheet name of the Fourier table by load kind (NatCharge index 0 to 3): "Convoi" for 3. */
std::string sheetNameFourier(int loadKind);
/** Sheet name of the edge-beam table from the texts shown: "θ:0,50000 α:1,00000 e:1,500". */
std::string sheetNameRenf(std::string_view theta, std::string_view alpha, std::string_view e);

/** The exports of the buttons, each reading its grid and parameters when pressed. */
GridExport exportTableGMB(const ui::StringGrid& K);
GridExport exportPartGMB(const ui::StringGrid& T1, const ui::StringGrid& K);
GridExport exportFourier(const ui::StringGrid& TabFourier, const ui::RadioGroup& NatCharge);
GridExport exportRenf(const ui::StringGrid& TKRENF, const ui::NumEdit& CoefTheta,
                      const ui::NumEdit& CoefAlpha, const ui::NumEdit& We);
/** The sheet takes the text of the vehicle kind as it stands, trailing blank included. */
GridExport exportConvoi(const ui::StringGrid& TabEs, const ui::RadioGroup& NatES);

/** "Nature Erreur:" + type + "\r\n" + message: the text of the export's error box. */
std::string errorText(std::string_view typeName, std::string_view message);

/**
 * The export buttons of every page. A page's button is registered with its export; a click asks
 * for a file in the save dialog (default extension "XLS", no filter), writes the grid into the
 * sheet of that workbook and opens the workbook in the desktop's spreadsheet. Cancelling does
 * nothing; every error is shown in an error box (errorText) and nothing is retried.
 */
class ExcelTransfer {
  public:
    /** Both outlive this object. */
    ExcelTransfer(ui::Dialogs& dialogs, ui::Workbook& workbook);
    ExcelTransfer(const ExcelTransfer&) = delete;
    ExcelTransfer& operator=(const ExcelTransfer&) = delete;

    /** Connects the button's click to BtnTransfertExcel; a button registered again takes the new
     *  export. The button and the controls the export reads outlive this object. */
    void add(ui::Button& button, GridExport gridExport);

    /** The click of any registered button, told apart by Sender; an unknown sender does nothing. */
    void BtnTransfertExcel(const ui::Control* Sender);

  private:
    ui::Dialogs& dialogs_;
    ui::Workbook& workbook_;
    std::vector<std::pair<const ui::Control*, GridExport>> exports_;
};

} // namespace xport
