/*
 * Drives EdgeBeamsTab inside the whole form through the FormTest fixture. Each test clicks the
 * compute button and reads the TabRenf, TKLONG and TKRENF grids and the WT1 and WT2 fields as
 * text. Expected values are rebuilt from the engine (gmb::CoefGMB on form.param) and rounded with
 * shown4 wherever the page works from a displayed value, so every digit must match. The tests
 * cover defaults, the formulas, symmetries, refusals that leave earlier results untouched, input
 * changes that empty the page, tangents, clipboard and xls export, and runs on an executor whose
 * outdated results are dropped.
 */
#include "../app/FormFixture.h"
#include "../common/HeldExecutor.h"
#include "../common/TestFiles.h"

#include "engine/CalculCoefsGUYON.h"
#include "structure/EdgeBeamsTab.h"
#include "xls/SheetName.h"
#include "xls/Workbook.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using app::test::FormTest;
using ui::colors::Cream;
using ui::colors::Red;

/** v as a cell with 4 decimals (the main tab's default precision) shows it, read back. */
double shown4(double v) {
    // The value goes through its 4-decimal text and back: 16.666666 becomes "16,6667" and then
    // 16.6667, the value the page uses in its later steps.
    return ui::parseOr0(ui::fixedText(v, 4));
}

/** Every cell text of the three grids and the two forces: what the page shows of its results. */
std::vector<std::string> results(const structure::EdgeBeamsTab& p) {
    // Cells are read grid by grid, row by row, column by column, then the two force fields. Equal
    // vectors therefore mean no visible result changed, which is how refusals are shown to write
    // nothing.
    std::vector<std::string> all;
    for (const ui::StringGrid* g : {&p.TabRenf, &p.TKLONG, &p.TKRENF})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                all.push_back(g->cell(c, r));
    all.push_back(p.WT1.text());
    all.push_back(p.WT2.text());
    return all;
}

/** The default deck of the main tab (10 m, cantilevers of 1 m, b = 5 m) with θ1 = 0,5. */
class EdgeBeamsInWindowTest : public FormTest {
  protected:
    // Members are initialised before this body runs, so p already refers to the page here. With
    // the default Ic of 0.75, WIP1 = 1.5 and WIP2 = 1.2 give r1 = 2 and r2 = 1.6. The two beams
    // differ, so T1 ≠ T2.
    EdgeBeamsInWindowTest() {
        form.CoefTheta.setValue(0.5);
        // two different edge beams, a load right of the axis, the fibre y = 2 m
        p.WIP1.setValue(1.5);
        p.WIP2.setValue(1.2);
        p.Wa.setValue(4.5);
        p.We.setValue(1.5);
        p.WY.setValue(2);
        p.Wp.setValue(10);
    }

    void compute() { p.BtnCALCPOUTRESRIVES.click(); }
    /** K at fibre y for a unit load at e, from the engine state the recalculation left. */
    double K(double y, double e) const { return gmb::CoefGMB(form.param, y, e, gmb::CoefK); }
    double mu(double y, double e) const { return gmb::CoefGMB(form.param, y, e, gmb::CoefMu); }

    structure::EdgeBeamsTab& p = form.ONGLETRIVES;
};

// A separate TForm1 with its own fake dialogs and clipboard gives untouched defaults, free of the
// fixture's setters. The expected texts show that each field keeps its own number of decimals, and
// that building the form raises no message.
TEST_F(EdgeBeamsInWindowTest, TheWindowLaysOutThePageWithItsDefaults) {
    ASSERT_EQ(form.ONGLETS.pages()[form.ONGLETS.indexOf("ONGLETRIVES")].caption,
              "IMPACT POUTRES RENFORCEES EN RIVE");
    {
        ui::FakeDialogs d;
        ui::FakeClipboard c;
        app::TForm1 fresh{d, c};
        structure::EdgeBeamsTab& q = fresh.ONGLETRIVES;
        const std::vector<std::string> texts = {
            q.WRigFP1.text(), q.WIP1.text(),  q.WIPc.text(), q.WB0.text(),   q.Wa.text(), q.We.text(),
            q.Wp.text(),      q.WLARG.text(), q.WY.text(),   q.WLONG.text(), q.WT1.text()};
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"1,000000", "1,00000000", "0,75000000", "1,0000", "5,0000",
                                            "0,000", "1,000000", "0,000", "0,000", "15,000", "0,000000"}));
        EXPECT_EQ(q.inputs().size(), 14u);
        EXPECT_EQ(q.inputs().front(), &q.WRigFP1);
        EXPECT_EQ(q.inputs().back(), &q.WLONG);
        EXPECT_EQ(q.WRigFP1.suffix(), "MNm²/m");
        EXPECT_EQ(q.WIPc.label(), "Moment Inertie Poutre Pc courante intermédiaire");
        EXPECT_EQ(q.TabRenf.cell(0, 0), "Caractéristiques particulières");
        EXPECT_EQ(q.TabRenf.cell(0, 8), "Effort unitaire de substitution : Poutre P2 gauche");
        EXPECT_EQ(q.TKLONG.cell(0, 7), "K'(e,y) RENF");
        EXPECT_EQ(q.TKRENF.cell(2, 0), "CRT K' renf ");
        EXPECT_EQ(q.TKRENF.rowCount(), 104);
        EXPECT_TRUE(q.LabelWarning1.richText());
        EXPECT_NE(q.LabelWarning1.caption().find("<u>strictement supérieur à 5</u>"), std::string::npos);
        EXPECT_TRUE(d.messages.empty());
    }
}

TEST_F(EdgeBeamsInWindowTest, ForcesAndCorrectedCoefficientsFollowTheHandComputationFromTheEngine) {
    compute();
    ASSERT_TRUE(dialogs.messages.empty());
    const double b = form.param.b, btab = form.param.btab;
    ASSERT_EQ(b, 5);
    // r1 = 2, r2 = 1,6; ω = 2b/((r − 1)·b0)
    const double w1 = shown4(2 * b / (2 - 1.0)), w2 = shown4(2 * b / (1.6 - 1));
    EXPECT_EQ(p.TabRenf.cell(1, 5), "10,0000");
    EXPECT_EQ(p.TabRenf.cell(1, 6), "16,6667");
    // rows 0 to 3 as shown
    const double Kea = shown4(K(4.5, 1.5)), Kema = shown4(K(-4.5, 1.5));
    const double Kaa = shown4(K(4.5, 4.5)), Kama = shown4(K(-4.5, 4.5));
    EXPECT_EQ(p.TKLONG.cell(1, 0), ui::fixedText(Kea, 4));
    EXPECT_EQ(p.TKLONG.cell(1, 3), ui::fixedText(Kama, 4));
    // Cramer's rule on Dd·T1 + Kama·T2 = Kea and Kama·T1 + Dg·T2 = Kema, using the rounded ω and
    // K. WT1 and WT2 are T1 and T2 times the load Wp = 10.
    const double Dd = w1 + Kaa, Dg = w2 + Kaa, D = Dd * Dg - Kama * Kama;
    const double T1 = (Kea * Dg - Kema * Kama) / D, T2 = (Kema * Dd - Kea * Kama) / D;
    EXPECT_EQ(p.TabRenf.cell(1, 7), ui::fixedText(T1, 4));
    EXPECT_EQ(p.TabRenf.cell(1, 8), ui::fixedText(T2, 4));
    EXPECT_EQ(p.WT1.text(), ui::fixedText(T1 * 10, 6));
    EXPECT_EQ(p.WT2.text(), ui::fixedText(T2 * 10, 6));

    // at the fibre y = 2 m, from rows 4 to 6 as shown
    const double f = 1 + 1 / w1 + 1 / w2;
    // Here f = 1 + 1/ω1 + 1/ω2. K' at y = 2 is f times the K of the load minus T1 and T2 times the
    // K of loads at ±a. The Mx row uses the rounded K' with P = 10, L = 15 and π² in the
    // denominator. The My row uses unrounded μ but WT1 and WT2 as read back from their fields.
    const double Kp = f * (shown4(K(2, 1.5)) - T1 * shown4(K(2, 4.5)) - T2 * shown4(K(2, -4.5)));
    EXPECT_EQ(p.TKLONG.cell(1, 7), ui::fixedText(Kp, 4));
    EXPECT_EQ(p.TKLONG.cell(1, 8), ui::fixedText(shown4(Kp) * 10 * 15 * 15 / (10 * 9.869604401089358), 4));
    const double WT1 = ui::parseOr0(p.WT1.text()), WT2 = ui::parseOr0(p.WT2.text());
    EXPECT_EQ(p.TKLONG.cell(1, 9),
              ui::fixedText(10 * mu(2, 1.5) * btab - WT1 * btab * mu(2, 4.5) - WT2 * btab * mu(2, -4.5), 4));

    // the same fibre across the deck (row 51 + 20): K of a point load taken afresh, unrounded
    ASSERT_EQ(p.TKRENF.cell(0, 71), "2,000");
    EXPECT_EQ(p.TKRENF.cell(1, 71), ui::fixedText(K(2, 1.5), 4));
    EXPECT_EQ(p.TKRENF.cell(2, 71), ui::fixedText(f * (K(2, 1.5) - T1 * K(2, 4.5) - T2 * K(2, -4.5)), 4));
    // The Mx cell is bold and the My cell cream. No TKRENF cell may hold a non-finite value.
    EXPECT_EQ(p.TKLONG.cellFontStyle(1, 8), (ui::CellFontStyle{.bold = true}));
    EXPECT_EQ(p.TKLONG.cellColor(1, 9), Cream);
    EXPECT_EQ(app::test::nonFiniteCells(p.TKRENF), std::vector<std::string>{});
}

// Rows 1 to 101 hold fibres −5 to 5 in steps of 0.1, row 102 holds the labels and row 103 records
// α, θ, P, e and the load width. Chart index 70 maps to row 71 because row 0 is the header.
TEST_F(EdgeBeamsInWindowTest, TheTableRunsFromEdgeToEdgeAndRecordsTheLoad) {
    compute();
    EXPECT_EQ(p.TKRENF.cell(0, 1), "-5,000");
    EXPECT_EQ(p.TKRENF.cell(0, 2), "-4,900");
    EXPECT_EQ(p.TKRENF.cell(0, 51), "0,000");
    EXPECT_EQ(p.TKRENF.cell(0, 101), "5,000");
    EXPECT_EQ(p.TKRENF.cell(1, 51), ui::fixedText(K(0, 1.5), 4));
    const std::vector<std::string> labels = {p.TKRENF.cell(0, 102), p.TKRENF.cell(1, 102),
                                             p.TKRENF.cell(2, 102), p.TKRENF.cell(3, 102),
                                             p.TKRENF.cell(4, 102)};
    EXPECT_EQ(labels, (std::vector<std::string>{"ALPHA", "THETA", "Charge P", "Position e", "Largeur P"}));
    const std::vector<std::string> record = {p.TKRENF.cell(0, 103), p.TKRENF.cell(1, 103),
                                             p.TKRENF.cell(2, 103), p.TKRENF.cell(3, 103),
                                             p.TKRENF.cell(4, 103)};
    EXPECT_EQ(record, (std::vector<std::string>{"1,00000", "0,50000", "10,000000", "1,500", "0,000"}));
    // the chart shows the table as displayed
    ASSERT_EQ(p.chartData().y.size(), 101u);
    EXPECT_EQ(p.chartData().Kprime[70], p.TKRENF.getFloat(2, 71));
    EXPECT_EQ(p.chartData().e, 1.5);
}

TEST_F(EdgeBeamsInWindowTest, ARigidityRatioBelowFiveAsShownTurnsRedAndTheComputationGoesOn) {
    struct Case {
        double flexion, torsion;
        ui::Color expected;
    };
    const Case cases[] = {
        {5, 1, Cream},       // exactly 5
        {4.9999, 1, Red},    // just below
        {4.99996, 1, Cream}, // shows 5,0000
        {1, 1, Red},         {12, 2, Cream},
    };
    for (const Case& c : cases) {
        for (int beam = 1; beam <= 2; ++beam) {
            (beam == 1 ? p.WRigFP1 : p.WRigFP2).setValue(c.flexion);
            (beam == 1 ? p.WRigTP1 : p.WRigTP2).setValue(c.torsion);
            compute();
            EXPECT_EQ(p.TabRenf.cellColor(1, beam), c.expected)
                << "P" << beam << " " << c.flexion << "/" << c.torsion << " shown "
                << p.TabRenf.cell(1, beam);
            EXPECT_FALSE(p.TKRENF.cell(2, 51).empty());
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// Equal inertias and e = 0 make the results mirror each other: rows 51 − k and 51 + k agree in
// every result column.
TEST_F(EdgeBeamsInWindowTest, IdenticalBeamsUnderACentredLoadGiveEqualForcesAndSymmetricResults) {
    p.WIP2.setValue(1.5);
    p.We.setValue(0);
    compute();
    EXPECT_EQ(p.TabRenf.cell(1, 5), p.TabRenf.cell(1, 6));
    EXPECT_EQ(p.TabRenf.cell(1, 7), p.TabRenf.cell(1, 8));
    EXPECT_EQ(p.WT1.text(), p.WT2.text());
    for (int k = 1; k <= 50; ++k)
        for (int col : {1, 2, 3, 4})
            EXPECT_EQ(p.TKRENF.cell(col, 51 - k), p.TKRENF.cell(col, 51 + k))
                << "column " << col << ", y = ±" << k;
}

// Swapping the inertias and mirroring e to −1.5 must swap T1 and T2 and reverse the K' column, so
// row r becomes row 102 − r.
TEST_F(EdgeBeamsInWindowTest, ExchangingTheBeamsAndMirroringTheLoadExchangesTheForces) {
    compute();
    const std::string T1 = p.TabRenf.cell(1, 7), T2 = p.TabRenf.cell(1, 8);
    std::vector<std::string> Kprime;
    for (int r = 1; r <= 101; ++r)
        Kprime.push_back(p.TKRENF.cell(2, r));
    ASSERT_NE(T1, T2);

    p.WIP1.setValue(1.2);
    p.WIP2.setValue(1.5);
    p.We.setValue(-1.5);
    compute();
    EXPECT_EQ(p.TabRenf.cell(1, 7), T2);
    EXPECT_EQ(p.TabRenf.cell(1, 8), T1);
    for (int r = 1; r <= 101; ++r)
        EXPECT_EQ(p.TKRENF.cell(2, 102 - r), Kprime[r - 1]) << "row " << r;
}

// An empty width gives exactly the same results as 0. A width of 1 at e = 1.5 makes K the zone
// value over 1 m to 2 m (e ± width/2), computed with the form's TCHEB choice. The width is
// recorded in row 103.
TEST_F(EdgeBeamsInWindowTest, AZeroOrEmptyWidthIsAPointLoadAnyOtherASpreadOne) {
    compute();
    const std::vector<std::string> point = results(p);
    const std::string pointKea = p.TKLONG.cell(1, 0);
    EXPECT_EQ(pointKea, ui::fixedText(K(4.5, 1.5), 4));

    p.WLARG.setText("");
    compute();
    std::vector<std::string> empty = results(p);
    EXPECT_EQ(empty, point);

    p.WLARG.setValue(1);
    compute();
    const bool tcheb = form.TCHEB.checked();
    EXPECT_EQ(p.TKLONG.cell(1, 0),
              ui::fixedText(gmb::CalculZone(form.param, 1, 2, 4.5, gmb::CoefK, tcheb), 4));
    EXPECT_EQ(p.TKLONG.cell(1, 6), ui::fixedText(gmb::CalculZone(form.param, 1, 2, 2, gmb::CoefK, tcheb), 4));
    EXPECT_NE(p.TKLONG.cell(1, 0), pointKea);
    EXPECT_EQ(p.TKRENF.cell(4, 103), "1,000");
}

TEST_F(EdgeBeamsInWindowTest, AnInertiaRatioShownAsOneStopsAfterTheRatios) {
    // I1/Ic = 1,00004 shows 1,0000
    p.WIP1.setValue(0.75003);
    compute();
    EXPECT_EQ(errors(),
              std::vector<std::string>{
                  "Les poutres renforcées en rive Gauche ou Droite doivent être absolument distinctes de la "
                  "poutre courante!\r\nVeuillez reprendre la saisie des inerties des poutres."});
    EXPECT_EQ(p.TabRenf.cell(1, 3), "1,0000");
    EXPECT_EQ(p.TabRenf.cell(1, 4), "1,6000");
    for (int r = 5; r <= 8; ++r)
        EXPECT_EQ(p.TabRenf.cell(1, r), "");
    EXPECT_EQ(p.TKLONG.cell(1, 0), "");
    EXPECT_EQ(p.TKRENF.cell(1, 51), "");
    EXPECT_EQ(p.WT1.text(), "");
}

// Any input change empties the result columns 1 to 4 and the TabRenf rows, while column 0 keeps
// fibres, labels and α. The ratio cell shows red, and positions are bounded by ±btab = ±5.
TEST_F(EdgeBeamsInWindowTest, AChangeOfAnInputEmptiesTheResultsAndBoundsThePositions) {
    compute();
    ASSERT_FALSE(p.TKRENF.cell(3, 10).empty());
    p.Wp.setValue(20);
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(p.TabRenf.cell(1, r), "") << r;
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(p.TKLONG.cell(1, r), "") << r;
    for (int r = 1; r <= 103; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(p.TKRENF.cell(c, r), "") << c << ", " << r;
    // column 0 keeps its fibres and the record of α
    EXPECT_EQ(p.TKRENF.cell(0, 1), "-5,000");
    EXPECT_EQ(p.TKRENF.cell(0, 102), "ALPHA");
    EXPECT_EQ(p.TKRENF.cell(0, 103), "1,00000");
    EXPECT_EQ(p.WT1.text(), "");
    EXPECT_EQ(p.TabRenf.cellColor(1, 1), Red);
    EXPECT_TRUE(p.chartData().empty());
    EXPECT_EQ(p.We.minValue(), -5);
    EXPECT_EQ(p.WY.maxValue(), 5);
    EXPECT_EQ(p.Wa.maxValue(), 5);
}

// Each case first computes a valid result, then zeroes one field, takes a snapshot and clears
// messages. Computing again must raise one warning that names the cause and must leave the
// snapshot unchanged. The field's text is restored so the next case starts from valid inputs.
TEST_F(EdgeBeamsInWindowTest, WhatTheComputationWouldDivideByZeroIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        ui::NumEdit& field;
        double value;
        const char* cause;
    };
    const Case cases[] = {
        {p.WRigTP1, 0, "rigidité torsionnelle unitaire de la poutre P1"},
        {p.WRigTP2, 0, "rigidité torsionnelle unitaire de la poutre P2"},
        {p.WIPc, 0, "poutre courante"},
        {p.WB0, 0, "entraxe b0"},
    };
    for (const Case& c : cases) {
        compute();
        const std::string before = c.field.text();
        c.field.setValue(c.value);
        const std::vector<std::string> shown = results(p);
        dialogs.messages.clear();
        compute();
        ASSERT_EQ(warnings().size(), 1u) << c.cause;
        EXPECT_NE(warnings()[0].find(c.cause), std::string::npos) << warnings()[0];
        EXPECT_EQ(results(p), shown) << c.cause;
        c.field.setText(before);
    }
}

// A new form has b = 0. The click must warn once, naming θ1, and write nothing.
TEST_F(EdgeBeamsInWindowTest, WithoutASlabOnTheMainTabNothingIsComputed) {
    ui::FakeDialogs d;
    ui::FakeClipboard c;
    app::TForm1 fresh{d, c};
    ASSERT_EQ(fresh.param.b, 0);
    const std::vector<std::string> shown = results(fresh.ONGLETRIVES);
    fresh.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
    ASSERT_EQ(d.textsOf(ui::FakeDialogs::Kind::Warning).size(), 1u);
    EXPECT_NE(d.messages[0].text.find("θ1"), std::string::npos);
    EXPECT_EQ(results(fresh.ONGLETRIVES), shown);
}

// WIP1 = 75 gives r1 = 100 and ω1 = 10/99 ≈ 0.101. That computes with 4 decimals, but with
// precision 0 ω1 shows 0 and the run is refused with a message naming OMEGA.
TEST_F(EdgeBeamsInWindowTest, AFailedComputationLeavesThePreviousResultsWhole) {
    // ω1 = 10/99 shows 0 with no decimals: 1/ω1 would divide by zero
    p.WIP1.setValue(75);
    compute();
    ASSERT_TRUE(dialogs.messages.empty());
    const std::vector<std::string> shown = results(p);
    form.Precision.setValue(0);
    compute();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("OMEGA"), std::string::npos);
    EXPECT_EQ(results(p), shown);
}

// D = Dd·Dg − Kama². With equal beams, Dd = Dg = ω + Kaa, so ω = Kama − Kaa makes Dd = Kama and D
// = 0. That ω is negative, which needs r < 1: 0.375/0.75 gives r = 0.5 and ω = −20/b0.
TEST_F(EdgeBeamsInWindowTest, ASingularSystemIsRefusedWithItsCause) {
    // identical beams softer than the current ones with ω = K(a,−a) − K(a,a) as shown: Dd = Dg = K(a,−a), D =
    // 0
    compute();
    const double Kaa = p.TKLONG.getFloat(1, 2), Kama = p.TKLONG.getFloat(1, 3);
    const double target = shown4(Kama - Kaa);
    ASSERT_LT(target, 0);
    p.WIP1.setValue(0.375);
    p.WIP2.setValue(0.375);
    // r = 0,5: ω = 2b/(−0,5·b0) = −20/b0; b0 to four decimals
    double b0 = 0;
    // The search tries ±5 steps of 0.0001 around −20/target and keeps a b0 whose shown ω equals
    // target exactly. If none matches, b0 stays 0 and the next assertion fails.
    for (long step = std::lround(-20 / target * 1e4) - 5; step <= std::lround(-20 / target * 1e4) + 5; ++step)
        if (shown4(-20 / (step / 1e4)) == target) b0 = step / 1e4;
    ASSERT_GT(b0, 0);
    p.WB0.setValue(b0);
    const std::vector<std::string> shown = results(p);
    compute();
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("déterminant D nul"), std::string::npos);
    EXPECT_EQ(results(p), shown);
}

// Values beyond ±5 m, and a width of 8 that reaches 1.5 + 4 = 5.5 m, must each raise one warning
// and fill no table row, rather than being clamped.
TEST_F(EdgeBeamsInWindowTest, PositionsBeyondTheDeckAreRefusedNotMovedToItsEdge) {
    struct Case {
        ui::NumEdit& field;
        const char* text;
    };
    const Case cases[] = {{p.We, "6,000"}, {p.WY, "-5,500"}, {p.Wa, "5,2000"}, {p.WLARG, "8,000"}};
    for (const Case& c : cases) {
        const std::string before = c.field.text();
        c.field.setText(c.text);
        dialogs.messages.clear();
        compute();
        EXPECT_EQ(warnings().size(), 1u) << c.field.name();
        EXPECT_EQ(p.TKRENF.cell(1, 51), "") << c.field.name();
        c.field.setText(before);
    }
}

TEST_F(EdgeBeamsInWindowTest, WithTangentsEachFibreTakesItsOwnLines) {
    form.TANGENTE.setChecked(true);
    ASSERT_TRUE(form.param.ENCORBTANGENTE);
    // the load on the right cantilever (root at 4 m), beams at ±3 m, fibre −2 m
    p.Wa.setValue(3);
    p.We.setValue(4.6);
    p.WY.setValue(-2);
    compute();
    ASSERT_TRUE(dialogs.messages.empty());
    auto tangentK = [&](double y, double e) {
        gmb::ParamGMB q = form.param;
        gmb::CalculTangentes(q, y, gmb::CoefK);
        return gmb::CoefGMB(q, y, e, gmb::CoefK);
    };
    EXPECT_EQ(p.TKLONG.cell(1, 0), ui::fixedText(tangentK(3, 4.6), 4));
    EXPECT_EQ(p.TKLONG.cell(1, 1), ui::fixedText(tangentK(-3, 4.6), 4));
    EXPECT_EQ(p.TKLONG.cell(1, 6), ui::fixedText(tangentK(-2, 4.6), 4));
    EXPECT_EQ(p.TKRENF.cell(1, 1), ui::fixedText(tangentK(-5, 4.6), 4));
    // the lines of another fibre would show something else
    gmb::ParamGMB other = form.param;
    gmb::CalculTangentes(other, 3, gmb::CoefK);
    EXPECT_NE(p.TKLONG.cell(1, 1), ui::fixedText(gmb::CoefGMB(other, -3, 4.6, gmb::CoefK), 4));
}

// Clicking a cell copies its exact text. The export goes through the save dialog into a temporary
// file, and the sheet name is built from θ, α and e, then sanitised.
TEST_F(EdgeBeamsInWindowTest, GridsCopyOnClickAndTheTableExportsUnderItsSheetName) {
    compute();
    p.TKRENF.clickCell(2, 71);
    EXPECT_EQ(clipboard.text, p.TKRENF.cell(2, 71));
    p.TKLONG.clickCell(1, 7);
    EXPECT_EQ(clipboard.text, p.TKLONG.cell(1, 7));
    p.TabRenf.clickCell(1, 7);
    EXPECT_EQ(clipboard.text, p.TabRenf.cell(1, 7));

    testfiles::TempDir dir;
    dialogs.saveFileAnswer = (dir / "rives.xls").string();
    p.BtnEXCELRENF.click();
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].defaultName, "TABLIER A POUTRES RENFORCEES EN RIVES");
    EXPECT_EQ(dialogs.saveRequests[0].title,
              "Transfert des coefficients GMB et Moments dans une feuille XLS");
    EXPECT_EQ(errors(), std::vector<std::string>{});
    const xls::Workbook book = xls::readWorkbook(dir / "rives.xls");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, xls::sanitizeSheetName("θ:0,50000 α:1,00000 e:1,500"));
}

// Setting Wp to 20 and back to 10 leaves the page empty, since a change empties it and restoring
// the value does not recompute. With a HeldExecutor, each click queues a task with a progress
// object, and finish(i) ends task i. The page shows a task's result only if it is the latest, was
// not stopped, and its inputs and θ still match.
TEST_F(EdgeBeamsInWindowTest, ApartFromTheWindowTheResultShowsInOneStepOnlyWhileItsInputsAreThoseShown) {
    compute();
    const std::vector<std::string> atOnce = results(p);
    p.Wp.setValue(20);
    p.Wp.setValue(10);
    const std::vector<std::string> empty = results(p);

    test::HeldExecutor executor;
    p.setExecutor(&executor);
    // the run reads its inputs when clicked, and nothing shows before its end
    compute();
    ASSERT_EQ(executor.tasks.size(), 1u);
    ASSERT_TRUE(executor.tasks[0].progress);
    EXPECT_TRUE(p.computing());
    EXPECT_EQ(results(p), empty);
    executor.finish(0);
    EXPECT_FALSE(p.computing());
    EXPECT_EQ(results(p), atOnce);
    EXPECT_FALSE(p.results().stale());
    EXPECT_FALSE(p.chartData().empty());

    // a newer click supersedes: the older run stops and its result is dropped
    compute();
    compute();
    ASSERT_EQ(executor.tasks.size(), 3u);
    EXPECT_TRUE(executor.tasks[1].progress->stopped());
    executor.finish(1);
    EXPECT_TRUE(p.computing());
    executor.finish(2);
    EXPECT_FALSE(p.computing());
    EXPECT_EQ(results(p), atOnce);

    // "Interrompre": what was shown stays
    compute();
    executor.tasks[3].progress->stop();
    executor.finish(3);
    EXPECT_FALSE(p.computing());
    EXPECT_EQ(results(p), atOnce);

    // an input changed while it ran: the run stops, the page stays emptied
    compute();
    p.Wp.setValue(20);
    EXPECT_TRUE(executor.tasks[4].progress->stopped());
    executor.finish(4);
    EXPECT_EQ(results(p), empty);

    // the main tab recalculated with another θ while it ran: nothing shows as current
    p.Wp.setValue(10);
    compute();
    form.CoefTheta.setValue(0.6);
    executor.finish(5);
    EXPECT_EQ(results(p), empty);
    EXPECT_TRUE(p.chartData().empty());

    // a refusal is told when the run ends, and writes nothing
    form.CoefTheta.setValue(0.5);
    p.WIP1.setValue(0.75);
    compute();
    EXPECT_TRUE(errors().empty());
    executor.finish(6);
    EXPECT_EQ(errors().size(), 1u);

    // the window goes while a run is under way: it stops and never shows
    p.WIP1.setValue(1.5);
    compute();
    p.setExecutor(nullptr);
    EXPECT_FALSE(p.computing());
    EXPECT_TRUE(executor.tasks[7].progress->stopped());
    executor.finish(7);
    EXPECT_EQ(results(p), empty);
    // without one the button computes at once again
    compute();
    EXPECT_EQ(results(p), atOnce);
}

} // namespace
