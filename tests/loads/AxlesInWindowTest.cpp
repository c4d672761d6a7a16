/*
 * Drives the axle-loads page ONGLETDIFFUSION of a full app::TForm1, built over fake dialogs and a
 * fake clipboard, the way a user would. The tests type into the TES input grid, pick a kind in
 * NatES and a lane count in Nes, and click buttons. They then read the TabEs coefficient grid, the
 * MemoConvoi report, the chart and the envelope grid. Expected coefficients are recomputed with
 * the engine's CalculZone, CoefGMB and CalculTangentes over zones worked out by hand from the grid
 * values. AxlesApartTest gives the page a HeldExecutor, so runs stay pending until a test finishes
 * them; this lets the tests check which finished, stopped or superseded runs may still write their
 * results.
 */
#include "app/TForm1.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/RecordingSurface.h"

#include "../common/HeldExecutor.h"
#include "../common/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using loads::AxlesTab;

/** A started window in a working directory without sketch files. */
class AxlesInWindowTest : public ::testing::Test {
  protected:
    // The separator is set once for the whole suite, and every expected text below uses a comma,
    // as in "0,0900".
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }

    AxlesTab& page() { return form.ONGLETDIFFUSION; }
    // Column 1 of TES holds the typed values. Row 0 is ec, 1 is ed, 2 is Les, 3 is Lr, 4 is e, 5
    // is P1, 6 is e1 and 7 is P2; rows 8 and 9 belong to a third lane, with P3 in row 9.
    std::string value(int row) { return page().TES.cell(1, row); }
    void setValue(int row, double v) { page().TES.setFloat(1, row, v); }
    bool canEdit(int row) { return page().TES.canEditCell(1, row); }
    // Returns only the texts of warning dialogs, in the order they were raised.
    std::vector<std::string> warnings() const { return dialogs.textsOf(ui::FakeDialogs::Kind::Warning); }
    bool memoHas(const std::string& line) {
        const auto& lines = page().MemoConvoi.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    /** θ1 = 0,5 on the main tab: the engine has a deck to compute on. */
    void setDeck() {
        // The page refuses to compute until the engine has a positive θ, and θ1 = 0,5 provides
        // one.
        form.CoefTheta.setValue(0.5);
        ASSERT_GT(form.param.Theta, 0);
    }
    /** A fibre of TabEs as the grid shows it. */
    double fibre(int row) { return page().TabEs.getFloat(0, row); }

    // Members are built in declaration order, so the working folder and both fakes exist before
    // form, which is handed the fakes. The form is also destroyed first.
    testfiles::WorkingFolder folder_{"orvanel-axles"};
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form{dialogs, clipboard};
};

// At start kind 5 is selected, with one lane out of three allowed. TES shows six rows, yet value
// rows 6 to 9 can still be read. TabEs has 202 rows: a header plus 201 fibres.
TEST_F(AxlesInWindowTest, TheWindowOpensThePageWithTheWheeledAxleGrid) {
    AxlesTab& p = page();
    EXPECT_EQ(form.ONGLETS.pages()[form.ONGLETS.indexOf("ONGLETDIFFUSION")].caption,
              "IMPACTS CHARGES FIBRE MOYENNE DALLE");
    EXPECT_EQ(p.NatES.count(), 15);
    EXPECT_EQ(p.NatES.columns(), 3);
    EXPECT_EQ(p.NatES.itemIndex(), 5);
    EXPECT_EQ(p.NatES.itemText(1), "Essieu arrière Bc 12t ");
    EXPECT_EQ(p.Nes.value(), 1);
    EXPECT_EQ(p.Nes.maxValue(), 3);
    EXPECT_EQ(p.Nes.hint().rfind("Valeurs maximales autorisées", 0), 0u);
    EXPECT_EQ(p.TES.hint().rfind("Renseignez P1, P2 et P3 si plusieurs camions de front", 0), 0u);

    EXPECT_EQ(p.TES.rowCount(), 6);
    EXPECT_EQ(p.TES.colWidth(0), 277);
    EXPECT_EQ(p.TES.colWidth(1), 60);
    EXPECT_EQ(p.TES.colWidth(2), 25);
    const char* values[] = {"0,0900",   "0,5000", "2,0000",   "0,4000", "-2,5000",
                            "150,0000", "0,5000", "100,0000", "0,0000", "0,0000"};
    const char* units[] = {"m", "m", "m", "m", "m", "KN", "m", "KN", "m", "KN"};
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(p.TES.cell(0, r), loads::LabelCharge[r]) << r;
        EXPECT_EQ(value(r), values[r]) << r;
        EXPECT_EQ(p.TES.cell(2, r), units[r]) << r;
        EXPECT_EQ(p.TES.cellAlignment(1, r), ui::Align::Right) << r;
    }
    // only the values are typed
    EXPECT_TRUE(p.TES.canEditCell(1, 4));
    EXPECT_FALSE(p.TES.canEditCell(0, 4));
    EXPECT_FALSE(p.TES.canEditCell(2, 4));

    EXPECT_EQ(p.TabEs.colCount(), 6);
    // Before any computation TabEs uses six decimals and unnumbered headers. After a computation
    // it uses eight decimals and numbered headers, as
    // OneAxleIsTheSumOfItsTwoWheelsMeanCoefficients checks.
    EXPECT_EQ(p.TabEs.rowCount(), 202);
    EXPECT_EQ(p.TabEs.floatFormat(), "%.6f");
    EXPECT_EQ(p.TabEs.rowHeight(0), 26);
    EXPECT_EQ(p.TabEs.rowHeight(1), 23);
    const char* headers[] = {"Fibres y", "K", "Mu", "Tau", "Epsilon", "Upsilon"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(p.TabEs.cell(c, 0), headers[c]);
    EXPECT_EQ(p.Image4.image().resource, "essieu-1");
    EXPECT_GT(p.MemoConvoi.lineCount(), 3);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesInWindowTest, EachKindSetsItsValuesLabelsLanesAndSketch) {
    struct Case {
        int kind;
        const char* Les;
        const char* Lr;
        const char* P1;
        const char* row2Label;
        const char* row3Label;
        int maxLanes;
        const char* sketch;
        bool row2Editable;
    };
    const Case cases[] = {
        {0, "0,0000", "3,0000", "27,0000", "Les: **********", "LR1: largeur de la charge répartie n°1", 3,
         "essieu-udl", false},
        {1, "2,0000", "0,2500", "60,0000", loads::LabelCharge[2], loads::LabelCharge[3], 3, "essieu-1",
         true},
        {3, "2,8000", "0,8500", "360,0000", loads::LabelCharge[2], "Lr : largeur des chenilles du char", 1,
         "essieu-1", true},
        {10, "2,0000", "0,2200", "0,0000", loads::LabelCharge[2], loads::LabelCharge[3], 1, "essieu-1", true},
        {13, "0,0000", "3,5000", "220,0000", "Les: **************",
         "Lr : largeur du rouleau essieux du char Me", 1, "essieu-char", false},
        {14, "0,0000", "4,0000", "330,0000", "Les: **************",
         "Lr : largeur du rouleau essieux du char Me", 1, "essieu-char", false},
    };
    // Each kind loads its own Les and Lr, taken from DEFCONVOI columns 1 and 0, along with its P1,
    // its labels, its lane limit and its sketch, and resets the lane count to 1. The strip kind 0
    // and the roller kinds 13 and 14 lock the Les row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        page().NatES.setItemIndex(c.kind);
        EXPECT_EQ(value(2), c.Les);
        EXPECT_EQ(value(3), c.Lr);
        EXPECT_EQ(value(5), c.P1);
        EXPECT_EQ(page().TES.cell(0, 2), c.row2Label);
        EXPECT_EQ(page().TES.cell(0, 3), c.row3Label);
        EXPECT_EQ(page().Nes.maxValue(), c.maxLanes);
        EXPECT_EQ(page().Nes.value(), 1);
        EXPECT_EQ(page().TES.rowCount(), 6);
        EXPECT_EQ(page().Image4.image().resource, c.sketch);
        EXPECT_EQ(canEdit(2), c.row2Editable);
        EXPECT_DOUBLE_EQ(page().Les, loads::DEFCONVOI[c.kind][1]);
        EXPECT_DOUBLE_EQ(page().Lr, loads::DEFCONVOI[c.kind][0]);
    }
    // With strips on three lanes, row 6 shows the second strip's width (3) and row 9 the third
    // load (2,5).
    page().NatES.setItemIndex(0);
    EXPECT_EQ(page().TES.cell(0, 9), "UDL3: Charge transversale répartie n°3");
    page().Nes.setValue(3);
    EXPECT_EQ(value(6), "3,0000");
    EXPECT_EQ(value(9), "2,5000");
    EXPECT_EQ(page().Image4.image().resource, "essieu-udl");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesInWindowTest, LaneLimitsFollowTheKind) {
    AxlesTab& p = page();
    // Kind 1 on three lanes shows all ten rows and the three-lane sketch.
    p.NatES.setItemIndex(1);
    p.Nes.setValue(3);
    EXPECT_EQ(p.TES.rowCount(), 10);
    EXPECT_EQ(p.Image4.image().resource, "essieu-3");

    // Bt: two lanes at most
    p.NatES.setItemIndex(2);
    EXPECT_EQ(p.Nes.value(), 2);
    EXPECT_EQ(p.Nes.maxValue(), 2);
    EXPECT_EQ(p.TES.rowCount(), 8);
    EXPECT_EQ(p.Image4.image().resource, "essieu-2");
    EXPECT_EQ(value(6), "1,0000");
    EXPECT_EQ(value(7), "80,0000");
    p.Nes.setValue(3);
    EXPECT_EQ(p.Nes.value(), 2);

    // a single vehicle: one lane, rows 6 to 9 at 0
    p.NatES.setItemIndex(7);
    EXPECT_EQ(p.Nes.value(), 1);
    EXPECT_EQ(p.Nes.maxValue(), 1);
    EXPECT_EQ(p.TES.rowCount(), 6);
    for (int r = 6; r < 10; ++r)
        EXPECT_EQ(value(r), "0,0000") << r;
    EXPECT_FALSE(canEdit(6));

    // LM1 allows three lanes again but keeps one
    p.NatES.setItemIndex(5);
    EXPECT_EQ(p.Nes.maxValue(), 3);
    EXPECT_EQ(p.Nes.value(), 1);
    EXPECT_EQ(value(7), "100,0000");
    EXPECT_EQ(value(9), "50,0000");
    p.Nes.setValue(2);
    EXPECT_EQ(p.TES.rowCount(), 8);
    EXPECT_TRUE(canEdit(6));
    p.Nes.setValue(1);
    EXPECT_EQ(p.TES.rowCount(), 6);
    EXPECT_EQ(p.Image4.image().resource, "essieu-1");
}

TEST_F(AxlesInWindowTest, AChangeOfKindNeverTouchesTheThicknessesOrThePosition) {
    // Rows 0, 1 and 4 are moved away from every default, so a reset by any of the 15 kinds would
    // show.
    setValue(0, 0.12);
    setValue(1, 0.45);
    setValue(4, -1.25);
    for (int k = 0; k < 15; ++k) {
        page().NatES.setItemIndex(k);
        EXPECT_EQ(value(0), "0,1200") << k;
        EXPECT_EQ(value(1), "0,4500") << k;
        EXPECT_EQ(value(4), "-1,2500") << k;
    }
}

TEST_F(AxlesInWindowTest, ASketchFileOfTheWorkingDirectoryReplacesOurs) {
    const fs::path ours =
        fs::path(ORVANEL_TEST_DIR) / ".." / ".." / "resources" / "pictures" / "essieu-2.png";
    // A PNG in the working folder with a built-in sketch's file name takes that sketch's place.
    // The three-lane sketch has no such file, so it still comes from the resources.
    fs::copy_file(ours, folder_.path() / "Schema essieu 2.png");
    page().Nes.setValue(2);
    EXPECT_EQ(page().Image4.image().kind, ui::Image::Kind::Png);
    page().Nes.setValue(3);
    EXPECT_EQ(page().Image4.image().resource, "essieu-3");
}

TEST_F(AxlesInWindowTest, OurSketchesAreStoredForEveryFileName) {
    const fs::path folder = fs::path(ORVANEL_TEST_DIR) / ".." / ".." / "resources" / "pictures";
    for (const char* file : {"Schema UDL.png", "Schema essieu 1.png", "Schema essieu 2.png",
                             "Schema essieu 3.png", "Schema essieu char.png"}) {
        ui::Picture picture("Image4");
        // pictureResource maps each sketch file name to the name of a stored PNG, and each of
        // those PNGs must load.
        EXPECT_TRUE(picture.loadFile((folder / (AxlesTab::pictureResource(file) + ".png")).string())) << file;
    }
}

TEST_F(AxlesInWindowTest, NothingIsComputedBeforeTheDeckIsSet) {
    const std::vector<std::string> memo = page().MemoConvoi.lines();
    // θ was never set, so the click only warns, pointing at the main tab, and leaves the grid,
    // report and chart untouched.
    page().BtnEffetCONVOI.click();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("onglet principal"), std::string::npos);
    EXPECT_EQ(page().TabEs.cell(1, 1), "");
    EXPECT_EQ(page().MemoConvoi.lines(), memo);
    EXPECT_FALSE(page().chart().computed);
}

TEST_F(AxlesInWindowTest, OneAxleIsTheSumOfItsTwoWheelsMeanCoefficients) {
    setDeck();
    page().BtnEffetCONVOI.click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    const gmb::ParamGMB& p = form.param;
    const AxlesTab& t = page();
    EXPECT_EQ(t.TabEs.cell(0, 1), ui::formatFloat("%.5f", -p.btab));
    EXPECT_EQ(t.TabEs.cell(0, 201), ui::formatFloat("%.5f", p.btab));
    EXPECT_EQ(t.TabEs.floatFormat(), "%.8f");
    const char* headers[] = {"Fibres y", "K1", "μ1", "τ1", "ε tranchant", "Σ React.Appui"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(t.TabEs.cell(c, 0), headers[c]);

    // wheels at -2,5 and -0,5, 0,4 wide, spread 0,4 + 2·0,09 + 0,5 = 1,08: zones by hand
    const double zones[2][2] = {{-3.04, -1.96}, {-1.04, 0.04}};
    // Rows 1 to 201 run from -btab to +btab. Each TabEs column c + 1 is the sum, wheel by wheel,
    // of CalculZone for coefficient c over that wheel's hand-worked zone, compared as printed with
    // eight decimals.
    for (int row : {1, 37, 101, 150, 201}) {
        const double y = fibre(row);
        for (int c = 0; c < 5; ++c) {
            const auto c8 = static_cast<std::uint8_t>(c);
            const double expected = gmb::CalculZone(p, zones[0][0], zones[0][1], y, c8, true) +
                                    gmb::CalculZone(p, zones[1][0], zones[1][1], y, c8, true);
            EXPECT_EQ(t.TabEs.cell(c + 1, row), ui::formatFloat("%.8f", expected)) << row << " " << c;
        }
    }
    EXPECT_TRUE(
        memoHas("***** EXAMEN DE LA REPARTITION TRANSVERSALE AUX ELU : Essieu TS LM1 FLM3 SUR 1 VOIES"));
    EXPECT_TRUE(memoHas("Roue ou chenille gauche 1 : [-2,7000 ..<-2,5000>.. -2,3000]"));
    EXPECT_TRUE(memoHas("Largeur impact de la charge P : 1,0800m"));
    EXPECT_TRUE(memoHas("impact gauche: [-3,0400m .. -1,9600m] - impact droite: [-1,0400m ..  0,0400m]"));
    EXPECT_TRUE(memoHas("ESSIEU 1 : charge totale de 300,0000 KN soit 2 x 150,0000 KN."));
    EXPECT_TRUE(memoHas("***** DETERMINATION DES COEFFICIENTS GMB - Harmonique m = 1"));
    EXPECT_TRUE(memoHas("Coefficients des poutres longitudinales"));
    EXPECT_TRUE(page().chart().computed);
    // The chart's series are indexed by fibre from 0, one less than the grid row.
    EXPECT_EQ(page().chart().values[0][100], t.TabEs.getFloat(1, 101));
}

TEST_F(AxlesInWindowTest, PointWheelsAndCoincidentWheelsAddUpAsTheirLoadsDo) {
    setDeck();
    struct Case {
        const char* what;
        double Lr, ec, ed, Les;
        // value of the column K at fibre y
        std::function<double(const gmb::ParamGMB&, double)> expected;
    };
    // The load is collapsed in two ways. With Lr = ec = ed = 0 the zones are points, so CoefGMB at
    // -2,5 and -0,5 stands in for CalculZone. With Les = 0 both wheels share the zone -2,5 ± 0,54.
    const Case cases[] = {
        {"no width and no thickness: two point loads", 0, 0, 0, 2,
         [](const gmb::ParamGMB& p, double y) {
             return gmb::CoefGMB(p, y, -2.5, 0) + gmb::CoefGMB(p, y, -0.5, 0);
         }},
        {"Les = 0: one wheel counted twice", 0.4, 0.09, 0.5, 0,
         [](const gmb::ParamGMB& p, double y) { return 2 * gmb::CalculZone(p, -3.04, -1.96, y, 0, true); }},
    };
    for (const Case& c : cases) {
        // All four rows are set for every case, so the second case does not inherit the first
        // case's zero widths.
        setValue(3, c.Lr);
        setValue(0, c.ec);
        setValue(1, c.ed);
        setValue(2, c.Les);
        page().BtnEffetCONVOI.click();
        ASSERT_TRUE(dialogs.messages.empty()) << c.what;
        for (int row : {1, 64, 133, 201}) {
            const double y = fibre(row);
            EXPECT_EQ(page().TabEs.cell(1, row), ui::formatFloat("%.8f", c.expected(form.param, y)))
                << c.what << ", y = " << y;
        }
    }
}

TEST_F(AxlesInWindowTest, ThreeLanesOfLM1WeighAxlesTwoAndThreeByTwoThirdsAndOneThird) {
    setDeck();
    // the LM1 defaults of the grid come with a change of kind (item 5 is selected at start)
    page().NatES.setItemIndex(1);
    page().NatES.setItemIndex(5);
    page().Nes.setValue(3);
    page().BtnEffetCONVOI.click();
    EXPECT_TRUE(
        memoHas("Les coefficients GMB obtenus pour les impacts des roues de cet essieu sont affectés d'un "
                "coefficient multiplicateur de 0,6666667"));
    EXPECT_TRUE(
        memoHas("Les coefficients GMB obtenus pour les impacts des roues de cet essieu sont affectés d'un "
                "coefficient multiplicateur de 0,3333333"));
    EXPECT_TRUE(memoHas("ESSIEU 3 : charge totale de 100,0000 KN soit 2 x 50,0000 KN."));
    EXPECT_TRUE(
        memoHas("***** EXAMEN DE LA REPARTITION TRANSVERSALE AUX ELU : Essieu TS LM1 FLM3 SUR 3 VOIES"));
}

TEST_F(AxlesInWindowTest, TheHeadingNamesTheLimitState) {
    setDeck();
    struct Case {
        double poisson;
        const char* state;
    };
    // A Poisson ratio of exactly 0 gives ELU; any positive value, even 0,001, gives ELS.
    for (const Case& c : {Case{0, "ELU"}, Case{0.2, "ELS"}, Case{0.001, "ELS"}}) {
        form.CoefPoisson.setValue(c.poisson);
        page().BtnEffetCONVOI.click();
        EXPECT_NE(page().MemoConvoi.lines()[0].find(std::string("AUX ") + c.state + " : "), std::string::npos)
            << c.poisson;
    }
}

TEST_F(AxlesInWindowTest, AZeroReferenceLoadIsRefusedAndTheResultsStay) {
    setDeck();
    // A first computation gives the reference results, which each refused click below must leave
    // as they are.
    page().BtnEffetCONVOI.click();
    const std::string k = page().TabEs.cell(1, 50);
    const std::vector<std::string> memo = page().MemoConvoi.lines();
    // Other loads' multipliers are taken relative to P1, so with P1 = 0 the kinds 10, 11 and 12
    // and the strip kind 0 are refused with a "non nulle" warning.
    for (int kind : {10, 11, 12, 0}) {
        SCOPED_TRACE(kind);
        dialogs.messages.clear();
        page().NatES.setItemIndex(kind);
        setValue(5, 0);
        page().BtnEffetCONVOI.click();
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].find("non nulle"), std::string::npos);
        EXPECT_EQ(page().TabEs.cell(1, 50), k);
        EXPECT_EQ(page().MemoConvoi.lines(), memo);
    }
    // the roller has no multiplier: its load does not matter
    dialogs.messages.clear();
    // The roller's multiplier is always 1, so P1 = 0 raises no dialog.
    page().NatES.setItemIndex(13);
    setValue(5, 0);
    page().BtnEffetCONVOI.click();
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesInWindowTest, InputsThatCannotBeComputedAreRefusedBeforeAnythingIsWritten) {
    setDeck();
    struct Case {
        int row;
        const char* text;
        const char* message;
    };
    // Each bad input gets its own message: text that is not a number, a negative ec, and a
    // negative Lr. In each case nothing is written to TabEs.
    const Case cases[] = {{3, "abc", "n'est pas un nombre"},
                          {0, "-0,1", "positive ou nulle"},
                          {3, "-0,4", "positive ou nulle"}};
    for (const Case& c : cases) {
        dialogs.messages.clear();
        const std::string kept = value(c.row);
        page().TES.setCell(1, c.row, c.text);
        page().BtnEffetCONVOI.click();
        ASSERT_EQ(warnings().size(), 1u) << c.text;
        EXPECT_NE(warnings()[0].find(c.message), std::string::npos) << warnings()[0];
        EXPECT_EQ(page().TabEs.cell(1, 1), "") << c.text;
        // The kept text is restored so that each case meets only a single bad value.
        page().TES.setCell(1, c.row, kept);
    }
    // a main tab left on a refused value is not computed with the engine's older state
    dialogs.messages.clear();
    // θ = 100 is refused on the main tab, so the page warns about the main tab rather than
    // computing with the last θ the engine accepted.
    form.CoefTheta.setValue(100);
    page().BtnEffetCONVOI.click();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("onglet principal"), std::string::npos);
}

TEST_F(AxlesInWindowTest, WarningsOnFootwaysAndZeroGapsDoNotStopTheComputation) {
    setDeck();
    const double btab = form.param.btab;
    // Two lanes with e1 = 0, and the first wheel 0,1 left of the left carriageway edge. Both
    // warnings appear, in this order, and TabEs is still filled.
    page().Nes.setValue(2);
    setValue(6, 0); // e1 = 0
    setValue(4, form.deck.BCHAUSG - 0.1);
    page().BtnEffetCONVOI.click();
    const std::vector<std::string> expected = {
        "ATTENTION\r\nCirculation sur les trottoirs !",
        "ATTENTION\r\nPlusieurs camions de front mais écart(s) nul(s) entre essieux !"};
    EXPECT_EQ(warnings(), expected);
    EXPECT_TRUE(memoHas("La roue n°1 empiète sur le trottoir!"));
    EXPECT_NE(page().TabEs.cell(1, 1), "");

    // the left wheel wholly beyond the left edge: reported and not counted
    dialogs.messages.clear();
    page().Nes.setValue(1);
    setValue(3, 0.5);
    setValue(4, -btab - 0.25); // footprint [-btab - 0,5, -btab]
    page().BtnEffetCONVOI.click();
    EXPECT_TRUE(memoHas("La roue n°1 se situe hors ouvrage dans le vide !"));
    const gmb::ParamGMB& p = form.param;
    // Lr = 0,5 makes the first footprint end exactly at -btab, so that wheel is in the void and
    // dropped. The expected K comes from the second wheel alone, at -btab - 0,25 + 2, with zone
    // half-width (0,5 + 0,18 + 0,5)/2 = 0,59.
    const double impact = 0.5 + 0.18 + 0.5;
    const double centre = -btab - 0.25 + 2;
    const double y = fibre(120);
    const double expected1 = gmb::CalculZone(p, centre - impact / 2, centre + impact / 2, y, 0, true);
    EXPECT_EQ(page().TabEs.cell(1, 120), ui::formatFloat("%.8f", expected1));
}

TEST_F(AxlesInWindowTest, WithTheTangentOptionEachFibrePreparesItsOwnTangents) {
    // Cantilevers of 1,5 on both sides with the tangent option on. The left wheel is placed 0,8
    // left of XEncG.
    form.EncG.setValue(1.5);
    form.EncD.setValue(1.5);
    form.TANGENTE.setChecked(true);
    setDeck();
    setValue(4, form.param.XEncG - 0.8); // the left wheel on the cantilever
    const double penteG = form.param.PenteG;
    const double ordD = form.param.OrdD;
    page().BtnEffetCONVOI.click();
    ASSERT_TRUE(warnings().empty() || warnings()[0].find("trottoirs") != std::string::npos);
    // The expectation works on a copy of the parameters, calling CalculTangentes for each fibre
    // and column before CalculZone. The check on PenteG and OrdD at the end shows the page did not
    // prepare its tangents in form.param.
    gmb::ParamGMB p = form.param;
    ASSERT_TRUE(p.ENCORBTANGENTE);
    const double e = form.param.XEncG - 0.8;
    for (int row : {20, 90, 180}) {
        const double y = fibre(row);
        for (std::uint8_t c : {0, 1, 3}) {
            gmb::CalculTangentes(p, y, c);
            // The zones are e ± 0,54 and e + 2 ± 0,54, half the default spread of 1,08.
            const double expected = gmb::CalculZone(p, e - 0.54, e + 0.54, y, c, true) +
                                    gmb::CalculZone(p, e + 2 - 0.54, e + 2 + 0.54, y, c, true);
            EXPECT_EQ(page().TabEs.cell(c + 1, row), ui::formatFloat("%.8f", expected))
                << row << " " << int(c);
        }
    }
    // the engine state of the main tab is left alone
    EXPECT_EQ(form.param.PenteG, penteG);
    EXPECT_EQ(form.param.OrdD, ordD);
}

TEST_F(AxlesInWindowTest, TheStripKindAddsItsStripsWithTheirMultipliers) {
    setDeck();
    // Strips on two lanes from e = -2. Strip 1 is [-2, 1] since Lr = 3, and strip 2 is [1, 4]
    // since e1 = 3. Each zone widens its strip by 2·ec + ed = 0,68, and strip 2 is weighted
    // 7,5/27.
    page().NatES.setItemIndex(0);
    page().Nes.setValue(2);
    setValue(4, -2);
    page().BtnEffetCONVOI.click();
    EXPECT_TRUE(memoHas("Charge répartie n°1 : [-2,0000 ..<-0,5000>..  1,0000]"));
    EXPECT_TRUE(memoHas("CHARGE REPARTIE 2:  7,5000 KN : multiplication par 0,2777778"));
    const gmb::ParamGMB& p = form.param;
    const double t = 0.18 + 0.5;
    const double y = fibre(77);
    const double expected = gmb::CalculZone(p, -0.5 - (3 + t) / 2, -0.5 + (3 + t) / 2, y, 0, true) +
                            7.5 / 27 * gmb::CalculZone(p, 2.5 - (3 + t) / 2, 2.5 + (3 + t) / 2, y, 0, true);
    EXPECT_EQ(page().TabEs.cell(1, 77), ui::formatFloat("%.8f", expected));
}

TEST_F(AxlesInWindowTest, ACellClickCopiesAndTheExportNamesTheSheetAfterTheKind) {
    setDeck();
    page().BtnEffetCONVOI.click();
    // A click on a cell copies that cell's text to the clipboard.
    page().TabEs.clickCell(2, 40);
    EXPECT_EQ(clipboard.text, page().TabEs.cell(2, 40));

    page().BtnExcelCONVOI.click();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].defaultName, "COEFFICIENTS GMB SOUS CHARGEMENT TRANSVERSAL CONVOI");
}

TEST_F(AxlesInWindowTest, TheChartFollowsTheComputationAndTheChosenCurve) {
    setDeck();
    ui::RecordingSurface::Geometry g;
    g.pageWidth = 560;
    g.pageHeight = 300;
    g.dpiX = g.dpiY = 96;
    ui::RecordingSurface before(g);
    page().GrapheConvoi.paint(before);
    // The revision counter shows that the computation redrew the chart.
    const auto revision = page().GrapheConvoi.revision();
    page().BtnEffetCONVOI.click();
    EXPECT_GT(page().GrapheConvoi.revision(), revision);
    ui::RecordingSurface after(g);
    page().GrapheConvoi.paint(after);
    EXPECT_GT(after.ops().size(), before.ops().size());
    const std::vector<std::string> texts = after.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "K1"), texts.end());

    // Item 2 of CourbeConvoi selects chart curve 1, whose label μ1 replaces K1.
    page().CourbeConvoi.setItemIndex(2);
    EXPECT_EQ(page().chart().curve, 1);
    ui::RecordingSurface mu(g);
    page().GrapheConvoi.paint(mu);
    const std::vector<std::string> muTexts = mu.texts();
    EXPECT_EQ(std::find(muTexts.begin(), muTexts.end(), "K1"), muTexts.end());
    EXPECT_NE(std::find(muTexts.begin(), muTexts.end(), "μ1"), muTexts.end());
}

TEST_F(AxlesInWindowTest, TheComputationReportsItsProgressAndCanBeStopped) {
    setDeck();
    std::vector<int> seen;
    // The callback returns true to go on. The total is five coefficients times kFibres, and the
    // done count only grows until it reaches that total.
    page().onProgress = [&](int done, int total) {
        EXPECT_EQ(total, 5 * AxlesTab::kFibres);
        seen.push_back(done);
        return true;
    };
    page().BtnEffetCONVOI.click();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 5 * AxlesTab::kFibres);
    const std::string k = page().TabEs.cell(1, 60);
    const std::vector<std::string> memo = page().MemoConvoi.lines();

    // stopped halfway through a different load: nothing of it is written
    setValue(4, -1);
    // Returning false after half the total stops the run. A stopped run writes neither the grid
    // nor the report and raises no dialog; clearing the callback lets the next click compute the
    // new position.
    page().onProgress = [](int done, int total) { return done < total / 2; };
    page().BtnEffetCONVOI.click();
    EXPECT_EQ(page().TabEs.cell(1, 60), k);
    EXPECT_EQ(page().MemoConvoi.lines(), memo);
    EXPECT_TRUE(dialogs.messages.empty());
    page().onProgress = nullptr;
    page().BtnEffetCONVOI.click();
    EXPECT_NE(page().TabEs.cell(1, 60), k);
}

TEST_F(AxlesInWindowTest, WheelLoadDefaultsGiveTheLoadModelsAxlesAndTheSameCoefficients) {
    setDeck();
    struct Case {
        int kind;
        int lanes;
        const char* axle1; ///< the report's line of axle 1
        double former[3];  ///< the wheel rows as they were given before: twice the wheel loads
    };
    const Case cases[] = {
        {5, 3, "ESSIEU 1 : charge totale de 300,0000 KN soit 2 x 150,0000 KN.", {300, 200, 100}},
        {1, 3, "ESSIEU 1 : charge totale de 120,0000 KN soit 2 x 60,0000 KN.", {120, 120, 120}},
        {2, 2, "ESSIEU 1 : charge totale de 160,0000 KN soit 2 x 80,0000 KN.", {160, 160, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Selecting kind 0 first forces a change of kind, so c.kind's defaults are loaded afresh
        // for each case.
        page().NatES.setItemIndex(0);
        page().NatES.setItemIndex(c.kind);
        page().Nes.setValue(c.lanes);
        page().BtnEffetCONVOI.click();
        EXPECT_TRUE(memoHas(c.axle1));
        const std::vector<std::string> column = [&] {
            std::vector<std::string> v;
            for (int r = 1; r <= AxlesTab::kFibres; ++r)
                for (int k = 1; k <= 5; ++k)
                    v.push_back(page().TabEs.cell(k, r));
            return v;
        }();
        // only the ratios of the loads enter the coefficients
        setValue(5, c.former[0]);
        // Typing twice the wheel loads scales every load by 2. That keeps each ratio to P1, so
        // every printed coefficient should be unchanged.
        if (c.lanes > 1) setValue(7, c.former[1]);
        if (c.lanes > 2) setValue(9, c.former[2]);
        page().BtnEffetCONVOI.click();
        std::vector<std::string> again;
        for (int r = 1; r <= AxlesTab::kFibres; ++r)
            for (int k = 1; k <= 5; ++k)
                again.push_back(page().TabEs.cell(k, r));
        EXPECT_EQ(again, column);
    }
}

/** The envelope grid's value at a row and column. */
double cellValue(const ui::StringGrid& g, int col, int row) {
    // Reads an envelope cell through ui::parseOr0, the same parse used below to compare positions.
    return ui::parseOr0(g.cell(col, row));
}

TEST_F(AxlesInWindowTest, TheWorstPositionIsFoundForEveryFibreAndPlacingTheLoadsThereGivesIt) {
    setDeck();
    AxlesTab& p = page();
    page().NatES.setItemIndex(0);
    // Switching to kind 0 and then 5 reloads LM1's defaults before two lanes are set.
    page().NatES.setItemIndex(5);
    p.Nes.setValue(2);
    p.BtnEnveloppe.click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    ASSERT_TRUE(p.envelopeCurrent());
    const char* headers[] = {"Fibres y", "K max", "e au max", "K min", "e au min"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(p.TabEnveloppe.cell(c, 0), headers[c]);
    EXPECT_EQ(p.TabEnveloppe.cell(0, 1), ui::formatFloat("%.5f", -form.param.btab));
    EXPECT_TRUE(memoHas("***** POSITION TRANSVERSALE LA PLUS DEFAVORABLE DU CONVOI"));

    // every position lies within the carriageway: at the current position the values lie between
    // the extremes
    const double lo = form.deck.BCHAUSG, hi = form.deck.BCHAUSD;
    // At every tenth fibre, the worst position must keep the first footprint edge (e - 0,2) and
    // the last (e + 2 + 1 + 2 + 0,2, that is Les, e1, Les and Lr/2) inside the carriageway.
    for (int row = 1; row <= AxlesTab::kFibres; row += 10) {
        const double eMax = cellValue(p.TabEnveloppe, 2, row);
        EXPECT_GE(eMax - 0.2, lo - 1e-9);
        EXPECT_LE(eMax + 2 + 1 + 2 + 0.2, hi + 1e-9);
        EXPECT_LE(cellValue(p.TabEnveloppe, 3, row), cellValue(p.TabEnveloppe, 1, row));
    }

    // the examined fibre's worst position, placed and computed: the grid gives the envelope's value
    p.FibreExaminee.setValue(1.2);
    // Fibres are Ltab/200 apart starting from -btab, so y = 1,2 falls on row 1 + round((1,2 +
    // btab)/Ltab · 200).
    const int f = 1 + static_cast<int>(std::lround((1.2 + form.param.btab) / form.param.Ltab * 200));
    const std::string worst = p.TabEnveloppe.cell(2, f);
    const std::string kMax = p.TabEnveloppe.cell(1, f);
    // Placing the convoy writes the worst e into row 4 and recomputes. K at that fibre must then
    // equal the envelope's K max text exactly.
    p.BtnPlacerConvoi.click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    EXPECT_EQ(ui::parseOr0(value(4)), ui::parseOr0(worst));
    EXPECT_EQ(p.TabEs.cell(1, f), kMax);
    // placing the load set changes only e: the envelope stays current
    EXPECT_TRUE(p.envelopeCurrent());

    // the grid follows the coefficient chosen for the chart
    p.CourbeConvoi.setItemIndex(2);
    EXPECT_EQ(p.TabEnveloppe.cell(1, 0), "μ max");
}

TEST_F(AxlesInWindowTest, AnEnvelopeIsRefusedWhenNoPositionFitsAndIsNeverExportedStale) {
    setDeck();
    AxlesTab& p = page();
    page().NatES.setItemIndex(0);
    page().NatES.setItemIndex(5);
    p.Nes.setValue(3);
    // three LM1 lanes (8,4 m) on the carriageway of the default deck
    const double width = form.deck.BCHAUSD - form.deck.BCHAUSG;
    p.BtnEnveloppe.click();
    // Three LM1 lanes span 2 + 1 + 2 + 1 + 2 = 8 between the outer wheel centres, plus 0,4 of
    // footprint, so 8,4 in all. A narrower carriageway is refused, with the shortfall shown to
    // three decimals.
    if (width < 8.4) {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find(ui::formatFloat("%.3f", 8.4 - width)), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_FALSE(p.envelope());
        EXPECT_EQ(p.TabEnveloppe.cell(1, 1), "");
        dialogs.messages.clear();
    }
    // typed limits across the whole deck
    p.LimitesEnveloppe.setItemIndex(2);
    // Item 2 lets the limits be typed, and ±btab covers the whole deck.
    p.LimiteGauche.setValue(-form.param.btab);
    p.LimiteDroite.setValue(form.param.btab);
    p.BtnEnveloppe.click();
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    ASSERT_TRUE(p.envelopeCurrent());

    // limits beyond the deck are refused
    p.LimiteDroite.setValue(form.param.btab + 1);
    // A limit beyond the deck drops the current envelope at once, and the next click is refused.
    EXPECT_FALSE(p.envelope());
    p.BtnEnveloppe.click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(p.envelope());
    dialogs.messages.clear();
    p.LimiteDroite.setValue(form.param.btab);
    p.BtnEnveloppe.click();
    ASSERT_TRUE(p.envelopeCurrent());

    // a load changed: the envelope is cleared and its export refused
    setValue(7, 120);
    // Changing P2 clears the envelope, and its export is refused with a message instead of a save
    // dialog.
    EXPECT_FALSE(p.envelopeCurrent());
    EXPECT_EQ(p.TabEnveloppe.cell(1, 1), "");
    p.BtnExcelEnveloppe.click();
    EXPECT_TRUE(dialogs.saveRequests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();

    // computed again, then the main tab's θ changed: refused as well
    p.BtnEnveloppe.click();
    ASSERT_TRUE(p.envelopeCurrent());
    // Changing θ on the main tab also makes the envelope no longer current.
    form.CoefTheta.setValue(0.6);
    EXPECT_FALSE(p.envelopeCurrent());
    p.BtnExcelEnveloppe.click();
    EXPECT_TRUE(dialogs.saveRequests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();

    // current: the export asks for its file, the sheet named after the kind, the lanes and the envelope
    p.BtnEnveloppe.click();
    p.BtnExcelEnveloppe.click();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // The sheet name joins the kind's label, the lane count and "enveloppe".
    EXPECT_EQ(p.envelopeSheetName(), "Essieu TS LM1 FLM3 3 voies enveloppe");
    EXPECT_EQ(p.envelopeSheet().colCount(), 21);
    EXPECT_EQ(p.envelopeSheet().cell(5, 0), "μ");
    EXPECT_EQ(p.envelopeSheet().cell(6, 1), "e au max");
}

} // namespace

namespace {

using test::HeldExecutor;

// Uses the same window, but the page's runs go to a HeldExecutor. Each click queues a task that
// runs only when the test calls finish on it, so results can arrive out of order or after the
// inputs have changed. The destructor detaches the executor while it still exists, since this
// member is destroyed before the base's form.
class AxlesApartTest : public AxlesInWindowTest {
  protected:
    AxlesApartTest() { page().setExecutor(&executor); }
    ~AxlesApartTest() override { page().setExecutor(nullptr); }
    // Counts the envelope headings in the report, one for each envelope actually shown.
    std::size_t envelopeReports() {
        const auto& lines = page().MemoConvoi.lines();
        return static_cast<std::size_t>(
            std::count(lines.begin(), lines.end(), "***** POSITION TRANSVERSALE LA PLUS DEFAVORABLE DU CONVOI"));
    }
    HeldExecutor executor;
};

TEST_F(AxlesApartTest, TheEnvelopeShowsWhenItsRunEndsAndOnlyWhileItsInputsAreThoseShown) {
    setDeck();
    AxlesTab& p = page();
    p.BtnEnveloppe.click();
    // A click queues one task with a progress object and returns at once. The page reports
    // computing and shows nothing until finish(0).
    ASSERT_EQ(executor.tasks.size(), 1u);
    ASSERT_TRUE(executor.tasks[0].progress);
    // nothing yet: the window goes on
    EXPECT_TRUE(p.computing());
    EXPECT_FALSE(p.envelope());
    EXPECT_EQ(p.TabEnveloppe.cell(1, 1), "");
    executor.finish(0);
    EXPECT_FALSE(p.computing());
    ASSERT_TRUE(p.envelopeCurrent());
    const std::string kMax = p.TabEnveloppe.cell(1, 60);
    EXPECT_NE(kMax, "");
    EXPECT_GT(executor.tasks[0].progress->total(), 0);
    EXPECT_EQ(executor.tasks[0].progress->done(), executor.tasks[0].progress->total());
    EXPECT_EQ(envelopeReports(), 1u);

    // "Interrompre": the last envelope stays whole, current, and nothing is added to the report
    p.BtnEnveloppe.click();
    ASSERT_EQ(executor.tasks.size(), 2u);
    // Stopping the second run before it finishes keeps the first envelope whole and current.
    executor.tasks[1].progress->stop();
    executor.finish(1);
    EXPECT_FALSE(p.computing());
    EXPECT_TRUE(p.envelopeCurrent());
    EXPECT_EQ(p.TabEnveloppe.cell(1, 60), kMax);
    EXPECT_EQ(envelopeReports(), 1u);

    // a newer click supersedes: the older run is stopped and its result, if any, dropped
    p.BtnEnveloppe.click();
    p.BtnEnveloppe.click();
    // The newer click stops task 2. Finishing 3 and then 2 shows only the newer run, adding one
    // heading.
    ASSERT_EQ(executor.tasks.size(), 4u);
    EXPECT_TRUE(executor.tasks[2].progress->stopped());
    executor.finish(3);
    executor.finish(2);
    EXPECT_EQ(envelopeReports(), 2u);

    // a change of the load set while it runs: the run stops, the stale envelope is cleared, nothing shows
    p.BtnEnveloppe.click();
    // Changing P1 stops the run at once and clears the envelope that was shown.
    setValue(5, 250);
    EXPECT_TRUE(executor.tasks[4].progress->stopped());
    EXPECT_FALSE(p.computing());
    executor.finish(4);
    EXPECT_FALSE(p.envelope());
    EXPECT_EQ(p.TabEnveloppe.cell(1, 60), "");
    EXPECT_EQ(envelopeReports(), 2u);

    // the main tab recalculated with another θ while it ran: its result is not shown as current
    p.BtnEnveloppe.click();
    // θ changes mid-run, so the finished result is not shown as current, and both export and
    // placing the convoy are refused.
    form.CoefTheta.setValue(0.6);
    executor.finish(5);
    EXPECT_FALSE(p.envelope());
    p.BtnExcelEnveloppe.click();
    EXPECT_TRUE(dialogs.saveRequests.empty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();
    p.BtnPlacerConvoi.click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    dialogs.messages.clear();

    // the window goes while a run is under way: nothing is left running, and its result never shows
    p.BtnEnveloppe.click();
    // Detaching the executor stops the pending run. Later clicks compute at once and queue
    // nothing, so the count stays at 7.
    EXPECT_TRUE(p.computing());
    p.setExecutor(nullptr);
    EXPECT_FALSE(p.computing());
    EXPECT_TRUE(executor.tasks[6].progress->stopped());
    executor.finish(6);
    EXPECT_FALSE(p.envelope());
    // without a window the button computes at once
    p.BtnEnveloppe.click();
    EXPECT_TRUE(p.envelopeCurrent());
    EXPECT_EQ(executor.tasks.size(), 7u);
}

TEST_F(AxlesApartTest, TheCoefficientsShowWhenTheirRunEndsAndAStoppedOrStaleRunLeavesTheLastOnes) {
    setDeck();
    AxlesTab& p = page();
    // Nothing shows until finish(0); after that the results are shown and not stale.
    p.BtnEffetCONVOI.click();
    ASSERT_EQ(executor.tasks.size(), 1u);
    EXPECT_EQ(p.TabEs.cell(1, 60), "");
    EXPECT_FALSE(p.results().shown());
    executor.finish(0);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    const std::string k = p.TabEs.cell(1, 60);
    const std::vector<std::string> memo = p.MemoConvoi.lines();
    EXPECT_NE(k, "");
    EXPECT_TRUE(p.results().shown());
    EXPECT_FALSE(p.results().stale());
    EXPECT_EQ(executor.tasks[0].progress->done(), 5 * AxlesTab::kFibres);

    // another position, interrupted: the grid and the report stay those of the last run
    setValue(4, -1);
    // After e moves and the run is stopped, the grid and report keep the last results, now marked
    // stale.
    p.BtnEffetCONVOI.click();
    executor.tasks[1].progress->stop();
    executor.finish(1);
    EXPECT_EQ(p.TabEs.cell(1, 60), k);
    EXPECT_EQ(p.MemoConvoi.lines(), memo);
    EXPECT_TRUE(p.results().stale());

    // the load changed again while it ran: its result would be stale, it is dropped
    p.BtnEffetCONVOI.click();
    // Changing e while task 2 runs stops that task, and finishing it writes nothing.
    setValue(4, -0.5);
    EXPECT_TRUE(executor.tasks[2].progress->stopped());
    executor.finish(2);
    EXPECT_EQ(p.TabEs.cell(1, 60), k);
    EXPECT_TRUE(p.results().stale());

    // the newer click's run shows, the older one's never does
    p.BtnEffetCONVOI.click();
    // Tasks 3 and 4 are queued. The newer one, finished first, shows its results; the older one,
    // finished after e changed again, writes nothing.
    p.BtnEffetCONVOI.click();
    executor.finish(4);
    const std::string moved = p.TabEs.cell(1, 60);
    EXPECT_NE(moved, k);
    EXPECT_FALSE(p.results().stale());
    setValue(4, 0.5);
    executor.finish(3);
    EXPECT_EQ(p.TabEs.cell(1, 60), moved);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesInWindowTest, AClickOnTheChartExaminesTheFibreUnderIt) {
    setDeck();
    AxlesTab& p = page();
    ui::RecordingSurface::Geometry g;
    g.pageWidth = 560;
    g.pageHeight = 300;
    g.dpiX = g.dpiY = 96;
    // before an envelope a click examines nothing
    p.BtnEffetCONVOI.click();
    {
        ui::RecordingSurface screen(g);
        p.GrapheConvoi.paintShown(screen);
    }
    // paintShown records the on-screen frame used to map clicks. A click made before any envelope
    // leaves the examined fibre alone.
    ASSERT_TRUE(p.chartFrame().mapped());
    const std::string before = p.FibreExaminee.text();
    p.GrapheConvoi.click(p.chartFrame().x(2), p.chartFrame().top + 10);
    EXPECT_EQ(p.FibreExaminee.text(), before);

    p.BtnEnveloppe.click();
    ASSERT_TRUE(p.envelopeCurrent());
    {
        ui::RecordingSurface screen(g);
        p.GrapheConvoi.paintShown(screen);
    }
    // a printing on another surface does not move what the clicks on screen refer to
    const loads::AxleChartFrame shown = p.chartFrame();
    ui::RecordingSurface::Geometry a4;
    a4.pageWidth = 4000;
    a4.pageHeight = 2500;
    a4.dpiX = a4.dpiY = 600;
    ui::RecordingSurface print(a4);
    p.GrapheConvoi.paint(print);
    EXPECT_EQ(p.chartFrame().left, shown.left);
    EXPECT_EQ(p.chartFrame().right, shown.right);

    const auto& y = p.envelope()->y;
    for (int f : {0, 37, 100, 163, 200}) {
        // A click at a fibre's x, halfway down the plot, examines that fibre and builds an
        // influence line with one value per envelope position.
        p.GrapheConvoi.click(shown.x(y[f]), (shown.top + shown.bottom) / 2);
        EXPECT_NEAR(p.chart().examinedY, y[f], 1e-9) << f;
        EXPECT_EQ(p.chart().influence.size(), p.envelope()->e.size());
    }
    // outside the curves and the deck section: nothing changes
    const std::string examined = p.FibreExaminee.text();
    // A click 3 pixels above the plot and one 10 pixels left of it are both ignored.
    p.GrapheConvoi.click(shown.x(0), shown.top - 3);
    p.GrapheConvoi.click(shown.left - 10, (shown.top + shown.bottom) / 2);
    EXPECT_EQ(p.FibreExaminee.text(), examined);
    EXPECT_TRUE(dialogs.messages.empty());

    // what the coefficients do not read leaves them current: the fibre examined, the curves shown, the
    // search's limits and step
    EXPECT_FALSE(p.results().stale()) << p.EtatResultats.caption();
    // The curve shown, the limit mode and the step do not feed the coefficients, so the results
    // stay current; moving e makes them stale.
    p.CourbeConvoi.setItemIndex(2);
    p.LimitesEnveloppe.setItemIndex(1);
    p.PasEnveloppe.setValue(0.05);
    EXPECT_FALSE(p.results().stale()) << p.EtatResultats.caption();
    EXPECT_EQ(p.EtatResultats.caption(), "");
    setValue(4, -1);
    EXPECT_TRUE(p.results().stale());
}

} // namespace
