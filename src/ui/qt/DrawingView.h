#pragma once

#include "ui/Drawing.h"
#include "ui/qt/Binding.h"
#include "ui/qt/PrinterSurface.h"

#include <QWidget>

namespace ui::qt {

/** The Surface on a widget while it paints: the printable area is the widget, at the screen's dpi. */
class WidgetSurface : public PainterSurface {
  public:
    /** Paints on `widget`; only inside its paintEvent. */
    explicit WidgetSurface(QWidget* widget);
    ~WidgetSurface() override;

    void beginDoc() override {}
    void newPage() override {}
    void endDoc() override {}

    int pageWidth() const override;
    int pageHeight() const override;
    int offsetX() const override { return 0; }
    int offsetY() const override { return 0; }
    int printableWidth() const override { return pageWidth(); }
    int printableHeight() const override { return pageHeight(); }
    int dpiX() const override;
    int dpiY() const override;

    /** How far a path on screen may move when its points are thinned, screen pixels: a screen
     *  shades the pixels a line half covers, so a move shows from a fraction of a pixel; a quarter
     *  changes an edge pixel's shade by a quarter at most. */
    static constexpr double kPathTolerance = 0.25;

  private:
    QWidget* widget_;
};

/** A drawing area: the model's onPaint draws on the widget, again after each redraw() and whenever the
 *  widget is exposed or resized; a left click is told to the model in the widget's coordinates. */
class DrawingView : public QWidget {
    Q_OBJECT
  public:
    DrawingView(Drawing& model, Services& services, QWidget* parent = nullptr);
    Drawing& model() const { return model_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void refresh();

    Drawing& model_;
    Services& services_;
    ModelLink link_;
};

} // namespace ui::qt
