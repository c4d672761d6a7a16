/*
 * Checks StringGrid as a model with no view attached. setFloat writes a number through a
 * printf-style format using the locale's decimal separator. getFloat parses the cell's text back,
 * so later calculations see exactly the rounding the user sees. The tests also cover cells kept
 * beyond the current dimensions, the tab-separated selection text, the order of edit permissions
 * and validation before commit, per-cell looks, snapshot and restore, and batched change
 * notification. The fixture sets a comma separator and builds a grid of 20 columns by 24 rows.
 */
#include "ui/StringGrid.h"
#include "ui/Clipboard.h"
#include "ui/Fakes.h"
#include "ui/Faults.h"
#include "ui/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class Grid : public ::testing::Test {
  protected:
    // The decimal separator is global state, so it is set again before every test for the commas
    // in the expected texts.
    void SetUp() override { ui::setDecimalSeparator(','); }
    // Arguments are columns then rows, and cells are addressed as (col, row) throughout.
    ui::StringGrid grid{"T1", 20, 24};
};

TEST_F(Grid, FloatsAreWrittenThroughTheFormatAndReadBackAsShown) {
    struct Case {
        const char* format;
        double v;
        const char* shown;
        double readBack;
    };
    // The expected texts follow printf rounding, where an exact half such as 0.125 at two decimals
    // or 2.5 at none comes out as 0,12 and 2. A format's literal suffix and field width are
    // ignored when the text is read back.
    const Case cases[] = {
        {"%.4f", 1.23456, "1,2346", 1.2346}, // later computations see the displayed rounding
        {"%.4f", -5, "-5,0000", -5},         {"%.3f", 0.125, "0,125", 0.125},
        {"%.2f", 0.125, "0,12", 0.12},       {"%.0f", 2.5, "2", 2},
        {"%.4fm", -1.75, "-1,7500m", -1.75}, // the format's own suffix is not part of the number
        {"%7.4f", 1.25, " 1,2500", 1.25},
    };
    for (const Case& c : cases) {
        grid.setFloatFormat(c.format);
        grid.setFloat(3, 5, c.v);
        EXPECT_EQ(grid.cell(3, 5), c.shown) << c.format;
        // The read-back value is compared exactly because it is parsed from the shown text, not
        // kept from the double that was written.
        EXPECT_EQ(grid.getFloat(3, 5), c.readBack) << c.format;
    }
}

// Empty and all-blank cells read as 0, and a point is accepted as well as the locale's comma. A
// cell that was never written also reads as 0. Non-numeric text makes tryGetFloat return nullopt
// and getFloat throw ConvertError.
TEST_F(Grid, ReadingCellsThatDoNotHoldANumber) {
    grid.setCell(1, 2, "");
    grid.setCell(1, 3, "   ");
    grid.setCell(1, 4, "0.5"); // typed with a point
    grid.setCell(1, 5, "fibre n°1");
    EXPECT_EQ(grid.getFloat(1, 2), 0);
    EXPECT_EQ(grid.getFloat(1, 3), 0);
    EXPECT_EQ(grid.getFloat(1, 4), 0.5);
    EXPECT_EQ(grid.getFloat(9, 20), 0); // never written
    EXPECT_EQ(grid.tryGetFloat(1, 5), std::nullopt);
    try {
        grid.getFloat(1, 5);
        FAIL() << "no error";
    } catch (const ui::ConvertError& e) {
        EXPECT_STREQ(e.what(), ui::kNotAFloatMessage);
    }
}

// A NaN or infinite value throws ArithmeticFault before the cell is touched. A format with no
// float conversion throws FormatError and leaves the default %.4f in place. Negative column or row
// indices throw std::out_of_range.
TEST_F(Grid, BadNumbersAndFormatsLeaveTheGridAsItWas) {
    grid.setFloat(2, 2, 1);
    EXPECT_THROW(grid.setFloat(2, 2, std::nan("")), ui::ArithmeticFault);
    EXPECT_THROW(grid.setFloat(2, 2, INFINITY), ui::ArithmeticFault);
    EXPECT_EQ(grid.cell(2, 2), "1,0000");
    EXPECT_THROW(grid.setFloatFormat("%d"), ui::FormatError);
    EXPECT_EQ(grid.floatFormat(), "%.4f");
    EXPECT_THROW(grid.setCell(-1, 0, "x"), std::out_of_range);
    EXPECT_THROW(grid.cell(0, -1), std::out_of_range);
}

// Cells are stored independently of rowCount and colCount. Shrinking and regrowing the rows, or
// widening the columns, neither loses nor moves what was written.
TEST_F(Grid, CellsOutsideTheDimensionsAreKept) {
    // a handler may write rows that appear only when the row count grows
    grid.setRowCount(6);
    grid.setFloat(1, 8, 7.5);
    EXPECT_EQ(grid.rowCount(), 6);
    grid.setRowCount(10);
    EXPECT_EQ(grid.cell(1, 8), "7,5000");
    grid.setRowCount(4);
    grid.setRowCount(10);
    EXPECT_EQ(grid.cell(1, 8), "7,5000");
    grid.setColCount(40); // growing the columns moves nothing
    EXPECT_EQ(grid.cell(1, 8), "7,5000");
    grid.setCell(39, 30, "coin");
    EXPECT_EQ(grid.cell(1, 8), "7,5000");
    EXPECT_EQ(grid.cell(39, 30), "coin");
}

// The click handler copies selectedText to the clipboard. Columns are joined with a tab and rows
// with a newline, with no trailing newline. An empty cell leaves two tabs side by side.
TEST_F(Grid, SelectedBlockIsTabSeparatedRows) {
    ui::FakeClipboard clipboard;
    grid.onClickCell = [&](int, int) { clipboard.setText(grid.selectedText()); };
    const char* texts[2][3] = {{"a", "b", "c"}, {"d", "", "f"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setCell(4 + c, 7 + r, texts[r][c]);

    grid.clickCell(4, 7);
    EXPECT_EQ(clipboard.text, "a");
    // The rectangle is normalised, so {6, 8, 4, 7} becomes left 4, top 7, right 6, bottom 8, as
    // selection() shows.
    grid.dragSelect({6, 8, 4, 7}, 4, 7); // corners in any order
    EXPECT_EQ(clipboard.text, "a\tb\tc\nd\t\tf");
    EXPECT_EQ(grid.selection(), (ui::GridRect{4, 7, 6, 8}));
    // Left -3 clips to 0 and bottom 99 clips to 23, the last of the 24 rows. In-range corners stay
    // as given.
    grid.setSelection({-3, 22, 2, 99}); // clipped to the grid
    EXPECT_EQ(grid.selection(), (ui::GridRect{0, 22, 2, 23}));
}

// An edit is allowed only when the grid is editable and the cell is outside the fixed columns,
// fixed rows, fixed right columns and columns marked not editable. onCanEditCell can still veto
// what remains.
TEST_F(Grid, WhoMayEditACell) {
    grid.setFixedCols(1);
    grid.setFixedRows(2);
    EXPECT_FALSE(grid.canEditCell(1, 2)); // not editable by default
    grid.setEditable(true);
    EXPECT_TRUE(grid.canEditCell(1, 2));
    EXPECT_FALSE(grid.canEditCell(0, 2)); // fixed column
    EXPECT_FALSE(grid.canEditCell(1, 1)); // fixed row
    grid.setFixedRightCols(1);
    // Column 19 is the last of the 20 columns, so one fixed right column locks it.
    EXPECT_FALSE(grid.canEditCell(19, 5));
    grid.setColEditable(3, false);
    EXPECT_FALSE(grid.canEditCell(3, 5));
    grid.onCanEditCell = [](int, int row, bool& can) {
        if (row == 4) can = false;
    };
    EXPECT_FALSE(grid.canEditCell(1, 4));
    EXPECT_TRUE(grid.canEditCell(1, 5));
}

// onValidateCell runs before the cell is written. It sees the old cell text and the proposed
// value, can refuse it so commitEdit returns false and the cell keeps its text, or can rewrite the
// value that gets stored.
TEST_F(Grid, ValidationComesBeforeTheCellTakesTheText) {
    std::vector<std::string> seenInCell;
    grid.setCell(1, 4, "-1,0");
    grid.onValidateCell = [&](int col, int row, std::string& value, bool& valid) {
        seenInCell.push_back(grid.cell(col, row) + " <- " + value);
        const auto v = ui::tryParse(value);
        valid = v && std::fabs(*v) <= 5;
        if (valid && value == "0") value = "0,0000";
    };
    EXPECT_TRUE(grid.commitEdit(1, 3, "2,5"));
    EXPECT_FALSE(grid.commitEdit(1, 4, "7"));
    EXPECT_TRUE(grid.commitEdit(1, 5, "0"));
    // Cells 3 and 5 were empty, so nothing appears before the arrow for them.
    EXPECT_EQ(seenInCell, (std::vector<std::string>{" <- 2,5", "-1,0 <- 7", " <- 0"}));
    EXPECT_EQ(grid.cell(1, 3), "2,5");
    EXPECT_EQ(grid.cell(1, 4), "-1,0"); // refused: never stored, so Escape finds what the cell held
    EXPECT_EQ(grid.cell(1, 5), "0,0000");
}

// With the Float editor, a committed number is rewritten with the decimals of the cell's current
// text or, when that is empty, of its column. Row 0 is fixed. Column 1 shows four decimals from
// "0,0900" and column 2 none from "12".
TEST_F(Grid, ANumberTypedShowsItsColumnsFormatOnceTheCellIsLeft) {
    ui::setDecimalSeparator(',');
    ui::StringGrid g("GEOM", 3, 5);
    g.setFixedRows(1);
    g.setEditor(ui::CellEditor::Float);
    g.setCell(1, 1, "0,0900");
    g.setCell(2, 1, "12");
    struct Case {
        int col, row;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {1, 2, "0,25", "0,2500"},  // an empty cell takes the decimals of its column
        {1, 3, "-4", "-4,0000"},   // a whole number too
        {1, 1, "0.123456", "0,1235"}, // the cell's own decimals, rounded as shown
        {2, 2, "3,5", "4"},        // a column of whole numbers (halves to even)
        {1, 4, "", ""},            // not a number: as typed, for the page to judge
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(g.commitEdit(c.col, c.row, c.typed)) << c.typed;
        EXPECT_EQ(g.cell(c.col, c.row), c.shown) << c.typed;
    }
    // the validation sees the value as it will be shown, so nothing computes with other digits
    std::string seen;
    g.onValidateCell = [&](int, int, std::string& value, bool&) { seen = value; };
    // The handler receives 1,2346, the text reformatted to the column's four decimals, not the raw
    // 1,23456.
    g.commitEdit(1, 2, "1,23456");
    EXPECT_EQ(seen, "1,2346");
}

// contents() captures texts, cell colours and the float format. restore() puts all of them back
// and drops cells written after the snapshot, including one beyond the allocated rows.
TEST_F(Grid, ARefillThatFailsPutsBackEveryCellAsItWas) {
    grid.setFloatFormat("%.2f");
    grid.setFloat(1, 1, 1.5);
    grid.setCellColor(1, 1, ui::colors::Red);
    const auto saved = grid.contents();
    grid.setFloatFormat("%.4f");
    grid.setFloat(1, 1, 2.25);
    grid.setCell(3, 30, "au-delà"); // a cell beyond what was allocated
    grid.resetCellColor(1, 1);
    grid.restore(saved);
    EXPECT_EQ(grid.cell(1, 1), "1,50");
    EXPECT_EQ(grid.cellColor(1, 1), ui::colors::Red);
    EXPECT_EQ(grid.cell(3, 30), "");
    EXPECT_EQ(grid.floatFormat(), "%.2f");
}

// Fixed cells default to BtnFace and others to Window, and resetCellColor returns a cell to that
// default. Alignment is looked up cell first, then column, then the grid's default.
TEST_F(Grid, CellLooks) {
    grid.setFixedCols(1);
    grid.setFixedRows(2);
    EXPECT_EQ(grid.cellColor(0, 5), ui::colors::BtnFace);
    EXPECT_EQ(grid.cellColor(3, 5), ui::colors::Window);
    grid.setCellColor(3, 5, ui::colors::InfoTip);
    EXPECT_EQ(grid.cellColor(3, 5).rgb(), 0xFFFFE1u);
    grid.resetCellColor(3, 5);
    EXPECT_EQ(grid.cellColor(3, 5), ui::colors::Window);

    grid.setCellFontStyle(2, 2, {.bold = false, .italic = true, .underline = true});
    EXPECT_TRUE(grid.cellFontStyle(2, 2).underline);
    EXPECT_FALSE(grid.cellFontStyle(2, 3).italic);

    grid.setDefaultAlignment(ui::Align::Center);
    grid.setColAlignment(1, ui::Align::Right);
    grid.setCellAlignment(1, 0, ui::Align::Left);
    EXPECT_EQ(grid.cellAlignment(5, 5), ui::Align::Center);
    EXPECT_EQ(grid.cellAlignment(1, 5), ui::Align::Right);
    EXPECT_EQ(grid.cellAlignment(1, 0), ui::Align::Left);

    grid.setDefaultRowHeight(22);
    grid.setRowHeight(0, 19);
    EXPECT_EQ(grid.rowHeight(0), 19);
    EXPECT_EQ(grid.rowHeight(1), 22);
    // Changing the default row height discards the per-row heights set earlier, so row 0 loses its
    // 19.
    grid.setDefaultRowHeight(20); // resets the individual heights
    EXPECT_EQ(grid.rowHeight(0), 20);
}

// Without an onGetCellHint handler every hint is empty; with one, the handler's string is returned
// as is.
TEST_F(Grid, HintsComeFromTheHandler) {
    EXPECT_EQ(grid.cellHint(3, 4), "");
    grid.onGetCellHint = [&](int col, int row) {
        return row < 2 || col <= 0 ? std::string() : "Fibre y = " + grid.cell(0, row);
    };
    grid.setCell(0, 4, "-2,5000");
    EXPECT_EQ(grid.cellHint(3, 4), "Fibre y = -2,5000");
    EXPECT_EQ(grid.cellHint(0, 4), "");
}

TEST_F(Grid, ARefillNotifiesTheViewOnce) {
    int notified = 0;
    grid.changed.connect([&] { ++notified; });
    {
        // While the guard is alive no change is signalled. Leaving the scope signals once for all
        // 21 × 19 writes.
        ui::UpdateGuard batch(grid);
        for (int r = 2; r < 23; ++r)
            for (int c = 1; c < 20; ++c)
                grid.setFloat(c, r, r * 0.1 + c);
    }
    EXPECT_EQ(notified, 1);
    // Writing the text a cell already holds is not a change and does not notify.
    grid.setCell(1, 2, grid.cell(1, 2)); // same text: nothing
    EXPECT_EQ(notified, 1);
    grid.setCell(1, 2, "x");
    EXPECT_EQ(notified, 2);
}

} // namespace
