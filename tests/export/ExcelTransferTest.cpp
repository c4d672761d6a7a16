/*
 * Exercises ExcelTransfer, which maps each export button to a grid export and drives the save
 * dialog, workbook writing, opening and error reporting. The fixture builds the page controls and
 * registers the five exports against a FakeDialogs and a real XlsWorkbook. Each test clicks a
 * button, then inspects what the fake recorded: save requests, messages, opened files, status
 * texts. It also reads the written file back through xls::readWorkbook. State set on the controls
 * or on dialogs.saveFileAnswer before a click decides which path the transfer takes.
 */
#include "ExportSupport.h"

#include "export/ExcelTransfer.h"
#include "export/XlsWorkbook.h"
#include "ui/Button.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/NumEdit.h"
#include "ui/RadioGroup.h"
#include "ui/StringGrid.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using exporttest::TempDir;

// Reads the workbook back from disk and returns its sheet names in file order, so tests can count
// sheets and compare their names.
std::vector<std::string> sheetNames(const std::string& path) {
    std::vector<std::string> names;
    for (const xls::SheetEntry& s : xls::readWorkbook(std::filesystem::path(path)).sheets)
        names.push_back(s.name);
    return names;
}

/** The controls the five exports read, as the pages lay them out. */
class ExcelTransferTest : public ::testing::Test {
  protected:
    // Runs once before any fixture is built, so numbers are written and parsed with a comma: the
    // expected names such as "θ 0,5" depend on it.
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }

    ExcelTransferTest() {
        K.setCell(0, 1, "K (y \\ e)");
        K.setCell(2, 0, "0,15");
        K.setCell(4, 0, "0,3");
        K.setCell(6, 0, "0,5");
        K.setCell(1, 3, "1,2345");
        T1.setCell(1, 2, "0,875");
        CoefTheta.setValue(0.5);
        CoefAlpha.setValue(1);
        We.setValue(1.5);
        transfer.add(BtnExcelTABLE, xport::exportTableGMB(K));
        transfer.add(BtnExcelPART, xport::exportPartGMB(T1, K));
        transfer.add(BtnExcelFourier, xport::exportFourier(TabFourier, NatCharge));
        transfer.add(BtnEXCELRENF, xport::exportRenf(TKRENF, CoefTheta, CoefAlpha, We));
        transfer.add(BtnExcelCONVOI, xport::exportConvoi(TabEs, NatES));
    }

    ui::StringGrid K{"K", 22, 25};
    ui::StringGrid T1{"T1", 20, 24};
    ui::StringGrid TabFourier{"TabFourier", 52, 12};
    // Item 0 gives the sheet name "Charge ponctuelle Q".
    ui::RadioGroup NatCharge{"NatCharge", "", {"ponctuelle", "répartie", "partielle", "convoi"}, 0};
    ui::StringGrid TKRENF{"TKRENF", 5, 104};
    ui::NumEdit CoefTheta{"CoefTheta", ui::NumEdit::Kind::Real, 5};
    ui::NumEdit CoefAlpha{"CoefAlpha", ui::NumEdit::Kind::Real, 5};
    ui::NumEdit We{"We", ui::NumEdit::Kind::Real, 3};
    ui::StringGrid TabEs{"TabEs", 6, 10};
    // Starts on item 2, whose text is the default convoy sheet name. Item 1 ends with a blank that
    // the sheet name must keep.
    ui::RadioGroup NatES{"NatES",
                         "",
                         {"Charge répartie UDL", "Essieu arrière Bc 12t ", "Essieu TS LM1 FLM3",
                          "Engin roue A FLM2/4", "Engin roue B FLM2/4"},
                         2};
    ui::Button BtnExcelTABLE{"BtnExcelTABLE"}, BtnExcelPART{"BtnExcelPART"},
        BtnExcelFourier{"BtnExcelFourier"}, BtnEXCELRENF{"BtnEXCELRENF"}, BtnExcelCONVOI{"BtnExcelCONVOI"};

    // Members are built in declaration order, so dialogs and workbook exist before transfer takes
    // them by reference.
    TempDir dir;
    ui::FakeDialogs dialogs;
    xport::XlsWorkbook workbook;
    xport::ExcelTransfer transfer{dialogs, workbook};
};

// With no answer set the fake acts as a cancelled dialog. Each click must still ask exactly once,
// with its own default name and title, an empty filter and the XLS extension. After a cancel
// nothing is shown, opened or written.
TEST_F(ExcelTransferTest, EachButtonProposesItsFileInASaveDialogAndCancelDoesNothing) {
    struct Case {
        ui::Button* button;
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {&BtnExcelTABLE, "TABLES GUYON MASSONNET BARES",
         "Transfert du tableau des coefficients GMB dans une feuille XLS"},
        {&BtnExcelPART, "TABLES GUYON MASSONNET BARES",
         "Transfert du tableau des coefficients GMB dans une feuille XLS"},
        {&BtnExcelFourier, "DECOMPOSITION FOURIER",
         "Transfert de la décomposition de la charge en série de Fourier dans une feuille XLS"},
        {&BtnEXCELRENF, "TABLIER A POUTRES RENFORCEES EN RIVES",
         "Transfert des coefficients GMB et Moments dans une feuille XLS"},
        {&BtnExcelCONVOI, "COEFFICIENTS GMB SOUS CHARGEMENT TRANSVERSAL CONVOI",
         "Transfert des coefficients GMB liés au convoi dans une feuille XLS"},
    };
    dialogs.saveFileAnswer.reset();
    for (const Case& c : cases) {
        dialogs.saveRequests.clear();
        c.button->click();
        ASSERT_EQ(dialogs.saveRequests.size(), 1u) << c.button->name();
        const ui::FakeDialogs::SaveRequest& r = dialogs.saveRequests[0];
        EXPECT_EQ(r.defaultName, c.file);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.filter, "");
        EXPECT_EQ(r.defaultExtension, "XLS");
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_TRUE(dir.files().empty());
}

// The exports are built when the array is, before any setter runs, so sheetName must read the
// controls at call time. Setters accumulate case after case: the new θ case still carries the χ
// symbol set just before it.
TEST_F(ExcelTransferTest, SheetNamesAreBuiltFromTheParametersShownAtThePress) {
    struct Case {
        const char* what;
        std::function<void()> set;
        xport::GridExport gridExport;
        const char* name;
    };
    const Case cases[] = {
        {"GMB table", [] {}, xport::exportTableGMB(K), "K v0,15 α0,3 θ 0,5"},
        {"particular values", [] {}, xport::exportPartGMB(T1, K), "K v0,15 α0,3 θ 0,5 PART"},
        // the symbol is one character, however many bytes it takes
        {"μ table", [&] { K.setCell(0, 1, "μ (y \\ e)"); }, xport::exportTableGMB(K), "μ v0,15 α0,3 θ 0,5"},
        {"cross-beam reactions", [&] { K.setCell(0, 1, "χ (y \\ e)"); }, xport::exportPartGMB(T1, K),
         "χ v0,15 α0,3 θ 0,5 PART"},
        {"a new θ", [&] { K.setCell(6, 0, "0,8"); }, xport::exportTableGMB(K), "χ v0,15 α0,3 θ 0,8"},
        {"point load", [] {}, xport::exportFourier(TabFourier, NatCharge), "Charge ponctuelle Q"},
        {"uniform load", [&] { NatCharge.setItemIndex(1); }, xport::exportFourier(TabFourier, NatCharge),
         "Charge répartie q"},
        {"partial load", [&] { NatCharge.setItemIndex(2); }, xport::exportFourier(TabFourier, NatCharge),
         "Charge partielle q"},
        {"convoy", [&] { NatCharge.setItemIndex(3); }, xport::exportFourier(TabFourier, NatCharge), "Convoi"},
        {"edge beams", [] {}, xport::exportRenf(TKRENF, CoefTheta, CoefAlpha, We),
         "θ:0,50000 α:1,00000 e:1,500"},
        {"edge beams, load on the left", [&] { We.setText("-2,25"); },
         xport::exportRenf(TKRENF, CoefTheta, CoefAlpha, We), "θ:0,50000 α:1,00000 e:-2,25"},
        {"axles", [] {}, xport::exportConvoi(TabEs, NatES), "Essieu TS LM1 FLM3"},
        {"axles, item ending with a blank", [&] { NatES.setItemIndex(1); }, xport::exportConvoi(TabEs, NatES),
         "Essieu arrière Bc 12t "},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(c.gridExport.sheetName(), c.name) << c.what;
    }
}

// Six clicks over three files give a single status text and no message box. The two tables sent to
// GMB.xls are still written there as separate sheets.
TEST_F(ExcelTransferTest, WithoutASpreadsheetProgramItIsSaidOnceInTheStatusLine) {
    dialogs.applicationInstalled = false;
    std::vector<std::string> said;
    transfer.onStatus = [&](const std::string& text) { said.push_back(text); };
    for (const char* name : {"GMB.xls", "GMB.xls", "autre.xls"}) {
        dialogs.saveFileAnswer = dir / name;
        BtnExcelTABLE.click();
        BtnExcelPART.click();
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "no box per export";
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("aucun tableur"), std::string::npos) << said[0];
    EXPECT_EQ(sheetNames(dir / "GMB.xls").size(), 2u) << "both tables written nonetheless";
}

// The value typed as "1,2345" comes back as the number 1.2345, not as text.
TEST_F(ExcelTransferTest, AWrittenGridIsOpenedInTheSpreadsheet) {
    dialogs.saveFileAnswer = dir / "GMB.xls";
    BtnExcelTABLE.click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.opened, std::vector<std::string>{dir / "GMB.xls"});
    const xls::Workbook wb = xls::readWorkbook(std::filesystem::path(dir / "GMB.xls"));
    ASSERT_EQ(wb.sheets.size(), 1u);
    EXPECT_EQ(wb.sheets[0].name, "K v0,15 α0,3 θ 0,5");
    EXPECT_EQ(wb.cell(0, 3, 1)->number, 1.2345);
}

// The second click, with a new eccentricity, adds a sheet. The third returns to 1.5, so it
// rewrites the first sheet instead of adding a third. The changed cell shows up only in that first
// sheet.
TEST_F(ExcelTransferTest, OneSheetPerEccentricityAndPerVehicleKindWhateverTheirCharacters) {
    dialogs.saveFileAnswer = dir / "renf.xls";
    BtnEXCELRENF.click();
    We.setValue(2);
    BtnEXCELRENF.click();
    We.setValue(1.5);
    TKRENF.setCell(1, 1, "0,9999");
    BtnEXCELRENF.click(); // the first sheet again, rewritten
    const std::vector<std::string> renf = sheetNames(dir / "renf.xls");
    ASSERT_EQ(renf.size(), 2u);
    EXPECT_NE(renf[0], renf[1]);
    const xls::Workbook wb = xls::readWorkbook(std::filesystem::path(dir / "renf.xls"));
    ASSERT_TRUE(wb.cell(0, 1, 1));
    EXPECT_EQ(wb.cell(0, 1, 1)->number, 0.9999);
    EXPECT_FALSE(wb.cell(1, 1, 1));

    // three kinds whose names a spreadsheet refuses as they stand ("/") or keeps with a final blank
    dialogs.saveFileAnswer = dir / "convoi.xls";
    // Kinds 3 and 4 contain "/", which the export replaces with a look-alike character and which
    // must still give two distinct sheets. Kind 1 keeps its final blank.
    for (int kind : {3, 4, 1}) {
        NatES.setItemIndex(kind);
        BtnExcelCONVOI.click();
    }
    const std::vector<std::string> convoi = sheetNames(dir / "convoi.xls");
    ASSERT_EQ(convoi.size(), 3u);
    EXPECT_NE(convoi[0], convoi[1]);
    EXPECT_EQ(convoi[0].rfind("Engin roue A FLM2∕4", 0), 0u) << convoi[0]; // "/" as its look-alike
    EXPECT_EQ(convoi[2], "Essieu arrière Bc 12t ");
    EXPECT_TRUE(dialogs.messages.empty());
}

// The first export succeeds. Clearing opened then makes the later check count only the failing
// attempt. A lock file named after the workbook makes the second export fail as a file access
// error. It raises one message, opens nothing and leaves the file's bytes unchanged.
TEST_F(ExcelTransferTest, AnErrorIsShownWithItsTypeAndMessageAndTheFileStaysAsItWas) {
    dialogs.saveFileAnswer = dir / "GMB.xls";
    BtnExcelTABLE.click();
    const auto before = exporttest::readBytes(dir / "GMB.xls");
    dialogs.opened.clear();
    exporttest::writeText(dir.path() / ".~lock.GMB.xls#", "");

    K.setCell(6, 0, "0,8");
    BtnExcelTABLE.click();
    ASSERT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Error).size(), 1u);
    const std::string text = dialogs.textsOf(ui::FakeDialogs::Kind::Error)[0];
    EXPECT_EQ(
        text.rfind("Nature Erreur:ErreurAccesFichier\r\nLe classeur « GMB.xls » est ouvert dans une autre "
                   "application",
                   0),
        0u)
        << text;
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(exporttest::readBytes(dir / "GMB.xls"), before);
}

// Throws from every writeGrid call, to reach the transfer's handling of errors that are not access
// errors.
class FailingWorkbook : public ui::Workbook {
  public:
    void writeGrid(const ui::StringGrid&, const std::string&, const std::string&) override {
        throw std::runtime_error("périphérique absent");
    }
};

// A generic exception is reported as "Nature Erreur:Erreur", a CRLF, then its message.
TEST_F(ExcelTransferTest, AnyOtherFailureIsShownTheSameWay) {
    FailingWorkbook failing;
    xport::ExcelTransfer other(dialogs, failing);
    other.add(BtnExcelTABLE, xport::exportTableGMB(K));
    dialogs.saveFileAnswer = dir / "GMB.xls";
    BtnExcelTABLE.click();
    EXPECT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Error),
              std::vector<std::string>{"Nature Erreur:Erreur\r\npériphérique absent"});
    EXPECT_TRUE(dialogs.opened.empty());
}

// A second add for the same button replaces its export, so the click writes the Fourier sheet. A
// sender that was never registered, or a null one, gets no dialog and no message.
TEST_F(ExcelTransferTest, AButtonRegisteredAgainTakesItsNewExportAndAnUnknownSenderDoesNothing) {
    transfer.add(BtnExcelTABLE, xport::exportFourier(TabFourier, NatCharge));
    dialogs.saveFileAnswer = dir / "t.xls";
    BtnExcelTABLE.click();
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(sheetNames(dir / "t.xls"), std::vector<std::string>{"Charge ponctuelle Q"});

    ui::Button stranger("stranger");
    transfer.BtnTransfertExcel(&stranger);
    transfer.BtnTransfertExcel(nullptr);
    EXPECT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
