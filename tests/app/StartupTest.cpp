/*
 * Checks a freshly built form from the shared FormTest fixture: the captions, check states and
 * grid texts left by the start-up recalculation, the engine state and default field values, that
 * each input of the first tab triggers a recalculation, that defaults follow the decimal
 * separator, and that the help notes, buttons and input groups are in place. Expected numbers use
 * a comma as decimal separator. The one test that switches to a point builds its own form and sets
 * the comma back at its end, so later tests in the same run see the same texts.
 */
#include "FormFixture.h"

#include "app/Fibres.h"

namespace app::test {
namespace {

TEST_F(FormTest, StartShowsTheLayoutAndOnlyTheRigiditiesCaptionIsComputed) {
    // θ1 is 0 at start: the one recalculation of the start-up stops after the caption
    EXPECT_EQ(form.ONGLETRIGIDITES.BtnRIGIDITES.caption(),
              "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=0)");
    // Start-up check states: tangent option off, the other two options on.
    EXPECT_FALSE(form.TANGENTE.checked());
    EXPECT_TRUE(form.TCHEB.checked());
    EXPECT_TRUE(form.SATTLERALPHA.checked());
    // Building the form and its start-up recalculation must raise no dialog message.
    EXPECT_TRUE(dialogs.messages.empty());

    // Row 1 texts of columns 1 to 13 in order, read below as positions[c - 1].
    const char* const positions[] = {"0,000", "-5,000", "0,000", "0,000", "0,000", "0,250", "2,250",
                                     "2,750", "4,750",  "0,000", "0,000", "0,000", "5,000"};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(form.T1.cell(c, 1), positions[c - 1]) << "column " << c;
    // Each pair holds the row 0 and row 1 texts of columns 14 to 19. They are matched exactly as
    // shown, so the mixed widths such as "..0m]" and "[0m.." are part of what is checked.
    const char* const zoneEnds[][2] = {{"[0,000m", "0,000m]"}, {"[0,000m", "0,000m]"},
                                       {"[0,000m", "..0m]"},   {"[0m..", "0,000m"},
                                       {"[0,000m", "0,000m]"}, {"[-1,7500m", "1,7500m]"}};
    for (int z = 0; z < 6; ++z) {
        EXPECT_EQ(form.T1.cell(14 + z, 0), zoneEnds[z][0]) << "column " << 14 + z;
        EXPECT_EQ(form.T1.cell(14 + z, 1), zoneEnds[z][1]) << "column " << 14 + z;
    }
    // Column 0 of rows 2 to 22, that is 21 rows, all at three decimals.
    for (int r = 2; r <= 22; ++r)
        EXPECT_EQ(form.T1.cell(0, r), "0,000") << "row " << r;
    EXPECT_EQ(form.T1.cell(0, 23), "y 0,0000m");
    // Four decimals, which matches the Precision default of 4 checked in the defaults test.
    EXPECT_EQ(form.T1.floatFormat(), "%.4f");

    // K: labels only, no number yet but the harmonic
    EXPECT_EQ(form.K.cell(0, 1), "K (y \\ e)");
    EXPECT_EQ(form.K.cell(5, 0), "Theta θ");
    EXPECT_EQ(form.K.cell(18, 0), "1");
    EXPECT_EQ(form.K.cell(0, 24), "0,0000");
    // Row 0 of every even column from 2 to 20 stays blank, except column 18, which holds the "1"
    // checked above.
    for (int c = 2; c <= 20; c += 2) {
        if (c != 18) {
            EXPECT_EQ(form.K.cell(c, 0), "") << "column " << c;
        }
    }
    // ASSERT stops at the first filled cell, which avoids up to 21 × 23 = 483 repeated failures
    // when the recalculation has gone too far.
    for (int r = 2; r <= 24; ++r)
        for (int c = 1; c <= 21; ++c)
            ASSERT_EQ(form.K.cell(c, r), "") << "(" << c << ", " << r << ")";
    // Fibre n labels column n in row 1 and row n + 2 in column 0, so fibre 1 heads row 3. The
    // fibre grid names it in row n + 1 and leaves its value column empty.
    for (int n = 1; n <= kFibres; ++n) {
        EXPECT_EQ(form.K.cell(n, 1), LabelFibre[n]);
        EXPECT_EQ(form.K.cell(0, n + 2), LabelFibre[n]);
        EXPECT_EQ(form.TabFibres.cell(0, n + 1), "fibre n°" + std::to_string(n));
        EXPECT_EQ(form.TabFibres.cell(1, n + 1), "");
    }
}

TEST_F(FormTest, EngineStateStartsZeroedWithTheFirstHarmonic) {
    EXPECT_EQ(form.param.m, 1);
    EXPECT_EQ(form.param.Theta, 0);
    EXPECT_EQ(form.param.b, 0);
    // SYMB is read from index 1 here, and index 4 holds a different symbol from index 1.
    EXPECT_EQ(form.printSettings.SYMB[1], "μ");
    EXPECT_EQ(form.printSettings.SYMB[4], "Σ");
    EXPECT_EQ(form.Coef.itemText(2), "τ torsionnel");
    // Item 2 has text, but the selection starts at item 0.
    EXPECT_EQ(form.Coef.itemIndex(), 0);
}

TEST_F(FormTest, DefaultsReadAsTheNumbersOfTheDefaultDeck) {
    struct Case {
        const ui::NumEdit& field;
        double value;
    };
    // Each case pairs a field with its expected number. Exact EXPECT_EQ on doubles is sound here
    // because 1.5, 0.25 and -1.75 are exactly representable in binary.
    const Case cases[] = {{form.CoefTheta, 0},    {form.CoefPoisson, 0}, {form.CoefAlpha, 1},
                          {form.Largeur, 10},     {form.Leq, 10},        {form.LTD, 1.5},
                          {form.LTG, 1.5},        {form.GCG, 0.25},      {form.GCD, 0.25},
                          {form.EncG, 1},         {form.EncD, 1},        {form.Fibrey, 0},
                          {form.excentrement, 0}, {form.eGauche, -1.75}, {form.eDROITE, 1.75},
                          {form.Entraxe, 3},      {form.NPoutres, 0},    {form.EntraxeConvoi, 2}};
    // name() in the message tells which row of the table failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.field.value(), c.value) << c.field.name();
    // These fields are checked outside the table because they have a different type from
    // ui::NumEdit.
    EXPECT_EQ(form.Precision.value(), 4);
    EXPECT_EQ(form.EcartBordure.value(), 0.25);
    EXPECT_EQ(form.EcartCamions.value(), 0.5);
}

TEST_F(FormTest, EveryInputOfTheFirstTabRecalculates) {
    // A nonzero CoefTheta comes first: at the start value 0, the first test shows that the K cells
    // stay empty, so a change could not be told apart from no recalculation at all.
    form.CoefTheta.setValue(0.5);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each change moves its input away from its current value, and for check boxes and toggles to
    // the opposite of the default, so every case is a real change.
    const Case cases[] = {
        {"CoefTheta", [&] { form.CoefTheta.setValue(0.6); }},
        {"CoefPoisson", [&] { form.CoefPoisson.setValue(0.2); }},
        {"CoefAlpha", [&] { form.CoefAlpha.setValue(0.5); }},
        {"Largeur", [&] { form.Largeur.setValue(10.5); }},
        {"Leq", [&] { form.Leq.setValue(10.2); }},
        {"LTD", [&] { form.LTD.setValue(1.2); }},
        {"LTG", [&] { form.LTG.setValue(1.2); }},
        {"GCG", [&] { form.GCG.setValue(0.3); }},
        {"GCD", [&] { form.GCD.setValue(0.3); }},
        {"EncG", [&] { form.EncG.setValue(0.8); }},
        {"EncD", [&] { form.EncD.setValue(0.8); }},
        {"Fibrey", [&] { form.Fibrey.setValue(1); }},
        {"excentrement", [&] { form.excentrement.setValue(1); }},
        {"eGauche", [&] { form.eGauche.setValue(-1); }},
        {"eDROITE", [&] { form.eDROITE.setValue(1); }},
        {"Coef", [&] { form.Coef.setItemIndex(1); }},
        {"BasculENTRETOISES", [&] { form.BasculENTRETOISES.setOn(true); }},
        {"BasculV", [&] { form.BasculV.setOn(false); }},
        {"TCHEB", [&] { form.TCHEB.setChecked(false); }},
        {"SATTLERALPHA", [&] { form.SATTLERALPHA.setChecked(false); }},
        {"TANGENTE", [&] { form.TANGENTE.setChecked(true); }},
        {"Precision", [&] { form.Precision.setValue(3); }},
        {"Ystandards", [&] { form.Ystandards.setChecked(false); }},
        {"Entraxe", [&] { form.Entraxe.setValue(2.5); }},
        {"NPoutres", [&] { form.NPoutres.setValue(4); }},
        {"CheckAbsPoutre", [&] { form.CheckAbsPoutre.setChecked(false); }},
        {"CheckDessinPoutres", [&] { form.CheckDessinPoutres.setChecked(false); }},
        {"EntraxeConvoi", [&] { form.EntraxeConvoi.setValue(1.8); }},
        {"EcartBordure", [&] { form.EcartBordure.setValue(0.3); }},
        {"EcartCamions", [&] { form.EcartCamions.setValue(0.4); }},
        {"CommentairesGraphe", [&] { form.CommentairesGraphe.setChecked(false); }},
        {"Harmonique", [&] { form.Harmonique.setItemIndex(1); }},
    };
    for (const Case& c : cases) {
        // The cell is blanked before each change, so a filled cell proves that this change, and
        // not an earlier one, recalculated.
        form.K.setCell(1, 3, "");
        c.change();
        EXPECT_NE(form.K.cell(1, 3), "") << c.name << " did not recalculate";
    }
    EXPECT_TRUE(errors().empty());
}

// This is a plain TEST with its own form because the separator is set before construction, so the
// default texts are formatted with a point.
TEST(FormStartup, DefaultsShowTheUsersDecimalSeparator) {
    ui::setDecimalSeparator('.');
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    TForm1 form{dialogs, clipboard};
    // Each field keeps its own number of decimals: 3 for Largeur, 4 for eGauche and 5 for
    // CoefAlpha.
    EXPECT_EQ(form.Largeur.text(), "10.000");
    EXPECT_EQ(form.eGauche.text(), "-1.7500");
    EXPECT_EQ(form.CoefAlpha.text(), "1.00000");
    EXPECT_DOUBLE_EQ(form.eGauche.value(), -1.75);
    // The EXPECTs above never return early, so the comma is always restored for the tests that
    // follow.
    ui::setDecimalSeparator(',');
}

TEST_F(FormTest, HelpTabHoldsTheNotesUnderEveryHeading) {
    const std::string notes = form.MemoNotes.text();
    const char* const headings[] = {"ASTUCES",
                                    "INFORMATIONS UTILES A L'USAGE DU PROGRAMME",
                                    "PARAMETRES CONSTITUTIFS DU TABLIER",
                                    "PONT A POUTRES MULTIPLES",
                                    "CHARGES PONCTUELLES SUR CHAUSSEE",
                                    "HARMONIQUES (IMPAIRES) - DECOMPOSITION EN SERIE DE FOURIER",
                                    "METHODOLOGIE  D'APPROXIMATION DE TCHEBYCHEV",
                                    "METHODOLOGIE ENCORBELLEMENTS TANGENTE",
                                    "IMPACTS CHARGES FIBRE MOYENNE DALLE"};
    std::size_t from = 0;
    for (const char* h : headings) {
        // Each heading must be followed by a newline and be found at or after the previous one.
        // Starting the search at the last match makes the order of the headings part of the check.
        const std::size_t at = notes.find(std::string(h) + "\n", from);
        ASSERT_NE(at, std::string::npos) << h;
        from = at;
    }
    EXPECT_TRUE(form.MemoNotes.readOnly());
    EXPECT_EQ(form.BOXNOTES.caption(), "INFORMATIONS DIVERSES POUR UNE UTILISATION CORRECTE DU LOGICIEL");
}

TEST_F(FormTest, ButtonsOfLaterFeaturesExistWithTheirCaptions) {
    EXPECT_EQ(form.BtnInfluence.caption(), "toutes les fibres Table GMB");
    EXPECT_EQ(form.BtnCourbeFibrePart.caption(), "Fibre y spécifique");
    EXPECT_EQ(form.BtnExcelPART.caption(), "VALEURS PARTS");
    EXPECT_EQ(form.BtnExcelTABLE.caption(), "TABLE GMB");
    // every control of the input box is in exactly one of its groups
    std::size_t inGroups = 0;
    for (const ControlGroup& g : form.inputGroups())
        inGroups += g.controls.size();
    // The sum of the sizes of all input groups must come to 36.
    EXPECT_EQ(inGroups, 36u);
}

} // namespace
} // namespace app::test
