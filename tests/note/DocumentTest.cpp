// The note's pages on a recording surface: tables split into column blocks and over pages without a
// cut cell, headers and footers, the contents' page numbers, no text over another.
#include "note/Document.h"

#include "ui/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

using Op = ui::RecordingSurface::Op;

std::string cellText(int r, int c) {
    return "r" + std::to_string(r) + "c" + std::to_string(c) + "-0,12345";
}

// a table of `rows` data rows and `cols` data columns, one heading row and one heading column
note::Table wideTable(int rows, int cols) {
    note::Table t;
    t.caption = "Tableau large";
    std::vector<std::string> head{"fibre"};
    for (int c = 1; c <= cols; ++c)
        head.push_back("col" + std::to_string(c));
    t.cells.push_back(head);
    for (int r = 1; r <= rows; ++r) {
        std::vector<std::string> row{"y" + std::to_string(r)};
        for (int c = 1; c <= cols; ++c)
            row.push_back(cellText(r, c));
        t.cells.push_back(row);
    }
    return t;
}

note::Document sample() {
    note::Document doc;
    doc.identity.version = "9.9";
    doc.identity.fileName = "pont.orv";
    doc.identity.ouvrage = "PS 12";
    doc.identity.affaire = "A-2026-17";
    doc.identity.indice = "B";
    note::Section a{"Premier onglet", {}};
    a.blocks.push_back(note::Subheading{"Données"});
    a.blocks.push_back(note::Fields{"Tablier", {{"Largeur", "10,000", "m"}, {"Choix", std::string(300, 'x'), ""}}});
    a.blocks.push_back(note::Subheading{"Résultats"});
    a.blocks.push_back(wideTable(120, 24));
    note::Section b{"Second onglet", {}};
    b.blocks.push_back(note::Memo{"Détail", {std::string(400, 'm'), "ligne courte"}});
    b.blocks.push_back(note::Framed{note::Framed::Kind::Refusal, "Calcul refusé", "LDAL est nul."});
    doc.sections = {a, b};
    return doc;
}

struct Box {
    int page;
    ui::Rect r;
    std::string text;
};

// every text's box, measured as the surface measures it
std::vector<Box> textBoxes(const ui::RecordingSurface& s) {
    ui::RecordingSurface metric;
    std::vector<Box> out;
    for (const Op& op : s.opsOf(Op::Kind::Text)) {
        metric.setFont(op.font);
        out.push_back({op.page,
                       {op.x1, op.y1, op.x1 + metric.textWidth(op.text), op.y1 + metric.textHeight(op.text)},
                       op.text});
    }
    return out;
}

TEST(NoteDocument, WideAndLongTableIsSplitWithoutCuttingACell) {
    ui::RecordingSurface s;
    const note::Rendered r = note::render(sample(), s);
    ASSERT_GT(r.pages, 4);
    EXPECT_EQ(s.pageCount(), r.pages);
    const std::vector<Box> boxes = textBoxes(s);
    // every data cell once, inside the page
    std::map<std::string, int> seen;
    for (const Box& b : boxes) {
        EXPECT_GE(b.r.left, 0) << b.text;
        EXPECT_LE(b.r.right, s.printableWidth()) << b.text;
        EXPECT_LE(b.r.bottom, s.printableHeight()) << b.text;
        ++seen[b.text];
    }
    for (int row = 1; row <= 120; ++row)
        for (int c = 1; c <= 24; ++c)
            EXPECT_EQ(seen[cellText(row, c)], 1) << cellText(row, c);
    // each page holding cells of the table names their rows and columns: the heading column and
    // the heading row repeated with every block and on every page
    std::map<int, std::set<std::string>> onPage;
    for (const Box& b : boxes)
        onPage[b.page].insert(b.text);
    for (const Box& b : boxes) {
        if (b.text.rfind("r", 0) != 0 || b.text.find("-0,12345") == std::string::npos) continue;
        const std::string row = "y" + b.text.substr(1, b.text.find('c') - 1);
        const std::string col = "col" + b.text.substr(b.text.find('c') + 1, b.text.find('-') - b.text.find('c') - 1);
        EXPECT_TRUE(onPage[b.page].count(row)) << b.text << " page " << b.page;
        EXPECT_TRUE(onPage[b.page].count(col)) << b.text << " page " << b.page;
    }
    // the cells of one row sit at one height, in one block's columns at a time: more than one block
    int blocks = 0;
    for (const Box& b : boxes)
        if (b.text.rfind("Tableau large — colonnes", 0) == 0) ++blocks;
    EXPECT_GE(blocks, 2);
}

TEST(NoteDocument, NoTextOverAnother) {
    ui::RecordingSurface s;
    note::render(sample(), s);
    const std::vector<Box> boxes = textBoxes(s);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            if (a.page != b.page) continue;
            const bool overlap = a.r.left < b.r.right && b.r.left < a.r.right && a.r.top < b.r.bottom &&
                                 b.r.top < a.r.bottom;
            EXPECT_FALSE(overlap) << "page " << a.page << ": « " << a.text << " » / « " << b.text << " »";
        }
}

TEST(NoteDocument, HeadersFootersAndContentsAgreeWithThePages) {
    ui::RecordingSurface s;
    const note::Rendered r = note::render(sample(), s);
    for (int p = 1; p <= r.pages; ++p) {
        const std::vector<std::string> texts = s.texts(p);
        auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
        EXPECT_TRUE(has("Page " + std::to_string(p) + " / " + std::to_string(r.pages))) << p;
        EXPECT_TRUE(has("Ouvrage : PS 12")) << p;
        EXPECT_TRUE(has("Affaire : A-2026-17")) << p;
        EXPECT_TRUE(has("Indice : B")) << p;
        EXPECT_TRUE(has("ORVANEL version 9.9")) << p;
    }
    ASSERT_EQ(r.outline.size(), 4u);
    EXPECT_EQ(r.outline[0], (note::OutlineEntry{1, "1. Premier onglet", 3}));
    EXPECT_EQ(r.outline[1].title, "Données");
    EXPECT_EQ(r.outline[3].title, "2. Second onglet");
    // each heading is drawn on the page the contents give, and the contents (page 2) show that number
    const std::vector<std::string> contents = s.texts(2);
    for (const note::OutlineEntry& e : r.outline) {
        const std::vector<std::string> texts = s.texts(e.page);
        EXPECT_NE(std::find(texts.begin(), texts.end(), e.title), texts.end()) << e.title;
        EXPECT_NE(std::find(contents.begin(), contents.end(), std::to_string(e.page)), contents.end()) << e.title;
    }
}

// Blocks of columns as even as the width allows (no last block of one column), a block that fits a
// page never broken over two, moved to the next page with the subheading above it, and the line a
// grid shows under its cells set once under the table.
TEST(NoteDocument, ColumnBlocksAreEvenAndShortOnesAreNotBroken) {
    note::Document doc = sample();
    doc.identity.ouvrage = "PS 12 sur la RD 45 — franchissement du ruisseau de la Lande";
    note::Section s{"Onglet", {}};
    note::Fields many{"Beaucoup de données", {}};
    for (int i = 0; i < 50; ++i)
        many.rows.push_back({"donnée " + std::to_string(i), "1,000", "m"});
    s.blocks.push_back(many);
    s.blocks.push_back(note::Subheading{"Résultats"});
    note::Table t = wideTable(20, 21);
    t.notes = {"Charge ponctuelle Q"};
    s.blocks.push_back(t);
    doc.sections = {s};
    ui::RecordingSurface surface;
    const note::Rendered r = note::render(doc, surface);
    const std::vector<Box> boxes = textBoxes(surface);

    std::vector<int> counts;
    std::map<std::string, int> pageOf;
    for (const Box& b : boxes) {
        pageOf[b.text] = b.page;
        int from = 0, to = 0;
        if (std::sscanf(b.text.c_str(), "Tableau large — colonnes %d à %d", &from, &to) == 2) counts.push_back(to - from + 1);
    }
    ASSERT_GE(counts.size(), 2u);
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()) - *std::min_element(counts.begin(), counts.end()), 1);
    // every row of a block on the page of the block's first row
    for (int c = 1; c <= 21; ++c)
        EXPECT_EQ(pageOf[cellText(20, c)], pageOf[cellText(1, c)]) << c;
    // the subheading went along with the table, and the contents say so
    const int first = pageOf[cellText(1, 1)];
    EXPECT_EQ(pageOf["Résultats"], first);
    EXPECT_GT(first, pageOf["donnée 0"]);
    const auto entry = std::find_if(r.outline.begin(), r.outline.end(),
                                    [](const note::OutlineEntry& e) { return e.title == "Résultats"; });
    ASSERT_NE(entry, r.outline.end());
    EXPECT_EQ(entry->page, first);
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](const Box& b) { return b.text == "Charge ponctuelle Q"; }), 1);
    EXPECT_GE(pageOf["Charge ponctuelle Q"], pageOf[cellText(20, 21)]);
    // the structure's long name whole in the header: the reference and the revision are short
    EXPECT_EQ(pageOf["Ouvrage : PS 12 sur la RD 45 — franchissement du ruisseau de la Lande"], r.pages);
}

TEST(NoteDocument, InterruptedDrawingEndsTheDocumentAndSaysSo) {
    ui::RecordingSurface s;
    int calls = 0;
    const note::Rendered r = note::render(sample(), s, [&](int done, int) {
        ++calls;
        return done < 2;
    });
    EXPECT_EQ(r.pages, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.documentsEnded(), 1);
}

TEST(NoteDocument, LinesAreBrokenAtTheWidth) {
    ui::RecordingSurface s;
    s.setFont("Arial", 10);
    const int w = s.textWidth("abcdefghij"); // ten characters
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"court", {"court"}},
        {"un deux trois quatre", {"un deux", "trois", "quatre"}},
        {"ligne\r\nsuivante", {"ligne", "suivante"}},
        {"abcdefghijklmnopqrstu", {"abcdefghij", "klmnopqrst", "u"}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(note::wrapLines(s, c.text, w), c.lines) << c.text;
}

} // namespace
