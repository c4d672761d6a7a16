#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "app/TForm1.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

using namespace ui::qt;

QWidget* layoutMainPage(app::TForm1& f, Services& s) {
    // the input groups in four columns, so that every input shows on a 1366 × 768 screen above
    // the fibre grid and the particular values
    auto* tablier = viewOf(f.BoxTablier, s);
    NumEditView* theta = viewOf(f.CoefTheta, s);
    NumEditView* poisson = viewOf(f.CoefPoisson, s);
    NumEditView* alpha = viewOf(f.CoefAlpha, s);
    alignFields({theta, poisson, alpha});
    column(tablier, {theta, poisson, alpha});

    auto* excel = viewOf(f.BoxExcel, s);
    row(excel, {viewOf(f.BtnExcelPART, s), viewOf(f.BtnExcelTABLE, s)}, false);

    // each print button with its preview beside it
    auto* influence = viewOf(f.BoxInfluence, s);
    grid(influence,
         {viewOf(f.BtnInfluence, s), viewOf(f.BtnApercuInfluence, s), viewOf(f.BtnCourbeFibrePart, s),
          viewOf(f.BtnApercuFibrePart, s), viewOf(f.CommentairesGraphe, s)},
         2);

    auto* largeurs = viewOf(f.BoxLargeurs, s);
    grid(largeurs,
         {viewOf(f.Largeur, s), viewOf(f.Leq, s), viewOf(f.LTG, s), viewOf(f.LTD, s), viewOf(f.GCG, s),
          viewOf(f.GCD, s), viewOf(f.EncG, s), viewOf(f.EncD, s)},
         2);

    auto* poutres = viewOf(f.BoxPoutres, s);
    NumEditView* entraxe = viewOf(f.Entraxe, s);
    NumEditView* nPoutres = viewOf(f.NPoutres, s);
    alignFields({entraxe, nPoutres});
    grid(poutres, {entraxe, viewOf(f.CheckAbsPoutre, s), nPoutres, viewOf(f.CheckDessinPoutres, s)}, 2);

    auto* convoi = viewOf(f.ConvoiBox, s);
    grid(convoi, {viewOf(f.EntraxeConvoi, s), viewOf(f.EcartBordure, s), viewOf(f.EcartCamions, s)}, 2);

    auto* part = viewOf(f.BoxPart, s);
    NumEditView* fibre = viewOf(f.Fibrey, s);
    column(part, {fibre, viewOf(f.excentrement, s), viewOf(f.eGauche, s), viewOf(f.eDROITE, s),
                  viewOf(f.Coef, s), band({viewOf(f.BasculENTRETOISES, s), viewOf(f.BasculV, s)})});

    auto* methode = viewOf(f.BoxMethode, s);
    column(methode, {viewOf(f.TCHEB, s), viewOf(f.SATTLERALPHA, s), viewOf(f.TANGENTE, s),
                     viewOf(f.Ystandards, s), viewOf(f.Precision, s), viewOf(f.Harmonique, s)});

    auto* saisie = viewOf(f.BoxSAISIE, s);
    row(saisie, {stack({tablier, excel, influence}), stack({largeurs, poutres, convoi}), part, methode});

    auto* tabPart = viewOf(f.BOXTABPART, s);
    // the particular values take the room left under the inputs and scroll inside it, their
    // positions column and heading rows kept in view
    GridView* t1 = viewOf(f.T1, s);
    t1->setScrollsInside(f.T1.fixedCols(), f.T1.fixedRows());
    // the fibres beside them, row for row: the two grids scroll down together
    GridView* fibres = viewOf(f.TabFibres, s);
    fibres->setScrollsInside(f.TabFibres.fixedCols(), f.TabFibres.fixedRows());
    QObject::connect(t1->verticalScrollBar(), &QScrollBar::valueChanged, fibres->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(fibres->verticalScrollBar(), &QScrollBar::valueChanged, t1->verticalScrollBar(),
                     &QScrollBar::setValue);
    // The particular values have one row more (the particular fibre) and may carry a horizontal scroll
    // bar the fibres lack: the fibres end that much higher, so that both scroll over the same range
    // and the particular values reach their last row (a shorter range would hold them back).
    auto* fibresBox = new QWidget;
    QVBoxLayout* fibresLayout = column(fibresBox, {fibres}, false);
    const auto keepRanges = [t1, fibres, fibresLayout] {
        const auto rows = [](GridView* g) {
            int h = 0;
            for (int r = 0; r < g->model()->rowCount(); ++r)
                h += g->rowHeight(r);
            return h;
        };
        const auto bar = [](GridView* g) {
            const QScrollBar* across = g->horizontalScrollBar();
            return across->maximum() > across->minimum() ? across->sizeHint().height() : 0;
        };
        fibresLayout->setContentsMargins(0, 0, 0,
                                         std::max(0, rows(t1) - rows(fibres) + bar(t1) - bar(fibres)));
    };
    for (GridView* g : {t1, fibres}) {
        QObject::connect(g->horizontalScrollBar(), &QScrollBar::rangeChanged, fibresBox, keepRanges);
        QObject::connect(g->verticalScrollBar(), &QScrollBar::rangeChanged, fibresBox, keepRanges);
    }
    keepRanges();
    row(tabPart, {fibresBox, t1});

    auto* page = new QWidget;
    auto* etat = viewOf(f.EtatCalcul, s);
    // the red status line keeps its room, one line, empty or not: the grids below never move when it
    // speaks, and a long text neither widens the page nor asks it for the height of wrapped lines
    // (which would give the grids their whole height and the page a scroll bar)
    etat->setFixedHeight(etat->fontMetrics().lineSpacing() + 2);
    etat->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    etat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column(page, {saisie, etat, tabPart});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

QWidget* layoutTablePage(app::TForm1& f, Services& s) {
    auto* box = viewOf(f.BOXTABLE, s);
    // the table scrolls inside the window with its fibre column and its three heading rows (the
    // parameters, the fibres, the positions) in view; they stay cells the user can select and copy
    GridView* k = viewOf(f.K, s);
    k->setScrollsInside(1, 3);
    row(box, {k});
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
