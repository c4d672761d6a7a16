/*
 * A dialog around Qt's print preview widget. A toolbar drives the widget's page, zoom and
 * orientation, and the widget asks for its pages through paintRequested, which runs the caller's
 * draw function on a surface over the widget's own printer. "Imprimer…" and "Fermer" end the
 * dialog with accept and reject. A drawing that throws leaves its message in failure_ instead of
 * escaping the slot.
 */
#include "ui/qt/PrintPreview.h"

#include "ui/qt/Binding.h"
#include "ui/qt/PrinterSurface.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace ui::qt {

PrintPreview::PrintPreview(std::shared_ptr<QPrinter> printer, std::function<void(Surface&)> draw,
                           QWidget* parent)
    : QDialog(parent), printer_(std::move(printer)), draw_(std::move(draw)),
      preview_(new QPrintPreviewWidget(printer_.get(), this)), pageLabel_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setObjectName(QStringLiteral("AperçuImpression"));
    auto* bar = new QToolBar(this);
    // Adds an action with its tooltip, connects it in this dialog's context and returns it so a
    // shortcut can be set on it.
    auto add = [&](const QString& text, const QString& hint, auto slot) {
        QAction* a = bar->addAction(text);
        a->setToolTip(hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("◀ Page précédente"), QStringLiteral("Page précédente (Page préc.)"), [this] {
        // The label is refreshed right after the page change so it shows the page the widget now
        // reports.
        preview_->setCurrentPage(currentPage() - 1);
        updatePageLabel();
    })->setShortcut(QKeySequence::MoveToPreviousPage);
    bar->addWidget(pageLabel_);
    add(QStringLiteral("Page suivante ▶"), QStringLiteral("Page suivante (Page suiv.)"), [this] {
        preview_->setCurrentPage(currentPage() + 1);
        updatePageLabel();
    })->setShortcut(QKeySequence::MoveToNextPage);
    bar->addSeparator();
    add(QStringLiteral("Zoom +"), QStringLiteral("Agrandir"), [this] {
        preview_->zoomIn();
    })->setShortcut(QKeySequence::ZoomIn);
    add(QStringLiteral("Zoom −"), QStringLiteral("Réduire"), [this] {
        preview_->zoomOut();
    })->setShortcut(QKeySequence::ZoomOut);
    add(QStringLiteral("Page entière"), QStringLiteral("La page entière dans la fenêtre"),
        [this] { preview_->fitInView(); });
    add(QStringLiteral("Largeur"), QStringLiteral("La largeur de la page dans la fenêtre"),
        [this] { preview_->fitToWidth(); });
    bar->addSeparator();
    add(QStringLiteral("Portrait"), QStringLiteral("Pages en portrait"),
        [this] { preview_->setPortraitOrientation(); });
    add(QStringLiteral("Paysage"), QStringLiteral("Pages en paysage"),
        [this] { preview_->setLandscapeOrientation(); });
    bar->addSeparator();
    QAction* print = add(QStringLiteral("Imprimer…"),
                         QStringLiteral("Choisir l'imprimante et imprimer ces pages"), [this] { accept(); });
    print->setShortcut(QKeySequence::Print);
    add(QStringLiteral("Fermer"), QStringLiteral("Fermer l'aperçu sans imprimer"), [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(preview_, 1);
    // Each regeneration of the preview calls paint, and previewChanged keeps the label's page
    // count current.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paint);
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::updatePageLabel);
    // One page at a time, fitted whole, to match the page buttons.
    preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
    preview_->fitInView();
    resize(1120, 720);
}

void PrintPreview::paint(QPrinter* printer) {
    // Cleared first, so failure() reports only the latest drawing.
    failure_.clear();
    // the preview's printer belongs to the widget: borrowed, never deleted here
    PrinterSurface surface(std::shared_ptr<QPrinter>(printer, [](QPrinter*) {}), PageSelection{});
    surface.setPreview(true);
    try {
        draw_(surface);
    } catch (const std::exception& e) {
        failure_ = toQ(e.what());
    }
}

int PrintPreview::currentPage() const {
    return preview_->currentPage();
}

int PrintPreview::pageCount() const {
    return preview_->pageCount();
}

void PrintPreview::updatePageLabel() {
    // Shows for example " Page 2 / 5 ", both numbers as the widget gives them.
    pageLabel_->setText(QStringLiteral(" Page %1 / %2 ").arg(currentPage()).arg(pageCount()));
}

} // namespace ui::qt
