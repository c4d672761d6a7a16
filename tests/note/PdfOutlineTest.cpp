// The outline and the information added to a finished PDF by an incremental update.
#include "note/PdfOutline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A PDF as simple writers make it: catalogue 1, page tree 2, pages 3…, a classic cross-reference
// table and trailer.
std::string minimalPdf(int pages) {
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto obj = [&](const std::string& body) {
        offsets.push_back(out.size());
        out += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    obj("<<\n/Type /Catalog\n/Pages 2 0 R\n>>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    obj("<<\n/Type /Pages\n/Kids [" + kids + "]\n/Count " + std::to_string(pages) + "\n>>");
    for (int i = 0; i < pages; ++i)
        obj("<<\n/Type /Page\n/Parent 2 0 R\n/MediaBox [0 0 595 842]\n>>");
    obj("<<\n/Producer (test)\n>>");
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        out += line;
    }
    out += "trailer\n<<\n/Size " + std::to_string(offsets.size() + 1) + "\n/Info " +
           std::to_string(offsets.size()) + " 0 R\n/Root 1 0 R\n>>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return out;
}

// the offset the last cross-reference section gives object `number`
std::size_t offsetOf(const std::string& pdf, int number) {
    const std::size_t xref = pdf.rfind("\nxref\n") + 1;
    const std::string key = "\n" + std::to_string(number) + " 1\n";
    const std::size_t at = pdf.find(key, xref);
    if (at == std::string::npos) return std::string::npos;
    return std::stoul(pdf.substr(at + key.size(), 10));
}

TEST(PdfOutline, UpdateKeepsTheFileAndAddsTheOutline) {
    const std::string before = minimalPdf(3);
    const std::vector<note::OutlineEntry> outline = {
        {1, "1. Onglet", 1}, {2, "Données", 1}, {2, "Résultats", 2}, {1, "2. Élément", 3}};
    const std::string after = note::addOutline(before, outline, {"Note — PS 12", "Jeanne", "Sujet", "ORVANEL"});
    // the original bytes untouched, the update after them
    ASSERT_EQ(after.compare(0, before.size(), before), 0);
    const std::string update = after.substr(before.size());
    // the new cross-reference section points at each object it lists, and chains to the old one
    for (int number : {1, 6, 7, 8, 9, 10, 11}) {
        const std::size_t at = offsetOf(after, number);
        ASSERT_NE(at, std::string::npos) << number;
        EXPECT_EQ(after.compare(at, std::to_string(number).size() + 6, std::to_string(number) + " 0 obj"), 0)
            << number;
    }
    EXPECT_NE(update.find("/Prev " + std::to_string(before.rfind("\nxref\n") + 1)), std::string::npos);
    EXPECT_NE(update.find("/Size 12"), std::string::npos);
    // the information replaces the old one under its number
    EXPECT_NE(update.find("6 0 obj\n<< /Title " + note::pdfText("Note — PS 12")), std::string::npos);
    // the catalogue keeps its pages and opens the outline
    EXPECT_NE(update.find("/Pages 2 0 R"), std::string::npos);
    EXPECT_NE(update.find("/Outlines 7 0 R /PageMode /UseOutlines"), std::string::npos);
    // texts in UTF-16 with their mark: "Données" has its é as 00E9
    EXPECT_NE(update.find(note::pdfText("Données")), std::string::npos);
    EXPECT_NE(note::pdfText("Données").find("00E9"), std::string::npos);
    EXPECT_NE(update.find("/Author " + note::pdfText("Jeanne")), std::string::npos);
    // the two sections at the top, the subheadings under the first; each opens its page
    EXPECT_NE(update.find("/First 8 0 R /Last 11 0 R /Count 4"), std::string::npos);
    EXPECT_NE(update.find("/Parent 8 0 R /Next 10 0 R /Dest [3 0 R /Fit]"), std::string::npos);
    EXPECT_NE(update.find("/Parent 8 0 R /Prev 9 0 R /Dest [4 0 R /Fit]"), std::string::npos);
    EXPECT_NE(update.find("/Parent 7 0 R /Prev 8 0 R /Dest [5 0 R /Fit]"), std::string::npos);
    // a second update reads the first one's sections
    const std::string again = note::addOutline(after, {{1, "Seul", 2}}, {"T", "A", "S", "C"});
    EXPECT_NE(again.find("/Size 14"), std::string::npos);
}

TEST(PdfOutline, FilesItCannotFollowAreRefused) {
    const std::string good = minimalPdf(2);
    struct Case {
        const char* what;
        std::string pdf;
        int page;
    } cases[] = {
        {"no startxref", good.substr(0, good.find("startxref")), 1},
        {"cross-reference stream", [&] {
             std::string s = good;
             s.replace(s.rfind("xref\n0"), 4, "XREF");
             return s;
         }(),
         1},
        {"page beyond the file", good, 3},
        {"page 0", good, 0},
        {"empty", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_THROW(note::addOutline(c.pdf, {{1, "x", c.page}}, {}), note::PdfStructureError) << c.what;
}

} // namespace
