/*
 * Checks the sheet-name sanitizer against a table of inputs, each giving the prefix the result
 * must start with and whether a tilde and four hex digits must follow. It then checks that the
 * suffix depends on the whole input and that sheet names compare without case across scripts.
 */
#include "ui/xls/SheetName.h"
#include "ui/xls/Text.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Counts UTF-16 code units, the unit in which the 31-unit limit is measured.
std::size_t utf16Length(const std::string& s) {
    return xls::text::toUtf16(s).size();
}

// A changed name is its kept prefix, "~" and four hex digits.
bool hasSuffix(const std::string& s) {
    // Anchored at the end and upper-case hex only, so a tilde inside a name does not count as a
    // suffix.
    return std::regex_search(s, std::regex("~[0-9A-F]{4}$"));
}

} // namespace

TEST(SheetName, SanitizingRule) {
    struct Case {
        std::string in;
        std::string prefix; // the name before any suffix
        bool suffixed;
    };
    // Thirty-one units is the longest name kept unchanged; forty ASCII letters fall to 26, so that
    // 26 plus the five-byte suffix is 31 again.
    const std::string x31(31, 'x');
    const std::string greek = "K v0,15 α0,5 θ 0,8";
    const Case cases[] = {
        {"Convoi", "Convoi", false},
        {greek, greek, false},                                 // Greek letters are fine
        {"Essieu TS LM1 FLM3 ", "Essieu TS LM1 FLM3 ", false}, // trailing blank is kept
        {x31, x31, false},                                     // exactly 31 units
        {"it's", "it's", false},                               // inner apostrophe
        {"a/b", "a_b", true},
        {"a:b", "a_b", true},
        {"θ:0,8 α:0,5 e:1,2", "θ_0,8 α_0,5 e_1,2", true}, // edge-beam names
        {"[x]*?\\", "_x____", true},
        {"tab\there", "tab_here", true}, // control character
        {"'quoted'", "quoted", true},
        {"''", "Feuille", true},
        {"", "Feuille", true},
        {"   ", "Feuille", true},
        {"History", "History", true},
        {"history", "history", true},
        {std::string(40, 'y'), std::string(26, 'y'), true},
        {"\xFF\xFEok", "\xEF\xBF\xBD\xEF\xBF\xBDok", true}, // invalid UTF-8 repaired
        // An emoji (two UTF-16 units) straddling unit 26 is dropped whole, never split.
        {std::string(25, 'z') + "😀" + std::string(10, 'z'), std::string(25, 'z'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("in: \"" + c.in + "\"");
        const std::string out = xls::sanitizeSheetName(c.in);
        // A suffix pattern alone is not enough: an input that already ends like a suffix and comes
        // back unchanged counts as not suffixed.
        EXPECT_EQ(hasSuffix(out) && out != c.in, c.suffixed) << out;
        EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix);
        // Sizes here are in bytes, and the suffix is ASCII, so it adds exactly five; in the emoji
        // case the 25-byte prefix plus 5 gives 30.
        EXPECT_EQ(out.size(), c.prefix.size() + (c.suffixed ? 5 : 0)) << out;
        EXPECT_LE(utf16Length(out), 31u);
        // Sanitizing an output, suffix included, must return it untouched.
        EXPECT_EQ(xls::sanitizeSheetName(out), out) << "a sanitized name is kept as it is";
    }
}

TEST(SheetName, SuffixIsStableAndKeepsNamesApart) {
    EXPECT_EQ(xls::sanitizeSheetName("a/b"), xls::sanitizeSheetName("a/b"));
    EXPECT_NE(xls::sanitizeSheetName("a/b"), xls::sanitizeSheetName("a:b"));
    const std::string base(30, 'p');
    // Both inputs are cut to the same 26-letter prefix, so only a suffix computed from the whole
    // input can keep them apart.
    EXPECT_NE(xls::sanitizeSheetName(base + "1234"), xls::sanitizeSheetName(base + "1235"));
}

TEST(SheetName, SameSheetIgnoringCase) {
    struct Case {
        std::u16string a, b;
        bool same;
    };
    const Case cases[] = {
        {u"Convoi", u"CONVOI", true},   {u"Été θ", u"ÉTÉ Θ", true},
        {u"Σίγμα", u"ΣΊΓΜΑ", true},     {u"ς", u"Σ", true},
        {u"Мост", u"МОСТ", true},       {u"Œuvre", u"œuvre", true},
        {u"Convoi", u"Convoi ", false}, {u"e", u"é", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xls::text::sameSheetName(c.a, c.b), c.same)
            << xls::text::toUtf8(c.a) << " / " << xls::text::toUtf8(c.b);
}
