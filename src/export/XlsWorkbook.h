#pragma once

#include "ui/Workbook.h"
#include "xls/Error.h"
#include "xls/Workbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {
class StringGrid;
}

namespace xport {

/**
 * The number a cell shows, when its whole text is a number written as the locale writes it
 * ("1,2345", " -0,0056", "12", "1E-20" with ',' as separator); nothing for any other text
 * ("1,2500m", "[0,000m", "-b", "" and, under a ',' locale, "1.5").
 */
std::optional<double> shownNumber(std::string_view text);

/**
 * The decimals a number text shows: the digits after the locale's separator ("1,0000" 4, "12" 0,
 * " 0,86" 2); -1 (General) for an exponent form ("1E-20") or more than xls::kMaxDecimals digits.
 */
int shownDecimals(std::string_view text);

/**
 * The sheet a grid becomes: every cell from column 0 and row 0 within the grid's current
 * dimensions, fixed ones included; a number shown as such is written as that number with a format
 * showing the same decimals, any other text as text; the fixed (read-only) cells are locked and the others
 * not; the column widths are the grid's. The sheet is left unprotected, so the user can work in the copy; the
 * locks take effect if he protects it.
 */
xls::SheetData sheetOf(const ui::StringGrid& grid);

/** The workbook error shown to the user for a failure of the .xls writer. */
ui::WorkbookError toWorkbookError(const xls::Error& e);

/** ui::Workbook over the .xls writer: the file is replaced in one step, or left as it was. */
class XlsWorkbook : public ui::Workbook {
  public:
    /** The writer makes the sheet name acceptable to spreadsheets (xls::sanitizeSheetName). */
    void writeGrid(const ui::StringGrid& grid, const std::string& path,
                   const std::string& sheetName) override;
};

} // namespace xport
