/*
 * Tests the skew continuous slab page of the main window through the form fixture. It covers the
 * page's starting grid, fields and input order, and a default computation that gives the
 * equivalent slab, its θ parameter and a long report. It also covers variable inertia, the toggle
 * that swaps the imposed depth for an imposed width, an independent span, an outline entered in
 * reverse order, and resizing the grid by the point count. A refused computation must leave every
 * result as it was. A grid click copies the cell, and the outline and plan drawings redraw when
 * their data changes. Fixture helpers snapshot everything the page shows, search the memo, and
 * write a whole outline in one call.
 */
#include "app/FormFixture.h"

#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using app::test::FormTest;

// Fixture for the slab page: the page reference plus helpers that read and write the page through
// its own controls.
class SkewSlabInWindowTest : public FormTest {
  protected:
    structure::SkewSlabTab& page = form.ONGLETDALLE;

    /** What the page shows as results. */
    std::vector<std::string> shownResults() const {
        // Each result field is prefixed with its name, and every grid cell, the header row
        // included, plus the whole memo text is added, so one vector comparison covers the whole
        // page.
        std::vector<std::string> out;
        for (const ui::NumEdit* f :
             {&page.HDALEQ, &page.LARGDALEQ, &page.ENTRETOISEMENT, &page.PORTEQ, &page.SURFDAL, &page.XGDAL,
              &page.YGDAL, &page.INERTIEDAL, &page.LMAX, &page.HMAX})
            out.push_back(f->name() + "=" + f->text());
        for (int r = 0; r < page.GEOMDAL.rowCount(); ++r)
            for (int c = 0; c < page.GEOMDAL.colCount(); ++c)
                out.push_back(page.GEOMDAL.cell(c, r));
        out.push_back(page.MemoDAL.text());
        return out;
    }
    bool memoHas(const std::string& line) const {
        const auto& lines = page.MemoDAL.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    void setOutline(const std::vector<std::pair<double, double>>& points) {
        // Sets the point count first so the grid has enough rows; point i goes in row i + 1 (row 0
        // is the header), X in column 1 and Z in column 2.
        page.POINTS.setValue(static_cast<double>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            page.GEOMDAL.setFloat(1, static_cast<int>(i) + 1, points[i].first);
            page.GEOMDAL.setFloat(2, static_cast<int>(i) + 1, points[i].second);
        }
    }
};

TEST_F(SkewSlabInWindowTest, TheWindowStartsThePage) {
    EXPECT_EQ(form.ONGLETS.pages()[form.ONGLETS.indexOf("ONGLETDALLE")].caption,
              "DETERMINATION ENTRETOISEMENT DALLE BIAISE CONTINUE");
    const ui::StringGrid& g = page.GEOMDAL;
    // Fifteen rows: the header plus fourteen outline points.
    EXPECT_EQ(g.rowCount(), 15);
    EXPECT_EQ(g.colCount(), 3);
    EXPECT_EQ(g.cell(0, 0), "Points");
    EXPECT_EQ(g.cell(2, 0), "Ord. Z");
    EXPECT_EQ(g.cell(0, 14), "14");
    EXPECT_EQ(g.cell(1, 2), "3,50000");
    EXPECT_EQ(g.cell(2, 12), "1,05000");
    EXPECT_EQ(g.cell(1, 9), "-3,50000");

    const std::pair<const ui::NumEdit*, const char*> starts[] = {
        {&page.PORTEEDAL, "17,0000"},    {&page.BIAISDAL, "88,888888"}, {&page.MGAUCHE, "0,000000"},
        {&page.MDROITE, "36,125000"},    {&page.ChargeP, "1,00000"},    {&page.EdalVar, "35982,00"},
        {&page.FlecheVar, "0,00014800"}, {&page.LDREEL, "10,0000"},     {&page.HDALEQ, "1,250000"},
        {&page.LARGDALEQ, "0,000000"},
    };
    // Each field keeps its own number of decimals, so these texts pin down the display format as
    // well as the value.
    for (const auto& [f, text] : starts)
        EXPECT_EQ(f->text(), text) << f->name();
    EXPECT_TRUE(page.ToggleDal.on());
    // With the toggle on, the depth is imposed and editable while the width is computed and
    // read-only.
    EXPECT_TRUE(page.LARGDALEQ.readOnly());
    EXPECT_FALSE(page.HDALEQ.readOnly());
    EXPECT_FALSE(page.InertieVar.checked());
    EXPECT_TRUE(page.MemoDAL.lines().empty());
    // each extent under the label of what it is
    EXPECT_EQ(page.LMAX.label(), "Distance horizontale entre les points extrêmes");
    EXPECT_EQ(page.HMAX.label(), "Distance verticale entre les points haut et bas");

    std::vector<std::string> names;
    for (const ui::Control* c : page.inputs())
        names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"POINTS", "GEOMDAL", "PORTEEDAL", "BIAISDAL", "MGAUCHE",
                                               "MDROITE", "ChargeP", "EdalVar", "FlecheVar", "LDREEL",
                                               "InertieVar", "ToggleDal", "HDALEQ", "LARGDALEQ"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Starting defaults: span 17, skew 88.888888 grades, end moments 0 and 36.125, depth imposed at
// 1.25.
TEST_F(SkewSlabInWindowTest, TheDefaultsGiveTheEquivalentSlabAndTheReport) {
    page.BtnDALLE.click();
    const std::pair<const ui::NumEdit*, const char*> results[] = {
        {&page.SURFDAL, "10,73000000"},    {&page.XGDAL, "0,10601118"},   {&page.YGDAL, "0,71124262"},
        {&page.INERTIEDAL, "1,59659110"},  {&page.LMAX, "10,00000000"},   {&page.HMAX, "1,39000000"},
        {&page.PORTEQ, "13,519602"},       {&page.LARGDALEQ, "9,809456"}, {&page.HDALEQ, "1,250000"},
        {&page.ENTRETOISEMENT, "0,37416"},
    };
    // The computed width 9.809456 is 2 × 4.904728, and the θ field shows 5.02915558/13.44122504 =
    // 0.37416, the first of the two θ values in the memo rather than the 0.36490 that follows.
    for (const auto& [f, text] : results)
        EXPECT_EQ(f->text(), text) << f->name();

    const auto& m = page.MemoDAL.lines();
    // 57 lines, the points' line once per point and the constraint's line three times
    EXPECT_EQ(m.size(), 57u + 13 + 2);
    EXPECT_EQ(m.front(), "***** EXAMEN DE LA DALLE REELLE");
    EXPECT_EQ(m[1], "La dalle est définie par 14 points de contour.");
    EXPECT_EQ(m[2], "Point n° 01 : abscisse X =   0,00000m  ordonnée Z =   1,32000m");
    EXPECT_EQ(m[10], "Point n° 09 : abscisse X =  -3,50000m  ordonnée Z =   0,00000m");
    // Worked angle: 88.888888 grades × 0.9 = 79.99999920°, and LB = 10/sin 80° ≈ 10.1543.
    for (const char* line : {
             "Aire transversale de la dalle :10,73000000 m²",
             "Moment quadratique Igx        : 1,59659110 m4",
             "Portée réelle (biaise) de la travée hyperstatique L: 17,000m = Lb",
             "Charge uniformément répartie sur la travéee p =   1,0000 KN/m",
             "Moment sur appui droite lié à la charge p  Md =  36,1250 KN.m",
             "Portée équivalente Leq = L0b = 13,520m",
             "La dalle considérée n'est pas à inertie variable.",
             "Biais géométrique Φ       Phi = 88,888888 grades soit 1,39626339 radians ou 79,99999920°",
             "Largeur biaise du tablier LB  = 10,1543m = LD / sin(phi) = 2bb",
             "rapport η = LB / L0d       η  = 0,7627",
             "Ce biais mécanique est calculé via le rapport η < 2  ====> ψ = Φ + (π/2 - Φ)(1 - η/2)²",
             "Portée droite redressée   L0m = 13,4412m = L0b x sin(ψ)",
             "θ = Ldm / 2.L0m = bm / L0m = 5,02915558/13,44122504 = 0,37416",
             "La hauteur de la dalle équivalente est fixée à 1,25000m.",
             "Le calcul de la largeur de  cette  dalle donne 9,80946m.",
             "Le paramètre θ vaut donc 4,90472800 / 13,44122504 soit 0,36490.",
             "Cette largeur LD = 10,0000m = 2 x bd = 2 x 5,0000m",
         })
        EXPECT_TRUE(memoHas(line)) << line;

    // The single warning says that two θ values were computed and that the user must pick one from
    // the memo.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
    EXPECT_EQ(dialogs.messages[0].text, "PARAMETRE FONDAMENTAL ENTRETOISEMENT THETA\r\n"
                                        "Nota: Les calculs conduisent à 2 paramètres θ.\r\n"
                                        "Parcourez la note ci-contre pour les découvrir...\r\n"
                                        "Retenez celui qui correspond à votre cas de figure.");
    // No grid cell is left holding a non-finite number after the computation.
    EXPECT_TRUE(app::test::nonFiniteCells(page.GEOMDAL).empty());
}

TEST_F(SkewSlabInWindowTest, VariableInertiaAndAnImposedWidth) {
    // Variable inertia adds eight memo lines (80 in all) and derives an equivalent inertia from
    // the deflection, 0.148 mm at E = 35982 MPa.
    page.InertieVar.setChecked(true);
    page.BtnDALLE.click();
    EXPECT_EQ(page.PORTEQ.text(), "12,750000");
    EXPECT_EQ(page.LARGDALEQ.text(), "0,396994");
    EXPECT_EQ(page.ENTRETOISEMENT.text(), "0,39717");
    EXPECT_EQ(page.MemoDAL.lineCount(), 57 + 13 + 2 + 7 + 1);
    for (const char* line : {
             "Déformée à mi-travée sous la charge répartie uniforme p  y = 0,148mm",
             "Module de déformation longitudinale Young de la dalle    E = 35982000KPa",
             "Inertie équivalente section rectangulaire à considérer Ieq = 0,06461487 m4",
             "Contrainte géométrique : Hauteur Dalle équivalente imposée",
             "La dalle équivalente aura donc l'inertie moyenne de la dalle réelle soit 0,06461487m4.",
             "Le paramètre θ vaut donc 0,19849700 / 12,66924575 soit 0,01567.",
         })
        EXPECT_TRUE(memoHas(line)) << line;

    // the width imposed, the depth computed
    page.InertieVar.setChecked(false);
    page.ToggleDal.click();
    EXPECT_FALSE(page.ToggleDal.on());
    EXPECT_FALSE(page.LARGDALEQ.readOnly());
    EXPECT_TRUE(page.HDALEQ.readOnly());
    // Imposing the width the depth mode computed (9.809456) gives back the 1.25 depth and the same
    // θ, 0.37416.
    page.LARGDALEQ.setValue(9.809456);
    page.BtnDALLE.click();
    EXPECT_EQ(page.HDALEQ.text(), "1,250000");
    EXPECT_EQ(page.ENTRETOISEMENT.text(), "0,37416");
    EXPECT_TRUE(memoHas("La largeur 2.bm de la dalle équivalente est fixée à 9,80946m."));
    EXPECT_TRUE(memoHas("Le calcul de  la hauteur de cette dalle  donne 1,25000m."));
    EXPECT_TRUE(memoHas(" 2.bm x e^3 / 12 = I ==> Hauteur e = ( 12.I / 2.bm )^1/3"));
    page.ToggleDal.click();
    EXPECT_TRUE(page.LARGDALEQ.readOnly());
    EXPECT_FALSE(page.HDALEQ.readOnly());
}

TEST_F(SkewSlabInWindowTest, IndependentSpanAndOutlineEnteredTheOtherWay) {
    // A zero right moment with a zero left moment makes the span independent, so the equivalent
    // span equals the real 17.
    page.MDROITE.setValue(0);
    page.BtnDALLE.click();
    EXPECT_EQ(page.PORTEQ.text(), "17,000000");
    EXPECT_TRUE(memoHas("Portée réelle (biaise) de la travée indépendante  L: 17,000m = Lb"));
    const std::vector<std::string> clockwise = {page.SURFDAL.text(), page.XGDAL.text(), page.YGDAL.text(),
                                                page.INERTIEDAL.text()};

    std::vector<std::pair<double, double>> points;
    // Reads rows 14 down to 1, so the same outline is written back walked the other way.
    for (int r = 14; r >= 1; --r)
        points.emplace_back(page.GEOMDAL.getFloat(1, r), page.GEOMDAL.getFloat(2, r));
    setOutline(points);
    page.BtnDALLE.click();
    // Area, centroid and inertia texts must not depend on the direction the outline is walked.
    EXPECT_EQ((std::vector<std::string>{page.SURFDAL.text(), page.XGDAL.text(), page.YGDAL.text(),
                                        page.INERTIEDAL.text()}),
              clockwise);
}

TEST_F(SkewSlabInWindowTest, RaisingAndLoweringThePointCount) {
    // Raising the count adds empty rows and keeps the existing points.
    page.POINTS.setValue(16);
    EXPECT_EQ(page.GEOMDAL.rowCount(), 17);
    EXPECT_EQ(page.GEOMDAL.cell(0, 16), "16");
    EXPECT_EQ(page.GEOMDAL.cell(1, 16), "");
    EXPECT_EQ(page.GEOMDAL.cell(2, 14), "1,25000");

    // the two new points read (0, 0): the outline runs on to the origin and back
    page.BtnDALLE.click();
    EXPECT_TRUE(memoHas("La dalle est définie par 16 points de contour."));
    EXPECT_TRUE(memoHas("Point n° 16 : abscisse X =   0,00000m  ordonnée Z =   0,00000m"));

    page.POINTS.setValue(4);
    EXPECT_EQ(page.GEOMDAL.rowCount(), 5);
    EXPECT_EQ(page.GEOMDAL.cell(2, 4), "1,19000");
    // raised again, the rows dropped come back empty, not with their old hidden coordinates
    page.POINTS.setValue(6);
    for (int r : {5, 6})
        for (int c : {1, 2})
            EXPECT_EQ(page.GEOMDAL.cell(c, r), "") << "row " << r;
    EXPECT_EQ(page.GEOMDAL.cell(2, 4), "1,19000");
    page.POINTS.setValue(4);
    // an outline needs three points
    page.POINTS.setValue(1);
    EXPECT_EQ(page.POINTS.intValue(), 3);
    EXPECT_EQ(page.GEOMDAL.rowCount(), 4);
    EXPECT_TRUE(errors().empty());
}

// Each case builds its own form with its own dialogs and clipboard, leaving the fixture's form
// untouched, which the final check confirms.
TEST_F(SkewSlabInWindowTest, ARefusedComputationLeavesThePageAsItWas) {
    page.BtnDALLE.click();
    dialogs.messages.clear();
    const std::vector<std::string> before = shownResults();

    struct Case {
        const char* name;
        void (*edit)(structure::SkewSlabTab&);
        ui::FakeDialogs::Kind kind;
        const char* says;
    };
    // A zero load with end moments is reported as information; every other refusal is a warning.
    // The two skew cases use 0 and 200 grades.
    const Case cases[] = {
        {"a cell that is not a number", [](structure::SkewSlabTab& p) { p.GEOMDAL.setCell(2, 5, "1,2x"); },
         ui::FakeDialogs::Kind::Warning, "Point n° 5 : l'ordonnée Z « 1,2x » n'est pas un nombre."},
        {"p = 0 with end moments", [](structure::SkewSlabTab& p) { p.ChargeP.setValue(0); },
         ui::FakeDialogs::Kind::Information, "Division par zéro : Problème des moments ou p=0"},
        {"moments too strong", [](structure::SkewSlabTab& p) { p.MDROITE.setValue(100); },
         ui::FakeDialogs::Kind::Warning, "trop forts"},
        {"no skew angle", [](structure::SkewSlabTab& p) { p.BIAISDAL.setValue(0); },
         ui::FakeDialogs::Kind::Warning, "biais PHI"},
        {"a flat angle", [](structure::SkewSlabTab& p) { p.BIAISDAL.setValue(200); },
         ui::FakeDialogs::Kind::Warning, "biais PHI"},
        {"no depth imposed", [](structure::SkewSlabTab& p) { p.HDALEQ.setValue(0); },
         ui::FakeDialogs::Kind::Warning, "L'épaisseur e imposée"},
        {"no width imposed",
         [](structure::SkewSlabTab& p) {
             p.ToggleDal.click();
             p.LARGDALEQ.setText("");
         },
         ui::FakeDialogs::Kind::Warning, "La largeur B = 2bm imposée"},
        {"no deflection with variable inertia",
         [](structure::SkewSlabTab& p) {
             p.InertieVar.setChecked(true);
             p.FlecheVar.setValue(0);
         },
         ui::FakeDialogs::Kind::Warning, "déformée"},
        {"points on one line",
         [](structure::SkewSlabTab& p) {
             // Three points on the line Z = 2X, (1, 2), (2, 4), (3, 6), enclose zero area.
             p.POINTS.setValue(3);
             for (int r = 1; r <= 3; ++r) {
                 p.GEOMDAL.setFloat(1, r, r);
                 p.GEOMDAL.setFloat(2, r, 2 * r);
             }
         },
         ui::FakeDialogs::Kind::Warning, "n'enclôt aucune surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FakeDialogs d;
        ui::FakeClipboard cb;
        app::TForm1 f{d, cb};
        // Computes once first so the fields hold real results that the refused click must keep.
        f.ONGLETDALLE.BtnDALLE.click();
        d.messages.clear();
        c.edit(f.ONGLETDALLE);
        std::vector<std::string> fields;
        for (const ui::NumEdit* e :
             {&f.ONGLETDALLE.HDALEQ, &f.ONGLETDALLE.LARGDALEQ, &f.ONGLETDALLE.ENTRETOISEMENT,
              &f.ONGLETDALLE.PORTEQ, &f.ONGLETDALLE.SURFDAL, &f.ONGLETDALLE.INERTIEDAL})
            fields.push_back(e->text());
        const std::string memo = f.ONGLETDALLE.MemoDAL.text();

        f.ONGLETDALLE.BtnDALLE.click();
        // Exactly one message, of the case's kind, and containing the case's text, is expected.
        ASSERT_EQ(d.messages.size(), 1u);
        EXPECT_EQ(d.messages[0].kind, c.kind);
        EXPECT_NE(d.messages[0].text.find(c.says), std::string::npos) << d.messages[0].text;
        std::vector<std::string> after;
        for (const ui::NumEdit* e :
             {&f.ONGLETDALLE.HDALEQ, &f.ONGLETDALLE.LARGDALEQ, &f.ONGLETDALLE.ENTRETOISEMENT,
              &f.ONGLETDALLE.PORTEQ, &f.ONGLETDALLE.SURFDAL, &f.ONGLETDALLE.INERTIEDAL})
            after.push_back(e->text());
        EXPECT_EQ(after, fields);
        EXPECT_EQ(f.ONGLETDALLE.MemoDAL.text(), memo);
    }
    // and this window, never touched, still shows its first results
    EXPECT_EQ(shownResults(), before);
}

TEST_F(SkewSlabInWindowTest, TheGridCopiesOnClickAndTheDrawingsFollow) {
    // Row 3 is point 3, whose X text "5,00000" is what lands on the clipboard.
    page.GEOMDAL.clickCell(1, 3);
    EXPECT_EQ(clipboard.text, "5,00000");

    const auto outlineRevision = page.DessinContour.revision();
    // Committing an edit bumps the outline drawing's revision; it then draws 14 ellipses, as many
    // as the outline has points.
    page.GEOMDAL.commitEdit(2, 3, "1,5");
    EXPECT_GT(page.DessinContour.revision(), outlineRevision);
    ui::RecordingSurface outline;
    page.DessinContour.paint(outline);
    EXPECT_EQ(outline.opsOf(ui::RecordingSurface::Op::Kind::Ellipse).size(), 14u);

    ui::RecordingSurface before;
    page.DessinPlan.paint(before);
    // Before any computation the plan drawing shows a single text saying it comes after the
    // calculation.
    ASSERT_EQ(before.texts().size(), 1u);
    EXPECT_NE(before.texts()[0].find("après le calcul"), std::string::npos);

    const auto planRevision = page.DessinPlan.revision();
    page.BtnDALLE.click();
    // The computation bumps the plan's revision, and its first text then gives the span Lb.
    EXPECT_GT(page.DessinPlan.revision(), planRevision);
    ui::RecordingSurface after;
    page.DessinPlan.paint(after);
    EXPECT_EQ(after.texts()[0], "Lb = 17,000 m");
}

} // namespace
