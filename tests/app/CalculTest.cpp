/*
 * Tests how TForm1 recalculates, or refuses to recalculate, the K, T1 and TabFibres grids when its
 * fields change. Expected cells are built from direct gmb engine calls (CoefGMB, CalculZone,
 * CalculTangentes) formatted by shown(), so a test checks values, not formatting. The fixture
 * enters θ1 = 0,5 in SetUp. markTables writes "mark" into one value cell of K and one of T1, and
 * tablesRefreshed then tells whether a later change reran the calculation. Other checks read field
 * colours, hints, captions and the param, deck and printSettings the window keeps.
 */
#include "FormFixture.h"

#include "app/Fibres.h"

#include "engine/CalculCoefsGUYON.h"

namespace app::test {
namespace {

/** The text a value cell shows for v with P decimals. */
std::string shown(double v, int decimals) {
    // Expectations go through the same formatter as the window, so the comparison bears only on
    // the digits computed.
    return ui::fixedText(v, decimals);
}

/** A window with θ1 = 0,5 entered on the defaults: the first real recalculation. */
class CalculTest : public FormTest {
  protected:
    // Entering a value in SetUp triggers a run, so every test starts with filled tables.
    void SetUp() override { form.CoefTheta.setValue(0.5); }

    /** Marks a value cell of each table, to see whether the next run refreshes them. */
    void markTables() {
        // These are the first value cells: K's values start at row 3 and T1's at row 2, column 1
        // in both.
        form.K.setCell(1, 3, "mark");
        form.T1.setCell(1, 2, "mark");
    }
    // Both cells must be rewritten; a run that touched only one grid reads as not refreshed.
    bool tablesRefreshed() const { return form.K.cell(1, 3) != "mark" && form.T1.cell(1, 2) != "mark"; }
};

TEST_F(CalculTest, ZeroThetaOnlyRewritesTheRigiditiesCaption) {
    markTables();
    // Asserting that a Poisson change refreshes both cells proves the marks detect a run before
    // the θ = 0 case is tried.
    form.CoefPoisson.setValue(0.2);
    ASSERT_TRUE(tablesRefreshed());
    markTables();
    // A hand entry in the fibre grid that survives shows no full run rewrote TabFibres.
    form.TabFibres.setCell(1, 5, "1,0000");
    form.CoefTheta.setValue(0);
    form.CoefPoisson.setValue(0.15);
    EXPECT_EQ(form.ONGLETRIGIDITES.BtnRIGIDITES.caption(),
              "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=0,15)");
    EXPECT_EQ(form.K.cell(1, 3), "mark");
    EXPECT_EQ(form.T1.cell(1, 2), "mark");
    EXPECT_EQ(form.TabFibres.cell(1, 5), "1,0000");
    EXPECT_EQ(form.param.poisson, 0.15);
    EXPECT_EQ(form.param.Theta, 0.5) << "the engine keeps the θ of the last complete run";
}

// Equal limits are refused as well as reversed ones; a left limit short of the right by only
// 0,0001 is accepted.
TEST_F(CalculTest, DistributedLoadMustStartLeftOfItsEnd) {
    struct Case {
        double left, right;
        bool refused;
    };
    const Case cases[] = {{1.75, 1.75, true}, {2, 1.75, true}, {-1.75, 1.75, false}, {1.7499, 1.75, false}};
    for (const Case& c : cases) {
        // The left limit goes to −5 first, so setting the right limit can never make a reversed
        // pair before the case's own left limit arrives.
        form.eGauche.setValue(-5);
        form.eDROITE.setValue(c.right);
        markTables();
        form.eGauche.setValue(c.left);
        // Both fields take the refusal colour, not only the one just edited.
        const ui::Color expected = c.refused ? ui::colors::Red : ui::colors::Window;
        EXPECT_EQ(form.eGauche.color(), expected) << c.left << " .. " << c.right;
        EXPECT_EQ(form.eDROITE.color(), expected) << c.left << " .. " << c.right;
        EXPECT_EQ(tablesRefreshed(), !c.refused) << c.left << " .. " << c.right;
    }
}

// Any α from 1 up gives a slab deck with 0 beams. Each case starts from α 0,5 and 4 beams, so a
// case that keeps beams shows 4.
TEST_F(CalculTest, SlabDeckHasNoBeams) {
    struct Case {
        const char* alpha;
        bool beams;
    };
    const Case cases[] = {{"1,00000", false}, {"0,99999", true}, {"1,5", false}, {"0,5", true}};
    for (const Case& c : cases) {
        form.CoefAlpha.setText("0,5");
        form.NPoutres.setValue(4);
        form.CoefAlpha.setText(c.alpha);
        form.CoefAlpha.finishEditing(); // 1,5 is computed as 1 once the user leaves the field
        EXPECT_EQ(form.NPoutres.value(), c.beams ? 4 : 0) << c.alpha;
        EXPECT_EQ(form.BoxPoutres.enabled(), c.beams) << c.alpha;
        EXPECT_EQ(form.printSettings.Poutres, c.beams ? 4 : 0) << c.alpha;
    }
}

// While the field shows 1,5 the engine keeps the previous α. Leaving the field rewrites the text
// as 1,00000 and computes with 1, which K(4,0) shows as "1".
TEST_F(CalculTest, AlphaAboveItsMaximumComputesAsOneOnceTheFieldIsLeft) {
    form.CoefAlpha.setValue(0.5);
    form.CoefAlpha.setText("1,5");
    EXPECT_NE(form.param.alpha, 1) << "not while the field shows 1,5";
    form.CoefAlpha.finishEditing();
    EXPECT_EQ(form.CoefAlpha.text(), "1,00000");
    EXPECT_EQ(form.param.alpha, 1);
    EXPECT_EQ(form.K.cell(4, 0), "1");
    // The same clamp on leaving: ν 0,9 is computed as its maximum, 0,3.
    form.CoefPoisson.setText("0,9");
    form.CoefPoisson.finishEditing();
    EXPECT_EQ(form.param.poisson, 0.3);
}

// With 4 beams, Leq is replaced by 12,000 and param.b is half of it, 6. K's first and last fibre
// headings are ±6. The hint gives a spacing of 12 / 4 = 3 m.
TEST_F(CalculTest, BeamDeckSlabIsBeamsTimesSpacing) {
    form.CoefAlpha.setValue(0.5);
    form.Leq.setValue(20);
    form.NPoutres.setValue(4);
    EXPECT_EQ(form.Leq.text(), "12,000");
    EXPECT_EQ(form.param.b, 6);
    EXPECT_EQ(form.K.cell(10, 0), "12,000m");
    EXPECT_EQ(form.K.cell(21, 2), "6,0000m");
    EXPECT_EQ(form.K.cell(1, 2), "-6,0000m");
    EXPECT_EQ(form.TabFibres.cell(1, 22), "5,0000") << "a new width does not move the abscissae entered";
    // The left-zone maximum follows 2b/3: 2 × 6 / 3 = 4.
    EXPECT_EQ(form.LTG.maxValue(), 4);
    EXPECT_EQ(form.Entraxe.hint(), "Largeur dalle equival active:12m\r\nentraxe conforme théorie GMB:3m");

    // whatever is typed in Leq, the beams decide
    form.Leq.setValue(7);
    EXPECT_EQ(form.Leq.text(), "12,000");
    EXPECT_EQ(form.param.b, 6);
    EXPECT_EQ(form.K.cell(21, 2), "6,0000m");
}

// At a 3 m spacing the outer beams sit at ±4,5 m, so 9 m is the narrowest deck that holds them and
// 8,9 m is refused.
TEST_F(CalculTest, OuterBeamsMustFitInTheRealDeck) {
    form.CoefAlpha.setValue(0.5);
    form.NPoutres.setValue(4);
    form.Largeur.setValue(8.9);
    EXPECT_EQ(form.Largeur.color(), ui::colors::Red);
    // the refusal holds on the next change: the spacing shown is not pulled inside its new maximum
    markTables();
    // Changing another field reruns the checks: the width stays refused, the tables stay
    // unrefreshed and Leq keeps 12,000.
    form.Fibrey.setValue(1);
    EXPECT_EQ(form.Largeur.color(), ui::colors::Red);
    EXPECT_FALSE(tablesRefreshed());
    EXPECT_EQ(form.Leq.text(), "12,000");

    form.NPoutres.setValue(0);
    EXPECT_EQ(form.Largeur.color(), ui::colors::Window) << "a slab deck has no beams to fit";
    form.NPoutres.setValue(4);
    EXPECT_EQ(form.Largeur.color(), ui::colors::Red);

    // Widening to 9 m lifts the refusal and runs; printSettings.b0 takes the 3 m spacing.
    form.Largeur.setValue(9);
    EXPECT_EQ(form.Largeur.color(), ui::colors::Window);
    EXPECT_TRUE(tablesRefreshed());
    EXPECT_EQ(form.Leq.text(), "12,000");
    EXPECT_EQ(form.printSettings.b0, 3);
}

// With Ystandards off on a 10 m deck with 4 beams, row 2 holds the edge at −5 and rows 3–6 hold
// the beams at −4,5, −1,5, 1,5 and 4,5. The beam rows are cream and locked, and the rows after
// them white and editable.
TEST_F(CalculTest, BeamRowsOfTheFibreGridAreAutomatic) {
    form.Ystandards.setChecked(false);
    form.CoefAlpha.setValue(0.5);
    form.NPoutres.setValue(4);
    const char* const rows[] = {"-5,0000", "-4,5000", "-1,5000", "1,5000", "4,5000"};
    for (int r = 2; r <= 6; ++r)
        EXPECT_EQ(form.TabFibres.cell(1, r), rows[r - 2]) << "row " << r;
    for (int r = 3; r <= 8; ++r) {
        const bool beam = r <= 6;
        EXPECT_EQ(form.TabFibres.cellColor(1, r), beam ? ui::colors::Cream : ui::colors::White)
            << "row " << r;
        EXPECT_EQ(form.TabFibres.canEditCell(1, r), !beam) << "row " << r;
    }
    EXPECT_TRUE(form.TabFibres.canEditCell(1, 2));
    EXPECT_FALSE(form.TabFibres.canEditCell(0, 8)) << "fixed column";

    // Unchecking CheckAbsPoutre unlocks and whitens the beam rows.
    form.CheckAbsPoutre.setChecked(false);
    for (int r = 3; r <= 6; ++r) {
        EXPECT_EQ(form.TabFibres.cellColor(1, r), ui::colors::White) << "row " << r;
        EXPECT_TRUE(form.TabFibres.canEditCell(1, r)) << "row " << r;
    }
    form.CheckAbsPoutre.setChecked(true);
    // With 2 beams only rows 3–4 stay automatic, so row 5 goes back to white.
    form.NPoutres.setValue(2);
    EXPECT_EQ(form.TabFibres.cellColor(1, 5), ui::colors::White) << "no longer a beam row";
    EXPECT_EQ(form.TabFibres.cellColor(1, 4), ui::colors::Cream);
}

// Precision 0 rounds the values to "2" and "1", while positions keep 4 decimals ("-5,0000m"). At 7
// the same K cell takes 9 characters, such as "2,1362000".
TEST_F(CalculTest, PrecisionSetsTheDecimalsOfTheValuesNotOfThePositions) {
    form.Precision.setValue(0);
    EXPECT_EQ(form.K.cell(1, 3), "2");
    EXPECT_EQ(form.T1.cell(1, 2), "1");
    EXPECT_EQ(form.K.cell(1, 2), "-5,0000m");
    form.Precision.setValue(7);
    EXPECT_EQ(form.K.cell(1, 3).size(), std::string("2,1362000").size());
}

TEST_F(CalculTest, ParticularFibreIsTakenAsDisplayed) {
    // −b/3 with b = 5 is written with the decimals of the previous run, then computed as shown
    form.Precision.setValue(0);
    form.Precision.setValue(7);
    // −5/3 ≈ −1,667 was written with the 0 decimals of the previous run as "-2". The T1 row is
    // computed at −2, so it differs from K's row 9, which uses the exact −5/3.
    EXPECT_EQ(form.T1.cell(0, 8), "-2");
    gmb::ParamGMB p = form.param;
    EXPECT_EQ(form.T1.cell(1, 8), shown(gmb::CoefGMB(p, -2, 0, 0), 7));
    EXPECT_EQ(form.K.cell(11, 9), shown(gmb::CoefGMB(p, -5.0 / 3.0, 0, 0), 7));
    EXPECT_NE(form.T1.cell(1, 8), form.K.cell(11, 9));
    // θ1 and the particular fibre in K also take the previous format: 0,5 without decimals
    EXPECT_EQ(form.K.cell(20, 0), "0");
    // After another run at 7 decimals, the particular fibre of 1 appears in K's column 0 with 7
    // decimals.
    form.Fibrey.setValue(1);
    EXPECT_EQ(form.K.cell(0, 24), "1,0000000");
}

// For each coefficient item and switch setting, checks the title and symbol heading of the three
// grids, which switches are visible, the two param flags and the item texts.
TEST_F(CalculTest, ShearTitleAndCrossBeamSymbols) {
    struct Case {
        int coef;
        bool crossBeams;
        bool vDroite;
        const char* title;
        const char* heading;
        bool vVisible;
    };
    const Case cases[] = {
        {4, true, true, "V Droite", "χ (y \\ e)", true},
        {4, true, false, "V Gauche", "χ (y \\ e)", true},
        {3, true, false, "TABLE GMB", "υ (y \\ e)", true},
        {4, false, true, "TABLE GMB", "Σ (y \\ e)", false},
        {3, false, true, "TABLE GMB", "ε (y \\ e)", false},
        {2, false, true, "TABLE GMB", "τ (y \\ e)", false},
        {1, false, true, "TABLE GMB", "μ (y \\ e)", false},
        {0, false, true, "TABLE GMB", "K (y \\ e)", false},
    };
    for (const Case& c : cases) {
        // Every case first selects item 4, then sets both switches, then chooses the item under
        // test.
        form.Coef.setItemIndex(4);
        form.BasculENTRETOISES.setOn(c.crossBeams);
        form.BasculV.setOn(c.vDroite);
        form.Coef.setItemIndex(c.coef);
        const std::string at = "Coef " + std::to_string(c.coef) + (c.crossBeams ? " cross-beams" : " beams");
        EXPECT_EQ(form.K.cell(0, 0), c.title) << at;
        EXPECT_EQ(form.T1.cell(0, 0), c.title) << at;
        EXPECT_EQ(form.K.cell(0, 1), c.heading) << at;
        EXPECT_EQ(form.T1.cell(0, 1), c.heading) << at;
        EXPECT_EQ(form.TabFibres.cell(1, 0), c.heading) << at;
        EXPECT_EQ(form.BasculENTRETOISES.visible(), c.coef > 2) << at;
        EXPECT_EQ(form.BasculV.visible(), c.coef > 2 && c.vVisible) << at;
        // Both flags read opposite to their switches: TRANCHANTPOUTRE is set with cross-beams off,
        // VyeGauche with V left.
        EXPECT_EQ(form.param.TRANCHANTPOUTRE, !c.crossBeams) << at;
        EXPECT_EQ(form.param.VyeGauche, !c.vDroite) << at;
        EXPECT_EQ(form.Coef.itemText(3), c.crossBeams ? "υ tranchant" : "ε tranchant") << at;
        EXPECT_EQ(form.Coef.itemText(4), c.crossBeams ? "χ React.Appui" : "Σ React.Appui") << at;
        EXPECT_EQ(form.printSettings.SYMB[3], c.crossBeams ? "υ" : "ε") << at;
    }
}

TEST_F(CalculTest, NoBracingFillsZeros) {
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    // (an equivalent slab of 0 m is now refused as a size no bridge has)
    const Case cases[] = {{"negative θ1", [&] { form.CoefTheta.setValue(-0.5); }}};
    for (const Case& c : cases) {
        // Each case resets θ1, Leq and precision, so the zeros come from the case's change alone;
        // precision 3 fixes the K text "0,000".
        form.CoefTheta.setValue(0.5);
        form.Leq.setValue(10);
        form.Precision.setValue(3);
        c.set();
        // These ranges cover every value cell: K rows 3–24 by columns 1–21, T1 rows 2–23 by
        // columns 1–19.
        for (int r = 3; r <= 24; ++r)
            for (int col = 1; col <= 21; ++col)
                ASSERT_EQ(form.K.cell(col, r), "0,000") << c.what << " (" << col << ", " << r << ")";
        for (int r = 2; r <= 23; ++r)
            for (int col = 1; col <= 19; ++col)
                ASSERT_EQ(form.T1.cell(col, r), "0") << c.what << " (" << col << ", " << r << ")";
    }
}

// T1 column 6 is the first wheel, BCHAUSG + EcartBordure = −3,5 + 0,25 = −3,25, and column 9 is
// the last wheel of the convoy.
TEST_F(CalculTest, TruckWarningIsInformative) {
    EXPECT_TRUE(warnings().empty()) << "the defaults keep both trucks on the carriageway";
    EXPECT_EQ(form.deck.BCHAUSG, -3.5);
    EXPECT_EQ(form.T1.cell(6, 1), "-3,2500");
    EXPECT_EQ(form.T1.cell(9, 1), "1,2500");

    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {{"second truck beyond the right kerb", [&] { form.EcartCamions.setValue(3); }},
                          {"first wheel left of the kerb", [&] { form.EcartBordure.setValue(-0.05); }}};
    for (const Case& c : cases) {
        // Puts both trucks back on the carriageway and clears earlier messages, so the only
        // warning is the case's own.
        form.EcartCamions.setValue(0.5);
        form.EcartBordure.setValue(0.25);
        dialogs.messages.clear();
        markTables();
        c.set();
        EXPECT_EQ(warnings(), std::vector<std::string>{"ATTENTION\r\n1 camion du convoi hors chaussée !"})
            << c.what;
        // The warning does not stop the run: the tables are refreshed anyway.
        EXPECT_TRUE(tablesRefreshed()) << c.what;
    }
    // After the last case the first wheel sits at −3,5 − 0,05 = −3,55.
    EXPECT_EQ(form.T1.cell(6, 1), "-3,5500");
}

// The truck is already off the carriageway before the beams are set, yet exactly one warning
// follows the beam change. The run uses the corrected slab: param.b is 6 and the last fibre is +6,
// while T1 column 13 shows the real half-width, 5.
TEST_F(CalculTest, CorrectedFieldRecalculatesOnceWithTheCorrectedValue) {
    form.EcartCamions.setValue(3);
    form.CoefAlpha.setValue(0.5);
    dialogs.messages.clear();
    form.NPoutres.setValue(4);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(form.param.b, 6);
    EXPECT_EQ(form.T1.cell(13, 1), "5,0000");
    EXPECT_EQ(form.K.cell(21, 2), "6,0000m");
}

// The limit on θ1 times the harmonic factor is 56. At harmonic item 1 (factor 3, as the test below
// shows), 18,5 × 3 = 55,5 passes and 19 × 3 = 57 is refused. Below, 0,00001 passes and 0,000001 is
// refused. A negative θ1 is accepted.
TEST_F(CalculTest, ThetaTheEngineCannotEvaluateIsRefused) {
    struct Case {
        const char* theta1;
        int harmonic;
        bool refused;
    };
    const Case cases[] = {{"56", 0, false},      {"56,00001", 0, true}, {"19", 1, true},
                          {"18,5", 1, false},    {"1000", 0, true},     {"0,00001", 0, false},
                          {"0,000001", 0, true}, {"1e-300", 0, true},   {"-100", 0, false}};
    for (const Case& c : cases) {
        // Each case starts from harmonic 0 and θ1 = 0,5, so the previous case's refusal is cleared
        // before its own harmonic is chosen.
        form.Harmonique.setItemIndex(0);
        form.CoefTheta.setValue(0.5);
        form.Harmonique.setItemIndex(c.harmonic);
        markTables();
        form.CoefTheta.setText(c.theta1);
        EXPECT_EQ(form.CoefTheta.color(), c.refused ? ui::colors::Red : ui::colors::Window) << c.theta1;
        EXPECT_EQ(tablesRefreshed(), !c.refused) << c.theta1;
        if (c.refused) {
            EXPECT_NE(form.CoefTheta.hint().find("56"), std::string::npos) << c.theta1;
        }
        // Even after a refusal the engine never holds a θ above ThetaMax.
        EXPECT_LE(form.param.Theta, gmb::ThetaMax) << c.theta1;
        EXPECT_TRUE(nonFiniteCells(form.K).empty()) << c.theta1;
        EXPECT_TRUE(nonFiniteCells(form.T1).empty()) << c.theta1;
    }
    form.CoefTheta.setText("0,5");
    EXPECT_EQ(form.CoefTheta.color(), ui::colors::Window);
    EXPECT_EQ(form.CoefTheta.hint(), "Coefficient d'entretoisement\r\nTheta ne peut être nul.");
    EXPECT_TRUE(errors().empty());
}

// Each text goes into each field. Empty, unparsable, overflowing (1e400) and hexadecimal entries
// must neither throw nor leave a non-finite cell.
TEST_F(CalculTest, UserTextNeverThrowsNorShowsNonFiniteNumbers) {
    const char* const texts[] = {"", "abc", "-", "1e400", ",", "1,2,3", "  7 ", "0x10"};
    ui::NumEdit* fields[] = {&form.CoefTheta, &form.CoefPoisson, &form.CoefAlpha, &form.Largeur,
                             &form.Leq,       &form.LTD,         &form.GCG,       &form.EncG,
                             &form.Fibrey,    &form.eGauche,     &form.Entraxe,   &form.NPoutres};
    for (ui::NumEdit* f : fields)
        for (const char* t : texts) {
            const std::string before = f->text();
            EXPECT_NO_THROW(f->setText(t)) << f->name() << " = " << t;
            EXPECT_TRUE(nonFiniteCells(form.K).empty()) << f->name() << " = " << t;
            EXPECT_TRUE(nonFiniteCells(form.T1).empty()) << f->name() << " = " << t;
            // Restoring the text keeps the fields independent, so the next text is tried on the
            // defaults.
            f->setText(before);
        }
    // an empty field reads 0
    form.CoefPoisson.setText("");
    EXPECT_EQ(form.param.poisson, 0);
    EXPECT_EQ(form.ONGLETRIGIDITES.BtnRIGIDITES.caption(),
              "CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=0)");
}

// A typed value outside a field's range is not computed while the field is edited; param keeps its
// values. The caption names the field and its range. Leaving the field brings the value to the
// nearest limit and says so.
TEST_F(CalculTest, AValueOutsideItsLimitsIsNeverComputedUntilTheFieldIsLeft) {
    struct Case {
        const char* what;
        ui::NumEdit& field;
        const char* typed;
        const char* leftAt; // the nearest limit, shown when the user leaves the field
    };
    const Case cases[] = {
        {"ν above 0,3", form.CoefPoisson, "0,5", "0,300"},
        {"α above 1", form.CoefAlpha, "1,5", "1,00000"},
        {"y off a 10 m deck", form.Fibrey, "7", "5,0000"},
        {"e off a 10 m deck", form.excentrement, "-8", "-5,0000"},
        {"left zone over 2b/3", form.LTG, "4", "3,333"},
        // sizes no bridge has: half a metre to 100 m, the equivalent slab up to twice that
        {"equivalent slab of 1 mm", form.Leq, "0,001", "0,500"},
        {"a forgotten comma in the width", form.Largeur, "10000", "100,000"},
        {"300 beams", form.NPoutres, "300", "255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // a beam deck, so that the beam count stays as typed (the slab deck before: Leq as typed)
        if (&c.field == &form.NPoutres) {
            form.CoefAlpha.setValue(0.5);
            form.NPoutres.setValue(4);
        }
        const std::string before = c.field.text();
        // A snapshot of param, to show that the out-of-range text reached none of its fields.
        const gmb::ParamGMB param = form.param;
        markTables();
        c.field.setText(c.typed);
        EXPECT_FALSE(tablesRefreshed());
        EXPECT_EQ(form.param.Ltab, param.Ltab);
        EXPECT_EQ(form.param.poisson, param.poisson);
        EXPECT_EQ(form.param.alpha, param.alpha);
        const std::string why = form.EtatCalcul.caption();
        EXPECT_NE(why.find("Tableaux non recalculés"), std::string::npos) << why;
        EXPECT_NE(why.find(ui::quoted(c.field.label())), std::string::npos) << why;
        EXPECT_NE(why.find(c.field.rangeText()), std::string::npos) << why;

        // Leaving the field is what clamps: the text becomes the limit and a run follows.
        c.field.finishEditing();
        EXPECT_EQ(c.field.text(), c.leftAt);
        // the value brought back to its limit is said, with what was typed (after the reason the
        // tables are not recalculated, when the limit itself is refused: the slab of 0,5 m under
        // footways of 1,5 m)
        const bool below = ui::parseOr0(c.typed) < ui::parseOr0(c.leftAt);
        EXPECT_NE(form.EtatCalcul.caption().find(ui::quoted(c.field.label()) + " = " + c.typed +
                                                 " hors limites : ramené au " + (below ? "minimum " : "maximum ") +
                                                 c.leftAt),
                  std::string::npos)
            << form.EtatCalcul.caption();
        EXPECT_TRUE(errors().empty()) << errors().front();
        EXPECT_TRUE(nonFiniteCells(form.K).empty());
        EXPECT_TRUE(nonFiniteCells(form.T1).empty());
        // Putting the earlier text back runs again with the original value. When that text equals
        // the limit already shown, setText changes nothing and the correction line stays.
        c.field.setText(before);
        EXPECT_TRUE(tablesRefreshed());
        // a text put back as it was raises no change: the line still speaks of the value left
        EXPECT_EQ(form.EtatCalcul.caption(), before == c.leftAt ? c.field.correction() : "");
    }
}

// For each coefficient and sampled rows, K cell (col, r+2) must equal CoefGMB at fibre b ×
// fibre[r] with the load at b × fibre[col]. T1 row r+1 is checked at its own abscissa. Row r = 22
// is the particular fibre, −4,6.
TEST_F(CalculTest, TablesShowTheEngineValuesThroughTheFormat) {
    form.CoefAlpha.setValue(0.3);
    form.CoefPoisson.setValue(0.15);
    form.TANGENTE.setChecked(true);
    form.Fibrey.setValue(-4.6);
    for (int coef = 0; coef <= 4; ++coef) {
        form.Coef.setItemIndex(coef);
        const auto c8 = static_cast<std::uint8_t>(coef);
        for (const int r : {1, 4, 11, 15, 21, 22}) {
            gmb::ParamGMB p = form.param;
            // A fresh copy of param for each row, because CalculTangentes writes into it.
            const double yr = r == 22 ? -4.6 : p.b * fibre[r];
            // Tangent lines depend on the fibre, so they are computed for this row before any
            // coefficient at it.
            gmb::CalculTangentes(p, yr, c8);
            for (const int col : {1, 3, 7, 11, 16, 21})
                EXPECT_EQ(form.K.cell(col, r + 2), shown(gmb::CoefGMB(p, yr, p.b * fibre[col], c8), 4))
                    << "Coef " << coef << " (" << col << ", " << r + 2 << ")";
            // the particular values: a cantilever load, a wheel and the user's zone
            const double yt = r == 22 ? -4.6 : form.T1.getFloat(0, r + 1);
            gmb::CalculTangentes(p, yt, c8);
            // Column 2 loads at −5, the deck edge; column 7 at −1,25; column 19 is the −1,75..1,75
            // zone under the nine-point rule.
            EXPECT_EQ(form.T1.cell(2, r + 1), shown(gmb::CoefGMB(p, yt, -5, c8), 4));
            EXPECT_EQ(form.T1.cell(7, r + 1), shown(gmb::CoefGMB(p, yt, -1.25, c8), 4));
            EXPECT_EQ(form.T1.cell(19, r + 1), shown(gmb::CalculZone(p, -1.75, 1.75, yt, c8, true), 4));
        }
    }
}

// With TCHEB off, the zones are checked against CalculZone with the millimetre rule: the
// carriageway −3,5..3,5 at row 12, and −4,75..−3,5 at row 2.
TEST_F(CalculTest, MillimetreZonesWithoutChebyshev) {
    form.TCHEB.setChecked(false);
    gmb::ParamGMB p = form.param;
    EXPECT_EQ(form.T1.cell(15, 12), shown(gmb::CalculZone(p, -3.5, 3.5, 0, 0, false), 4));
    EXPECT_EQ(form.T1.cell(14, 2), shown(gmb::CalculZone(p, -4.75, -3.5, -5, 0, false), 4));
}

// Harmonic item 1 sets m = 3, so the engine's θ is 0,4 × 3 = 1,2. K's heading shows θ3, the factor
// and the θ1 entered with 4 decimals.
TEST_F(CalculTest, HarmonicMultipliesThetaOne) {
    form.CoefTheta.setValue(0.4);
    form.Harmonique.setItemIndex(1);
    EXPECT_EQ(form.param.m, 3);
    EXPECT_DOUBLE_EQ(form.param.Theta, 1.2);
    EXPECT_EQ(form.K.cell(5, 0), "Theta θ3");
    EXPECT_EQ(form.K.cell(6, 0), "1,2");
    EXPECT_EQ(form.K.cell(18, 0), "3");
    EXPECT_EQ(form.K.cell(20, 0), "0,4000");
    gmb::ParamGMB p = form.param;
    EXPECT_EQ(form.K.cell(11, 13), shown(gmb::CoefGMB(p, 0, 0, 0), 4));
}

// On a 12 m deck the edges are ±6: XGCG = −6 + 0,5, XGCD = 6 − 0,2, BCHAUSG = −6 + 2, BCHAUSD = 6
// − 1, XEncG = −6 + 1,5 and XEncD = 6 − 0,5. Intrados is 12 − 1,5 − 0,5 = 10.
TEST_F(CalculTest, DeckGeometryFollowsTheInputs) {
    form.Largeur.setValue(12);
    form.LTG.setValue(2);
    form.LTD.setValue(1);
    form.GCG.setValue(0.5);
    form.GCD.setValue(0.2);
    form.EncG.setValue(1.5);
    form.EncD.setValue(0.5);
    form.eGauche.setValue(-2);
    form.eDROITE.setValue(3);
    EXPECT_EQ(form.deck.XGCG, -5.5);
    EXPECT_EQ(form.deck.XGCD, 5.8);
    EXPECT_EQ(form.deck.BCHAUSG, -4);
    EXPECT_EQ(form.deck.BCHAUSD, 5);
    EXPECT_EQ(form.deck.EG, -2);
    EXPECT_EQ(form.deck.ED, 3);
    EXPECT_EQ(form.param.XEncG, -4.5);
    EXPECT_EQ(form.param.XEncD, 5.5);
    EXPECT_EQ(form.param.Intrados, 10);
    EXPECT_EQ(form.K.cell(16, 0), "10m");
    EXPECT_EQ(form.K.cell(8, 0), "12,000m");
    // T1 zone headings put the limits in brackets, with the split at 0 between the left and right
    // halves of the carriageway.
    EXPECT_EQ(form.T1.cell(14, 0), "[-5,5000m");
    EXPECT_EQ(form.T1.cell(14, 1), "-4,0000m]");
    EXPECT_EQ(form.T1.cell(16, 1), "0,00m]");
    EXPECT_EQ(form.T1.cell(17, 0), "[0,00m");
    EXPECT_EQ(form.T1.cell(19, 0), "[-2,0000m");
    EXPECT_EQ(form.T1.cell(19, 1), "3,0000m]");
    // The fibre's maximum is the half-width, 6.
    EXPECT_EQ(form.Fibrey.maxValue(), 6);
}

} // namespace
} // namespace app::test

namespace app::test {
namespace {

// Every value cell of both tables shows the value of the engine called one by one, fibre after fibre
// with its tangent lines, at the most decimals the tables offer: the batches of the recalculation
// change no displayed digit. Scenarios: α at both ends and between, Guyon and Sattler, the nine-point
// and the millimetre rule, loads beyond the cantilever roots on their tangent lines, every coefficient
// and, for ε and Σ, the beams' and the cross-beams' option with either limit at the fibre.
TEST_F(CalculTest, EveryShownValueIsTheOneByOneValue) {
    struct Scenario {
        double alpha;
        bool sattler, tcheb, tangente;
    } const scenarios[] = {{0.3, false, true, true},
                           {0.0, false, false, true},
                           {1.0, false, false, false},
                           {0.5, true, false, true}};
    // The particular fibre goes to −4,6, and the first T1 position to −4,9, beyond the −5 edge of
    // the default 10 m deck.
    form.Precision.setValue(7);
    form.Fibrey.setValue(-4.6);
    form.excentrement.setValue(-4.9);
    for (const Scenario& s : scenarios) {
        form.CoefAlpha.setValue(s.alpha);
        form.SATTLERALPHA.setChecked(s.sattler);
        form.TCHEB.setChecked(s.tcheb);
        form.TANGENTE.setChecked(s.tangente);
        for (int option = 0; option < 7; ++option) {
            // 0-2: K, μ, τ; 3-6: ε and Σ with the cross-beams off then on, V left then right
            const int coef = option < 3 ? option : 3 + (option - 3) % 2;
            form.Coef.setItemIndex(coef);
            form.BasculENTRETOISES.setOn(option >= 5);
            form.BasculV.setOn(option == 6);
            // Calls the recalculation directly, so the tables below come from a run with every
            // setting of this option in place.
            form.CALCUL(nullptr);
            const auto c8 = static_cast<std::uint8_t>(coef);
            const gmb::ParamGMB p0 = form.param;
            const pages::DeckGeometry& d = form.deck;
            // The four wheels, each offset from the previous one; they feed T1 columns 6–9.
            const double P1 = d.BCHAUSG + form.EcartBordure.value(), P2 = P1 + form.EntraxeConvoi.value();
            const double P3 = P2 + form.EcartCamions.value(), P4 = P3 + form.EntraxeConvoi.value();
            // In the order of T1 columns 1–13.
            const double positions[] = {-4.9, -p0.btab, p0.XEncG,  d.XGCG, d.BCHAUSG, P1,     P2,
                                        P3,   P4,       d.BCHAUSD, d.XGCD, p0.XEncD,  p0.btab};
            // In the order of T1 columns 14–19.
            const double zones[][2] = {{d.XGCG, d.BCHAUSG}, {d.BCHAUSG, d.BCHAUSD}, {d.BCHAUSG, 0},
                                       {0, d.BCHAUSD},      {d.BCHAUSD, d.XGCD},    {d.EG, d.ED}};
            for (int r = 1; r <= 22; ++r) {
                gmb::ParamGMB p = p0;
                const double yk = r == 22 ? -4.6 : p.b * fibre[r];
                // Tangent lines only when the window has them enabled; the α = 1 scenario runs
                // without.
                if (p.ENCORBTANGENTE) gmb::CalculTangentes(p, yk, c8);
                for (int c = 1; c <= kFibres; ++c)
                    ASSERT_EQ(form.K.cell(c, r + 2), shown(gmb::CoefGMB(p, yk, p.b * fibre[c], c8), 7))
                        << "alpha " << s.alpha << " option " << option << " K(" << c << ", " << r + 2 << ")";
                // The T1 abscissa is read back as the cell shows it, because T1 computes at the
                // displayed value.
                const double yt = r == 22 ? -4.6 : form.T1.getFloat(0, r + 1);
                if (p.ENCORBTANGENTE) gmb::CalculTangentes(p, yt, c8);
                for (int c = 1; c <= 13; ++c)
                    ASSERT_EQ(form.T1.cell(c, r + 1), shown(gmb::CoefGMB(p, yt, positions[c - 1], c8), 7))
                        << "alpha " << s.alpha << " option " << option << " T1(" << c << ", " << r + 1 << ")";
                for (int z = 0; z < 6; ++z)
                    ASSERT_EQ(form.T1.cell(14 + z, r + 1),
                              shown(gmb::CalculZone(p, zones[z][0], zones[z][1], yt, c8, s.tcheb), 7))
                        << "alpha " << s.alpha << " option " << option << " zone " << z << " row " << r + 1;
            }
            // the set is left with the particular fibre's tangent lines, as before
            gmb::ParamGMB last = p0;
            if (last.ENCORBTANGENTE) gmb::CalculTangentes(last, -4.6, c8);
            // After all rows, form.param holds the tangent fields of the particular fibre, the
            // last row computed.
            EXPECT_EQ(form.param.PenteG, last.PenteG);
            EXPECT_EQ(form.param.OrdD, last.OrdD);
        }
    }
}

} // namespace
} // namespace app::test
