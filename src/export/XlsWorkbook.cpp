/*
 * Turns a StringGrid into xls::SheetData and writes it to a workbook, converting every failure
 * into ui::WorkbookError. sheetOf copies the column widths, then sorts each cell by its text:
 * empty cells keep only their locked flag, texts that read as numbers in the locale's format
 * become numbers with their shown decimals, and the rest stay text. kKinds maps the writer's error
 * kinds onto the categories the interface offers.
 */
#include "export/XlsWorkbook.h"

#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/StringGrid.h"

#include <new>
#include <utility>

namespace xport {

namespace {

// Pairs one kind reported by the xls writer with the interface's error category.
struct KindOf {
    const char* xlsKind;
    ui::WorkbookError::Kind kind;
};

// What the user can do about it: free or change the file, choose another workbook, choose another
// sheet, or retry elsewhere.
constexpr KindOf kKinds[] = {
    {xls::kind::FichierVerrouille, ui::WorkbookError::Kind::FileAccess},
    {xls::kind::FichierLectureSeule, ui::WorkbookError::Kind::FileAccess},
    {xls::kind::Lecture, ui::WorkbookError::Kind::FileAccess},
    {xls::kind::ClasseurChiffre, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::ClasseurProtege, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::ClasseurMacros, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::ClasseurPartage, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::ClasseurSigne, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::FormatAncien, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::FormatInconnu, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::FichierEndommage, ui::WorkbookError::Kind::InvalidWorkbook},
    {xls::kind::FeuilleNonRemplacable, ui::WorkbookError::Kind::SheetName},
};

} // namespace

// With ',' as the decimal separator, "1.5" stays text even if tryParse would accept it; anything
// else is left to ui::tryParse.
std::optional<double> shownNumber(std::string_view text) {
    // the grids write numbers with the locale's separator only; the other one marks a text
    const char other = ui::decimalSeparator() == '.' ? ',' : '.';
    if (text.find(other) != std::string_view::npos) return std::nullopt;
    return ui::tryParse(text);
}

// Returns -1 for exponent notation or for more decimals than xls::kMaxDecimals, 0 when there is no
// separator, and otherwise the run of digits after the separator: "12,345" gives 3 and "-0,0000"
// gives 4.
int shownDecimals(std::string_view text) {
    if (text.find_first_of("eE") != std::string_view::npos) return -1;
    const std::size_t sep = text.find(ui::decimalSeparator());
    if (sep == std::string_view::npos) return 0;
    int digits = 0;
    for (std::size_t i = sep + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return digits <= xls::kMaxDecimals ? digits : -1;
}

xls::SheetData sheetOf(const ui::StringGrid& grid) {
    // SheetData is sized rows first, and so is at(r, c), while grid.cell takes the column first;
    // the indices are swapped on purpose.
    xls::SheetData data(grid.rowCount(), grid.colCount());
    for (int c = 0; c < grid.colCount(); ++c)
        data.columnWidthsPx[static_cast<std::size_t>(c)] = grid.colWidth(c);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            const std::string& text = grid.cell(c, r);
            // Fixed cells, the grid's headers, are written locked.
            const bool locked = grid.isFixed(c, r);
            if (text.empty()) {
                // An empty cell holds no value but still carries its locked flag.
                data.at(r, c).locked = locked;
            } else if (const std::optional<double> v = shownNumber(text)) {
                // "-0,0000" is a rounded zero: the sheet shows 0
                data.setNumber(r, c, *v == 0 ? 0.0 : *v, locked, shownDecimals(text));
            } else {
                // Any non-empty text that is not a number, the separator case included, is written
                // as text.
                data.setText(r, c, text, locked);
            }
        }
    }
    return data;
}

ui::WorkbookError toWorkbookError(const xls::Error& e) {
    // The first matching entry wins; any kind not listed is reported as a write failure.
    for (const KindOf& k : kKinds)
        if (e.kind() == k.xlsKind) return ui::WorkbookError(k.kind, e.what());
    return ui::WorkbookError(ui::WorkbookError::Kind::Write, e.what());
}

void XlsWorkbook::writeGrid(const ui::StringGrid& grid, const std::string& path,
                            const std::string& sheetName) {
    // The specific handlers come before the std::exception one, because std::bad_alloc derives
    // from std::exception and would otherwise be caught there.
    try {
        xls::writeSheet(path, sheetName, sheetOf(grid));
    } catch (const xls::Error& e) {
        throw toWorkbookError(e);
    } catch (const std::bad_alloc&) {
        throw ui::WorkbookError(ui::WorkbookError::Kind::Write,
                                "Mémoire insuffisante pour écrire le classeur. Le fichier existant n'a pas "
                                "été modifié.");
    } catch (const std::exception& e) {
        // a failure of the system outside the writer's own checks (file system …)
        throw ui::WorkbookError(ui::WorkbookError::Kind::Write,
                                std::string("Le classeur n'a pas pu être écrit (") + e.what() +
                                    "). Le fichier existant n'a pas été modifié.");
    }
}

} // namespace xport
