/*
 * Paints a Drawing model on its widget through a WidgetSurface that lives for one paint event, and
 * hands left clicks to the model as program events. The surface begins painting when constructed
 * and ends when destroyed, so it must be gone before any other QPainter opens the widget. refresh
 * copies colour, minimum size and control state, then schedules a repaint.
 */
#include "ui/qt/DrawingView.h"

#include <QMouseEvent>
#include <QPainter>

#include <exception>
#include <string>

namespace ui::qt {

WidgetSurface::WidgetSurface(QWidget* widget) : widget_(widget) {
    setPathTolerance(kPathTolerance);
    beginPainting(widget);
}

WidgetSurface::~WidgetSurface() {
    endPainting();
}

int WidgetSurface::pageWidth() const {
    return widget_->width();
}

int WidgetSurface::pageHeight() const {
    return widget_->height();
}

int WidgetSurface::dpiX() const {
    return widget_->logicalDpiX();
}

int WidgetSurface::dpiY() const {
    return widget_->logicalDpiY();
}

DrawingView::DrawingView(Drawing& model, Services& services, QWidget* parent)
    : QWidget(parent), model_(model), services_(services), link_(model, [this] { refresh(); }) {
    setObjectName(QString::fromStdString(model.name()));
    setAutoFillBackground(true);
    refresh();
}

QSize DrawingView::sizeHint() const {
    // Zero or negative model sizes fall back to 400 by 300.
    return QSize(model_.width() > 0 ? model_.width() : 400, model_.height() > 0 ? model_.height() : 300);
}

void DrawingView::refresh() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQ(model_.color()));
    setPalette(pal);
    // Half the model's size: 400 by 300 may shrink to 200 by 150; unset sizes leave no minimum.
    setMinimumSize(model_.width() > 0 ? model_.width() / 2 : 0,
                   model_.height() > 0 ? model_.height() / 2 : 0);
    applyControl(this, model_);
    update();
}

void DrawingView::paintEvent(QPaintEvent*) {
    // no message box from inside a paint: a fault of the drawing code is said in the area itself
    std::string fault;
    {
        WidgetSurface surface(this);
        try {
            model_.paintShown(surface);
            return;
        } catch (const std::exception& e) {
            fault = e.what();
        }
    }
    // Reached only after a fault, once the surface's scope has ended its painting, so this painter
    // can open.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     toQ("Dessin impossible : " + fault));
}

} // namespace ui::qt

namespace ui::qt {

void DrawingView::mousePressEvent(QMouseEvent* event) {
    // Other buttons, or a model with no onClick handler, get QWidget's default handling.
    if (event->button() != Qt::LeftButton || !model_.onClick) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    runEvent(services_, [&] { model_.click(at.x(), at.y()); });
}

} // namespace ui::qt
