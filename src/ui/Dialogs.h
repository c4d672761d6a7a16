#pragma once

#include "ui/Surface.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

/** The modal dialogs and desktop services the handlers use. Texts are UTF-8; "\r\n" breaks lines. */
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    /** Message boxes with one OK button. */
    virtual void warning(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;
    virtual void information(const std::string& text) = 0;

    /**
     * The save-file dialog. `defaultName` is proposed as the file name; `filter` may be empty
     * (all files); `defaultExtension` ("XLS") is added when the user types a name without one.
     * Returns the path confirmed, nothing when the user cancels.
     */
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& defaultName,
                                                const std::string& filter,
                                                const std::string& defaultExtension) = 0;

    /**
     * The save dialog for a workbook that a sheet is written into: an existing workbook keeps its other
     * sheets, so choosing it overwrites nothing and no such question is asked. By default saveFile.
     */
    virtual std::optional<std::string> saveWorkbookFile(const std::string& title, const std::string& defaultName) {
        return saveFile(title, defaultName, "", "XLS");
    }

    /** The open-file dialog: the path chosen, nothing when the user cancels. `filter` as for saveFile. */
    virtual std::optional<std::string> openFileName(const std::string& title, const std::string& filter) = 0;

    /** A question with three answers (Oui / Non / Annuler), as before losing unsaved changes. */
    enum class Answer { Yes, No, Cancel };
    virtual Answer ask(const std::string& title, const std::string& text) = 0;

    /** The printer set-up dialog: the surface of the printer, paper and orientation chosen;
     *  nothing when the user cancels. */
    virtual std::unique_ptr<Surface> printerSetup() = 0;
    /** The same for a document of `pageCount` pages, so that the dialog offers their range. */
    virtual std::unique_ptr<Surface> printerSetupFor(int pageCount) {
        (void)pageCount;
        return printerSetup();
    }
    /** The same for the document `info` describes: its file is proposed when the user prints to a
     *  file without having chosen one; the surface carries the description. */
    virtual std::unique_ptr<Surface> printerSetupFor(int pageCount, const DocumentInfo& info) {
        std::unique_ptr<Surface> surface = printerSetupFor(pageCount);
        if (surface) surface->setDocumentInfo(info);
        return surface;
    }

    /** Told how many steps a long work has done; answers false once the user asked to interrupt it. */
    using Progress = std::function<bool(int done)>;
    /**
     * Runs `work` apart from the window where the platform can (the work touches no control), with a
     * progress box of `steps` steps titled `title` and its "Interrompre" button, and returns once the
     * work has ended; the window answers meanwhile. The work writes numbers and dates with the
     * formats in force when it was started (ThreadFormats). A failure of the work goes on to the
     * caller. By default the work runs here, at once, and is never interrupted.
     */
    virtual void runLong(const std::string& title, int steps,
                         const std::function<void(const Progress&)>& work) {
        (void)title;
        (void)steps;
        work([](int) { return true; });
    }

    /**
     * Shows the pages `draw` makes (it begins and ends its document on the surface it is given) in a
     * preview window with zoom and page navigation. True when the user asks to print from there.
     * A platform without a preview returns false and draws nothing.
     */
    virtual bool printPreview(int pageCount, const std::function<void(Surface&)>& draw) {
        (void)pageCount;
        (void)draw;
        return false;
    }

    /** Opens a written file in the desktop's application for its type (the spreadsheet for .xls). */
    virtual void openFile(const std::string& path) = 0;
    /** The same without a message when no application opens it: false then, for the caller to say
     *  it where it fits. By default openFile, and true. */
    virtual bool openInApplication(const std::string& path) {
        openFile(path);
        return true;
    }

    /**
     * Typing a value, key by key. Between keystrokeBegins and keystrokeEnds, warnings are held rather
     * than shown, so that a box never takes the next key; a new keystroke drops what the previous one
     * held (it spoke of a value no longer on screen). valueComplete (the user paused or left the
     * field) shows what the last keystroke held. Errors are never held. By default nothing is held.
     */
    virtual void keystrokeBegins() {}
    virtual void keystrokeEnds() {}
    virtual void valueComplete() {}
    /** Forgets the held warnings: a later event speaks of the value that is complete. */
    virtual void dropHeldWarnings() {}
    /**
     * One event of the user (a click, a cell left, a choice). The warnings its handlers raise are shown
     * when it ends, one box for one cause: a recalculation that runs twice in one event warns once,
     * and no box comes between two handlers of the same event. Errors are shown at once. Nested events
     * are one. By default nothing is held.
     */
    virtual void eventBegins() {}
    virtual void eventEnds() {}
};

} // namespace ui
