#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "loads/AxlesTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutAxlesPage(loads::AxlesTab& p, Services& s) {
    // left: the kind, the lanes, the axle grid and the sketch that explains it; right: the buttons,
    // the chart of the result across the deck, the coefficient grid and the report
    // the search of the most unfavourable position above the chart: its limits (their choice beside
    // the curves' choice), its step, the fibre examined and its buttons
    auto* search = viewOf(p.BoxEnveloppe, s);
    auto* left = viewOf(p.LimiteGauche, s);
    auto* right = viewOf(p.LimiteDroite, s);
    auto* step = viewOf(p.PasEnveloppe, s);
    auto* fibre = viewOf(p.FibreExaminee, s);
    alignFields({left, right, step, fibre});
    column(search,
           {band({left, right, step, fibre}),
            band({viewOf(p.BtnEnveloppe, s), viewOf(p.BtnPlacerConvoi, s), viewOf(p.BtnExcelEnveloppe, s)})},
           false);

    QWidget* inputs = stack({viewOf(p.NatES, s), viewOf(p.Nes, s), viewOf(p.TES, s), viewOf(p.Image4, s)});

    auto* comments = viewOf(p.BoxCommentaires, s);
    column(comments, {viewOf(p.MemoConvoi, s)}, false);

    // the envelope's grid above the report, beside the coefficients
    // the line saying the results are stale under the buttons that would refresh or export them
    QWidget* results = stack({band({viewOf(p.BtnEffetCONVOI, s), viewOf(p.BtnExcelCONVOI, s)}), viewOf(p.EtatResultats, s),
                              search,
                              band({viewOf(p.CourbeConvoi, s), viewOf(p.LimitesEnveloppe, s)}),
                              viewOf(p.GrapheConvoi, s),
                              band({viewOf(p.TabEs, s), stack({viewOf(p.TabEnveloppe, s), comments}, false)},
                                   false)});

    auto* page = new QWidget;
    row(page, {inputs, results});

    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
