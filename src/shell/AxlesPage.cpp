#include "Pages.h"
#include "ui/qt/PageLayout.h"

#include "loads/AxlesTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutAxlesPage(loads::AxlesTab& p, Services& s) {
    // left: the kind, the lanes, the axle grid and the sketch that explains it; right: the buttons,
    // the chart of the result across the deck, the coefficient grid and the report
    QWidget* inputs = stack({viewOf(p.NatES, s), viewOf(p.Nes, s), viewOf(p.TES, s), viewOf(p.Image4, s)});

    auto* comments = viewOf(p.BoxCommentaires, s);
    column(comments, {viewOf(p.MemoConvoi, s)}, false);

    QWidget* results =
        stack({band({viewOf(p.BtnEffetCONVOI, s), viewOf(p.BtnExcelCONVOI, s)}), viewOf(p.CourbeConvoi, s),
               viewOf(p.GrapheConvoi, s), band({viewOf(p.TabEs, s), comments}, false)});

    auto* page = new QWidget;
    row(page, {inputs, results});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
