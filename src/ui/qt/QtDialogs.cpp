/*
 * Implements the program's dialogs with Qt, building each dialog here and handing it to a
 * replaceable presenter that shows it (exec by default). Warnings follow a state: while a
 * keystroke is held they wait in held_ until valueComplete, and inside user events (events_ counts
 * the depth) they wait in eventWarnings_ until the outermost eventEnds shows each distinct text
 * once. One printer is created on first use and kept between print jobs. printPreview draws on a
 * copy of it, and when the user asks to print, leaves that copy for the next printerSetupFor to
 * use once. runLong runs the work on a worker thread while a nested event loop keeps the window
 * responsive.
 */
#include "ui/qt/QtDialogs.h"

#include "ui/Locale.h"
#include "ui/qt/Binding.h"
#include "ui/qt/PrintPreview.h"
#include "ui/qt/PrinterSurface.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>

namespace ui::qt {

// The default file presenter returns the first selected path, and only when the dialog was
// accepted with at least one file selected.
QtDialogs::QtDialogs(QWidget* parent)
    : parent_(parent), messagePresenter_([](QMessageBox& box) { box.exec(); }),
      filePresenter_([](QFileDialog& dialog) -> std::optional<QString> {
          if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
          return dialog.selectedFiles().first();
      }),
      previewPresenter_([](QDialog& preview) { return preview.exec() == QDialog::Accepted; }) {}

void QtDialogs::message(QMessageBox::Icon icon, const QString& title, const std::string& text) {
    // Plain text format: a message holding '<' or markup is shown literally rather than as rich
    // text.
    QMessageBox box(icon, title, toQ(text), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    messagePresenter_(box);
}

void QtDialogs::warning(const std::string& text) {
    // A held keystroke takes precedence over a running event: its warnings wait for valueComplete,
    // which then passes them on to the event if one is running.
    if (holding_) {
        held_.push_back(text);
        return;
    }
    // Inside an event the box waits for the outermost eventEnds, so one cause raised several times
    // during the event gives a single box.
    if (events_ > 0) {
        eventWarnings_.push_back(text);
        return;
    }
    message(QMessageBox::Warning, QStringLiteral("Avertissement"), text);
}

void QtDialogs::showOncePerCause(std::vector<std::string> texts) {
    // Each text is compared with those before it and shown only on its first occurrence; for
    // example {"A", "B", "A"} shows A, then B.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (std::find(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(i), texts[i]) ==
            texts.begin() + static_cast<std::ptrdiff_t>(i))
            message(QMessageBox::Warning, QStringLiteral("Avertissement"), texts[i]);
}

void QtDialogs::keystrokeBegins() {
    // Warnings left from a keystroke whose value never completed are dropped here.
    held_.clear();
    holding_ = true;
}

void QtDialogs::keystrokeEnds() {
    // held_ is not flushed here; it waits for valueComplete, dropHeldWarnings or the next
    // keystroke.
    holding_ = false;
}

void QtDialogs::valueComplete() {
    std::vector<std::string> texts;
    // The member is emptied before any box runs its event loop, so warnings raised meanwhile start
    // a fresh list.
    texts.swap(held_);
    // one box for one cause, however many times the last keystroke's handlers raised it; inside an
    // event, with that event's own warnings
    if (events_ > 0) {
        eventWarnings_.insert(eventWarnings_.end(), texts.begin(), texts.end());
        return;
    }
    showOncePerCause(std::move(texts));
}

void QtDialogs::dropHeldWarnings() {
    held_.clear();
}

void QtDialogs::eventBegins() {
    ++events_;
}

void QtDialogs::eventEnds() {
    // An unbalanced end at depth zero is ignored. For example, begins, begins, ends leaves depth 1
    // and shows nothing; the next ends reaches 0 and shows the list.
    if (events_ == 0 || --events_ > 0) return;
    std::vector<std::string> texts;
    texts.swap(eventWarnings_);
    showOncePerCause(std::move(texts));
}

void QtDialogs::error(const std::string& text) {
    message(QMessageBox::Critical, QStringLiteral("Erreur"), text);
}

void QtDialogs::information(const std::string& text) {
    message(QMessageBox::Information, QStringLiteral("Information"), text);
}

QStringList QtDialogs::nameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = toQ(filter).split(QLatin1Char('|'));
    // Only complete pairs are read; an odd last part is dropped unless no pair was found at all.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // Qt separates patterns with spaces, the other toolkit with semicolons.
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        // Qt reads the patterns from the parentheses of the description
        if (!description.contains(QLatin1Char('(')))
            description += QLatin1String(" (") + patterns + QLatin1Char(')');
        out << description;
    }
    // A filter with no '|', such as "*.txt", is used whole; an empty filter yields no filters, and
    // the dialog then keeps its default.
    if (out.isEmpty() && !parts.isEmpty() && !parts.first().trimmed().isEmpty())
        out << parts.first().trimmed();
    return out;
}

std::optional<std::string> QtDialogs::saveFile(const std::string& title, const std::string& defaultName,
                                               const std::string& filter,
                                               const std::string& defaultExtension) {
    return save(title, defaultName, filter, defaultExtension, true);
}

std::optional<std::string> QtDialogs::saveWorkbookFile(const std::string& title, const std::string& defaultName) {
    // the sheet is added to an existing workbook (or replaces the sheet of its name): nothing to confirm
    return save(title, defaultName, "", "XLS", false);
}

std::optional<std::string> QtDialogs::save(const std::string& title, const std::string& defaultName,
                                           const std::string& filter, const std::string& defaultExtension,
                                           bool confirmOverwrite) {
    QFileDialog dialog(parent_, toQ(title));
    // Without overwrite confirmation, choosing an existing file returns at once.
    if (!confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // The suffix is lower-cased: "XLS" becomes "xls".
    if (!defaultExtension.empty()) dialog.setDefaultSuffix(toQ(defaultExtension).toLower());
    if (!defaultName.empty()) dialog.selectFile(toQ(defaultName));
    std::optional<QString> chosen = filePresenter_(dialog);
    // An empty path counts as a cancel.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    QString path = *chosen;
    // a presenter that bypasses the dialog still gets the default extension
    if (!defaultExtension.empty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + toQ(defaultExtension).toLower();
    return fromQ(path);
}

const std::shared_ptr<QPrinter>& QtDialogs::printer() {
    // Created lazily at high resolution; the same printer then serves every later call for the
    // life of this object.
    if (!printer_) printer_ = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return printer_;
}

std::optional<std::string> QtDialogs::openFileName(const std::string& title, const std::string& filter) {
    QFileDialog dialog(parent_, toQ(title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    std::optional<QString> chosen = filePresenter_(dialog);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return fromQ(*chosen);
}

// Escape gives Annuler; any other outcome, including no button clicked, also answers Cancel.
Dialogs::Answer QtDialogs::ask(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Question, toQ(title), toQ(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    messagePresenter_(box);
    const auto* clicked = box.clickedButton();
    if (clicked == box.button(QMessageBox::Yes)) return Answer::Yes;
    if (clicked == box.button(QMessageBox::No)) return Answer::No;
    return Answer::Cancel;
}

std::unique_ptr<Surface> QtDialogs::printerSetup() {
    // A page count of 0 offers no page range in the print dialog.
    return printerSetupFor(0);
}

std::unique_ptr<Surface> QtDialogs::printerSetupFor(int pageCount) {
    return printerSetupFor(pageCount, DocumentInfo{});
}

std::unique_ptr<Surface> QtDialogs::printerSetupFor(int pageCount, const DocumentInfo& info) {
    // the preview's printer serves the print asked from it, once
    const std::shared_ptr<QPrinter> fromPreview = std::exchange(previewPrinter_, nullptr);
    std::unique_ptr<Surface> surface;
    if (printerSetup_) {
        // Tests replace the dialog; an empty replacement falls back to Qt's print dialog.
        surface = printerSetup_(parent_);
    } else {
        // choosePrinter leaves the user's choices in p, which is either the kept printer or the
        // preview's copy.
        const std::shared_ptr<QPrinter> p = fromPreview ? fromPreview : printer();
        // a file of the document's own rather than the dialog's "print.pdf" in the home folder
        if (p->outputFormat() == QPrinter::PdfFormat && p->outputFileName().isEmpty() &&
            !info.suggestedFile.empty())
            p->setOutputFileName(toQ(info.suggestedFile));
        surface = choosePrinter(parent_, p, pageCount);
        // the printer and file chosen serve the next jobs too, the preview's orientation does not
        if (surface && fromPreview) {
            // For example, with the kept printer in Portrait and the preview switched to
            // Landscape, the kept printer takes the preview's printer, file and paper but stays
            // Portrait.
            const QPageLayout::Orientation kept = printer()->pageLayout().orientation();
            copyPrinter(*fromPreview, *printer());
            printer()->setPageOrientation(kept);
        }
    }
    // Document info goes only to a surface that was actually chosen.
    if (surface) surface->setDocumentInfo(info);
    return surface;
}

bool QtDialogs::printPreview(int pageCount, const std::function<void(Surface&)>& draw) {
    (void)pageCount; // the preview counts the pages it is drawn
    // the orientation chosen in the preview is its own: it draws on a copy of the kept printer
    auto copy = std::make_shared<QPrinter>(QPrinter::HighResolution);
    copyPrinter(*printer(), *copy);
    PrintPreview preview(copy, draw, parent_);
    const bool print = previewPresenter_(preview);
    // A drawing failure is reported and counts as not printing, even when the user asked to print;
    // previewPrinter_ stays empty.
    if (!preview.failure().isEmpty()) {
        error(fromQ(preview.failure()));
        return false;
    }
    if (print) previewPrinter_ = copy;
    return print;
}

void QtDialogs::runLong(const std::string& title, int steps,
                        const std::function<void(const Progress&)>& work) {
    std::atomic<int> done{0};
    std::atomic<bool> interrupted{false};
    std::exception_ptr failure;
    QEventLoop loop;
    // At least one step, so the range is never empty when steps is 0 or negative.
    QProgressDialog box(toQ(title), QStringLiteral("Interrompre"), 0, std::max(steps, 1), parent_);
    box.setWindowTitle(toQ(title));
    box.setWindowModality(Qt::WindowModal);
    // The box appears only when the work lasts longer than 300 ms.
    box.setMinimumDuration(300);
    // With auto close and reset off, reaching the maximum neither hides nor resets the box; it is
    // hidden explicitly once the work ends.
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setValue(0);
    // the button emits canceled; QProgressDialog::cancel from code only marks the box
    QObject::connect(&box, &QProgressDialog::canceled, [&] { interrupted = true; });
    // the box follows the work a few times a second; the work never waits for the window
    QTimer follow;
    // Runs on the GUI thread every 50 ms. The worker only writes the atomic done, and this handler
    // copies it into the box.
    QObject::connect(&follow, &QTimer::timeout, [&] {
        if (box.wasCanceled()) interrupted = true;
        if (!interrupted) box.setValue(done.load());
    });
    follow.start(50);
    if (progressPresenter_) progressPresenter_(box);
    // The presenter may already have cancelled the box before the work starts.
    if (box.wasCanceled()) interrupted = true;
    // The locale formats are read on the GUI thread and installed for the worker's thread by
    // ThreadFormats.
    std::thread worker([&, formats = ui::localeFormats()] {
        const ui::ThreadFormats handed(formats);
        try {
            // Each progress call records n and returns false once the user has interrupted;
            // stopping is left to the work.
            work([&](int n) {
                done = n;
                return !interrupted.load();
            });
        } catch (...) {
            // Kept and rethrown on the GUI thread after the join, so the exception reaches
            // runLong's caller.
            failure = std::current_exception();
        }
        // by name: a queued functor would stay shared with this thread until it let go of it
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // Processes the window's events (the timer, the Interrompre button) until the worker's queued
    // quit arrives.
    loop.exec();
    // The worker captures these locals by reference, so it must have exited before they are
    // destroyed.
    worker.join();
    follow.stop();
    box.hide();
    if (failure) std::rethrow_exception(failure);
}

void QtDialogs::openFile(const std::string& path) {
    // Goes through warning, so the box is held or deferred like any other warning.
    if (!openInApplication(path)) warning("Le fichier a été enregistré mais n'a pas pu être ouvert :\r\n" + path);
}

bool QtDialogs::openInApplication(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(toQ(path)));
}

} // namespace ui::qt
