/*
 * Builds box and grid layouts for a page's widgets, all with the same tight spacing and with
 * margins chosen by whether the parent is a group box. stack and band wrap a column or a row in a
 * new plain widget so it can be nested as one item. alignFields gives a set of numeric fields one
 * shared edit width.
 */
#include "ui/qt/PageLayout.h"

#include <algorithm>

namespace ui::qt {

namespace {
constexpr int kSpacing = 3;

void tighten(QLayout* layout, QWidget* parent) {
    layout->setSpacing(kSpacing);
    // a group box keeps room for its caption; a plain holder none
    if (qobject_cast<QGroupBox*>(parent))
        layout->setContentsMargins(6, 4, 6, 4);
    else
        layout->setContentsMargins(0, 0, 0, 0);
}
} // namespace

QVBoxLayout* column(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* l = new QVBoxLayout(parent);
    tighten(l, parent);
    for (QWidget* w : widgets)
        l->addWidget(w);
    if (stretch) l->addStretch(1);
    return l;
}

QHBoxLayout* row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* l = new QHBoxLayout(parent);
    tighten(l, parent);
    // Each widget sits at the top of the row at its own height, so a taller neighbour does not
    // centre it.
    for (QWidget* w : widgets)
        l->addWidget(w, 0, Qt::AlignTop);
    if (stretch) l->addStretch(1);
    return l;
}

QWidget* stack(std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* w = new QWidget;
    column(w, widgets, stretch);
    return w;
}

QWidget* band(std::initializer_list<QWidget*> widgets, bool stretch) {
    auto* w = new QWidget;
    row(w, widgets, stretch);
    return w;
}

QGridLayout* grid(QWidget* parent, std::initializer_list<QWidget*> widgets, int columns) {
    auto* l = new QGridLayout(parent);
    tighten(l, parent);
    l->setHorizontalSpacing(12);
    int i = 0;
    for (QWidget* w : widgets) {
        l->addWidget(w, i / columns, i % columns);
        ++i;
    }
    // The row after the last filled one takes all spare height, packing the grid to the top: 5
    // widgets in 2 columns fill rows 0 to 2, and (5 + 1) / 2 = 3 is the row that stretches.
    l->setRowStretch((i + columns - 1) / columns, 1);
    return l;
}

QGroupBox* frame(const QString& caption) {
    return new QGroupBox(caption);
}

void alignFields(std::initializer_list<NumEditView*> fields) {
    int chars = 0;
    for (NumEditView* f : fields) {
        const NumEdit& m = f->model();
        const int decimals = m.kind() == NumEdit::Kind::Integer ? 0 : m.decimals();
        // Width in characters: 5, plus one per decimal and one for the separator when there are
        // decimals; a field with 2 decimals asks for 8, and the widest field sets the width for
        // all.
        chars = std::max(chars, 5 + (decimals > 0 ? decimals + 1 : 0));
    }
    for (NumEditView* f : fields)
        f->setEditChars(chars);
}

} // namespace ui::qt
