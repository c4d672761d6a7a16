/*
 * Lays out the skew-slab tab from the tab's controls in three columns side by side. The left
 * column holds the outline, the middle one the slab inputs and results, and the right one the
 * schemes, the plan and the report. Each control is turned into its Qt view with viewOf, group
 * boxes are filled with column, and the boxes are then stacked or set in a row. A fresh page
 * widget is built and returned on each call; the window calls it when the tab is first shown.
 */
#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "structure/SkewSlabTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutSkewSlabPage(structure::SkewSlabTab& p, Services& s) {
    // left: the outline (count, grid, picture, sketch); middle: the real slab's inputs, the
    // equivalent slab and the section's properties; right: the two schemes, the plan and the report
    auto* profil = viewOf(p.BoxProfil, s);
    column(profil, {viewOf(p.Image1, s)}, false);
    // Top to bottom: the point count, the outline grid, the profile picture in its box, and the
    // contour sketch.
    QWidget* outline = stack({viewOf(p.POINTS, s), viewOf(p.GEOMDAL, s), profil, viewOf(p.DessinContour, s)});

    auto* reelle = viewOf(p.BoxDalleReelle, s);
    NumEditView* portee = viewOf(p.PORTEEDAL, s);
    NumEditView* biais = viewOf(p.BIAISDAL, s);
    NumEditView* mg = viewOf(p.MGAUCHE, s);
    NumEditView* md = viewOf(p.MDROITE, s);
    NumEditView* charge = viewOf(p.ChargeP, s);
    NumEditView* young = viewOf(p.EdalVar, s);
    NumEditView* fleche = viewOf(p.FlecheVar, s);
    NumEditView* largeur = viewOf(p.LDREEL, s);
    // The eight numeric inputs are aligned together; InertieVar joins the column below them but
    // takes no part in the alignment.
    alignFields({portee, biais, mg, md, charge, young, fleche, largeur});
    column(reelle, {portee, biais, mg, md, charge, young, fleche, largeur, viewOf(p.InertieVar, s)});

    auto* equivalente = viewOf(p.BoxEquivalente, s);
    NumEditView* hauteur = viewOf(p.HDALEQ, s);
    NumEditView* base = viewOf(p.LARGDALEQ, s);
    NumEditView* theta = viewOf(p.ENTRETOISEMENT, s);
    NumEditView* porteq = viewOf(p.PORTEQ, s);
    alignFields({hauteur, base, theta, porteq});
    // The toggle and the button sit above the four results of the equivalent slab, which are
    // aligned among themselves only.
    column(equivalente, {viewOf(p.ToggleDal, s), viewOf(p.BtnDALLE, s), hauteur, base, theta, porteq});

    auto* calculees = viewOf(p.BoxCalculees, s);
    NumEditView* surface = viewOf(p.SURFDAL, s);
    NumEditView* xg = viewOf(p.XGDAL, s);
    NumEditView* yg = viewOf(p.YGDAL, s);
    NumEditView* inertie = viewOf(p.INERTIEDAL, s);
    NumEditView* lmax = viewOf(p.LMAX, s);
    NumEditView* hmax = viewOf(p.HMAX, s);
    // The six computed properties form their own aligned set, separate from the inputs above.
    alignFields({surface, xg, yg, inertie, lmax, hmax});
    column(calculees, {surface, xg, yg, inertie, lmax, hmax});

    auto* biaisBox = viewOf(p.BoxBiais, s);
    column(biaisBox, {viewOf(p.Image2, s)}, false);
    auto* meca = viewOf(p.BoxMeca, s);
    column(meca, {viewOf(p.Image3, s)}, false);
    // The two scheme pictures, each in its group box, then the plan drawing and the report.
    QWidget* schemes = stack({biaisBox, meca, viewOf(p.DessinPlan, s), viewOf(p.MemoDAL, s)}, false);

    auto* page = new QWidget;
    // The middle column puts the results' status between the equivalent slab and the computed
    // properties, so it sits next to the values it concerns.
    row(page, {outline, stack({reelle, equivalente, viewOf(p.EtatResultats, s), calculees}), schemes});
    // A 4-pixel margin, as on the other pages.
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
