#pragma once

#include "ui/qt/Views.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <initializer_list>

namespace ui::qt {

/**
 * Small helpers for laying out a page from views. A page is a function that builds its content
 * widget from its models with viewOf(…) and these helpers, e.g.
 *
 *     auto* box = viewOf(page.BoxResultats, s);
 *     column(box, {viewOf(page.Portee, s), viewOf(page.BtnCalcul, s), viewOf(page.TabRes, s)});
 *
 * and is listed once in the window's table of pages.
 */

/** The widgets one under the other in `parent` (a group box or a plain widget), packed to the top. */
QVBoxLayout* column(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch = true);
/** The widgets side by side in `parent`, packed to the left. */
QHBoxLayout* row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch = true);
/** A plain widget holding the widgets one under the other (a column inside a row). */
QWidget* stack(std::initializer_list<QWidget*> widgets, bool stretch = true);
/** A plain widget holding the widgets side by side. */
QWidget* band(std::initializer_list<QWidget*> widgets, bool stretch = true);
/** The widgets in `parent` row by row, `columns` to a row. */
QGridLayout* grid(QWidget* parent, std::initializer_list<QWidget*> widgets, int columns);
/** A captioned frame without a model, for a group the form does not name. */
QGroupBox* frame(const QString& caption);
/** The same width for the edit boxes of fields laid out together, so their labels line up. */
void alignFields(std::initializer_list<NumEditView*> fields);

} // namespace ui::qt
