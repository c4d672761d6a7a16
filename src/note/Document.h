// The calculation note as a document: its sections and their blocks, laid out into pages with a
// cover, a table of contents, a header and a footer, and drawn on any print surface.
#pragma once

#include "ui/Surface.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace note {

/** A heading inside a section, listed in the contents and the outline. */
struct Subheading {
    std::string text;
};

/** A paragraph, broken into lines at the page's width. "\n" starts a new line. */
struct Text {
    std::string text;
    bool italic = false;
};

/** Inputs as the user sees them: one row per field (label, value as shown, unit), under the caption of
 *  their group on screen. */
struct Fields {
    std::string caption;
    struct Row {
        std::string label, value, unit;
    };
    std::vector<Row> rows;
};

/** A table as on screen: rows of cell texts, the first `headingRows` rows and `headingCols` columns
 *  being its headings. Too wide for the page, it is set in blocks of columns, each repeating the
 *  heading columns; too long, it goes on over pages, each repeating the heading rows. A cell is never
 *  cut nor set smaller than the table's font. */
struct Table {
    std::string caption;
    std::vector<std::vector<std::string>> cells;
    int headingRows = 1;
    int headingCols = 1;
    /** Lines the grid shows below its cells (what its values are of), set under the table. */
    std::vector<std::string> notes;
};

/** A report text, set in a monospaced font so that its columns stay aligned. */
struct Memo {
    std::string caption;
    std::vector<std::string> lines;
};

/** A framed notice: a computation refused (its inputs' message instead of results), or a warning the
 *  page gave with its results. */
struct Framed {
    enum class Kind { Refusal, Warning };
    Kind kind = Kind::Refusal;
    std::string title;
    std::string text;
};

/** A drawing of the program (a chart, a sketch) drawn as vectors in a box of the page's width and the
 *  given height, by the same code that draws it on screen: the box is the surface it is given. */
struct Figure {
    std::string caption;
    double heightMm = 80;
    std::function<void(ui::Surface&)> paint;
};

/** Pages that draw themselves (the influence lines), each on the body of a page of its own, between
 *  the header and the footer. */
struct OwnPages {
    int count = 0;
    /** Draws page `index` (from 0) on `body`, a surface whose page is the body of the note's page. */
    std::function<void(ui::Surface& body, int index)> page;
};

using Block = std::variant<Subheading, Text, Fields, Table, Memo, Framed, Figure, OwnPages>;

/** One section of the note, starting on a new page. */
struct Section {
    std::string title;
    std::vector<Block> blocks;
};

/** What identifies the note: the cover and every page's header and footer. */
struct Identity {
    std::string program = "ORVANEL";
    std::string version;
    std::string subject; ///< one line under the title
    std::string fileName;
    std::string noteDate;
    std::string ouvrage, affaire, auteur, verificateur, indice, date, commentaire;
};

struct Document {
    Identity identity;
    std::vector<Section> sections;
};

/** A heading of the contents and of the PDF's outline: level 1 a section, 2 a subheading; pages count
 *  from 1. */
struct OutlineEntry {
    int level = 1;
    std::string title;
    int page = 1;
    friend bool operator==(const OutlineEntry&, const OutlineEntry&) = default;
};

struct Rendered {
    int pages = 0;
    std::vector<OutlineEntry> outline;
};

/** The faces of the note: proportional (the program's pages' face) and monospaced (the reports). */
inline constexpr const char* kFace = "Arial";
inline constexpr const char* kMonoFace = "DejaVu Sans Mono";
/** The size of table cells and body text, points: the note's normal size, never reduced. */
inline constexpr int kBodyPt = 9;

/**
 * Lays out `doc` and draws it on `surface`, one document from beginDoc to endDoc (ended also when a
 * drawing throws; the failure then goes on). `pageDone` is told after each page drawn, with the pages
 * done and their number; a false answer stops the drawing (the document is ended, Rendered::pages is
 * 0). Returns the page count and the headings with the page each starts on.
 */
Rendered render(const Document& doc, ui::Surface& surface,
                const std::function<bool(int done, int total)>& pageDone = {});

/** Lines of `text` no wider than `width` in the surface's current font: broken at "\n", then between
 *  words, and inside a word only when it is wider than the line. */
std::vector<std::string> wrapLines(ui::Surface& surface, const std::string& text, int width);

} // namespace note
