/*
 * Finds the view of a control known only as a Control by trying each model kind in a fixed order,
 * and returns nullptr when no kind matches.
 */
#include "ui/qt/Views.h"

namespace ui::qt {

namespace {
// On a match, the view is stored in out and true is returned, which ends the || chain.
template <class Model> bool as(Control& c, Services& s, QWidget*& out) {
    if (auto* m = dynamic_cast<Model*>(&c)) {
        out = viewOf(*m, s);
        return true;
    }
    return false;
}
} // namespace

QWidget* viewOfControl(Control& control, Services& services) {
    QWidget* w = nullptr;
    // Evaluation stops at the first kind that matches, so a control matching two kinds gets the
    // earlier one's view.
    as<NumEdit>(control, services, w) || as<SpinEdit>(control, services, w) ||
        as<CheckBox>(control, services, w) || as<RadioGroup>(control, services, w) ||
        as<Toggle>(control, services, w) || as<Button>(control, services, w) ||
        as<StringGrid>(control, services, w) || as<GroupBox>(control, services, w) ||
        as<Label>(control, services, w) || as<Memo>(control, services, w) ||
        as<Picture>(control, services, w) || as<Drawing>(control, services, w);
    return w;
}

} // namespace ui::qt
