/*
 * A multi-line text control stored as a vector of lines. setText and add split incoming text at
 * every kind of line break, text joins the lines with "\n", and each change of the lines calls
 * notify so views learn of it. The flags go through assign, and copyState copies lines and flags
 * from another Memo.
 */
#include "ui/Memo.h"

namespace ui {

namespace {
// Splits at "\r\n", "\n" or "\r" and appends the pieces.
void appendLines(std::vector<std::string>& lines, const std::string& text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Example: "a\r\nb\n" gives "a", "b" and a final empty piece, since the tail after the
            // last break is always appended.
            lines.emplace_back(text, start, i - start);
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    lines.emplace_back(text, start);
}
} // namespace

Memo::Memo(std::string name) : Control(std::move(name)) {}

void Memo::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    notify();
}

void Memo::clear() {
    // Already empty: nothing changes, so nothing is notified.
    if (lines_.empty()) return;
    lines_.clear();
    notify();
}

void Memo::add(const std::string& line) {
    // add("") still appends one empty line, unlike setText("").
    appendLines(lines_, line);
    notify();
}

std::string Memo::text() const {
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out.push_back('\n');
        out += lines_[i];
    }
    return out;
}

void Memo::setText(const std::string& text) {
    lines_.clear();
    // An empty text leaves no lines rather than one empty line, so lineCount() is 0 afterwards.
    if (!text.empty()) appendLines(lines_, text);
    notify();
}

void Memo::setReadOnly(bool readOnly) {
    assign(readOnly_, readOnly);
}

void Memo::setWordWrap(bool wordWrap) {
    assign(wordWrap_, wordWrap);
}

void Memo::setScrollBars(ScrollBars scrollBars) {
    assign(scrollBars_, scrollBars);
}

void Memo::copyState(const Control& from) {
    Control::copyState(from);
    // A reference dynamic_cast throws std::bad_cast when from is not a Memo.
    const auto& other = dynamic_cast<const Memo&>(from);
    lines_ = other.lines_;
    scrollBars_ = other.scrollBars_;
    readOnly_ = other.readOnly_;
    wordWrap_ = other.wordWrap_;
}

} // namespace ui
