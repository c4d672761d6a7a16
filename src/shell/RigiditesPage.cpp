#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "structure/RigiditesTab.h"

namespace shell {

using namespace ui::qt;

QWidget* layoutRigiditesPage(structure::RigiditesTab& p, Services& s) {
    // left: the section's inputs beside our picture, the options, the button and the six results;
    // right: the section as typed, to scale, above the detail, which scrolls inside itself
    PictureView* picture = viewOf(p.ImageRIGIDITES, s);
    picture->setFixedSize(330, 355); // the picture's proportions, 800 × 860

    auto* results = viewOf(p.BoxRIGIDITES, s);
    NumEditView* fields[] = {viewOf(p.RIGFLEXDAL, s), viewOf(p.RIGTORSDAL, s),  viewOf(p.RIGFLEXPD, s),
                             viewOf(p.RIGTORSPD, s),  viewOf(p.RIGFLEXPOUT, s), viewOf(p.RIGTORSPOUT, s)};
    alignFields({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
    column(results, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});

    QWidget* left = stack({band({viewOf(p.GEOM, s), picture}), viewOf(p.FormulALPHA, s),
                           viewOf(p.TORSIONSETRA, s), viewOf(p.BtnRIGIDITES, s), results});

    DrawingView* sketch = viewOf(p.DessinSECTION, s);
    sketch->setMinimumSize(300, 250);
    sketch->setMaximumHeight(250);
    auto* detail = viewOf(p.BoxDETAIL, s);
    MemoView* memo = viewOf(p.MemoRIGIDITE, s);
    memo->setMinimumSize(420, 250);
    column(detail, {memo}, false);
    auto* right = new QWidget;
    // whether the results are stale, above the detail they explain: the left column has no room left
    QVBoxLayout* rightColumn = column(right, {sketch, viewOf(p.EtatResultats, s), detail}, false);
    rightColumn->setStretchFactor(detail, 1);

    auto* page = new QWidget;
    QHBoxLayout* line = row(page, {left}, false);
    line->addWidget(right, 1);
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
