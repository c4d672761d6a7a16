/*
 * Records every document, drawing and text call as an Op. Each Op snapshots the current page
 * number and the pen, brush and font in effect. beginDoc, newPage and endDoc move a page counter
 * and an in-document flag, and later Ops are stamped with them. Ops pile up across documents until
 * clear(). Text measurement follows a fixed font-size formula, so tests can predict positions. The
 * query methods filter the recorded list without changing it.
 */
#include "ui/RecordingSurface.h"

#include <algorithm>
#include <cmath>

namespace ui {

RecordingSurface::RecordingSurface() : RecordingSurface(Geometry{}) {}

RecordingSurface::RecordingSurface(const Geometry& geometry) : g_(geometry) {}

int RecordingSurface::printableWidth() const {
    // Only a negative value means derived; an explicit 0 is kept. For example, pageWidth 4960 with
    // offsetX 100 gives 4760.
    return g_.printableWidth >= 0 ? g_.printableWidth : g_.pageWidth - 2 * g_.offsetX;
}

int RecordingSurface::printableHeight() const {
    return g_.printableHeight >= 0 ? g_.printableHeight : g_.pageHeight - 2 * g_.offsetY;
}

void RecordingSurface::record(Op::Kind kind, int x1, int y1, int x2, int y2, std::string text, int flags) {
    // Pen, brush and font are read at call time, so changing the pen later does not alter Ops
    // already recorded. Ops recorded before any beginDoc carry page 0.
    Op op{kind, page_, x1, y1, x2, y2, std::move(text), flags, pen(), brush(), font()};
    ops_.push_back(std::move(op));
}

void RecordingSurface::beginDoc() {
    inDoc_ = true;
    // The page counter restarts but ops_ is kept, so a second document's Ops follow the first's in
    // ops().
    page_ = 1;
    record(Op::Kind::BeginDoc, 0, 0, 0, 0);
}

void RecordingSurface::newPage() {
    // The increment comes before record, so the NewPage Op carries the number of the page it
    // starts.
    ++page_;
    record(Op::Kind::NewPage, 0, 0, 0, 0);
}

void RecordingSurface::endDoc() {
    // The EndDoc Op is recorded while inDoc_ is still true, then the flag drops.
    record(Op::Kind::EndDoc, 0, 0, 0, 0);
    inDoc_ = false;
    ++docsEnded_;
}

void RecordingSurface::abortDoc() {
    // Delegates to endDoc, so an aborted document is counted in both documentsAborted and
    // documentsEnded.
    ++docsAborted_;
    endDoc();
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2) {
    record(Op::Kind::Line, x1, y1, x2, y2);
}

void RecordingSurface::rectangle(int x1, int y1, int x2, int y2) {
    record(Op::Kind::Rectangle, x1, y1, x2, y2);
}

void RecordingSurface::ellipse(int x1, int y1, int x2, int y2) {
    record(Op::Kind::Ellipse, x1, y1, x2, y2);
}

void RecordingSurface::textOut(int x, int y, const std::string& text) {
    // The recorded box comes from this surface's own metric. With font size 10 at 600 dpi the em
    // is 83.33 px, so "abc" at (0,0) is stored as (0,0)-(125,100).
    record(Op::Kind::Text, x, y, x + textWidth(text), y + textHeight(text), text);
}

void RecordingSurface::drawText(const Rect& rect, const std::string& text, int flags) {
    record(Op::Kind::TextRect, rect.left, rect.top, rect.right, rect.bottom, text, flags);
}

namespace {
double emPixels(const Font& f, int dpiY) {
    // A size of 0 or below falls back to 10 points. The 1-pixel floor keeps metrics positive even
    // when dpiY is 0.
    return std::max(1.0, (f.size > 0 ? f.size : 10) * dpiY / 72.0);
}
} // namespace

int RecordingSurface::textWidth(const std::string& text) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    const double em = emPixels(font(), g_.dpiY);
    const double perChar = font().bold ? 0.6 * em : 0.5 * em;
    // std::nearbyint rounds in the current mode, which is ties-to-even by default.
    return static_cast<int>(std::nearbyint(perChar * static_cast<double>(chars)));
}

// The text is ignored: every string has the height of one line of the current font.
int RecordingSurface::textHeight(const std::string&) {
    return static_cast<int>(std::nearbyint(1.2 * emPixels(font(), g_.dpiY)));
}

std::vector<RecordingSurface::Op> RecordingSurface::opsOf(Op::Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<std::string> RecordingSurface::texts(int page) const {
    std::vector<std::string> out;
    for (const Op& op : ops_)
        if ((op.kind == Op::Kind::Text || op.kind == Op::Kind::TextRect) && (page <= 0 || op.page == page))
            out.push_back(op.text);
    return out;
}

void RecordingSurface::clear() {
    // Geometry and page selection are kept; only the recording and document counters restart.
    ops_.clear();
    page_ = 0;
    docsEnded_ = 0;
    inDoc_ = false;
}

} // namespace ui
