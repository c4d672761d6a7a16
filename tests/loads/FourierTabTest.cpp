/*
 * Drives the Fourier load page through its controls alone: each test picks a load kind in
 * NatCharge, types span, load, position, length and abscissa, presses BtnFourier and reads back
 * the texts of fields and grids. Expected numbers are worked by hand from the series formulas and
 * printed with a comma, so the tests pin both arithmetic and formatting. The fixture calls
 * FormCreate before every test, so each starts from the page's defaults. Faults are seen through
 * the messages gathered by the fake dialogs, copies through the fake clipboard, and a subclass
 * adds a scratch working folder for picture files.
 */
#include "loads/FourierTab.h"

#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"

#include "../common/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using loads::FourierTab;
namespace fs = std::filesystem;

// Used directly as item indices of NatCharge.
enum Kind { Point = 0, Uniform = 1, Partial = 2, Convoy = 3 };

class FourierTabTest : public ::testing::Test {
  protected:
    // FormCreate fills the defaults and grid headers that the tests read first.
    FourierTabTest() { tab.FormCreate(); }

    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }

    /** Chooses a kind, sets the inputs and presses the button; LC is left as it is when not given. */
    void compute(Kind kind, double a, double x, std::optional<double> lc = {}) {
        // The kind goes first because choosing it may overwrite Position and LONGCHARGE, as the
        // whole-span load does; the values typed after it then win.
        tab.NatCharge.setItemIndex(kind);
        tab.Position.setValue(a);
        if (lc) tab.LONGCHARGE.setValue(*lc);
        tab.ABSCISSE.setValue(x);
        tab.BtnFourier.click();
    }

    // Reads rows firstRow to lastRow inclusive of one column; cell takes the column first, then
    // the row.
    std::vector<std::string> column(const ui::StringGrid& grid, int col, int firstRow, int lastRow) const {
        std::vector<std::string> out;
        for (int r = firstRow; r <= lastRow; ++r)
            out.push_back(grid.cell(col, r));
        return out;
    }

    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    FourierTab tab{dialogs, clipboard};
};

TEST_F(FourierTabTest, StartsWithThePointLoadAndTheTwoLorries) {
    // Defaults: span 15 m, Q = 10 at a = 1 m, LC = 5,3 m, x at mid-span 7,5 m; each field keeps
    // its own count of decimals.
    EXPECT_EQ(tab.PORTEE.text(), "15,000");
    EXPECT_EQ(tab.CHARGE.text(), "10,0000");
    EXPECT_EQ(tab.Position.text(), "1,0000");
    EXPECT_EQ(tab.LONGCHARGE.text(), "5,300");
    EXPECT_EQ(tab.ABSCISSE.text(), "7,5000");
    EXPECT_FALSE(tab.LONGCHARGE.enabled());
    EXPECT_FALSE(tab.MILIEUOA.checked());
    EXPECT_FALSE(tab.NEssieux.visible());
    EXPECT_EQ(tab.NEssieux.intValue(), 6);
    EXPECT_EQ(tab.NatCharge.itemIndex(), 0);
    EXPECT_EQ(tab.CHARGE.label(), "Charge ponctuelle Q");
    EXPECT_EQ(tab.Position.label(), "Position a charge ponctuelle Q");
    // With no file in the working folder, the picture of kind 0 comes from the stored resources.
    EXPECT_EQ(tab.ImageFourier.image().kind, ui::Image::Kind::Resource);
    EXPECT_EQ(tab.ImageFourier.image().resource, FourierTab::pictureResource(0));

    EXPECT_EQ(column(tab.Intensites, 0, 0, 10),
              (std::vector<std::string>{"x=", "m=01", "m=02", "m=03", "m=04", "m=05", "m=06", "m=07", "m=08",
                                        "m=09", "m=10"}));
    // Six axles plus the header row.
    EXPECT_EQ(tab.ConvFourier.rowCount(), 7);
    EXPECT_EQ(column(tab.ConvFourier, 0, 1, 6),
              (std::vector<std::string>{"01", "02", "03", "04", "05", "06"}));
    EXPECT_EQ(tab.ConvFourier.cell(3, 0), "Position (m)");
    EXPECT_EQ(tab.ConvFourier.cell(13, 0), "m=10");
    // Default convoy: axle loads 30, 60, 60, 30, 60, 60 (300 in all), each with its distance to
    // the next axle; the last has no next axle, hence 0.
    EXPECT_EQ(column(tab.ConvFourier, 1, 1, 6),
              (std::vector<std::string>{"30,000000", "60,000000", "60,000000", "30,000000", "60,000000",
                                        "60,000000"}));
    EXPECT_EQ(
        column(tab.ConvFourier, 2, 1, 6),
        (std::vector<std::string>{"4,500000", "1,500000", "4,500000", "4,500000", "1,500000", "0,000000"}));
    EXPECT_EQ(tab.TabFourier.cell(0, 0), "m \\ x");
    EXPECT_EQ(tab.TabFourier.cell(0, 1), "m=1");
    EXPECT_EQ(tab.TabFourier.cell(0, 10), "m=10");
    // Before any computation TabFourier shows two decimals; after one it shows six.
    EXPECT_EQ(tab.TabFourier.floatFormat(), "%.2f");
}

TEST_F(FourierTabTest, OnlyTheLoadsAndDistancesOfTheConvoyAreTyped) {
    struct Case {
        int col, row;
        bool editable;
    };
    // Only the load (column 1) and distance (column 2) of axle rows are typed; the header row, the
    // label column, the positions and the harmonic columns up to 13 are computed.
    const Case cases[] = {{1, 1, true},  {2, 6, true},  {0, 1, false}, {1, 0, false},
                          {3, 2, false}, {4, 1, false}, {13, 6, false}};
    for (const Case& c : cases)
        EXPECT_EQ(tab.ConvFourier.canEditCell(c.col, c.row), c.editable) << c.col << ", " << c.row;

    // Comma and point are both accepted and an empty cell commits; a word is refused.
    EXPECT_TRUE(tab.ConvFourier.commitEdit(1, 2, "45,5"));
    EXPECT_TRUE(tab.ConvFourier.commitEdit(1, 3, "45.5"));
    EXPECT_TRUE(tab.ConvFourier.commitEdit(2, 3, ""));
    EXPECT_FALSE(tab.ConvFourier.commitEdit(1, 4, "soixante"));
}

TEST_F(FourierTabTest, EachKindSetsItsLabelsAndFields) {
    struct Case {
        Kind kind;
        const char* chargeLabel;
        const char* positionLabel;
        bool position, longCharge, charge, axles;
    };
    // Convoy: Q is the sum of its axles, so CHARGE is disabled and NEssieux shows; whole span: a
    // is fixed, so Position is disabled; only the partial load enables LONGCHARGE.
    const Case cases[] = {
        {Convoy, "Intensité cumulée Q des charges du convoi", "Position de début a du 1er essieu du convoi",
         true, false, false, true},
        {Partial, "Intensité de la Charge répartie q", "Position de début a de la charge répartie q", true,
         true, true, false},
        {Uniform, "Intensité de la Charge répartie q", "Position de début a de la charge répartie q", false,
         false, true, false},
        {Point, "Intensité de la Charge ponctuelle Q", "Position a de la charge ponctuelle Q", true, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tab.NatCharge.setItemIndex(c.kind);
        EXPECT_EQ(tab.CHARGE.label(), c.chargeLabel);
        EXPECT_EQ(tab.Position.label(), c.positionLabel);
        EXPECT_EQ(tab.Position.enabled(), c.position);
        EXPECT_EQ(tab.LONGCHARGE.enabled(), c.longCharge);
        EXPECT_EQ(tab.CHARGE.enabled(), c.charge);
        EXPECT_EQ(tab.NEssieux.visible(), c.axles);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierTabTest, TheWholeSpanLoadStartsAtTheLeftSupportAndCoversTheSpan) {
    tab.PORTEE.setValue(20);
    tab.Position.setValue(3);
    // Choosing the whole-span load overwrites a with 0 and LC with the span, here 20.
    tab.NatCharge.setItemIndex(Uniform);
    EXPECT_EQ(tab.Position.text(), "0,0000");
    EXPECT_EQ(tab.LONGCHARGE.text(), "20,000");
}

TEST_F(FourierTabTest, APartialLoadPastTheRightSupportIsCut) {
    // a = 13 and LC = 5,3 on 15 m: the load stops at the support, LC = 2
    tab.Position.setValue(13);
    tab.NatCharge.setItemIndex(Partial);
    EXPECT_EQ(tab.LONGCHARGE.text(), "2,000");

    // Typing LC back to 5,3 and computing cuts it again to L − a = 15 − 13 = 2.
    tab.LONGCHARGE.setValue(5.3);
    tab.BtnFourier.click();
    EXPECT_EQ(tab.LONGCHARGE.text(), "2,000");
}

// Q_m(x) worked by hand from the formulas, L = 15, Q = q = 10, LC = 5,3.
TEST_F(FourierTabTest, IntensitiesMatchTheFormulasWorkedByHand) {
    struct Case {
        Kind kind;
        double a, x;
        int m;
        const char* expected;
    };
    const Case cases[] = {
        // (2Q/L)·sin(πa/L)·sin(πx/L) = (20/15)·sin(π/15)·1 = 1,333333 × 0,207912
        {Point, 1, 7.5, 1, "0,277216"},
        // (20/15)·sin(3π/15)·sin(3π/2) = -1,333333 × 0,587785
        {Point, 1, 7.5, 3, "-0,783714"},
        // (4q/π)·sin(4π/15) = 12,732395 × 0,743145
        {Uniform, 0, 4, 1, "9,462014"},
        // (4q/3π)·sin(12π/15) = 4,244132 × 0,587785
        {Uniform, 0, 4, 3, "2,494638"},
        // (4q/π)·sin(4π/15)·sin(5,3π/30)·sin(4,65π/15) = 12,732395 × 0,743145 × 0,529919 × 0,822899
        {Partial, 2, 4, 1, "4,123876"},
        // (4q/2π)·sin(8π/15)·sin(10,6π/30)·sin(9,3π/15) = 6,366198 × 0,994522 × 0,896873 × 0,929776
        {Partial, 2, 4, 2, "5,272800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " m " << c.m);
        // Every case passes LC = 5,3, though only the partial load reads it.
        compute(c.kind, c.a, c.x, 5.3);
        EXPECT_EQ(tab.Intensites.cell(1, c.m), c.expected);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierTabTest, TheStartConvoyFromTheRightSupport) {
    // a = 15 puts the first axle on the right support; the others sit 15 − 4,5 = 10,5, then 9,
    // 4,5, 0 and −1,5 m.
    compute(Convoy, 15, 7.5);

    // the axles follow the first one toward the left support
    EXPECT_EQ(column(tab.ConvFourier, 3, 1, 6),
              (std::vector<std::string>{"15,000000", "10,500000", "9,000000", "4,500000", "0,000000",
                                        "-1,500000"}));
    // CHARGE becomes the cumulated axle load, 300.
    EXPECT_EQ(tab.CHARGE.text(), "300,0000");
    for (int m = 1; m <= 10; ++m) {
        SCOPED_TRACE(m);
        // on the supports and off the span: nothing
        EXPECT_EQ(tab.ConvFourier.cell(3 + m, 1), "0,000000");
        EXPECT_EQ(tab.ConvFourier.cell(3 + m, 5), "0,000000");
        EXPECT_EQ(tab.ConvFourier.cell(3 + m, 6), "0,000000");
    }
    // axle 2, 60 at 10,5 m: (120/15)·sin(0,7π)·sin(π/2) = 8 × 0,809017
    EXPECT_EQ(tab.ConvFourier.cell(4, 2), "6,472136");
    // m = 1 at x = 7,5: 6,472136 + 7,608452 + 3,236068
    EXPECT_EQ(tab.Intensites.cell(1, 1), "17,316656");
    // The header of Intensites shows the abscissa used, with four decimals.
    EXPECT_EQ(tab.Intensites.cell(0, 0), "x=7,5000");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Each harmonic read at x equals the sum of the six per-axle terms in columns 4 to 13; six terms
// rounded to 1e-6 plus the rounded sum stay within 6e-6.
TEST_F(FourierTabTest, TheConvoyIntensityIsTheSumOfItsAxles) {
    tab.PORTEE.setValue(24);
    compute(Convoy, 19.5, 6.2);
    for (int m = 1; m <= 10; ++m) {
        double sum = 0;
        for (int r = 1; r <= 6; ++r)
            sum += tab.ConvFourier.getFloat(3 + m, r);
        EXPECT_NEAR(tab.Intensites.getFloat(1, m), sum, 6e-6) << m;
    }
}

// At x = L/2 the factor sin(mπx/L) = sin(mπ/2) is zero for every even m; the exact text 0,000000
// is required, so a residue printed as -0,000000 would fail.
TEST_F(FourierTabTest, AtMidSpanTheEvenHarmonicsVanish) {
    for (Kind kind : {Point, Partial, Convoy}) {
        SCOPED_TRACE(kind);
        // The convoy starts at 13,2 so its axles spread across the span; the other kinds start at
        // 4,1.
        compute(kind, kind == Convoy ? 13.2 : 4.1, 7.5);
        for (int m = 2; m <= 10; m += 2)
            EXPECT_EQ(tab.Intensites.cell(1, m), "0,000000") << m;
        EXPECT_NE(tab.Intensites.cell(1, 1), "0,000000");
    }
}

// Zero is demanded for every even m in all 51 columns along the span, not only at x.
TEST_F(FourierTabTest, TheWholeSpanLoadHasNoEvenHarmonicAnywhere) {
    compute(Uniform, 0, 3.3);
    for (int j = 1; j <= 51; ++j) {
        for (int m = 2; m <= 10; m += 2)
            ASSERT_EQ(tab.TabFourier.cell(j, m), "0,000000") << "m " << m << " column " << j;
    }
    EXPECT_EQ(tab.TabFourier.cell(26, 1), "12,732395"); // 4q/π at mid-span
}

// A partial load with a = 0 and LC = 15 covers the whole 15 m span, so every printed value must
// equal the whole-span one.
TEST_F(FourierTabTest, APartialLoadOverTheWholeSpanIsTheWholeSpanLoad) {
    compute(Uniform, 0, 4.4);
    const std::vector<std::string> intensities = column(tab.Intensites, 1, 1, 10);
    std::vector<std::vector<std::string>> table;
    for (int j = 1; j <= 51; ++j)
        table.push_back(column(tab.TabFourier, j, 1, 10));

    compute(Partial, 0, 4.4, 15);
    EXPECT_EQ(column(tab.Intensites, 1, 1, 10), intensities);
    for (int j = 1; j <= 51; ++j)
        EXPECT_EQ(column(tab.TabFourier, j, 1, 10), table[j - 1]) << "column " << j;
}

TEST_F(FourierTabTest, TheTableAlongTheSpanAgreesWithTheIntensitiesAtX) {
    // With L = 12,5 the 51 columns step by 12,5/50 = 0,25 m, so column j + 1 sits at 0,25·j.
    tab.PORTEE.setValue(12.5);
    for (Kind kind : {Point, Uniform, Partial, Convoy}) {
        SCOPED_TRACE(kind);
        // x = 0,75 is the abscissa of column 4 (j = 3)
        compute(kind, kind == Convoy ? 11 : 2.5, 0.75);
        EXPECT_EQ(tab.TabFourier.cell(4, 0), "0,750");
        EXPECT_EQ(column(tab.TabFourier, 4, 1, 10), column(tab.Intensites, 1, 1, 10));
        // Row 11 of TabFourier names the kind computed, with the text of its NatCharge item.
        EXPECT_EQ(tab.TabFourier.cell(1, 11), tab.NatCharge.itemText(kind));
    }
    EXPECT_EQ(tab.TabFourier.cell(1, 0), "0,000");
    EXPECT_EQ(tab.TabFourier.cell(2, 0), "0,250");
    EXPECT_EQ(tab.TabFourier.cell(51, 0), "12,500");
    // At x = 0 every term holds sin 0, so the first column of values is zero.
    EXPECT_EQ(tab.TabFourier.cell(1, 1), "0,000000");
    EXPECT_EQ(tab.TabFourier.floatFormat(), "%.6f");
}

// Ticking MILIEUOA sets x to half the span once and disables ABSCISSE; unticking enables it and
// keeps the value.
TEST_F(FourierTabTest, MidSpanTickSetsXOnceAndLocksIt) {
    tab.ABSCISSE.setValue(3);
    tab.MILIEUOA.setChecked(true);
    EXPECT_EQ(tab.ABSCISSE.text(), "7,5000");
    EXPECT_FALSE(tab.ABSCISSE.enabled());

    // x stays 7,5 although L/2 is now 10.
    tab.PORTEE.setValue(20);
    EXPECT_EQ(tab.ABSCISSE.text(), "7,5000");

    tab.MILIEUOA.setChecked(false);
    EXPECT_TRUE(tab.ABSCISSE.enabled());
    EXPECT_EQ(tab.ABSCISSE.text(), "7,5000");
}

TEST_F(FourierTabTest, TheAxleCountSetsTheRowsAndKeepsWhatWasTyped) {
    // Changing the count resizes the grid and relabels rows as Essieu n, while the loads of the
    // kept rows remain.
    tab.NEssieux.setValue(3);
    EXPECT_EQ(tab.ConvFourier.rowCount(), 4);
    EXPECT_EQ(column(tab.ConvFourier, 0, 1, 3),
              (std::vector<std::string>{"Essieu 1", "Essieu 2", "Essieu 3"}));
    EXPECT_EQ(column(tab.ConvFourier, 1, 1, 3),
              (std::vector<std::string>{"30,000000", "60,000000", "60,000000"}));

    compute(Convoy, 12, 6);
    // 150 = 30 + 60 + 60: only the three rows left count.
    EXPECT_EQ(tab.CHARGE.text(), "150,0000");

    // new rows hold nothing: axles of no load
    tab.NEssieux.setValue(8);
    EXPECT_EQ(tab.ConvFourier.rowCount(), 9);
    EXPECT_EQ(tab.ConvFourier.cell(0, 8), "Essieu 8");
    tab.BtnFourier.click();
    // Axles 4 to 6 come back with their loads, giving 300 again, and axles 7 and 8 add zero.
    EXPECT_EQ(tab.CHARGE.text(), "300,0000");
    EXPECT_EQ(tab.ConvFourier.cell(4, 8), "0,000000");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierTabTest, ASpanThatIsNotPositiveIsRefused) {
    // Zero, negative, empty and non-numeric spans each give one warning per computation, for the
    // point load and the convoy alike.
    for (const char* span : {"0", "-15", "", "quinze"}) {
        SCOPED_TRACE(span);
        dialogs.messages.clear();
        tab.PORTEE.setText(span);
        for (Kind kind : {Point, Convoy}) {
            compute(kind, 1, 7.5);
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
            EXPECT_NE(dialogs.messages[0].text.find("strictement positive"), std::string::npos);
            dialogs.messages.clear();
        }
        EXPECT_EQ(tab.Intensites.cell(1, 1), "");
        EXPECT_EQ(tab.Intensites.cell(0, 0), "x=");
        EXPECT_EQ(tab.TabFourier.cell(1, 0), "");
        // CHARGE keeps its default 10, even for the convoy that would otherwise overwrite it.
        EXPECT_EQ(tab.CHARGE.text(), "10,0000");
        EXPECT_EQ(tab.ConvFourier.cell(3, 1), "");
    }
}

TEST_F(FourierTabTest, AnAxleCellThatIsNotANumberStopsTheConvoyBeforeAnythingIsWritten) {
    // The distance of axle 4 is not a number; the warning names the axle and the text, and nothing
    // is written, not even CHARGE.
    tab.ConvFourier.setCell(2, 4, "4,5 m");
    compute(Convoy, 15, 7.5);
    ASSERT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Warning).size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("essieu 4"), std::string::npos);
    EXPECT_NE(dialogs.messages[0].text.find("4,5 m"), std::string::npos);
    EXPECT_EQ(tab.CHARGE.text(), "10,0000");
    EXPECT_EQ(tab.ConvFourier.cell(3, 1), "");
    EXPECT_EQ(tab.Intensites.cell(1, 1), "");

    // the distance after the last axle is never read
    tab.ConvFourier.setCell(2, 4, "4,5");
    tab.ConvFourier.setCell(2, 6, "fin");
    tab.BtnFourier.click();
    // Still the single earlier warning: no new message came.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(tab.CHARGE.text(), "300,0000");
}

TEST_F(FourierTabTest, AnOverflowIsShownAsAFaultNeverAsInfinity) {
    // Q = 1E308 on L = 0,001 m makes 2Q/L = 2E311, past the largest double; the page reports one
    // error and prints no inf.
    tab.CHARGE.setText("1E308");
    tab.PORTEE.setValue(0.001);
    compute(Point, 0.0002, 0.0005);
    EXPECT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Error).size(), 1u);
    for (int m = 1; m <= 10; ++m)
        EXPECT_EQ(tab.Intensites.cell(1, m).find("inf"), std::string::npos);
}

TEST_F(FourierTabTest, AClickCopiesTheCellAndADragTheBlock) {
    compute(Point, 1, 7.5);
    // A click copies one cell's text; a drag copies the block with tabs between columns and
    // newlines between rows.
    tab.Intensites.clickCell(1, 1);
    EXPECT_EQ(clipboard.text, "0,277216");
    tab.ConvFourier.clickCell(1, 2);
    EXPECT_EQ(clipboard.text, "60,000000");
    // Columns 1 and 2, rows 0 and 1: abscissas 0 and 15/50 = 0,3, then the m = 1 values.
    tab.TabFourier.dragSelect({1, 0, 2, 1}, 2, 1);
    EXPECT_EQ(clipboard.text, "0,000\t0,300\n0,000000\t" + tab.TabFourier.cell(2, 1));
}

/** Runs the test in a scratch working directory, where the page looks for its picture files. */
class FourierPictureTest : public FourierTabTest {
  protected:
    // Writes the bytes unchanged, in binary mode, into the current working folder.
    static void write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

    testfiles::WorkingFolder folder_{"orvanel-fourier"};
};

TEST_F(FourierPictureTest, AFileOfTheWorkingDirectoryReplacesOurPicture) {
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of the file";
    // The kind's index is part of the file name asked for: Fourier2.png serves the partial load,
    // Fourier3.png the convoy.
    write("Fourier2.png", png);
    // A file that is not a picture is passed over and the stored resource is shown instead.
    write("Fourier3.png", "not a picture");

    struct Case {
        Kind kind;
        ui::Image::Kind shown;
        std::string resource;
    };
    const Case cases[] = {{Partial, ui::Image::Kind::Png, ""},
                          {Convoy, ui::Image::Kind::Resource, FourierTab::pictureResource(3)},
                          {Uniform, ui::Image::Kind::Resource, FourierTab::pictureResource(1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tab.NatCharge.setItemIndex(c.kind);
        EXPECT_EQ(tab.ImageFourier.image().kind, c.shown);
        EXPECT_EQ(tab.ImageFourier.image().resource, c.resource);
        // the fields follow the kind whatever became of the picture
        EXPECT_EQ(tab.NEssieux.visible(), c.kind == Convoy);
    }
    tab.NatCharge.setItemIndex(Partial);
    // The shown image keeps the file name and every byte of the file.
    EXPECT_EQ(tab.ImageFourier.image().path, "Fourier2.png");
    EXPECT_EQ(tab.ImageFourier.image().png.size(), png.size());
    // a missing file is no error for the user: our picture stands for it
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace

namespace {

// Our pictures ship with the program: one PNG per load kind under the name the page asks for.
TEST(FourierPictures, EveryKindHasItsStoredPicture) {
    // Stored pictures sit under resources/pictures, two levels above the test folder, named by
    // pictureResource with .png added.
    const fs::path folder = fs::path(ORVANEL_TEST_DIR) / ".." / ".." / "resources" / "pictures";
    for (int kind = 0; kind < 4; ++kind) {
        const fs::path file = folder / (FourierTab::pictureResource(kind) + ".png");
        SCOPED_TRACE(file.string());
        ui::Picture picture("ImageFourier");
        // Loading must succeed for each of the four kinds.
        EXPECT_TRUE(picture.loadFile(file.string()));
    }
}

} // namespace
