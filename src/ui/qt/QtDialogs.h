#pragma once

#include "ui/Dialogs.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
class QProgressDialog;
class QPrinter;
class QWidget;

namespace ui::qt {

/**
 * The program's dialogs as Qt dialogs: message boxes with one OK button, the save-file dialog,
 * opening a file in the desktop's application. Each dialog is built here and handed to a
 * presenter that shows it modally; a test replaces the presenters to see the dialog without
 * blocking.
 */
class QtDialogs : public Dialogs {
  public:
    /** Shows a message box (by default: exec). */
    using MessagePresenter = std::function<void(QMessageBox& box)>;
    /** Shows a save dialog; the path chosen, nothing when cancelled (by default: exec). */
    using FilePresenter = std::function<std::optional<QString>(QFileDialog& dialog)>;
    /** The printer set-up: the surface of the printer chosen, nothing when cancelled. */
    using PrinterSetup = std::function<std::unique_ptr<Surface>(QWidget* parent)>;
    /** Shows the print preview dialog; true when the user asks to print (by default: exec). */
    using PreviewPresenter = std::function<bool(QDialog& preview)>;
    /** Sees the progress box of a long work once it is made, before the work starts. */
    using ProgressPresenter = std::function<void(QProgressDialog& box)>;

    explicit QtDialogs(QWidget* parent = nullptr);

    /** Dialogs are centred on this window. */
    void setParent(QWidget* parent) { parent_ = parent; }
    void setMessagePresenter(MessagePresenter presenter) { messagePresenter_ = std::move(presenter); }
    void setFilePresenter(FilePresenter presenter) { filePresenter_ = std::move(presenter); }
    /** Replaces the print dialog (tests); empty: Qt's print dialog on the printer kept between jobs. */
    void setPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }
    void setPreviewPresenter(PreviewPresenter presenter) { previewPresenter_ = std::move(presenter); }
    void setProgressPresenter(ProgressPresenter presenter) { progressPresenter_ = std::move(presenter); }
    /** The printer, paper, orientation and file of the last print dialog, kept while the program runs. */
    const std::shared_ptr<QPrinter>& printer();

    void warning(const std::string& text) override;
    void error(const std::string& text) override;
    void information(const std::string& text) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& defaultName,
                                        const std::string& filter,
                                        const std::string& defaultExtension) override;
    std::optional<std::string> openFileName(const std::string& title, const std::string& filter) override;
    /** Oui / Non / Annuler, through the message presenter; a box closed otherwise answers Annuler. */
    Answer ask(const std::string& title, const std::string& text) override;
    std::unique_ptr<Surface> printerSetup() override;
    std::unique_ptr<Surface> printerSetupFor(int pageCount) override;
    /** The print dialog on the printer kept between jobs, or on the preview's when the user asked to
     *  print from a preview: its orientation serves that print only. A PDF without a file yet is
     *  proposed the document's file. */
    std::unique_ptr<Surface> printerSetupFor(int pageCount, const DocumentInfo& info) override;
    /** The work on a thread of its own while the window's events go on, behind a window-modal progress
     *  box (shown when the work lasts) whose "Interrompre" makes `progress` answer false. */
    void runLong(const std::string& title, int steps,
                 const std::function<void(const Progress&)>& work) override;
    bool printPreview(int pageCount, const std::function<void(Surface&)>& draw) override;
    void openFile(const std::string& path) override;
    bool openInApplication(const std::string& path) override;
    std::optional<std::string> saveWorkbookFile(const std::string& title, const std::string& defaultName) override;
    void keystrokeBegins() override;
    void keystrokeEnds() override;
    void valueComplete() override;
    void dropHeldWarnings() override;
    void eventBegins() override;
    void eventEnds() override;

    /** A filter of the other toolkit ("Classeur Excel (*.xls)|*.xls|Tous (*.*)|*.*") as Qt name filters. */
    static QStringList nameFilters(const std::string& filter);

  private:
    void message(QMessageBox::Icon icon, const QString& title, const std::string& text);
    std::optional<std::string> save(const std::string& title, const std::string& defaultName,
                                    const std::string& filter, const std::string& defaultExtension,
                                    bool confirmOverwrite);

    QWidget* parent_;
    MessagePresenter messagePresenter_;
    FilePresenter filePresenter_;
    PrinterSetup printerSetup_;
    PreviewPresenter previewPresenter_;
    ProgressPresenter progressPresenter_;
    std::shared_ptr<QPrinter> printer_;
    std::shared_ptr<QPrinter> previewPrinter_; // of the preview the user asked to print from
    bool holding_ = false;
    std::vector<std::string> held_; // warnings of the last keystroke
    int events_ = 0;                          // depth of the user events running
    std::vector<std::string> eventWarnings_; // warnings of the event running, shown when it ends
    /** Each distinct text once, in the order first raised. */
    void showOncePerCause(std::vector<std::string> texts);
};

} // namespace ui::qt
