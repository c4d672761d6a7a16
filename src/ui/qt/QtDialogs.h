#pragma once

#include "ui/Dialogs.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFileDialog;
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

    explicit QtDialogs(QWidget* parent = nullptr);

    /** Dialogs are centred on this window. */
    void setParent(QWidget* parent) { parent_ = parent; }
    void setMessagePresenter(MessagePresenter presenter) { messagePresenter_ = std::move(presenter); }
    void setFilePresenter(FilePresenter presenter) { filePresenter_ = std::move(presenter); }
    /** Printing installs its printer dialog here. */
    void setPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }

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
    void openFile(const std::string& path) override;
    void keystrokeBegins() override;
    void keystrokeEnds() override;
    void valueComplete() override;
    void dropHeldWarnings() override;

    /** A filter of the other toolkit ("Classeur Excel (*.xls)|*.xls|Tous (*.*)|*.*") as Qt name filters. */
    static QStringList nameFilters(const std::string& filter);

  private:
    void message(QMessageBox::Icon icon, const QString& title, const std::string& text);

    QWidget* parent_;
    MessagePresenter messagePresenter_;
    FilePresenter filePresenter_;
    PrinterSetup printerSetup_;
    bool holding_ = false;
    std::vector<std::string> held_; // warnings of the last keystroke
};

} // namespace ui::qt
