#include "Pages.h"
#include "ui/qt/PageLayout.h"

#include "app/TForm1.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutMainPage(app::TForm1& f, Services& s) {
    // the catalogue's groups side by side, none more than five lines high, so that the inputs take
    // one band above the grids
    auto* tablier = viewOf(f.BoxTablier, s);
    NumEditView* theta = viewOf(f.CoefTheta, s);
    NumEditView* poisson = viewOf(f.CoefPoisson, s);
    NumEditView* alpha = viewOf(f.CoefAlpha, s);
    alignFields({theta, poisson, alpha});
    column(tablier, {theta, poisson, alpha});

    auto* excel = viewOf(f.BoxExcel, s);
    row(excel, {viewOf(f.BtnExcelPART, s), viewOf(f.BtnExcelTABLE, s)}, false);

    auto* largeurs = viewOf(f.BoxLargeurs, s);
    grid(largeurs,
         {viewOf(f.Largeur, s), viewOf(f.Leq, s), viewOf(f.LTG, s), viewOf(f.LTD, s), viewOf(f.GCG, s),
          viewOf(f.GCD, s), viewOf(f.EncG, s), viewOf(f.EncD, s)},
         2);

    auto* influence = viewOf(f.BoxInfluence, s);
    row(influence,
        {viewOf(f.BtnInfluence, s), viewOf(f.BtnCourbeFibrePart, s), viewOf(f.CommentairesGraphe, s)});

    auto* part = viewOf(f.BoxPart, s);
    NumEditView* fibre = viewOf(f.Fibrey, s);
    row(part, {stack({fibre, viewOf(f.excentrement, s), viewOf(f.eGauche, s), viewOf(f.eDROITE, s)}),
               stack({viewOf(f.Coef, s), viewOf(f.BasculENTRETOISES, s), viewOf(f.BasculV, s)})});

    auto* methode = viewOf(f.BoxMethode, s);
    row(methode, {stack({viewOf(f.TCHEB, s), viewOf(f.SATTLERALPHA, s), viewOf(f.TANGENTE, s),
                         viewOf(f.Ystandards, s), viewOf(f.Precision, s)}),
                  viewOf(f.Harmonique, s)});

    auto* poutres = viewOf(f.BoxPoutres, s);
    NumEditView* entraxe = viewOf(f.Entraxe, s);
    NumEditView* nPoutres = viewOf(f.NPoutres, s);
    alignFields({entraxe, nPoutres});
    column(poutres, {entraxe, nPoutres, viewOf(f.CheckAbsPoutre, s), viewOf(f.CheckDessinPoutres, s)});

    auto* convoi = viewOf(f.ConvoiBox, s);
    column(convoi, {viewOf(f.EntraxeConvoi, s), viewOf(f.EcartBordure, s), viewOf(f.EcartCamions, s)});

    auto* saisie = viewOf(f.BoxSAISIE, s);
    row(saisie, {stack({tablier, excel}), stack({largeurs, influence}), part, methode, poutres, convoi});

    auto* tabPart = viewOf(f.BOXTABPART, s);
    row(tabPart, {viewOf(f.TabFibres, s), viewOf(f.T1, s)});

    auto* page = new QWidget;
    column(page, {saisie, viewOf(f.EtatCalcul, s), tabPart});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

QWidget* layoutTablePage(app::TForm1& f, Services& s) {
    auto* box = viewOf(f.BOXTABLE, s);
    row(box, {viewOf(f.K, s)});
    auto* page = new QWidget;
    column(page, {box});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

QWidget* layoutHelpPage(app::TForm1& f, Services& s) {
    auto* frameView = viewOf(f.BOXNOTES, s);
    column(frameView, {viewOf(f.MemoNotes, s)}, false);
    auto* page = new QWidget;
    column(page, {frameView}, false);
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
