#pragma once

#include "ui/Control.h"

#include <string>
#include <vector>

namespace ui {

enum class ScrollBars { None, Horizontal, Vertical, Both };

/** A multi-line text box: a list of lines. */
class Memo : public Control {
  public:
    explicit Memo(std::string name);

    const std::vector<std::string>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    void setLines(std::vector<std::string> lines);
    void clear();
    /** Appends one line; line breaks inside it ("\r\n", "\n" or "\r") start further lines. */
    void add(const std::string& line);
    /** The lines joined with "\n", without a final break. */
    std::string text() const;
    /** Splits at "\r\n", "\n" or "\r". */
    void setText(const std::string& text);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);
    ScrollBars scrollBars() const { return scrollBars_; }
    void setScrollBars(ScrollBars scrollBars);

  protected:
    void copyState(const Control& from) override;

  private:
    std::vector<std::string> lines_;
    ScrollBars scrollBars_ = ScrollBars::None;
    bool readOnly_ = false;
    bool wordWrap_ = true;
};

} // namespace ui
