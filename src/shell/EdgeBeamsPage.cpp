#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "structure/EdgeBeamsTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutEdgeBeamsPage(structure::EdgeBeamsTab& p, Services& s) {
    // left: the warning, the fields and the second warning; right, above: the ratios and the forces beside
    // the table across the deck; right, below: the system at the fibre y beside the chart; under all: the
    // two buttons
    NumEditView* f[] = {viewOf(p.WRigFP1, s), viewOf(p.WRigFP2, s), viewOf(p.WRigTP1, s),
                        viewOf(p.WRigTP2, s), viewOf(p.WIP1, s),    viewOf(p.WIP2, s),
                        viewOf(p.WIPc, s),    viewOf(p.WB0, s),     viewOf(p.Wa, s),
                        viewOf(p.We, s),      viewOf(p.Wp, s),      viewOf(p.WLARG, s),
                        viewOf(p.WY, s),      viewOf(p.WLONG, s)};
    // edit boxes of one width per kind of field, so that labels line up without widening every row to the
    // eight decimals of the inertias
    alignFields({f[0], f[1], f[2], f[3]});
    alignFields({f[4], f[5], f[6]});
    alignFields({f[7], f[8], f[9], f[10], f[11], f[12], f[13]});
    QWidget* inputs =
        stack({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13]});
    LabelView* warning1 = viewOf(p.LabelWarning1, s);
    LabelView* warning2 = viewOf(p.LabelWarning2, s);
    QWidget* left = stack({warning1, inputs, warning2});
    left->setMaximumWidth(470);

    auto* boxRenf = viewOf(p.BoxTabRenf, s);
    column(boxRenf, {viewOf(p.TabRenf, s)});
    auto* boxEfforts = viewOf(p.BoxEfforts, s);
    NumEditView* t1 = viewOf(p.WT1, s);
    NumEditView* t2 = viewOf(p.WT2, s);
    alignFields({t1, t2});
    column(boxEfforts, {t1, t2});
    auto* boxTable = viewOf(p.BoxTKRENF, s);
    column(boxTable, {viewOf(p.TKRENF, s)});
    auto* boxLong = viewOf(p.BoxTKLONG, s);
    column(boxLong, {viewOf(p.TKLONG, s)});
    QGroupBox* chart =
        frame(QString::fromUtf8("K et K' (axe gauche), Mx et My (axe droit) à travers le tablier"));
    column(chart, {viewOf(p.ChartRenf, s)});
    QWidget* right = stack({band({stack({boxRenf, boxEfforts}), boxTable}), band({boxLong, chart})});

    auto* page = new QWidget;
    column(page, {band({left, right}), band({viewOf(p.BtnCALCPOUTRESRIVES, s), viewOf(p.BtnEXCELRENF, s)}),
                  viewOf(p.EtatResultats, s)});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
