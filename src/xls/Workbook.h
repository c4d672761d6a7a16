#pragma once

#include "xls/Biff.h"
#include "xls/Cfb.h"
#include "xls/Error.h"
#include "xls/SheetName.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace xls {

enum class CellKind : std::uint8_t { Empty, Text, Number, Boolean, Error };

// Most decimals a number format may show; more would not be meaningful for a double anyway.
inline constexpr int kMaxDecimals = 30;

// One cell of a grid to write. Number holds the value of Number cells, 0/1 for Boolean and the
// error code for Error cells.
struct Cell {
    CellKind kind = CellKind::Empty;
    std::string text; // UTF-8
    double number = 0.0;
    bool locked = false; // read-only in the grid
    // Number cells: digits shown after the decimal point (0..kMaxDecimals), -1 for the General format.
    int decimals = -1;
};

// The number format showing that many decimals ("0", "0.00", …; the file always uses '.', the
// spreadsheet shows the user's separator); "General" for -1.
std::string decimalsFormat(int decimals);

// A grid to write, row-major. Column widths are in screen pixels (0 = default width).
struct SheetData {
    SheetData() = default;
    SheetData(int rowCount, int colCount);

    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;
    std::vector<int> columnWidthsPx;
    // Locked cells only resist editing on a protected sheet; unprotected by default, so the user can
    // work on the copy freely.
    bool protectSheet = false;

    Cell& at(int row, int col) { return cells[static_cast<std::size_t>(row) * cols + col]; }
    const Cell& at(int row, int col) const { return cells[static_cast<std::size_t>(row) * cols + col]; }
    void setText(int row, int col, std::string text, bool locked = false);
    void setNumber(int row, int col, double value, bool locked = false, int decimals = -1);
};

// A cell read from a workbook. Text cells refer to Workbook::strings.
struct ReadCell {
    std::uint16_t row = 0;
    std::uint16_t col = 0;
    CellKind kind = CellKind::Empty;
    std::uint16_t xf = 0;
    double number = 0.0;
    std::uint32_t text = 0;
};

struct SheetEntry {
    std::string name; // UTF-8
    std::u16string name16;
    std::uint8_t visibility = 0;         // 0 visible, 1 hidden, 2 very hidden
    std::uint8_t type = 0;               // BOUNDSHEET type: 0 worksheet, 1 macro sheet, 2 chart, 6 module
    std::uint16_t bofType = 0;           // 0x10 worksheet, 0x20 chart, 0x40 macro sheet, 0x06 module
    std::uint32_t offset = 0;            // of its BOF in the Workbook stream
    std::size_t boundSheet = 0;          // index of its BOUNDSHEET in Workbook::globals
    std::vector<std::uint8_t> substream; // BOF .. EOF as stored
    int window2Flags = -1;               // -1 without WINDOW2
    std::vector<ReadCell> cells;         // sorted by row, then column; the last record wins
};

struct Workbook {
    cfb::Container container;      // every stream and storage of the file
    std::size_t workbookEntry = 0; // directory index of the Workbook stream
    std::vector<biff::Record> globals;
    std::vector<SheetEntry> sheets;
    std::vector<std::string> strings; // the shared strings first, then texts stored in cells
    std::size_t sharedStrings = 0;
    biff::SstContents sst; // positions and raw form of the shared strings
    std::vector<bool> xfLocked;
    std::vector<std::uint16_t> xfFormat;          // number-format index of each XF
    std::map<std::uint16_t, std::string> formats; // FORMAT records by index (UTF-8)
    int activeSheet = 0;                          // from WINDOW1

    const ReadCell* cell(std::size_t sheet, int row, int col) const;
    std::string_view text(const ReadCell& c) const;
    bool locked(const ReadCell& c) const;
    // The number format of the cell: "General", the code of a FORMAT record, or empty for a
    // built-in format the file does not describe.
    std::string format(const ReadCell& c) const;
};

// Reads a BIFF8 workbook. Any input gives a Workbook or an xls::Error, in time and memory proportional
// to its size.
Workbook readWorkbook(std::span<const std::uint8_t> bytes);
Workbook readWorkbook(const std::filesystem::path& path);

struct BuildResult {
    std::vector<std::uint8_t> bytes;
    std::string sheetName; // as stored: the existing sheet's spelling when one was replaced
    std::size_t sheetIndex = 0;
    bool replaced = false;
};

// The bytes of the workbook `existing` (empty: a new workbook) with the grid written under the
// sanitized sheet name: a sheet of that name (compared without case) is cleared and rewritten at its
// place, otherwise the sheet is appended; it becomes the active and only selected sheet. Everything
// else is kept. The result has been read back and checked. Throws xls::Error when the workbook cannot
// be updated without losing something.
BuildResult buildWorkbook(std::span<const std::uint8_t> existing, const std::string& sheetName,
                          const SheetData& data);

// Writes the grid into the workbook file at path (created when missing) as buildWorkbook does, through
// a temporary file in the same folder renamed over the target. Refuses a workbook open in another
// application (lock file beside it) or a read-only file. Returns the sheet name as stored.
std::string writeSheet(const std::string& path, const std::string& sheetName, const SheetData& data);

} // namespace xls
