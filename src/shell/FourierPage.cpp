#include "shell/Pages.h"
#include "ui/qt/PageLayout.h"

#include "loads/FourierTab.h"

#include <initializer_list>

namespace shell {

using namespace ui::qt;

QWidget* layoutFourierPage(loads::FourierTab& p, Services& s) {
    // above: the kind of load with its fields and buttons, the intensities at x, the picture of the
    // kind; below: the convoy and the table along the span
    NumEditView* portee = viewOf(p.PORTEE, s);
    NumEditView* charge = viewOf(p.CHARGE, s);
    NumEditView* position = viewOf(p.Position, s);
    NumEditView* longueur = viewOf(p.LONGCHARGE, s);
    NumEditView* abscisse = viewOf(p.ABSCISSE, s);
    alignFields({portee, charge, position, longueur, abscisse});
    QWidget* milieu = viewOf(p.MILIEUOA, s);
    QWidget* essieux = viewOf(p.NEssieux, s);
    // each kind of load shows its own fields: the others keep their room, so that the buttons below
    // stay where the pointer is when the kind changes
    for (QWidget* w : std::initializer_list<QWidget*>{portee, charge, position, longueur, abscisse, milieu, essieux}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    QWidget* inputs =
        stack({viewOf(p.NatCharge, s), portee, charge, position, longueur, abscisse, milieu, essieux,
               band({viewOf(p.BtnFourier, s), viewOf(p.BtnExcelFourier, s)}), viewOf(p.EtatResultats, s)});

    PictureView* picture = viewOf(p.ImageFourier, s);
    LabelView* caption = viewOf(p.LabelImageFourier, s);
    caption->setMaximumWidth(picture->sizeHint().width());

    auto* page = new QWidget;
    column(page, {band({inputs, viewOf(p.Intensites, s), stack({caption, picture})}),
                  band({viewOf(p.ConvFourier, s), viewOf(p.TabFourier, s)})});
    page->layout()->setContentsMargins(4, 4, 4, 4);
    return page;
}

} // namespace shell
