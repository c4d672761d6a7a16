/*
 * Tests the rigidity page of the main window through the form fixture, with fake dialogs and
 * clipboard whose contents the tests read back. It checks the page's starting grid, options and
 * zeroed results, then the calculate button. That button fills six result fields and a report
 * memo, and it picks up Poisson's ratio from the main tab only when clicked. A refused input
 * raises one warning and leaves the results and memo as they were. The grid copies a clicked cell
 * to the clipboard, and each edit redraws the section sketch. The fixture class binds each test to
 * the page and adds two helpers that read the six result texts and search the memo.
 */
#include "../app/FormFixture.h"

#include "ui/RecordingSurface.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using app::test::FormTest;

/** Rows of GEOM by input name. */
enum Row { YoungD = 1, YoungP = 2, LDAL = 3, EDALG = 4, EDALD = 5, HAME = 13, LTAL = 18 };

// Fixture shared by every test here; it only adds a page reference and read helpers, so each test
// starts from the fixture's freshly built form.
class RigiditesInWindowTest : public FormTest {
  protected:
    // Bound to the fixture's own form, so clicks and edits made through it show up in the same
    // dialogs and clipboard the tests inspect.
    structure::RigiditesTab& page = form.ONGLETRIGIDITES;

    // Order is slab flexion and torsion, beam plus slab, then beam alone; tests compare the whole
    // vector, so a change in any one field fails the comparison.
    std::vector<std::string> results() const {
        return {page.RIGFLEXDAL.text(), page.RIGTORSDAL.text(),  page.RIGFLEXPD.text(),
                page.RIGTORSPD.text(),  page.RIGFLEXPOUT.text(), page.RIGTORSPOUT.text()};
    }
    // Exact whole-line match, not a substring search, so the expected text must carry the memo's
    // spacing and decimal commas verbatim.
    bool memoHas(const std::string& line) const {
        const auto& l = page.MemoRIGIDITE.lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

// Before any click: column 0 of GEOM holds labels and column 1 holds values, indexed by the Row
// enum, with comma decimals.
TEST_F(RigiditesInWindowTest, TheWindowStartsThePage) {
    EXPECT_EQ(form.ONGLETS.pages()[form.ONGLETS.indexOf("ONGLETRIGIDITES")].caption,
              "DETERMINATION DES RIGIDITES DALLE ET POUTRES");
    EXPECT_EQ(page.GEOM.cell(0, 0), "Caractéristiques particulières de la poutre - Dalle");
    EXPECT_EQ(page.GEOM.cell(1, 0), "valeurs");
    EXPECT_EQ(page.GEOM.cell(0, LDAL), "LDAL   : Largeur de la dalle à intrados plat");
    EXPECT_EQ(page.GEOM.cell(1, YoungD), "35220,0000");
    EXPECT_EQ(page.GEOM.cell(1, EDALG), "0,1775");
    EXPECT_EQ(page.GEOM.cell(1, LTAL), "0,5000");
    EXPECT_EQ(page.FormulALPHA.selectedText(), "Formule guide VIPP67 du SETRA");
    EXPECT_FALSE(page.TORSIONSETRA.on());
    EXPECT_EQ(page.TORSIONSETRA.caption(), "Calcul inerties de torsion selon méthode GMB adaptée");
    // Each result starts at eight decimals of zero, the format the later comparisons rely on.
    EXPECT_EQ(results(), std::vector<std::string>(6, "0,00000000"));
    EXPECT_TRUE(page.RIGFLEXDAL.readOnly());
    EXPECT_FALSE(page.RIGTORSDAL.readOnly());
    // the first recalculation has already written ν into the caption
    EXPECT_EQ(page.BtnRIGIDITES.caption(), "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=0)");
    // The input list is exactly the grid, the formula selector and the SETRA checkbox, in that
    // order.
    const std::vector<ui::Control*> inputs = page.inputs();
    EXPECT_EQ(inputs, (std::vector<ui::Control*>{&page.GEOM, &page.FormulALPHA, &page.TORSIONSETRA}));
}

TEST_F(RigiditesInWindowTest, TheDefaultSectionGivesTheRigiditiesAndTheReport) {
    page.BtnRIGIDITES.click();
    // The default section must pass every input check, so no dialog is raised.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_NEAR(page.RIGTORSDAL.value(), 26.2218, 1e-4);
    EXPECT_NEAR(page.RIGTORSPOUT.value(), 94.9848, 1e-4);
    EXPECT_NEAR(page.RIGTORSPD.value(), 120.4545, 1e-4);
    // ρ of beam plus slab: the two values as shown, added
    EXPECT_EQ(page.RIGFLEXPD.text(),
              ui::fixedText(ui::parseOr0(page.RIGFLEXPOUT.text()) + ui::parseOr0(page.RIGFLEXDAL.text()), 8));

    // five pairs of rectangle lines, then the report (64 lines)
    const auto& l = page.MemoRIGIDITE.lines();
    ASSERT_EQ(l.size(), 74u);
    EXPECT_EQ(l[0], "***** Rectangle base 0,1037 x hauteur 3,0000m");
    EXPECT_EQ(l[10], "***** Coefficients α de torsion déterminés par la Formule guide VIPP67 du SETRA");
    EXPECT_EQ(l[16], "La situation examinée est aux Etats Limites Ultimes ELU.");
    EXPECT_EQ(l[58], "Calcul inerties de torsion selon méthode GMB adaptée");

    // a second click replaces the memo rather than adding to it
    page.BtnRIGIDITES.click();
    // If the memo were appended to rather than cleared, the count would reach 148.
    EXPECT_EQ(page.MemoRIGIDITE.lineCount(), 74);
}

TEST_F(RigiditesInWindowTest, TheOptionsAndPoissonsRatioOfTheMainTab) {
    // SETRA mode drops the head's torsion, so beam torsion falls from about 95.0 to 37.6 and beam
    // plus slab from about 120.5 to 63.8.
    page.TORSIONSETRA.setOn(true);
    page.BtnRIGIDITES.click();
    EXPECT_NEAR(page.RIGTORSPOUT.value(), 37.6, 0.05);
    EXPECT_NEAR(page.RIGTORSPD.value(), 63.8, 0.05);
    EXPECT_TRUE(memoHas("Calcul inerties de torsion selon méthode GMB SETRA VIPP67"));

    // Index 0 selects the Sâada formula; in SETRA mode the rectangles take 7 lines, so the
    // report's formula line lands at index 7.
    page.FormulALPHA.setItemIndex(0);
    const std::string vipp = page.RIGTORSPOUT.text();
    page.BtnRIGIDITES.click();
    EXPECT_NE(page.RIGTORSPOUT.text(), vipp);
    EXPECT_EQ(page.MemoRIGIDITE.lines()[7],
              "***** Coefficients α de torsion déterminés par la Formule de Sâada");

    // ν as the last recalculation left it; changing it computes nothing until the next click
    const std::string flexDal = page.RIGFLEXDAL.text();
    // Only the button caption follows the new ratio at once; the results stay as computed with ν =
    // 0 until the next click.
    form.CoefPoisson.setValue(0.2);
    EXPECT_EQ(page.BtnRIGIDITES.caption(), "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=0,2)");
    EXPECT_EQ(page.RIGFLEXDAL.text(), flexDal);
    page.BtnRIGIDITES.click();
    // With ν = 0.2, 1 − ν² = 0.96, so slab flexion rises by 1/0.96 = 1.041667, the factor the memo
    // line shows.
    EXPECT_NEAR(page.RIGFLEXDAL.value(), ui::parseOr0(flexDal) / 0.96, 1e-6);
    EXPECT_TRUE(memoHas("coefficient v = 0,2 -->  1/(1-v²)=1,041667"));
    EXPECT_TRUE(memoHas("La situation examinée est aux Etats Limites de Service ELS."));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Each case sets one or two grid cells, clicks, and expects a single warning naming the offending
// input while results and memo stay at the first click's values.
TEST_F(RigiditesInWindowTest, ARefusedInputNamesItselfAndLeavesTheResultsWhole) {
    page.BtnRIGIDITES.click();
    const std::vector<std::string> before = results();
    const std::vector<std::string> memo = page.MemoRIGIDITE.lines();
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> cells;
        bool setra;
        const char* named;
    } cases[] = {
        {"not a number", {{HAME, "1,1x"}}, false, "HAME « 1,1x »"},
        {"zero width", {{LDAL, "0"}}, false, "LDAL"},
        {"empty width reads 0", {{LDAL, ""}}, false, "LDAL"},
        {"no slab", {{EDALG, "0"}, {EDALD, "0"}}, false, "EDALD"},
        {"negative", {{HAME, "-1,1"}}, false, "HAME"},
        {"heel narrower than the web", {{LTAL, "0,1"}}, true, "LTAL"},
        {"beyond the range of a double", {{YoungP, "1E300"}, {LDAL, "1E-300"}}, false, "hors de portée"},
    };
    // The cells and the SETRA flag are restored after each case, so every case starts from the
    // valid default section.
    for (const Case& c : cases) {
        dialogs.messages.clear();
        std::vector<std::string> kept;
        for (const auto& [row, text] : c.cells) {
            kept.push_back(page.GEOM.cell(1, row));
            page.GEOM.setCell(1, row, text);
        }
        // The narrow-heel case is refused only in SETRA mode, where the heel base LTAL − EAME =
        // 0.1 − 0.2 would be negative; the other cases run in adapted mode.
        page.TORSIONSETRA.setOn(c.setra);
        page.BtnRIGIDITES.click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning) << c.name;
        EXPECT_NE(dialogs.messages[0].text.find(c.named), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(results(), before) << c.name;
        EXPECT_EQ(page.MemoRIGIDITE.lines(), memo) << c.name;
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            page.GEOM.setCell(1, c.cells[i].first, kept[i]);
        page.TORSIONSETRA.setOn(false);
    }
}

// Clicking a value cell copies its displayed text to the clipboard.
TEST_F(RigiditesInWindowTest, TheGridCopiesOnClickAndTheSketchFollowsIt) {
    page.GEOM.clickCell(1, LDAL);
    EXPECT_EQ(clipboard.text, "3,0000");

    const auto revision = page.DessinSECTION.revision();
    // A non-numeric cell still bumps the sketch revision; the sketch then draws, as its last text,
    // the cell's name and the rejected text in guillemets instead of a section.
    page.GEOM.setCell(1, LDAL, "abc");
    EXPECT_GT(page.DessinSECTION.revision(), revision);
    ui::RecordingSurface s;
    page.DessinSECTION.paint(s);
    const std::vector<std::string> t = s.texts();
    ASSERT_FALSE(t.empty());
    EXPECT_NE(t.back().find("LDAL « abc »"), std::string::npos) << t.back();

    // With a valid width again the sketch draws three ellipses, and none of these edits opens a
    // dialog.
    page.GEOM.setCell(1, LDAL, "3");
    s.clear();
    page.DessinSECTION.paint(s);
    EXPECT_EQ(s.opsOf(ui::RecordingSurface::Op::Kind::Ellipse).size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
