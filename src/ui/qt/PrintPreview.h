#pragma once

#include "ui/Surface.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace ui::qt {

/**
 * The print preview: the pages a job would print, drawn by the job itself on the printer the program
 * keeps, with page navigation, zoom and orientation. "Imprimer…" closes it with Accepted: the caller
 * then runs the job through the print dialog.
 */
class PrintPreview : public QDialog {
    Q_OBJECT
  public:
    /** `draw` begins, draws and ends a document on the surface it is given. */
    PrintPreview(std::shared_ptr<QPrinter> printer, std::function<void(Surface&)> draw, QWidget* parent);

    QPrintPreviewWidget& preview() { return *preview_; }
    /** Page shown and number of pages. */
    int currentPage() const;
    int pageCount() const;
    /** Any failure of the drawing, in French; empty when the pages were drawn. */
    const QString& failure() const { return failure_; }

  private:
    void paint(QPrinter* printer);
    void updatePageLabel();

    std::shared_ptr<QPrinter> printer_;
    std::function<void(Surface&)> draw_;
    QPrintPreviewWidget* preview_;
    QLabel* pageLabel_;
    QString failure_;
};

} // namespace ui::qt
