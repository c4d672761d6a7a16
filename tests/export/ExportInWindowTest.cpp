/*
 * Drives the main form with fake dialogs and a fake clipboard, presses its export buttons as a
 * user would, and checks the workbooks written. Each export goes through exportTo, which sets the
 * path the fake save dialog will answer before clicking. Several exports to the same name
 * therefore add or replace sheets in one file. Sheets are read back by the project's own reader
 * (sheetNames) or by xlrd, and expectSheetShowsGrid compares every cell with the grid on screen.
 * The suite fixes the decimal separator to a comma, which every expected name and text relies on.
 */
#include "ExportSupport.h"

#include "app/TForm1.h"
#include "export/XlsWorkbook.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "xls/SheetName.h"

#include <gtest/gtest.h>

namespace {

using exporttest::TempDir;

// Lists sheet names in workbook order with the project's own reader rather than the external xlrd
// one.
std::vector<std::string> sheetNames(const std::string& path) {
    std::vector<std::string> names;
    for (const xls::SheetEntry& s : xls::readWorkbook(std::filesystem::path(path)).sheets)
        names.push_back(s.name);
    return names;
}

// The sheet as xlrd reads it holds the grid as displayed: every number shown as that number with
// as many decimals, every other text as it stands, the fixed cells locked, and nothing else.
void expectSheetShowsGrid(const exporttest::SeenSheet& sheet, const ui::StringGrid& grid) {
    // Counts the non-empty grid cells, to be matched at the end against the number of cells read.
    std::size_t filled = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (int c = 0; c < grid.colCount(); ++c) {
            // The grid is indexed (column, row) while the sheet map is keyed (row, column), hence
            // the swapped order in the lookup below.
            const std::string& text = grid.cell(c, r);
            if (text.empty()) continue;
            ++filled;
            const auto seen = sheet.cells.find({r, c});
            if (seen == sheet.cells.end()) {
                ADD_FAILURE() << grid.name() << " (" << c << ", " << r << ") \"" << text << "\" missing";
                continue;
            }
            // shownNumber decides, with the locale's separator, whether the whole text is a
            // number; only then must the cell be numeric and hold exactly the parsed value.
            if (const std::optional<double> v = xport::shownNumber(text)) {
                EXPECT_EQ(seen->second.type, "number") << text;
                EXPECT_EQ(std::stod(seen->second.value), *v)
                    << text << " read back as " << seen->second.value;
                // The expected format mirrors the decimals shown: E notation keeps General and no
                // comma gives "0". Otherwise there is one zero per digit after the comma, so
                // "0,8609" (size 6, comma at 1) gives 6 - 1 - 1 = 4 zeros, "0.0000".
                const std::size_t comma = text.find(',');
                const std::string format = text.find('E') != std::string::npos ? "General"
                                           : comma == std::string::npos
                                               ? "0"
                                               : "0." + std::string(text.size() - comma - 1, '0');
                EXPECT_EQ(seen->second.format, format) << text;
            } else {
                // Any other text, units and brackets included, must come back unchanged, as text,
                // in General.
                EXPECT_EQ(seen->second.type, "text") << text;
                EXPECT_EQ(seen->second.value, text);
                EXPECT_EQ(seen->second.format, "General") << text;
            }
            // Locking follows the grid exactly: fixed cells locked, all others free.
            EXPECT_EQ(seen->second.locked, grid.isFixed(c, r))
                << grid.name() << " (" << c << ", " << r << ")";
        }
    }
    // Equal counts plus every grid cell found means the sheet holds nothing beyond the grid's
    // non-empty cells.
    EXPECT_EQ(sheet.cells.size(), filled);
}

// Each test gets a fresh temporary folder, fresh fakes and a fresh form; only the decimal
// separator is set once for the whole suite.
class ExportInWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }

    /** The user presses an export button and confirms `file` in the save dialog. */
    void exportTo(ui::Button& button, const std::string& file) {
        // Set before the click so that the save dialog the button opens returns this path.
        dialogs.saveFileAnswer = dir / file;
        button.click();
    }

    TempDir dir;
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    // Members are built in declaration order, so dialogs and clipboard exist before the form that
    // is given them.
    app::TForm1 form{dialogs, clipboard};
};

// The fifth export has the same settings, hence the same sheet name, as the first, so it replaces
// that sheet in place: four sheets remain, in first-write order.
TEST_F(ExportInWindowTest, EachTableOfTheMainTabsHasItsSheetInTheSameWorkbook) {
    form.CoefTheta.setValue(0.5);
    form.CoefPoisson.setValue(0.15);
    form.CoefAlpha.setValue(0.3);
    exportTo(form.BtnExcelTABLE, "GMB.xls");
    exportTo(form.BtnExcelPART, "GMB.xls");
    form.CoefTheta.setValue(0.8);
    exportTo(form.BtnExcelTABLE, "GMB.xls");
    // Item 1 of Coef changes the table exported and, with it, the sheet name's leading letter from
    // K to μ.
    form.Coef.setItemIndex(1);
    exportTo(form.BtnExcelTABLE, "GMB.xls");
    form.Coef.setItemIndex(0);
    form.CoefTheta.setValue(0.5);
    exportTo(form.BtnExcelTABLE, "GMB.xls"); // the first sheet again

    EXPECT_EQ(sheetNames(dir / "GMB.xls"),
              (std::vector<std::string>{"K v0,15 α0,3 θ 0,5", "K v0,15 α0,3 θ 0,5 PART", "K v0,15 α0,3 θ 0,8",
                                        "μ v0,15 α0,3 θ 0,8"}));
    EXPECT_TRUE(dialogs.messages.empty());
    // The workbook was opened once per export, always at the same path.
    EXPECT_EQ(dialogs.opened, std::vector<std::string>(5, dir / "GMB.xls"));
    ASSERT_EQ(dialogs.saveRequests.size(), 5u);
    EXPECT_EQ(dialogs.saveRequests[1].defaultName, "TABLES GUYON MASSONNET BARES");
}

// Only θ is set, so the names carry ν and α as the form holds them, 0 and 1.
TEST_F(ExportInWindowTest, TheCoefficientTableReadsBackAsDisplayed) {
    form.CoefTheta.setValue(0.5);
    exportTo(form.BtnExcelTABLE, "K.xls");
    exportTo(form.BtnExcelPART, "K.xls");
    ASSERT_TRUE(dialogs.messages.empty());

    std::string log;
    const std::vector<exporttest::SeenSheet> seen = exporttest::readWithXlrd(dir / "K.xls", log);
    ASSERT_EQ(seen.size(), 2u) << log;
    EXPECT_EQ(seen[0].name, "K v0 α1 θ 0,5");
    // The table button writes grid K and the PART button grid T1; each sheet must match its grid
    // cell for cell.
    expectSheetShowsGrid(seen[0], form.K);
    EXPECT_EQ(seen[1].name, "K v0 α1 θ 0,5 PART");
    expectSheetShowsGrid(seen[1], form.T1);

    // the values and the texts around them, as the user sees them
    EXPECT_EQ(seen[0].cells.at({13, 11}).type, "number");
    // Sheet key (13, 11) is row 13, column 11, which is K.cell(11, 13), shown with four decimals.
    EXPECT_EQ(seen[0].cells.at({13, 11}).format, "0.0000")
        << "K as the table shows it, " << form.K.cell(11, 13);
    EXPECT_EQ(seen[0].cells.at({0, 8}).value, "10,000m"); // the deck width with its unit
    EXPECT_EQ(seen[0].cells.at({0, 8}).type, "text");
    // Row 0, column 14 of the PART sheet is T1 column 14, row 0, kept as text because of its
    // bracket and unit.
    EXPECT_EQ(seen[1].cells.at({0, 14}).value, form.T1.cell(14, 0)); // "[-3,000m"
}

// With nothing computed, the headers and start values are still exported, and the name keeps its
// letters with empty values, ending in a space after θ.
TEST_F(ExportInWindowTest, AGridNeverComputedIsExportedWithItsHeadersAndStartValues) {
    exportTo(form.BtnExcelTABLE, "start.xls");
    exportTo(form.BtnExcelPART, "start.xls");
    ASSERT_TRUE(dialogs.messages.empty());

    std::string log;
    const std::vector<exporttest::SeenSheet> seen = exporttest::readWithXlrd(dir / "start.xls", log);
    ASSERT_EQ(seen.size(), 2u) << log;
    // ν, α and θ are not shown yet: the name keeps its letters
    EXPECT_EQ(seen[0].name, "K v α θ ");
    expectSheetShowsGrid(seen[0], form.K);
    EXPECT_EQ(seen[0].cells.at({0, 0}).value, "TABLE GMB");
    EXPECT_EQ(seen[0].cells.at({3, 0}).value, "-b");
    // Row 3, column 1 is empty in the grid, so no cell may exist there.
    EXPECT_FALSE(seen[0].cells.count({3, 1}));
    EXPECT_EQ(seen[1].name, "K v α θ  PART");
    expectSheetShowsGrid(seen[1], form.T1);
}

// Load type 3 writes a sheet named "Convoi" and the 20 m span rewrites that same sheet. Load type
// 0 then adds its own, so two sheets remain.
TEST_F(ExportInWindowTest, TheConvoySheetIsReplacedByTheNextConvoy) {
    loads::FourierTab& page = form.ONGLETFOURIER;
    page.NatCharge.setItemIndex(3);
    page.BtnFourier.click();
    exportTo(page.BtnExcelFourier, "fourier.xls");
    page.PORTEE.setValue(20);
    page.BtnFourier.click();
    exportTo(page.BtnExcelFourier, "fourier.xls");
    page.NatCharge.setItemIndex(0);
    page.BtnFourier.click();
    exportTo(page.BtnExcelFourier, "fourier.xls");
    ASSERT_TRUE(dialogs.messages.empty());
    ASSERT_EQ(dialogs.saveRequests.size(), 3u);
    EXPECT_EQ(dialogs.saveRequests[0].defaultName, "DECOMPOSITION FOURIER");

    std::string log;
    const std::vector<exporttest::SeenSheet> seen = exporttest::readWithXlrd(dir / "fourier.xls", log);
    ASSERT_EQ(seen.size(), 2u) << log;
    EXPECT_EQ(seen[0].name, "Convoi");
    EXPECT_EQ(seen[1].name, "Charge ponctuelle Q");
    // the convoy over the 20 m span: its abscissae end at 20
    EXPECT_EQ(std::stod(seen[0].cells.at({0, 51}).value), 20.0);
    expectSheetShowsGrid(seen[1], page.TabFourier);
}

// Both main-tab buttons must say in their hints that one workbook can be reused and that each
// table gets its own tab.
TEST_F(ExportInWindowTest, TheHintsOfTheMainTabButtonsSayTheWorkbookCollectsTables) {
    for (const ui::Button* b : {&form.BtnExcelTABLE, &form.BtnExcelPART}) {
        EXPECT_NE(b->hint().find("Emploi possible du même fichier excel."), std::string::npos) << b->name();
        EXPECT_NE(b->hint().find("Chaque table est écrite sous un onglet"), std::string::npos) << b->name();
    }
}

// The first sheet is named after the first vehicle; the second vehicle's name holds a slash, which
// must be gone from the stored name.
TEST_F(ExportInWindowTest, TheAxleCoefficientsGoToASheetNamedAfterTheVehicle) {
    form.CoefTheta.setValue(0.5);
    loads::AxlesTab& page = form.ONGLETDIFFUSION;
    page.BtnEffetCONVOI.click();
    exportTo(page.BtnExcelCONVOI, "convoi.xls");
    // a fatigue vehicle: its name holds a "/" that no sheet name may hold
    page.NatES.setItemIndex(10);
    page.TES.setFloat(1, 5, 60);
    page.BtnEffetCONVOI.click();
    exportTo(page.BtnExcelCONVOI, "convoi.xls");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests[0].defaultName, "COEFFICIENTS GMB SOUS CHARGEMENT TRANSVERSAL CONVOI");

    std::string log;
    const std::vector<exporttest::SeenSheet> seen = exporttest::readWithXlrd(dir / "convoi.xls", log);
    ASSERT_EQ(seen.size(), 2u) << log;
    EXPECT_EQ(seen[0].name, "Essieu TS LM1 FLM3");
    EXPECT_EQ(seen[1].name, xls::sanitizeSheetName("Engin roue A FLM2/4"));
    EXPECT_EQ(seen[1].name.find('/'), std::string::npos);
    expectSheetShowsGrid(seen[1], page.TabEs);
    // TabEs shows this value with eight decimals, which the number format must keep.
    EXPECT_EQ(seen[1].cells.at({1, 1}).format, "0.00000000");
}

} // namespace
