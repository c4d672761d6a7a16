/*
 * Describes, for each export button, which results grid to write and how to name its sheet, then
 * runs the click that writes it into a workbook. The factory functions keep the grid and the
 * controls by reference and build the sheet name in a lambda, so the name follows what the
 * controls show when the button is pressed, not when it was registered. add stores each export
 * under the button's address and routes the click through ui::guarded to BtnTransfertExcel. That
 * handler checks the refusal, builds the name, asks for a path, writes through the Workbook, then
 * tries to open the file. Write failures end in an error box whose text comes from errorText.
 */
#include "export/ExcelTransfer.h"

#include "ui/Button.h"
#include "ui/Dialogs.h"
#include "ui/Dispatch.h"
#include "ui/NumEdit.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"
#include "ui/Workbook.h"

#include <optional>
#include <stdexcept>

namespace xport {

namespace {

const char* const kFileGMB = "TABLES GUYON MASSONNET BARES";
const char* const kTitleGMB = "Transfert du tableau des coefficients GMB dans une feuille XLS";
const char* const kFileFourier = "DECOMPOSITION FOURIER";
const char* const kTitleFourier =
    "Transfert de la décomposition de la charge en série de Fourier dans une feuille XLS";
const char* const kFileRenf = "TABLIER A POUTRES RENFORCEES EN RIVES";
const char* const kTitleRenf = "Transfert des coefficients GMB et Moments dans une feuille XLS";
const char* const kFileConvoi = "COEFFICIENTS GMB SOUS CHARGEMENT TRANSVERSAL CONVOI";
const char* const kTitleConvoi = "Transfert des coefficients GMB liés au convoi dans une feuille XLS";

// by NatCharge index: point load, uniform load, partial load, convoy
const char* const kSheetsFourier[] = {"Charge ponctuelle Q", "Charge répartie q", "Charge partielle q",
                                      "Convoi"};

// The first character of a UTF-8 text ("μ" is two bytes).
std::string_view firstCharacter(std::string_view s) {
    if (s.empty()) return s;
    const auto lead = static_cast<unsigned char>(s[0]);
    // The lead byte gives the sequence length: 0xF0 and up is four bytes, 0xE0 three, 0xC0 two,
    // anything else one. For "μ" the lead is 0xCE, so n = 2; substr stops at the end of a shorter
    // text.
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return s.substr(0, n);
}

} // namespace

std::string sheetNameGMB(const ui::StringGrid& K) {
    // Cell texts are used exactly as the grid shows them, with no reformatting; an empty cell
    // leaves only its prefix, such as " v".
    std::string name(firstCharacter(K.cell(0, 1)));
    name += " v" + K.cell(2, 0);
    name += " α" + K.cell(4, 0);
    name += " θ " + K.cell(6, 0);
    return name;
}

std::string sheetNameFourier(int loadKind) {
    // Any index outside the table, negative ones included, gives an empty name; exportFourier
    // treats that as the cue to fall back on the item's text.
    if (loadKind < 0 || loadKind >= static_cast<int>(std::size(kSheetsFourier))) return {};
    return kSheetsFourier[loadKind];
}

std::string sheetNameRenf(std::string_view theta, std::string_view alpha, std::string_view e) {
    std::string name = "θ:";
    name += theta;
    name += " α:";
    name += alpha;
    name += " e:";
    name += e;
    return name;
}

GridExport exportTableGMB(const ui::StringGrid& K) {
    // The lambda keeps K by reference, so K must outlive every click; refusal stays unset, so this
    // export is never refused.
    return {&K, [&K] { return sheetNameGMB(K); }, kFileGMB, kTitleGMB, {}};
}

GridExport exportPartGMB(const ui::StringGrid& T1, const ui::StringGrid& K) {
    // The grid written is T1, but the name is built from K's header, with " PART" appended to tell
    // it apart from the main table.
    return {&T1, [&K] { return sheetNameGMB(K) + " PART"; }, kFileGMB, kTitleGMB, {}};
}

GridExport exportFourier(const ui::StringGrid& TabFourier, const ui::RadioGroup& NatCharge) {
    return {&TabFourier,
            [&NatCharge] {
                const std::string name = sheetNameFourier(NatCharge.itemIndex());
                // a kind beyond the four named ones keeps its item's text
                return name.empty() ? NatCharge.selectedText() : name;
            },
            kFileFourier, kTitleFourier, {}};
}

GridExport exportRenf(const ui::StringGrid& TKRENF, const ui::NumEdit& CoefTheta,
                      const ui::NumEdit& CoefAlpha, const ui::NumEdit& We) {
    // [&] keeps the three edit controls by reference; their texts are read at each click.
    return {&TKRENF, [&] { return sheetNameRenf(CoefTheta.text(), CoefAlpha.text(), We.text()); }, kFileRenf,
            kTitleRenf, {}};
}

GridExport exportConvoi(const ui::StringGrid& TabEs, const ui::RadioGroup& NatES) {
    return {&TabEs, [&NatES] { return NatES.selectedText(); }, kFileConvoi, kTitleConvoi, {}};
}

std::string errorText(std::string_view typeName, std::string_view message) {
    std::string text = "Nature Erreur:";
    text += typeName;
    text += "\r\n";
    text += message;
    return text;
}

ExcelTransfer::ExcelTransfer(ui::Dialogs& dialogs, ui::Workbook& workbook)
    : dialogs_(dialogs), workbook_(workbook) {}

void ExcelTransfer::add(ui::Button& button, GridExport gridExport) {
    // A null grid is rejected here, so BtnTransfertExcel can dereference chosen->grid without
    // checking.
    if (!gridExport.grid) throw std::invalid_argument("ExcelTransfer::add: export without a grid");
    const ui::Control* sender = &button;
    bool replaced = false;
    // add never appends a second entry for the same button, so at most one entry matches and is
    // overwritten in place.
    for (auto& [control, known] : exports_) {
        if (control == sender) {
            known = gridExport;
            replaced = true;
        }
    }
    if (!replaced) exports_.emplace_back(sender, std::move(gridExport));
    // Registering again replaces onClick. The handler captures this and the button's address, so
    // this object must outlive the button's handler.
    button.onClick = ui::guarded(dialogs_, [this, sender] { BtnTransfertExcel(sender); });
}

void ExcelTransfer::BtnTransfertExcel(const ui::Control* Sender) {
    const GridExport* chosen = nullptr;
    for (const auto& [control, known] : exports_)
        if (control == Sender) chosen = &known;
    if (!chosen) return;
    // a stale grid is never written under the name of the inputs shown now
    if (chosen->refusal) {
        // A non-empty reason stops the export before any dialog opens; an empty string or an unset
        // function lets it go on.
        if (const std::string why = chosen->refusal(); !why.empty()) {
            dialogs_.warning(why);
            return;
        }
    }

    try {
        // The name is built before the save dialog opens, so it reflects the controls as they
        // stood at the click. Without a sheetName function an empty name is passed to the writer.
        const std::string sheet = chosen->sheetName ? chosen->sheetName() : std::string();
        const std::optional<std::string> path = dialogs_.saveWorkbookFile(chosen->title, chosen->defaultFile);
        // Cancelling the dialog, or getting back an empty path, ends the click silently, with
        // nothing written.
        if (!path || path->empty()) return;
        workbook_.writeGrid(*chosen->grid, *path, sheet);
        // without a spreadsheet program every export would end in the same box: said once, in the
        // window's status line
        if (!dialogs_.openInApplication(*path) && !toldNoApplication_) {
            // The flag is set even when onStatus is unset, so the notice is tried at most once for
            // the object's lifetime.
            toldNoApplication_ = true;
            if (onStatus)
                onStatus("Classeurs enregistrés sans être ouverts : aucun tableur n'est installé pour les "
                         "ouvrir (premier : " + *path + ").");
        }
    } catch (const ui::WorkbookError& e) {
        // A WorkbookError supplies its own type name for the box's first line; other exceptions
        // use "Erreur".
        dialogs_.error(errorText(e.typeName(), e.what()));
    } catch (const std::exception& e) {
        // anything else (memory, the dialog itself …) is reported the same way
        dialogs_.error(errorText("Erreur", e.what()));
    }
}

} // namespace xport
