#pragma once

#include "ui/qt/ChoiceViews.h"
#include "ui/qt/DrawingView.h"
#include "ui/qt/GridView.h"
#include "ui/qt/NumEditView.h"
#include "ui/qt/SimpleViews.h"
#include "ui/qt/SpinEditView.h"

namespace ui::qt {

/**
 * One view per control model, named after the model (QObject::objectName), bound both ways: the
 * view shows every change of the model and the user's actions run the model's events. A page lays
 * the views out with ordinary Qt layouts; it writes no binding code of its own.
 */
inline NumEditView* viewOf(NumEdit& m, Services& s) {
    return new NumEditView(m, s);
}
inline SpinEditView* viewOf(SpinEdit& m, Services& s) {
    return new SpinEditView(m, s);
}
inline CheckBoxView* viewOf(CheckBox& m, Services& s) {
    return new CheckBoxView(m, s);
}
inline RadioGroupView* viewOf(RadioGroup& m, Services& s) {
    return new RadioGroupView(m, s);
}
inline ToggleView* viewOf(Toggle& m, Services& s) {
    return new ToggleView(m, s);
}
inline ButtonView* viewOf(Button& m, Services& s) {
    return new ButtonView(m, s);
}
inline GridView* viewOf(StringGrid& m, Services& s) {
    return new GridView(m, s);
}
inline GroupBoxView* viewOf(GroupBox& m, Services&) {
    return new GroupBoxView(m);
}
inline LabelView* viewOf(Label& m, Services&) {
    return new LabelView(m);
}
inline MemoView* viewOf(Memo& m, Services&) {
    return new MemoView(m);
}
inline PictureView* viewOf(Picture& m, Services&) {
    return new PictureView(m);
}
inline DrawingView* viewOf(Drawing& m, Services& s) {
    return new DrawingView(m, s);
}

/** The view of a control whose kind is known only at run time; nullptr for a kind without a view
 *  (the window and the page control are the window's own). */
QWidget* viewOfControl(Control& control, Services& services);

} // namespace ui::qt
