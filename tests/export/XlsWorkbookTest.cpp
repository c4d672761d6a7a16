/*
 * Tests xport::sheetOf, which turns a string grid into sheet data, and the workbook writer built
 * on it. A cell becomes a number only when its whole text is a number in the locale's decimal
 * format. Its shown decimals then set the number format, and fixed cells are locked.
 * XlsWorkbook::writeGrid writes that data as a sheet, replacing one of the same name; the result
 * is checked by reading the file back with the project's reader and with xlrd. Each refusal by the
 * writer must surface as a ui::WorkbookError of a matching kind and leave the target and its
 * folder unchanged.
 */
#include "ExportSupport.h"

#include "export/XlsWorkbook.h"
#include "ui/Locale.h"
#include "ui/StringGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using exporttest::TempDir;
using xls::CellKind;

class XlsWorkbookTest : public ::testing::Test {
  protected:
    // Some tests switch to '.', so each test starts and ends with ',' whatever ran before it.
    void SetUp() override { ui::setDecimalSeparator(','); }
    void TearDown() override { ui::setDecimalSeparator(','); }
};

TEST_F(XlsWorkbookTest, AWholeTextInTheLocalesNumberFormatIsANumber) {
    struct Case {
        const char* text;
        CellKind kind;
        double number = 0;
    };
    // One case per row of a one-column grid; number stays 0 for texts, where only the text is
    // compared.
    const Case cases[] = {
        {"1,2345", CellKind::Number, 1.2345},
        {"-0,0056", CellKind::Number, -0.0056},
        {"12", CellKind::Number, 12},
        {" 1,2500", CellKind::Number, 1.25}, // "%7.4f" pads on the left
        {"1E-20", CellKind::Number, 1e-20},  // general format of a tiny value
        {"1,2500m", CellKind::Text},         // a number with its unit stays as shown
        {"[0,000m", CellKind::Text},
        {"..0m]", CellKind::Text},
        {"1.5", CellKind::Text}, // not how this locale writes a number
        {"-b", CellKind::Text},
        {"fibre n°1", CellKind::Text},
        {"K (y \\ e)", CellKind::Text},
        {"nan", CellKind::Text},
        {"inf", CellKind::Text},
        {"1,5E400", CellKind::Text}, // beyond a double: kept as its text, never an infinity
        {"", CellKind::Empty},
    };
    // StringGrid takes (columns, rows) and setCell takes (column, row), while SheetData::at takes
    // (row, column).
    ui::StringGrid grid("G", 1, static_cast<int>(std::size(cases)));
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.setCell(0, r, cases[r].text);

    const xls::SheetData data = xport::sheetOf(grid);
    for (int r = 0; r < grid.rowCount(); ++r) {
        const Case& c = cases[r];
        const xls::Cell& cell = data.at(r, 0);
        EXPECT_EQ(cell.kind, c.kind) << '"' << c.text << '"';
        if (c.kind == CellKind::Number) {
            EXPECT_EQ(cell.number, c.number) << c.text;
        } else if (c.kind == CellKind::Text) {
            EXPECT_EQ(cell.text, c.text);
        }
    }
}

TEST_F(XlsWorkbookTest, NumbersKeepTheDecimalsShown) {
    // Each text with the decimals it shows: digits after the comma, 0 when none follow it, and -1
    // for E notation or for more than 30 digits, all still read as numbers.
    const std::pair<const char*, int> cases[] = {
        {"1,0000", 4},
        {"0,8609", 4},
        {" -0,0056", 4},
        {"12", 0},
        {"-12", 0},
        {"1,", 0},
        {"0,5", 1},
        {"1E-20", -1}, // general format of a tiny value: no fixed decimals
        {"1,5E-7", -1},
        {"0,123456789012345678901234567890", 30},
        {"0,1234567890123456789012345678901", -1}, // beyond any number format
    };
    ui::StringGrid grid("G", 1, static_cast<int>(std::size(cases)) + 1);
    for (int r = 0; r < static_cast<int>(std::size(cases)); ++r)
        grid.setCell(0, r, cases[r].first);
    // An extra last row holds a text with a unit, whose decimals must be -1.
    grid.setCell(0, static_cast<int>(std::size(cases)), "0,50m");
    const xls::SheetData data = xport::sheetOf(grid);
    for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
        EXPECT_EQ(data.at(r, 0).kind, CellKind::Number) << cases[r].first;
        EXPECT_EQ(data.at(r, 0).decimals, cases[r].second) << cases[r].first;
    }
    EXPECT_EQ(data.at(static_cast<int>(std::size(cases)), 0).decimals, -1) << "a text";

    // Under a point locale the digits after '.' count instead, so "0.86" shows 2.
    ui::setDecimalSeparator('.');
    EXPECT_EQ(xport::shownDecimals("0.86"), 2);
    EXPECT_EQ(xport::shownDecimals("3"), 0);
}

// "-0,0000" reads as a negative zero; the cell must hold a zero without a sign bit.
TEST_F(XlsWorkbookTest, ARoundedNegativeZeroIsWrittenAsZero) {
    ui::StringGrid grid("G", 1, 1);
    grid.setCell(0, 0, "-0,0000");
    const xls::Cell cell = xport::sheetOf(grid).at(0, 0);
    EXPECT_EQ(cell.kind, CellKind::Number);
    EXPECT_FALSE(std::signbit(cell.number));
}

// The same two texts swap roles with the separator: under '.', "1.5" is a number and "1,5" is
// text.
TEST_F(XlsWorkbookTest, UnderAPointLocaleTheCommaMarksAText) {
    ui::setDecimalSeparator('.');
    ui::StringGrid grid("G", 2, 1);
    grid.setCell(0, 0, "1.5");
    grid.setCell(1, 0, "1,5");
    const xls::SheetData data = xport::sheetOf(grid);
    EXPECT_EQ(data.at(0, 0).kind, CellKind::Number);
    EXPECT_EQ(data.at(0, 0).number, 1.5);
    EXPECT_EQ(data.at(0, 1).kind, CellKind::Text);
}

TEST_F(XlsWorkbookTest, EveryCellOfTheGridFromTheCornerWithFixedCellsLocked) {
    // 5 columns, 4 rows: fixed row 0, fixed column 0 and a fixed unit column at the right
    ui::StringGrid grid("G", 5, 4);
    // One fixed row at the top, one fixed column at the left and one fixed column at the right
    // edge, column 4.
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFixedRightCols(1);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    grid.setCell(2, 2, "0,5");
    // This cell lies beyond the 5 × 4 size; the grid keeps it, but the sheet data must stay 4 rows
    // by 5 columns.
    grid.setCell(9, 9, "kept by the grid, outside its dimensions");
    grid.setColWidth(1, 120);

    const xls::SheetData data = xport::sheetOf(grid);
    ASSERT_EQ(data.rows, 4);
    ASSERT_EQ(data.cols, 5);
    EXPECT_EQ(data.at(0, 0).text, "c0r0");
    EXPECT_EQ(data.at(3, 4).text, "c4r3");
    EXPECT_EQ(data.at(2, 2).number, 0.5);
    // Locked exactly where a fixed row or column lies: row 0, column 0 or the right column 4.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(data.at(r, c).locked, r == 0 || c == 0 || c == 4) << "row " << r << " col " << c;
    // Pixel width per column: 64 where the grid was given no width, 120 for column 1.
    EXPECT_EQ(data.columnWidthsPx, (std::vector<int>{64, 120, 64, 64, 64}));
    // the user may work in the copy
    EXPECT_FALSE(data.protectSheet);
}

TEST_F(XlsWorkbookTest, AWrittenGridReadsBackAsShown) {
    TempDir dir;
    ui::StringGrid grid("G", 3, 2);
    grid.setCell(0, 0, "Pos.");
    grid.setCell(1, 0, "0,1235");
    grid.setCell(2, 0, "1,2500m");
    grid.setCell(0, 1, "-b");
    grid.setCell(1, 1, "-12");

    xport::XlsWorkbook workbook;
    workbook.writeGrid(grid, dir / "t.xls", "Feuille A");
    const xls::Workbook wb = xls::readWorkbook(std::filesystem::path(dir / "t.xls"));
    ASSERT_EQ(wb.sheets.size(), 1u);
    EXPECT_EQ(wb.sheets[0].name, "Feuille A");
    // wb.cell takes (sheet, row, column), so (0, 0, 1) is grid column 1, row 0.
    const xls::ReadCell* pos = wb.cell(0, 0, 0);
    ASSERT_TRUE(pos);
    EXPECT_EQ(wb.text(*pos), "Pos.");
    EXPECT_TRUE(wb.locked(*pos));
    const xls::ReadCell* n = wb.cell(0, 0, 1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, CellKind::Number);
    EXPECT_EQ(n->number, 0.1235);
    EXPECT_TRUE(wb.locked(*n)); // row 0 is fixed
    const xls::ReadCell* m = wb.cell(0, 1, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->number, -12);
    EXPECT_FALSE(wb.locked(*m));
    EXPECT_EQ(wb.text(*wb.cell(0, 0, 2)), "1,2500m");

    // what a spreadsheet reads: the grid's decimals, '.' in the file whatever the locale
    EXPECT_EQ(wb.format(*n), "0.0000");
    // Four decimals shown give "0.0000" and none give "0", written with '.' though the locale uses
    // ','; xlrd must read the same codes.
    EXPECT_EQ(wb.format(*m), "0");
    std::string log;
    const auto xl = exporttest::readWithXlrd(dir / "t.xls", log);
    ASSERT_EQ(xl.size(), 1u) << log;
    EXPECT_EQ(xl[0].cells.at({0, 1}).format, "0.0000");
    EXPECT_EQ(xl[0].cells.at({1, 1}).format, "0");
    EXPECT_EQ(xl[0].cells.at({0, 0}).format, "General");
}

// Three writes with two names: the third repeats the first name and replaces its sheet, so two
// sheets remain.
TEST_F(XlsWorkbookTest, AForbiddenSheetNameIsStoredAcceptably) {
    TempDir dir;
    ui::StringGrid grid("G", 1, 1);
    xport::XlsWorkbook workbook;
    workbook.writeGrid(grid, dir / "t.xls", "θ:0,50000 α:1,00000 e:1,500");
    workbook.writeGrid(grid, dir / "t.xls", "θ:0,50000 α:1,00000 e:2,000");
    workbook.writeGrid(grid, dir / "t.xls", "θ:0,50000 α:1,00000 e:1,500");
    const xls::Workbook wb = xls::readWorkbook(std::filesystem::path(dir / "t.xls"));
    ASSERT_EQ(wb.sheets.size(), 2u);
    // The stored name is exactly what sanitizeSheetName makes of the requested one, and names
    // differing after their colons stay distinct.
    EXPECT_EQ(wb.sheets[0].name, xls::sanitizeSheetName("θ:0,50000 α:1,00000 e:1,500"));
    EXPECT_NE(wb.sheets[0].name, wb.sheets[1].name);
    for (const auto& s : wb.sheets)
        EXPECT_EQ(s.name.find(':'), std::string::npos) << s.name;
}

// Each refusal of the writer reaches the user as a workbook error of the right kind, with the
// writer's French message, and leaves the file as it was.
TEST_F(XlsWorkbookTest, RefusalsBecomeWorkbookErrorsAndLeaveTheFile) {
    using Kind = ui::WorkbookError::Kind;
    // Each case prepares a fresh folder and returns the path to write; the expected kind and a
    // fragment of the French message follow.
    struct Case {
        const char* what;
        std::function<std::string(const TempDir&)> prepare; // returns the target path
        Kind kind;
        const char* inMessage;
    };
    ui::StringGrid grid("G", 2, 2);
    grid.setCell(1, 1, "1,5");
    xport::XlsWorkbook workbook;

    const Case cases[] = {
        {"open in another application",
         [&](const TempDir& d) {
             workbook.writeGrid(grid, d / "a.xls", "S");
             // An empty lock file next to a.xls, named the way office suites name theirs, marks
             // the workbook as open elsewhere.
             exporttest::writeText(d.path() / ".~lock.a.xls#", "");
             return d / "a.xls";
         },
         Kind::FileAccess, "est ouvert dans une autre application"},
        {"read-only file",
         [&](const TempDir& d) {
             // The file is written first, so that chmod 0444 then makes an existing workbook
             // read-only.
             workbook.writeGrid(grid, d / "a.xls", "S");
             ::chmod((d / "a.xls").c_str(), 0444);
             return d / "a.xls";
         },
         Kind::FileAccess, "lecture seule"},
        {"a folder of that name",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.path() / "a.xls");
             return d / "a.xls";
         },
         Kind::FileAccess, "n'est pas un fichier ordinaire"},
        {"not a workbook",
         [](const TempDir& d) {
             // Semicolon-separated text under an .xls name is not a workbook that a sheet can be
             // added to.
             exporttest::writeText(d.path() / "a.xls", "Pos.;K\n-b;0,1\n");
             return d / "a.xls";
         },
         Kind::InvalidWorkbook, "n'est pas un classeur"},
        {"missing folder", [](const TempDir& d) { return d / "absent/a.xls"; }, Kind::Write, "n'existe pas"},
    };
    // Each case runs in its own folder, so one case's files never reach another.
    for (const Case& c : cases) {
        TempDir dir;
        const std::string target = c.prepare(dir);
        // Bytes of the target and the folder listing are taken before the attempt; both must match
        // afterwards, so a refusal neither alters the file nor leaves a temporary file.
        const auto before = exporttest::readBytes(target);
        const auto filesBefore = dir.files();
        try {
            // A write that returns instead of throwing fails the case.
            workbook.writeGrid(grid, target, "S");
            ADD_FAILURE() << c.what << ": written";
        } catch (const ui::WorkbookError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos)
                << c.what << ": " << e.what();
        }
        EXPECT_EQ(exporttest::readBytes(target), before) << c.what;
        EXPECT_EQ(dir.files(), filesBefore) << c.what << ": a temporary file was left";
    }
}

TEST_F(XlsWorkbookTest, AFolderThatCannotBeWrittenIsRefused) {
    // The super-user ignores folder permissions, so this refusal cannot happen there.
    if (::geteuid() == 0) GTEST_SKIP() << "the super-user writes in any folder";
    // chmod 0555 removes write permission from the folder; even a new file must then be refused as
    // a Write error, and the folder must stay empty.
    TempDir dir;
    ::chmod(dir.path().c_str(), 0555);
    ui::StringGrid grid("G", 1, 1);
    xport::XlsWorkbook workbook;
    try {
        workbook.writeGrid(grid, dir / "a.xls", "S");
        ADD_FAILURE() << "written";
    } catch (const ui::WorkbookError& e) {
        EXPECT_EQ(e.kind(), ui::WorkbookError::Kind::Write) << e.what();
    }
    EXPECT_TRUE(dir.files().empty());
}

// Every writer error kind maps to one WorkbookError kind, and the French message passes through
// unchanged.
TEST_F(XlsWorkbookTest, EveryKindOfTheWriterHasItsWorkbookErrorKind) {
    using Kind = ui::WorkbookError::Kind;
    const std::pair<const char*, Kind> cases[] = {
        {xls::kind::FichierVerrouille, Kind::FileAccess},
        {xls::kind::FichierLectureSeule, Kind::FileAccess},
        {xls::kind::Lecture, Kind::FileAccess},
        {xls::kind::ClasseurChiffre, Kind::InvalidWorkbook},
        {xls::kind::ClasseurMacros, Kind::InvalidWorkbook},
        {xls::kind::FormatAncien, Kind::InvalidWorkbook},
        {xls::kind::FichierEndommage, Kind::InvalidWorkbook},
        {xls::kind::FeuilleNonRemplacable, Kind::SheetName},
        {xls::kind::LimiteDepassee, Kind::Write},
        {xls::kind::Ecriture, Kind::Write},
        {xls::kind::Verification, Kind::Write},
    };
    for (const auto& [kind, expected] : cases) {
        const ui::WorkbookError e = xport::toWorkbookError(xls::Error(kind, "Message en français."));
        EXPECT_EQ(e.kind(), expected) << kind;
        EXPECT_STREQ(e.what(), "Message en français.");
    }
}

} // namespace
