#include "ui/qt/PageLayout.h"
#include "Pages.h"

#include "structure/EdgeBeamsTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutEdgeBeamsPage(structure::EdgeBeamsTab& p, Services& s) {
    // left: the warning, the fields and the second warning; middle: the ratios and forces, the system
    // at the fibre y; right: the table across the deck over its chart; below: the two buttons
    NumEditView* f[] = {viewOf(p.WRigFP1, s), viewOf(p.WRigFP2, s), viewOf(p.WRigTP1, s), viewOf(p.WRigTP2, s),
                        viewOf(p.WIP1, s),    viewOf(p.WIP2, s),    viewOf(p.WIPc, s),    viewOf(p.WB0, s),
                        viewOf(p.Wa, s),      viewOf(p.We, s),      viewOf(p.Wp, s),      viewOf(p.WLARG, s),
                        viewOf(p.WY, s),      viewOf(p.WLONG, s)};
    alignFields({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13]});
    QWidget* inputs = stack({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13]});
    LabelView* warning1 = viewOf(p.LabelWarning1, s);
    LabelView* warning2 = viewOf(p.LabelWarning2, s);
    QWidget* left = stack({warning1, inputs, warning2});
    left->setMaximumWidth(500);

    auto* boxRenf = viewOf(p.BoxTabRenf, s);
    column(boxRenf, {viewOf(p.TabRenf, s)});
    auto* boxLong = viewOf(p.BoxTKLONG, s);
    column(boxLong, {viewOf(p.TKLONG, s)});
    auto* boxEfforts = viewOf(p.BoxEfforts, s);
    NumEditView* t1 = viewOf(p.WT1, s);
    NumEditView* t2 = viewOf(p.WT2, s);
    alignFields({t1, t2});
    column(boxEfforts, {t1, t2});
    QWidget* middle = stack({boxRenf, band({boxLong, boxEfforts})});

    auto* boxTable = viewOf(p.BoxTKRENF, s);
    column(boxTable, {viewOf(p.TKRENF, s), viewOf(p.ChartRenf, s)});

    auto* page = new QWidget;
    column(page, {band({left, middle, boxTable}),
                  band({viewOf(p.BtnCALCPOUTRESRIVES, s), viewOf(p.BtnEXCELRENF, s)})});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
