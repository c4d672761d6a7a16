// A refused input stops the recalculation: the other pages keep reading the state of the last
// complete run, and the user is told why (or what the program did to the value typed).
#include "FormFixture.h"

#include "app/Fibres.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace app::test {

namespace {

/** What the other pages and the print job read of the main tab, field by field. */
std::vector<double> engineState(const TForm1& form) {
    const gmb::ParamGMB& p = form.pagesView.param;
    const pages::DeckGeometry& d = form.pagesView.deck;
    return {p.Ltab,    p.btab,   p.LDal,   p.PenteG,    p.PenteD,    p.OrdG,      p.OrdD,      p.XEncG,
            p.XEncD,   p.Intrados, p.b,    p.poisson,   p.alpha,     p.Theta,     double(p.m), double(p.SATTLER),
            double(p.ENCORBTANGENTE), d.XGCG, d.XGCD,   d.BCHAUSG,   d.BCHAUSD,   d.EG,        d.ED,
            form.printSettings.b0, double(form.printSettings.Poutres)};
}

std::vector<std::string> cells(const ui::StringGrid& g) {
    std::vector<std::string> all;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            all.push_back(g.cell(c, r));
    return all;
}

class RefusedInputTest : public FormTest {
  protected:
    void SetUp() override {
        form.CoefTheta.setValue(0.5);
        form.CoefAlpha.setValue(0.5);
        form.TANGENTE.setChecked(true);
    }
    std::string etat() const { return form.EtatCalcul.caption(); }
};

} // namespace

TEST_F(RefusedInputTest, ARefusedDeckLeavesWhatThePagesReadAsTheLastCompleteRunLeftIt) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> type;
        const char* reason; // part of the red line
    };
    const Case cases[] = {
        {"a footway wider than 2b/3", [](TForm1& f) { f.LTG.setValue(5); }, "Zone à Gauche"},
        {"a cantilever beyond half the deck", [](TForm1& f) { f.EncD.setValue(9.5); }, "hors limites"},
        {"a zone ending before it starts", [](TForm1& f) { f.eGauche.setValue(2); }, "charge répartie"},
        {"beams wider than the deck", [](TForm1& f) { f.Entraxe.setValue(3.5); }, "(n − 1) × entraxe"},
        {"θ1 outside the engine's domain", [](TForm1& f) { f.CoefTheta.setValue(60); }, "hors du domaine"},
        {"θ1 erased", [](TForm1& f) { f.CoefTheta.setText(""); }, "θ1 est vide"},
        {"θ1 = 0", [](TForm1& f) { f.CoefTheta.setValue(0); }, "θ1 est nul"},
        {"a harmonic chosen meanwhile",
         [](TForm1& f) {
             f.LTG.setValue(5);
             f.Harmonique.setItemIndex(2);
         },
         "Zone à Gauche"},
    };
    for (const Case& c : cases) {
        ui::FakeDialogs d;
        ui::FakeClipboard cb;
        TForm1 f(d, cb);
        f.CoefTheta.setValue(0.5);
        f.CoefAlpha.setValue(0.5);
        f.TANGENTE.setChecked(true);
        f.NPoutres.setValue(4); // 4 beams 3 m apart on the 10 m deck
        ASSERT_TRUE(f.tablesCurrent()) << f.EtatCalcul.caption();
        const std::vector<double> before = engineState(f);
        const std::vector<std::string> k = cells(f.K);
        c.type(f);
        EXPECT_EQ(engineState(f), before) << c.what;
        EXPECT_EQ(cells(f.K), k) << c.what << ": the headings stay with the values";
        EXPECT_NE(f.EtatCalcul.caption().find(c.reason), std::string::npos) << c.what << ": " << f.EtatCalcul.caption();
        EXPECT_FALSE(f.tablesCurrent()) << c.what;
        EXPECT_TRUE(d.textsOf(ui::FakeDialogs::Kind::Error).empty()) << c.what;
    }
}

TEST_F(RefusedInputTest, ThePagesComputeWithTheLastCompleteRunAfterARefusal) {
    // what the axle and edge-beam pages compute must not change because a refused deck was typed
    form.ONGLETDIFFUSION.BtnEffetCONVOI.click();
    form.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
    const std::vector<std::string> axles = cells(form.ONGLETDIFFUSION.TabEs);
    const std::vector<std::string> edges = cells(form.ONGLETRIVES.TKRENF);
    form.Leq.setValue(2);
    ASSERT_FALSE(form.tablesCurrent());
    form.ONGLETDIFFUSION.BtnEffetCONVOI.click();
    form.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
    EXPECT_EQ(cells(form.ONGLETDIFFUSION.TabEs), axles);
    EXPECT_EQ(cells(form.ONGLETRIVES.TKRENF), edges);
}

TEST_F(RefusedInputTest, ThePrintButtonsRefuseStaleTablesWithTheReason) {
    form.CoefTheta.setValue(0);
    for (ui::Button* b : {&form.BtnInfluence, &form.BtnCourbeFibrePart, &form.BtnApercuInfluence,
                          &form.BtnApercuFibrePart}) {
        dialogs.messages.clear();
        b->click();
        ASSERT_EQ(warnings().size(), 1u) << b->name();
        EXPECT_NE(warnings()[0].find("Impression refusée"), std::string::npos) << warnings()[0];
        EXPECT_NE(warnings()[0].find("θ1 est nul"), std::string::npos) << warnings()[0];
        EXPECT_EQ(dialogs.printerSetups + dialogs.previews, 0) << b->name();
    }
}

TEST_F(RefusedInputTest, TheSameInputsInAnyOrderGiveTheSameTables) {
    // cantilevers that nearly meet, and that overlap: the tables and the state must not depend on the
    // order the user typed the values in (the tangent lines once came from an earlier deck)
    struct Input {
        const char* name;
        std::function<void(TForm1&)> type;
    };
    for (const double encD : {5.0, 5.75, 11.0}) {
        const std::vector<Input> inputs = {
            {"θ1", [](TForm1& f) { f.CoefTheta.setValue(0.5); }},
            {"α", [](TForm1& f) { f.CoefAlpha.setValue(0.35); }},
            {"Largeur", [](TForm1& f) { f.Largeur.setValue(11.5); }},
            {"Leq", [](TForm1& f) { f.Leq.setValue(11.5); }},
            {"EncD", [encD](TForm1& f) { f.EncD.setValue(encD); }},
        };
        std::vector<int> order(inputs.size());
        std::iota(order.begin(), order.end(), 0);
        std::vector<std::string> firstK, firstT1;
        std::string firstEtat, firstOrder;
        int orders = 0;
        do {
            ui::FakeDialogs d;
            ui::FakeClipboard cb;
            TForm1 f(d, cb);
            f.TANGENTE.setChecked(true);
            std::string typed;
            for (int i : order) {
                inputs[i].type(f);
                typed += std::string(inputs[i].name) + " ";
            }
            // a refused deck keeps the tables of an earlier run, whichever it was: only the refusal
            // itself must not depend on the order
            const bool refused = encD > 11.5 / 2;
            if (orders++ == 0) {
                firstK = cells(f.K);
                firstT1 = cells(f.T1);
                firstEtat = f.EtatCalcul.caption();
                firstOrder = typed;
                EXPECT_EQ(f.tablesCurrent(), !refused) << encD;
                continue;
            }
            EXPECT_EQ(f.EtatCalcul.caption(), firstEtat) << typed << "vs " << firstOrder;
            if (!refused) {
                EXPECT_EQ(cells(f.K), firstK) << typed << "vs " << firstOrder;
                EXPECT_EQ(cells(f.T1), firstT1) << typed << "vs " << firstOrder;
            }
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(orders, 120);
        if (encD > 11.5 / 2) {
            EXPECT_NE(firstEtat.find("hors limites"), std::string::npos) << firstEtat;
        }
    }
}

TEST_F(RefusedInputTest, AValueReplacedOrRefusedIsSaidUnderTheTables) {
    // ν above its maximum: shown in red while typed, then brought back to it when the field is left
    form.CoefPoisson.setText("0,5");
    EXPECT_NE(etat().find("hors limites"), std::string::npos);
    form.CoefPoisson.finishEditing();
    EXPECT_EQ(form.CoefPoisson.text(), "0,300");
    EXPECT_EQ(etat(), "« Coef. de Poisson ν » = 0,5 hors limites : ramené au maximum 0,300");
    form.Fibrey.setText("-8");
    form.Fibrey.finishEditing();
    EXPECT_EQ(etat(), "« Fibre étudiée y » = -8 hors limites : ramené au minimum -5,0000");
    // the next change speaks for itself
    form.Fibrey.setValue(1);
    EXPECT_EQ(etat(), "");

    // a fibre of the grid off the real deck
    form.Ystandards.setChecked(false);
    std::string typed = "7";
    EXPECT_FALSE(form.TabFibres.commitEdit(1, 9, typed));
    EXPECT_EQ(etat(), "Fibre 7 hors du tablier réel (-5 … 5 m) : refusée.");
}

TEST_F(RefusedInputTest, AFibreOffTheEquivalentSlabIsComputedAndSaid) {
    form.Largeur.setValue(30);
    form.Leq.setValue(10);
    form.Fibrey.setValue(-14);
    EXPECT_TRUE(form.tablesCurrent());
    EXPECT_NE(etat().find("y = -14,0000 m hors de la dalle équivalente (±5 m)"), std::string::npos) << etat();
    form.Fibrey.setValue(-4);
    EXPECT_EQ(etat(), "");
}

TEST_F(RefusedInputTest, TheBeamBoxFollowsAlphaFromTheStartAndADiscardedCountIsSaid) {
    ui::FakeDialogs d;
    ui::FakeClipboard cb;
    TForm1 fresh(d, cb);
    EXPECT_FALSE(fresh.BoxPoutres.enabled()) << "α = 1 at start: a slab deck";
    fresh.CoefAlpha.setValue(0.5);
    EXPECT_TRUE(fresh.BoxPoutres.enabled()) << "even before θ1 is typed";

    form.NPoutres.setValue(4);
    form.CoefAlpha.setValue(1);
    EXPECT_EQ(form.NPoutres.text(), "0");
    EXPECT_FALSE(form.BoxPoutres.enabled());
    EXPECT_NE(etat().find("nombre de poutres 4 est remis à 0"), std::string::npos) << etat();
}

TEST_F(RefusedInputTest, TheBeamFitMessageStatesTheRuleChecked) {
    form.NPoutres.setValue(4);
    form.Entraxe.setValue(3);
    EXPECT_TRUE(form.tablesCurrent()) << "(4 − 1) × 3 = 9 m fit on the 10 m deck";
    form.Largeur.setValue(8.5);
    EXPECT_EQ(etat(), "Tableaux non recalculés : les poutres de rive sont plus écartées que la largeur du "
                      "tablier réel ((n − 1) × entraxe = 3 × 3,000 = 9 m > 8,5 m).");
}

TEST_F(RefusedInputTest, CantileversThatMeetLeaveNoSlabAndAreRefused) {
    // each within its half of the deck, together the whole width
    form.EncG.setValue(5);
    ASSERT_TRUE(form.tablesCurrent()) << etat();
    form.EncD.setValue(5);
    EXPECT_FALSE(form.tablesCurrent());
    EXPECT_NE(etat().find("encorbellements se rejoignent"), std::string::npos) << etat();
}

TEST_F(RefusedInputTest, LabelsInMessagesHaveTheirBlanksFolded) {
    form.CoefAlpha.setText("1,5");
    EXPECT_NE(etat().find("« Coef. de Torsion α » = 1,5 est hors limites"), std::string::npos) << etat();
}

} // namespace app::test
