#pragma once

#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/ForwardingSurface.h"
#include "ui/RecordingSurface.h"
#include "ui/Surface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/** Dialogs for tests: records what the program shows and answers as the test says. */
class FakeDialogs : public Dialogs {
  public:
    enum class Kind { Warning, Error, Information };

    struct Message {
        Kind kind;
        std::string text;
        friend bool operator==(const Message&, const Message&) = default;
    };

    struct SaveRequest {
        std::string title;
        std::string defaultName;
        std::string filter;
        std::string defaultExtension;
    };

    /** Every message box, in order. */
    std::vector<Message> messages;
    /** Answer of the next save dialogs; nothing: the user cancels. */
    std::optional<std::string> saveFileAnswer;
    /** Every save dialog shown, in order. */
    std::vector<SaveRequest> saveRequests;
    /**
     * Surface of the printer set-ups; none: the user cancels. The program is handed a surface
     * drawing on this one, so the test still holds what was printed after the job released it.
     */
    std::shared_ptr<Surface> printerAnswer;
    int printerSetups = 0;
    /** Answer of the next open dialogs; nothing: the user cancels. */
    std::optional<std::string> openFileAnswer;
    /** Titles of the open dialogs shown. */
    std::vector<std::string> openRequests;
    /** Answer of the next questions, and the questions asked (text). */
    Answer askAnswer = Answer::Cancel;
    std::vector<std::string> questions;
    /** Files the program asked to open (not opened). */
    std::vector<std::string> opened;

    void warning(const std::string& text) override { messages.push_back({Kind::Warning, text}); }
    void error(const std::string& text) override { messages.push_back({Kind::Error, text}); }
    void information(const std::string& text) override { messages.push_back({Kind::Information, text}); }

    std::optional<std::string> saveFile(const std::string& title, const std::string& defaultName,
                                        const std::string& filter,
                                        const std::string& defaultExtension) override {
        saveRequests.push_back({title, defaultName, filter, defaultExtension});
        return saveFileAnswer;
    }

    std::optional<std::string> openFileName(const std::string& title, const std::string&) override {
        openRequests.push_back(title);
        return openFileAnswer;
    }

    Answer ask(const std::string&, const std::string& text) override {
        questions.push_back(text);
        return askAnswer;
    }

    std::unique_ptr<Surface> printerSetup() override {
        ++printerSetups;
        if (!printerAnswer) return nullptr;
        return std::make_unique<ForwardingSurface>(printerAnswer);
    }

    /** Page counts of the printer set-ups and previews, in order. */
    std::vector<int> pageCounts;
    std::unique_ptr<Surface> printerSetupFor(int pageCount) override {
        pageCounts.push_back(pageCount);
        return printerSetup();
    }
    /** The documents the set-ups were asked for. */
    std::vector<DocumentInfo> documents;
    std::unique_ptr<Surface> printerSetupFor(int pageCount, const DocumentInfo& info) override {
        documents.push_back(info);
        return Dialogs::printerSetupFor(pageCount, info);
    }

    /** Long works run (their titles and steps); the user presses "Interrompre" once a work has done
     *  `interruptAt` steps (never when negative). */
    std::vector<std::pair<std::string, int>> longWorks;
    int interruptAt = -1;
    void runLong(const std::string& title, int steps,
                 const std::function<void(const Progress&)>& work) override {
        longWorks.push_back({title, steps});
        work([this](int done) { return interruptAt < 0 || done < interruptAt; });
    }

    /** Surface the previews draw on (a fresh recording each time), and the user's answer. */
    std::shared_ptr<RecordingSurface> previewSurface;
    bool previewPrints = false;
    int previews = 0;
    bool printPreview(int pageCount, const std::function<void(Surface&)>& draw) override {
        ++previews;
        pageCounts.push_back(pageCount);
        previewSurface = std::make_shared<RecordingSurface>();
        draw(*previewSurface);
        return previewPrints;
    }

    void openFile(const std::string& path) override { opened.push_back(path); }
    /** Whether the desktop has an application to open the files asked (openInApplication). */
    bool applicationInstalled = true;
    bool openInApplication(const std::string& path) override {
        opened.push_back(path);
        return applicationInstalled;
    }

    /** Texts of the messages of one kind. */
    std::vector<std::string> textsOf(Kind kind) const {
        std::vector<std::string> out;
        for (const Message& m : messages)
            if (m.kind == kind) out.push_back(m.text);
        return out;
    }
};

/** Clipboard for tests: keeps the last text. */
class FakeClipboard : public Clipboard {
  public:
    std::string text;
    int writes = 0;

    void setText(const std::string& t) override {
        text = t;
        ++writes;
    }
};

} // namespace ui
