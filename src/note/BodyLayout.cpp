/*
 * Lays out the body of a note as pages of deferred drawing operations, each a callable that draws
 * onto whatever ui::Surface it is later given. layOutBody feeds each section, numbered from 1, to
 * a Layout, which keeps a vertical cursor y_ on the last page and has one place overload per block
 * kind. Each overload measures its content on the surface s_ with the fonts the drawing will use,
 * decides page breaks through need or carryOver, then appends a lambda capturing the computed
 * coordinates. Subheadings leave a mark so that a table moving to a new page can take its heading
 * along, and tables are split both into column blocks that fit the width and into row runs that
 * fit the page.
 */
#include "note/BodyLayout.h"

#include "note/InsetSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace note::layout {

namespace {

// Replaces each CR, LF and tab with a space without changing the length, so a table cell measures
// and draws as a single line; "a\r\nb" becomes "a  b".
std::string oneLine(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\t') text[i] = ' ';
    return text;
}

/** The body pages: a cursor going down the page, blocks placed below one another. */
class Layout {
  public:
    // The surface is used here only to measure text and is held by reference, so it must outlive
    // the Layout; the geometry is copied.
    Layout(ui::Surface& s, const Geometry& g) : s_(s), g_(g) {}

    std::vector<Page> pages;
    // Level 1 holds the section titles and level 2 the subheadings, each with the index of the
    // page it lands on.
    std::vector<OutlineEntry> entries; ///< pages from 0, body pages only

    // Every section opens a new page, so current() is valid from here on. The title is wrapped to
    // the body width, and a rule sits 1 mm below the point where textLines ends, which is why the
    // cursor then moves down 5 mm rather than by the text height alone.
    void section(int number, const Section& sec) {
        newPage();
        const std::string title = std::to_string(number) + ". " + sec.title;
        entries.push_back({1, title, current()});
        setFont(s_, 15, true);
        const int h = s_.textHeight(title);
        const int x = g_.left, y = y_, w = g_.width();
        const std::vector<std::string> lines = wrapLines(s_, title, w);
        const int pen = g_.mm(0.4), below = g_.mm(1);
        add([=](ui::Surface& s) {
            setFont(s, 15, true);
            const int yy = textLines(s, x, y, lines, h);
            setPen(s, kRule, pen);
            s.line(x, yy + below, x + w, yy + below);
        });
        y_ += h * static_cast<int>(lines.size()) + g_.mm(5);
        for (std::size_t i = 0; i < sec.blocks.size(); ++i) {
            // a heading over pages that draw themselves opens their first page
            if (std::holds_alternative<Subheading>(sec.blocks[i]) && i + 1 < sec.blocks.size() &&
                std::holds_alternative<OwnPages>(sec.blocks[i + 1]) && y_ > g_.bodyTop + g_.mm(40))
                newPage();
            // Without the page break above, OwnPages would open its own page anyway, leaving the
            // subheading alone at the foot of the previous one.
            std::visit([this](const auto& block) { place(block); }, sec.blocks[i]);
            // what a subheading heads is its text and the block after it
            if (!std::holds_alternative<Subheading>(sec.blocks[i]) && !std::holds_alternative<Text>(sec.blocks[i]))
                holding_ = false;
        }
    }

  private:
    // The subheading just placed, and the text under it, are carried to the next page with what they
    // head when that moves there whole.
    struct Held {
        // Where the held subheading began: its page, the index of its first op in that page's ops,
        // the index of its outline entry, and the cursor before it.
        int page = 0;
        std::size_t op = 0, entry = 0;
        int y = 0;
    };
    Held held_;
    bool holding_ = false;

    /** A new page for a block of height `h`, with the subheading above it when both fit there. */
    void carryOver(int h) {
        // Carrying is done only while a subheading is held on this page and not already at the
        // body top (moving it would gain nothing), and only when the held part plus h fits on an
        // empty body; otherwise a plain new page is opened.
        const bool carry = holding_ && held_.page == current() && held_.y > g_.bodyTop &&
                           (y_ - held_.y) + h <= g_.bodyBottom - g_.bodyTop;
        if (!carry) {
            newPage();
            return;
        }
        // The ops from the subheading onward leave the old page and are replayed on the new one.
        std::vector<Op>& ops = pages.back().ops;
        std::vector<Op> moved(std::make_move_iterator(ops.begin() + static_cast<std::ptrdiff_t>(held_.op)),
                              std::make_move_iterator(ops.end()));
        ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(held_.op), ops.end());
        const int height = y_ - held_.y;
        newPage();
        // This is negative, for example bodyTop 40 and held_.y 200 give dy = -160, so content
        // drawn at 200 is offset onto 40.
        const int dy = y_ - held_.y;
        const int w = g_.pageW, ph = g_.pageH;
        for (Op& op : moved)
            add([op = std::move(op), dy, w, ph](ui::Surface& s) {
                InsetSurface shifted(s, {0, dy, w, ph + dy});
                op(shifted);
            });
        // Outline entries made since the subheading now point at the new page.
        for (std::size_t i = held_.entry; i < entries.size(); ++i)
            entries[i].page = current();
        // This restores the cursor to just below the moved content.
        y_ += height;
    }

    // Returns -1 before any page exists; section() always calls newPage before anything is placed.
    int current() const { return static_cast<int>(pages.size()) - 1; }
    void add(Op op) { pages.back().ops.push_back(std::move(op)); }
    void newPage() {
        pages.emplace_back();
        y_ = g_.bodyTop;
    }
    int room() const { return g_.bodyBottom - y_; }
    /** A new page unless `h` fits below the cursor (a page just begun takes what it can). */
    void need(int h) {
        if (h > room() && y_ > g_.bodyTop) newPage();
    }
    int gap() const { return g_.mm(3); }

    // Empty text places nothing. keepWith adds the height of what follows, so the caption is never
    // left alone at a page foot.
    void caption(const std::string& text, int keepWith) {
        if (text.empty()) return;
        setFont(s_, 10, true);
        const int h = s_.textHeight(text);
        const std::vector<std::string> lines = wrapLines(s_, text, g_.width());
        need(h * static_cast<int>(lines.size()) + keepWith);
        const int x = g_.left, y = y_;
        add([=](ui::Surface& s) {
            setFont(s, 10, true);
            textLines(s, x, y, lines, h);
        });
        y_ += h * static_cast<int>(lines.size()) + g_.mm(1);
    }

    void place(const Subheading& b) {
        setFont(s_, 12, true);
        const int h = s_.textHeight(b.text);
        // kept with the start of what it heads: a caption, headings and a few rows
        need(h + g_.mm(45));
        held_ = {current(), pages.back().ops.size(), entries.size(), y_};
        holding_ = true;
        // No space above a heading that starts a page.
        if (y_ > g_.bodyTop) y_ += g_.mm(2);
        entries.push_back({2, b.text, current()});
        const int x = g_.left, y = y_;
        const std::string text = b.text;
        add([=](ui::Surface& s) {
            setFont(s, 12, true);
            s.textOut(x, y, text);
        });
        y_ += h + g_.mm(2);
    }

    // need is checked line by line, so a paragraph breaks between lines instead of moving whole.
    void place(const Text& b) {
        setFont(s_, 10, false, b.italic);
        const int h = s_.textHeight("Ag");
        const bool italic = b.italic;
        for (const std::string& line : wrapLines(s_, b.text, g_.width())) {
            need(h);
            const int x = g_.left, y = y_;
            add([=](ui::Surface& s) {
                setFont(s, 10, false, italic);
                s.textOut(x, y, line);
            });
            y_ += h;
        }
        y_ += gap();
    }

    // A fields block becomes a table of label, value and unit rows with no heading rows; table()
    // draws the label column unshaded because heading() ignores columns when fields is true.
    void place(const Fields& b) {
        Table t;
        t.caption = b.caption;
        t.headingRows = 0;
        t.headingCols = 1;
        for (const Fields::Row& r : b.rows)
            t.cells.push_back({r.label, r.value, r.unit});
        table(t, /*fields=*/true);
    }

    void place(const Table& b) {
        table(b, false);
        if (b.notes.empty()) return;
        // under the last block, closer to it than the next block is
        y_ -= gap() - g_.mm(1);
        std::string text;
        for (const std::string& n : b.notes)
            text += (text.empty() ? "" : "\n") + n;
        place(Text{text, true});
    }

    // Column blocks that fit the width, each with the heading columns, then their rows over as many
    // pages as they need, each page repeating the heading rows. The inputs' rows (fields) have three
    // columns of bounded widths instead, their long texts broken over lines.
    void table(const Table& t, bool fields) {
        // Rows shorter than the widest one are padded with empty cells in cells.
        std::size_t ncols = 0;
        for (const auto& row : t.cells)
            ncols = std::max(ncols, row.size());
        if (ncols == 0) return;
        // Heading counts are clamped to the real rows and columns, so an over-large count makes
        // every row or column a heading.
        const int hr = std::clamp(t.headingRows, 0, static_cast<int>(t.cells.size()));
        const int hc = std::clamp(t.headingCols, 0, static_cast<int>(ncols));
        const int padX = g_.mm(1.2), padY = g_.mm(0.6);
        auto heading = [&](std::size_t r, std::size_t c) {
            return static_cast<int>(r) < hr || (!fields && static_cast<int>(c) < hc);
        };
        std::vector<std::vector<std::string>> cells(t.cells.size(), std::vector<std::string>(ncols));
        std::vector<int> widths(ncols, 0);
        for (std::size_t r = 0; r < t.cells.size(); ++r) {
            for (std::size_t c = 0; c < t.cells[r].size(); ++c) {
                cells[r][c] = fields ? t.cells[r][c] : oneLine(t.cells[r][c]);
                setFont(s_, kBodyPt, heading(r, c));
                // With an unbounded wrap width, only breaks inside the text split a cell, so each
                // column is as wide as its widest line.
                for (const std::string& l : wrapLines(s_, cells[r][c], 1 << 30))
                    widths[c] = std::max(widths[c], s_.textWidth(l) + 2 * padX);
            }
        }
        for (int& w : widths)
            w = std::max(w, 2 * padX + g_.mm(4));
        // Worked example: body 170, unit 20, so room is 150. With label 120 and value 60, the
        // label becomes min(120, 82) = 82, the value min(60, 68) = 60, then the label takes back
        // what the value leaves: 90.
        if (fields && ncols == 3) {
            // label and value share what the unit leaves, the label at most 55 %
            const int room = g_.width() - widths[2];
            if (widths[0] + widths[1] > room) {
                widths[0] = std::min(widths[0], room * 55 / 100);
                widths[1] = std::min(widths[1], room - widths[0]);
                widths[0] = std::min(room - widths[1], std::max(widths[0], room - widths[1]));
            }
        }
        setFont(s_, kBodyPt, true);
        const int lineH = s_.textHeight("Ag");
        // each cell's lines in its column, each row as high as its tallest cell
        std::vector<std::vector<std::vector<std::string>>> lines(cells.size(),
                                                                 std::vector<std::vector<std::string>>(ncols));
        // The minimum row height is one line plus padding. Non-field cells stay one line each, so
        // only field rows can grow.
        std::vector<int> heights(cells.size(), lineH + 2 * padY);
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < ncols; ++c) {
                setFont(s_, kBodyPt, heading(r, c));
                lines[r][c] = fields ? wrapLines(s_, cells[r][c], widths[c] - 2 * padX)
                                     : std::vector<std::string>{cells[r][c]};
                heights[r] = std::max(heights[r], static_cast<int>(lines[r][c].size()) * lineH + 2 * padY);
            }
        }
        // dataCols counts the columns outside the heading columns; the caption numbers them from
        // 1.
        const std::vector<std::pair<std::size_t, std::size_t>> blocks = columnBlocks(widths, static_cast<std::size_t>(hc));
        const std::size_t dataCols = ncols - static_cast<std::size_t>(hc);
        int headH = 0;
        for (int r = 0; r < hr; ++r)
            headH += heights[static_cast<std::size_t>(r)];
        for (const auto& [c0, c1] : blocks) {
            std::vector<std::size_t> cols;
            for (std::size_t c = 0; c < static_cast<std::size_t>(hc); ++c)
                cols.push_back(c);
            for (std::size_t c = c0; c < c1; ++c)
                cols.push_back(c);
            std::string cap = t.caption;
            // For example, columns 1 to 5 of 12 give " — colonnes 1 à 5 sur 12".
            if (blocks.size() > 1)
                cap += c1 - c0 == 1 ? " — colonne " + std::to_string(c0 - hc + 1) + " sur " + std::to_string(dataCols)
                                    : " — colonnes " + std::to_string(c0 - hc + 1) + " à " + std::to_string(c1 - hc) +
                                          " sur " + std::to_string(dataCols);
            int firstRows = 0, allRows = 0;
            for (std::size_t r = static_cast<std::size_t>(hr); r < cells.size(); ++r) {
                // firstRows is the height of up to three data rows, the least that must follow the
                // headings on the page where the block starts.
                if (r < static_cast<std::size_t>(hr) + 3) firstRows += heights[r];
                allRows += heights[r];
            }
            // a block that fits a page is not broken: it starts on the next page rather than leave a
            // few rows behind; a longer one starts where it is, with its headings and a few rows
            setFont(s_, 10, true);
            const int capH = s_.textHeight(cap) * static_cast<int>(wrapLines(s_, cap, g_.width()).size()) + g_.mm(1);
            const int whole = capH + headH + allRows;
            // A block fitting an empty page but not the room left moves whole, taking its held
            // subheading with it when both fit. Then holding_ is cleared, so later blocks of the
            // same table never move that heading again.
            if (whole > room() && whole <= g_.bodyBottom - g_.bodyTop) carryOver(whole);
            holding_ = false;
            caption(cap, headH + firstRows);
            need(headH + firstRows);
            std::size_t r = static_cast<std::size_t>(hr);
            bool first = true;
            // Each page repeats the heading rows. The test on rows.size() lets a single data row
            // taller than the page still be placed, so the loop always advances.
            do {
                if (!first) {
                    newPage();
                    // Continuation pages repeat the caption with " (suite)", kept with the
                    // headings and the next row.
                    caption(cap + " (suite)", headH + heights[r]);
                }
                first = false;
                std::vector<std::size_t> rows;
                for (int h = 0; h < hr; ++h)
                    rows.push_back(static_cast<std::size_t>(h));
                int y = y_ + headH;
                while (r < cells.size() &&
                       (y + heights[r] <= g_.bodyBottom || rows.size() == static_cast<std::size_t>(hr))) {
                    y += heights[r];
                    rows.push_back(r++);
                }
                drawRows(lines, widths, heights, cols, rows, hr, hc, fields, padX, padY, lineH);
                y_ = y;
            } while (r < cells.size());
            y_ += gap();
        }
    }

    // The data columns from `first` on in blocks that fit the width with the heading columns: as few
    // blocks as the widths allow, their column counts as even as they can be (no last block of one
    // column beside blocks of nine).
    std::vector<std::pair<std::size_t, std::size_t>> columnBlocks(const std::vector<int>& widths,
                                                                  std::size_t first) const {
        const std::size_t ncols = widths.size();
        const int lead = std::accumulate(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(first), 0);
        // greedy packs columns left to right while they fit the width together with the heading
        // columns, at most `most` per block, and always at least one.
        auto greedy = [&](std::size_t most) {
            std::vector<std::pair<std::size_t, std::size_t>> out;
            for (std::size_t c = first; c < ncols;) {
                int w = lead + widths[c];
                std::size_t end = c + 1;
                while (end < ncols && end - c < most && w + widths[end] <= g_.width())
                    w += widths[end++];
                out.emplace_back(c, end);
                c = end;
            }
            return out;
        };
        std::vector<std::pair<std::size_t, std::size_t>> blocks = greedy(ncols);
        // With no data columns, one empty block is returned, so the heading columns are still
        // drawn once.
        if (blocks.empty()) return {{ncols, ncols}};
        const std::size_t data = ncols - first, count = blocks.size();
        // as many blocks as the widest fill needs, their column counts differing by one at most
        std::vector<std::pair<std::size_t, std::size_t>> even;
        bool fits = true;
        // Worked example: 12 data columns whose greedy fill gives 9 + 3 are re-split as 6 + 6;
        // with 13 columns the first block gets the extra one, 7 + 6.
        for (std::size_t b = 0, c = first; b < count; ++b) {
            const std::size_t n = data / count + (b < data % count ? 1 : 0);
            const int w = std::accumulate(widths.begin() + static_cast<std::ptrdiff_t>(c),
                                          widths.begin() + static_cast<std::ptrdiff_t>(c + n), lead);
            // A single column wider than the body counts as fitting, since it cannot be split
            // further.
            fits = fits && (w <= g_.width() || n == 1);
            even.emplace_back(c, c + n);
            c += n;
        }
        if (fits) return even;
        // else the fewest columns a block may hold and still need no more blocks than the widest fill
        for (std::size_t most = (data + count - 1) / count; most < data; ++most) {
            std::vector<std::pair<std::size_t, std::size_t>> capped = greedy(most);
            if (capped.size() == count) return capped;
        }
        return blocks;
    }

    void drawRows(const std::vector<std::vector<std::vector<std::string>>>& lines, const std::vector<int>& widths,
                  const std::vector<int>& heights, const std::vector<std::size_t>& cols,
                  const std::vector<std::size_t>& rows, int hr, int hc, bool fields, int padX, int padY, int lineH) {
        struct Cell {
            ui::Rect box;
            std::vector<std::string> lines;
            bool heading;
            int align; // 0 left, 1 centre, 2 right
        };
        std::vector<Cell> out;
        int y = y_;
        for (const std::size_t r : rows) {
            int x = g_.left;
            for (const std::size_t c : cols) {
                const bool headRow = static_cast<int>(r) < hr;
                const bool headCol = static_cast<int>(c) < hc;
                // For fields, the value column is right-aligned and the others left-aligned.
                // Otherwise heading rows are centred, heading columns left-aligned and data
                // right-aligned.
                const int align = fields ? (c == 1 ? 2 : 0) : headRow ? 1 : headCol ? 0 : 2;
                out.push_back({{x, y, x + widths[c], y + heights[r]}, lines[r][c], headRow || (!fields && headCol), align});
                x += widths[c];
            }
            y += heights[r];
        }
        const int pen = g_.mm(0.15);
        // All boxes and fills are drawn before any text, so no cell fill is painted over a
        // neighbour's text.
        add([out = std::move(out), pen, padX, padY, lineH](ui::Surface& s) {
            setPen(s, kGrid, pen);
            for (const Cell& c : out) {
                if (c.heading) {
                    s.setBrush({kHeadingFill, ui::BrushStyle::Solid});
                } else {
                    s.setBrushStyle(ui::BrushStyle::None);
                }
                s.rectangle(c.box.left, c.box.top, c.box.right + 1, c.box.bottom + 1);
            }
            for (const Cell& c : out) {
                setFont(s, kBodyPt, c.heading);
                int line = c.box.top + padY;
                for (const std::string& l : c.lines) {
                    if (!l.empty()) {
                        const int w = s.textWidth(l);
                        const int x = c.align == 0   ? c.box.left + padX
                                      : c.align == 1 ? (c.box.left + c.box.right - w) / 2
                                                     : c.box.right - padX - w;
                        s.textOut(x, line, l);
                    }
                    line += lineH;
                }
            }
        });
    }

    void place(const Memo& b) {
        setFont(s_, kBodyPt, false, false, true);
        const int h = s_.textHeight("Ag");
        const int pad = g_.mm(2);
        std::vector<std::string> lines;
        for (const std::string& l : b.lines)
            for (const std::string& w : wrapLines(s_, l.empty() ? std::string(" ") : l, g_.width() - 2 * pad))
                lines.push_back(w);
        // Trailing blank lines are dropped; a memo with nothing left places nothing, caption
        // included.
        while (!lines.empty() && (lines.back().empty() || lines.back() == " "))
            lines.pop_back();
        if (lines.empty()) return;
        caption(b.caption, h * std::min<int>(4, static_cast<int>(lines.size())) + 2 * pad);
        std::size_t i = 0;
        while (i < lines.size()) {
            // Each piece starts only where up to three lines fit, then fills to the body bottom
            // with at least one line; a long memo continues in new boxes on following pages.
            need(h * std::min<int>(3, static_cast<int>(lines.size() - i)) + 2 * pad);
            std::vector<std::string> piece;
            int y = y_ + pad;
            while (i < lines.size() && (y + h + pad <= g_.bodyBottom || piece.empty())) {
                piece.push_back(lines[i++]);
                y += h;
            }
            const ui::Rect box{g_.left, y_, g_.right, y + pad};
            const int rule = g_.mm(0.8);
            add([=](ui::Surface& s) {
                s.setPen({kMemoFill, 1, ui::PenStyle::Solid});
                s.setBrush({kMemoFill, ui::BrushStyle::Solid});
                s.rectangle(box.left, box.top, box.right, box.bottom);
                s.setPen({kGrid, 1, ui::PenStyle::Solid});
                s.setBrush({kGrid, ui::BrushStyle::Solid});
                // The darker strip on the left, 0.8 mm wide, is why the text is indented by pad
                // plus rule.
                s.rectangle(box.left, box.top, box.left + rule, box.bottom);
                setFont(s, kBodyPt, false, false, true);
                int yy = box.top + pad;
                for (const std::string& l : piece) {
                    s.textOut(box.left + pad + rule, yy, l);
                    yy += h;
                }
            });
            y_ = box.bottom;
            if (i < lines.size()) newPage();
        }
        y_ += gap();
    }

    void place(const Framed& b) {
        const ui::Color colour = b.kind == Framed::Kind::Refusal ? kRefusal : kWarning;
        const int pad = g_.mm(3);
        setFont(s_, 10, true);
        const int th = s_.textHeight(b.title);
        const std::vector<std::string> title = wrapLines(s_, b.title, g_.width() - 2 * pad);
        setFont(s_, 10);
        const int h = s_.textHeight("Ag");
        const std::vector<std::string> lines = wrapLines(s_, b.text, g_.width() - 2 * pad);
        // The full box height is needed at once, so a framed block is never split across pages.
        const int height = 2 * pad + th * static_cast<int>(title.size()) + g_.mm(1.5) +
                           h * static_cast<int>(lines.size());
        need(height);
        const ui::Rect box{g_.left, y_, g_.right, y_ + height};
        const int pen = g_.mm(0.5), space = g_.mm(1.5);
        add([=](ui::Surface& s) {
            setPen(s, colour, pen);
            s.setBrushStyle(ui::BrushStyle::None);
            s.rectangle(box.left, box.top, box.right, box.bottom);
            setFont(s, 10, true);
            s.setFontColor(colour);
            const int below = textLines(s, box.left + pad, box.top + pad, title, th);
            setFont(s, 10);
            textLines(s, box.left + pad, below + space, lines, h);
        });
        y_ = box.bottom + gap();
    }

    void place(const Figure& b) {
        if (!b.paint) return;
        // The height is capped at the body height less 12 mm, leaving room for a caption. For
        // example, a 250 mm body and heightMm 300 give 238 mm.
        const int height = std::min(g_.mm(b.heightMm), g_.bodyBottom - g_.bodyTop - g_.mm(12));
        caption(b.caption, height);
        need(height);
        const ui::Rect box{g_.left, y_, g_.right, y_ + height};
        const auto paint = b.paint;
        const int pen = g_.mm(0.15);
        // a margin inside the frame: a label the drawing sets at its edge never touches the frame
        const int in = g_.mm(1.5);
        const ui::Rect inner{box.left + in, box.top + in, box.right - in, box.bottom - in};
        // The drawing is painted first and the frame is drawn over it.
        add([=](ui::Surface& s) {
            InsetSurface inset(s, inner);
            paint(inset);
            setPen(s, kGrid, pen);
            s.setBrushStyle(ui::BrushStyle::None);
            s.rectangle(box.left, box.top, box.right, box.bottom);
        });
        y_ = box.bottom + gap();
    }

    void place(const OwnPages& b) {
        if (!b.page) return;
        // the whole width (the pages keep their own margins), between the header and the footer
        const ui::Rect box{0, g_.bodyTop, g_.pageW, g_.bodyBottom};
        for (int i = 0; i < b.count; ++i) {
            // The first page stays on the current page when the cursor is within 40 mm of the body
            // top, for example just under a section title; every later page opens a new one.
            if (i > 0 || y_ > g_.bodyTop + g_.mm(40)) newPage();
            const auto page = b.page;
            // a page after the section's title starts below it
            const ui::Rect here{box.left, y_, box.right, box.bottom};
            add([=](ui::Surface& s) {
                InsetSurface inset(s, here);
                page(inset, i);
            });
            // With the cursor at the body bottom, room() is 0, so the next block that needs any
            // height opens a new page.
            y_ = g_.bodyBottom;
        }
    }

    ui::Surface& s_;
    Geometry g_;
    int y_ = 0;
};

} // namespace

// The section number is the index plus 1; an empty list yields no pages and no entries.
Body layOutBody(ui::Surface& s, const Geometry& g, const std::vector<Section>& sections) {
    Layout body(s, g);
    for (std::size_t i = 0; i < sections.size(); ++i)
        body.section(static_cast<int>(i) + 1, sections[i]);
    return {std::move(body.pages), std::move(body.entries)};
}

} // namespace note::layout
