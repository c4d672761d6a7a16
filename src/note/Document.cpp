/*
 * Draws the note's whole document on a print surface. render has layOutBody lay the body out into
 * pages, then works out how many contents pages its headings need. It draws, in order, the cover,
 * the contents pages and the body pages, and each page then gets its header and footer and is
 * reported to the progress callback. The heading page numbers are shifted past the cover and
 * contents before the contents are drawn, so the contents list the final numbers. wrapLines breaks
 * text to a width, and elide shortens the header's and the contents' fields.
 */
#include "note/Document.h"

#include "note/BodyLayout.h"
#include "note/PageStyle.h"

#include <algorithm>

namespace note {

// the pages around the body (cover, contents, header and footer) in the body's style
using namespace layout;

namespace {

// a text cut with "…" to fit `width` (the header's fields): the start of a name says the most
std::string elide(ui::Surface& s, const std::string& text, int width) {
    // Text that already fits comes back unchanged; otherwise characters are dropped from the end
    // until the cut text plus the ellipsis fits.
    if (s.textWidth(text) <= width) return text;
    std::string t = text;
    // Each round removes one character: its last byte, then any UTF-8 continuation bytes
    // (10xxxxxx) before it, so a character such as é is never cut in half.
    while (!t.empty()) {
        // drop a whole UTF-8 character
        do
            t.pop_back();
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80);
        if (s.textWidth(t + "…") <= width) return t + "…";
    }
    // When even one character with the ellipsis is too wide, only the ellipsis is left.
    return "…";
}

void headerFooter(ui::Surface& s, const Geometry& g, const Identity& id, int page, int total) {
    // The reference, the revision and each footer text may take a third of the text width, less 2
    // mm.
    const int third = g.width() / 3 - g.mm(2);
    setFont(s, 8);
    const int h = s.textHeight("Ag");
    auto field = [&](const std::string& name, const std::string& value, int width) {
        return elide(s, value.empty() ? name + " : —" : name + " : " + value, width);
    };
    // the structure's name takes what the reference and the revision leave: it is the longest
    const std::string indice = field("Indice", id.indice, third);
    const std::string affaire = field("Affaire", id.affaire, third);
    const int space = g.mm(6);
    const std::string ouvrage =
        field("Ouvrage", id.ouvrage, g.width() - s.textWidth(affaire) - s.textWidth(indice) - 2 * space);
    // The reference is centred if it can be; the min pulls it left so it ends 6 mm before the
    // revision, and the max, applied last, keeps it 6 mm right of the structure's name, which wins
    // when space is short.
    const int affaireX =
        std::max(g.left + s.textWidth(ouvrage) + space,
                 std::min((g.left + g.right - s.textWidth(affaire)) / 2,
                          g.right - s.textWidth(indice) - space - s.textWidth(affaire)));
    s.textOut(g.left, g.headerTop, ouvrage);
    s.textOut(affaireX, g.headerTop, affaire);
    s.textOut(g.right - s.textWidth(indice), g.headerTop, indice);
    setPen(s, kRule, g.mm(0.2));
    s.line(g.left, g.headerTop + h + g.mm(1), g.right, g.headerTop + h + g.mm(1));

    s.line(g.left, g.footerTop, g.right, g.footerTop);
    setFont(s, 8);
    const int y = g.footerTop + g.mm(1.2);
    const std::string program = elide(s, id.program + " version " + id.version, third);
    const std::string file = elide(s, id.fileName, third);
    const std::string number = "Page " + std::to_string(page) + " / " + std::to_string(total);
    s.textOut(g.left, y, program);
    s.textOut((g.left + g.right - s.textWidth(file)) / 2, y, file);
    s.textOut(g.right - s.textWidth(number), y, number);
}

void cover(ui::Surface& s, const Geometry& g, const Identity& id) {
    const int cx = (g.left + g.right) / 2;
    auto centred = [&](int y, const std::string& text) {
        for (const std::string& l : wrapLines(s, text, g.width())) {
            s.textOut(cx - s.textWidth(l) / 2, y, l);
            y += s.textHeight(l);
        }
        return y;
    };
    // The title block starts 30 mm under the body's top; each centred call returns the y under its
    // last wrapped line, so a long subject or name pushes what follows down.
    int y = g.bodyTop + g.mm(30);
    setFont(s, 26, true);
    y = centred(y, "NOTE DE CALCUL");
    setFont(s, 12);
    y = centred(y + g.mm(4), id.subject);
    setPen(s, kRule, g.mm(0.4));
    s.line(cx - g.mm(50), y + g.mm(6), cx + g.mm(50), y + g.mm(6));
    if (!id.ouvrage.empty()) {
        setFont(s, 18, true);
        y = centred(y + g.mm(14), id.ouvrage);
    }
    y += g.mm(16);

    // the properties in a two-column frame
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Ouvrage", id.ouvrage},
        {"Affaire / référence", id.affaire},
        {"Auteur", id.auteur},
        {"Vérificateur", id.verificateur},
        {"Indice", id.indice},
        {"Date", id.date},
        {"Fichier de l'étude", id.fileName},
        {"Date de la note", id.noteDate},
        {"Programme", id.program + " version " + id.version},
    };
    setFont(s, 10, true);
    int labelW = 0;
    for (const auto& r : rows)
        labelW = std::max(labelW, s.textWidth(r.first));
    const int pad = g.mm(2);
    const int left = g.left + g.mm(15), right = g.right - g.mm(15);
    // The label column is as wide as the widest bold label plus a pad on each side, the same for
    // every row.
    const int split = left + labelW + 2 * pad;
    const int rowH = s.textHeight("Ag") + 2 * g.mm(1);
    setPen(s, kGrid, g.mm(0.15));
    for (const auto& [label, value] : rows) {
        setFont(s, 10);
        const std::vector<std::string> lines = wrapLines(s, value.empty() ? "—" : value, right - split - 2 * pad);
        // A row is as tall as its wrapped value needs, at least one line with 1 mm above and
        // below: a value of three lines makes a row of three line heights plus 2 mm.
        const int h = std::max(rowH, static_cast<int>(lines.size()) * s.textHeight("Ag") + 2 * g.mm(1));
        s.setBrush({kHeadingFill, ui::BrushStyle::Solid});
        // The filled label cell ends at split + 1 and the value cell starts at split, so the two
        // frames share their middle border.
        s.rectangle(left, y, split + 1, y + h + 1);
        s.setBrushStyle(ui::BrushStyle::None);
        s.rectangle(split, y, right + 1, y + h + 1);
        setFont(s, 10, true);
        s.textOut(left + pad, y + g.mm(1), label);
        setFont(s, 10);
        int yy = y + g.mm(1);
        for (const std::string& l : lines) {
            s.textOut(split + pad, yy, l);
            yy += s.textHeight(l);
        }
        y += h;
    }
    if (!id.commentaire.empty()) {
        y += g.mm(8);
        setFont(s, 10, true);
        s.textOut(left, y, "Commentaire");
        y += s.textHeight("Ag") + g.mm(1);
        setFont(s, 10);
        for (const std::string& l : wrapLines(s, id.commentaire, right - left)) {
            // The comment is cut at the body's bottom: lines that would pass it are not drawn, the
            // cover having a single page.
            if (y + s.textHeight(l) > g.bodyBottom) break;
            s.textOut(left, y, l);
            y += s.textHeight(l);
        }
    }
}

int contentsPerPage(ui::Surface& s, const Geometry& g) {
    setFont(s, 10);
    const int line = s.textHeight("Ag") + g.mm(1.5);
    setFont(s, 16, true);
    const int title = s.textHeight("Sommaire") + g.mm(8);
    return std::max(1, (g.bodyBottom - g.bodyTop - title) / line);
}

void contents(ui::Surface& s, const Geometry& g, const std::vector<OutlineEntry>& entries, std::size_t first,
              std::size_t count, bool firstPage) {
    int y = g.bodyTop;
    setFont(s, 16, true);
    const std::string title = firstPage ? "Sommaire" : "Sommaire (suite)";
    s.textOut(g.left, y, title);
    y += s.textHeight(title) + g.mm(8);
    // Draws entries first to first + count - 1, stopping early at the end of the list on the last
    // contents page.
    for (std::size_t i = first; i < first + count && i < entries.size(); ++i) {
        const OutlineEntry& e = entries[i];
        const bool top = e.level == 1;
        setFont(s, 10, top);
        const std::string number = std::to_string(e.page);
        const int x = g.left + (top ? 0 : g.mm(8));
        const int numberX = g.right - s.textWidth(number);
        // The title is shortened to leave 10 mm before the right-aligned page number, room for the
        // dotted leader.
        const std::string text = elide(s, e.title, numberX - x - g.mm(10));
        s.textOut(x, y, text);
        s.textOut(numberX, y, number);
        // dotted leader on the baseline's height
        const int lineY = y + s.textHeight(text) * 3 / 4;
        setPen(s, kMuted, g.mm(0.2), ui::PenStyle::Dot);
        s.line(x + s.textWidth(text) + g.mm(2), lineY, numberX - g.mm(2), lineY);
        y += s.textHeight(text) + g.mm(1.5);
    }
}

} // namespace

std::vector<std::string> wrapLines(ui::Surface& surface, const std::string& text, int width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Paragraph by paragraph, split at each '\n'; the <= lets a text ending in '\n' give a last
    // empty line, and an empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        // A '\r' before the line end is dropped and tabs become single spaces, so widths are
        // measured on what is drawn.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        for (char& c : para)
            if (c == '\t') c = ' ';
        if (surface.textWidth(para) <= width) {
            out.push_back(para);
        } else {
            // greedy over the words; the leading blanks of a report line are kept
            std::string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t j = para.find(' ', i);
                if (j == std::string::npos) j = para.size();
                // Each word keeps its following space, so a line is rebuilt with its own spacing;
                // a run of blanks gives words of one space each, which keeps a report line's
                // indentation.
                std::string word = para.substr(i, j - i + (j < para.size() ? 1 : 0));
                i = j + 1;
                // A word goes on the current line when it fits or when the line is empty, so every
                // line gets at least one word.
                if (surface.textWidth(line + word) <= width || line.empty()) {
                    line += word;
                    // a word wider than the line is broken between characters
                    while (surface.textWidth(line) > width && line.size() > 1) {
                        std::size_t cut = line.size() - 1;
                        // The longest prefix that fits is found one byte at a time, then moved
                        // back off continuation bytes so no character is split; at least one byte
                        // always goes out, so the loop ends even when one character is wider than
                        // the line.
                        while (cut > 1 && surface.textWidth(line.substr(0, cut)) > width)
                            --cut;
                        while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                            --cut;
                        out.push_back(line.substr(0, cut));
                        line = line.substr(cut);
                    }
                } else {
                    // A full line loses its trailing spaces and is pushed; the word that did not
                    // fit starts the next line.
                    while (!line.empty() && line.back() == ' ')
                        line.pop_back();
                    out.push_back(line);
                    line = word;
                }
            }
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (!line.empty()) out.push_back(line);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

Rendered render(const Document& doc, ui::Surface& surface, const std::function<bool(int, int)>& pageDone) {
    surface.beginDoc();
    try {
        const Geometry g = geometryOf(surface);
        const Body body = layOutBody(surface, g, doc.sections);
        // The contents' page count follows from the headings' count: 45 headings at 20 per page
        // need 3 pages (rounded up), and never fewer than 1.
        const std::size_t perPage = static_cast<std::size_t>(contentsPerPage(surface, g));
        const int contentsPages =
            std::max<int>(1, static_cast<int>((body.entries.size() + perPage - 1) / perPage));
        // before counts the cover and contents pages: with 3 contents pages it is 4, the body
        // pages are numbered from 5, and total adds the body's pages.
        const int before = 1 + contentsPages;
        const int total = before + static_cast<int>(body.pages.size());
        Rendered out;
        // Each heading's page grows by before + 1, 5 in that example; the shifted copies are both
        // the result's outline and what the contents pages list.
        for (OutlineEntry e : body.entries) {
            e.page += before + 1;
            out.outline.push_back(std::move(e));
        }
        int done = 0;
        // Ends the current page: draws its header and footer with its number (done + 1) and the
        // total, then reports it; with no callback the drawing goes on.
        auto finish = [&] {
            headerFooter(surface, g, doc.identity, done + 1, total);
            ++done;
            return !pageDone || pageDone(done, total);
        };
        cover(surface, g, doc.identity);
        // A false answer ends the document at once and returns an empty result: 0 pages and no
        // outline.
        if (!finish()) {
            surface.endDoc();
            return {};
        }
        for (int c = 0; c < contentsPages; ++c) {
            surface.newPage();
            contents(surface, g, out.outline, static_cast<std::size_t>(c) * perPage, perPage, c == 0);
            if (!finish()) {
                surface.endDoc();
                return {};
            }
        }
        for (const Page& p : body.pages) {
            surface.newPage();
            for (const Op& op : p.ops)
                op(surface);
            if (!finish()) {
                surface.endDoc();
                return {};
            }
        }
        surface.endDoc();
        out.pages = total;
        return out;
    } catch (...) {
        surface.endDoc();
        throw;
    }
}

} // namespace note
