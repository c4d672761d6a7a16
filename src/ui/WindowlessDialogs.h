#pragma once

#include "ui/Clipboard.h"
#include "ui/Dialogs.h"

#include <string>
#include <utility>
#include <vector>

namespace ui {

/**
 * The dialogs of a window nobody sees (a study tried before it is taken, the note's copy of the window,
 * the command line): nothing is shown, no file is chosen and no printer set up; what the handlers say
 * (warnings and errors) is kept in order for the caller, and every question gets the same answer.
 */
class WindowlessDialogs : public Dialogs {
  public:
    explicit WindowlessDialogs(Answer answer = Answer::No) : answer_(answer) {}

    void warning(const std::string& text) override { said_.push_back(text); }
    void error(const std::string& text) override { said_.push_back(text); }
    void information(const std::string&) override {}
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    Answer ask(const std::string&, const std::string&) override { return answer_; }
    std::unique_ptr<Surface> printerSetup() override { return nullptr; }
    void openFile(const std::string&) override {}

    /** What was said since the last call, in order. */
    std::vector<std::string> take() { return std::exchange(said_, {}); }

  private:
    Answer answer_;
    std::vector<std::string> said_;
};

/** A clipboard that keeps nothing: copies made by a window nobody sees go nowhere. */
class NoClipboard : public Clipboard {
  public:
    void setText(const std::string&) override {}
};

} // namespace ui
