#include "xls/SheetName.h"
#include "xls/Text.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

std::size_t utf16Length(const std::string& s) {
    return xls::text::toUtf16(s).size();
}

// A changed name is its kept prefix, "~" and four hex digits.
bool hasSuffix(const std::string& s) {
    return std::regex_search(s, std::regex("~[0-9A-F]{4}$"));
}

} // namespace

TEST(SheetName, SanitizingRule) {
    struct Case {
        std::string in;
        std::string prefix; // the name before any suffix
        bool suffixed;
    };
    const std::string x31(31, 'x');
    const std::string greek = "K v0,15 α0,5 θ 0,8";
    const Case cases[] = {
        {"Convoi", "Convoi", false},
        {greek, greek, false},                                 // Greek letters are fine
        {"Essieu TS LM1 FLM3 ", "Essieu TS LM1 FLM3 ", false}, // trailing blank is kept
        {x31, x31, false},                                     // exactly 31 units
        {"it's", "it's", false},                               // inner apostrophe
        // forbidden characters become look-alikes: nothing is lost, no hash needed
        {"a/b", "a∕b", false},
        {"a:b", "a∶b", false},
        {"θ:0,8 α:0,5 e:1,2", "θ∶0,8 α∶0,5 e∶1,2", false}, // edge-beam names
        {"[x]*?\\", "［x］∗？∖", false},
        {"tab\there", "tab_here", false}, // control character
        {"'quoted'", "quoted", false},
        {"''", "Feuille", false},
        {"", "Feuille", false},
        {"   ", "Feuille", false},
        {"History", "History", true},
        {"history", "history", true},
        // too long: repeated blanks go first, then blanks, and only then the cut with a hash
        {"Essieu   TS   LM1   FLM3   Tandem", "Essieu TS LM1 FLM3 Tandem", false},
        {"K v0,2 α0,0412358 θ 0,28974 PART", "Kv0,2α0,0412358θ0,28974PART", false},
        {std::string(40, 'y'), std::string(26, 'y'), true},
        {"\xFF\xFEok", "\xEF\xBF\xBD\xEF\xBF\xBDok", false}, // invalid UTF-8 repaired
        // An emoji (two UTF-16 units) straddling unit 26 is dropped whole, never split.
        {std::string(25, 'z') + "😀" + std::string(10, 'z'), std::string(25, 'z'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("in: \"" + c.in + "\"");
        const std::string out = xls::sanitizeSheetName(c.in);
        EXPECT_EQ(hasSuffix(out) && out != c.in, c.suffixed) << out;
        EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix);
        EXPECT_EQ(out.size(), c.prefix.size() + (c.suffixed ? 5 : 0)) << out;
        EXPECT_LE(utf16Length(out), 31u);
        EXPECT_EQ(xls::sanitizeSheetName(out), out) << "a sanitized name is kept as it is";
        for (int k = 1; k < 12; ++k)
            EXPECT_LE(utf16Length(xls::sheetNameCandidate(c.in, k)), 31u);
    }
}

TEST(SheetName, SuffixIsStableAndKeepsNamesApart) {
    EXPECT_EQ(xls::sanitizeSheetName("a/b"), xls::sanitizeSheetName("a/b"));
    EXPECT_NE(xls::sanitizeSheetName("a/b"), xls::sanitizeSheetName("a:b"));
    const std::string base(30, 'p');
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

namespace {

xls::SheetData oneNumber(double v) {
    xls::SheetData d(1, 1);
    d.setNumber(0, 0, v);
    return d;
}

double firstNumber(const xls::Workbook& wb, std::size_t sheet) {
    const xls::ReadCell* c = wb.cell(sheet, 0, 0);
    return c ? c->number : -1.0;
}

// Two names of more than 31 units, with no blank to spare, that shorten to the same sheet name.
std::pair<std::string, std::string> namesSharingAShortName() {
    std::map<std::string, std::string> seen;
    for (int i = 0;; ++i) {
        const std::string name = "VALEURS_PARTS_ALPHA_THETA_" + std::to_string(100000 + i);
        const auto [it, fresh] = seen.emplace(xls::sanitizeSheetName(name), name);
        if (!fresh) return {it->second, name};
    }
}

} // namespace

TEST(SheetName, TablesNeverShareASheetAndFindTheirOwnAgain) {
    const auto [first, second] = namesSharingAShortName();
    ASSERT_EQ(xls::sanitizeSheetName(first), xls::sanitizeSheetName(second));
    struct Case {
        const char* what;
        std::string a, b;
    };
    const Case cases[] = {
        {"cut names with the same hash", first, second},
        {"θ differing in the fifth decimal", "K v0,2 α0,0412358 θ 0,28974 PART",
         "K v0,2 α0,0412358 θ 0,28978 PART"},
        {"a name that is another's look-alike", "θ:0,8", "θ∶0,8"},
        {"a name that is another's shortened form", "K v0,2 α0,0412358 θ 0,28974 PART",
         "Kv0,2α0,0412358θ0,28974PART"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto built = xls::buildWorkbook({}, c.a, oneNumber(1));
        built = xls::buildWorkbook(built.bytes, c.b, oneNumber(2));
        EXPECT_FALSE(built.replaced) << "b went onto a's sheet";
        // each goes back to its own sheet, whichever is written again
        built = xls::buildWorkbook(built.bytes, c.a, oneNumber(3));
        EXPECT_TRUE(built.replaced);
        EXPECT_EQ(built.sheetIndex, 0u);
        built = xls::buildWorkbook(built.bytes, c.b, oneNumber(4));
        EXPECT_TRUE(built.replaced);
        EXPECT_EQ(built.sheetIndex, 1u);
        const xls::Workbook wb = xls::readWorkbook(built.bytes);
        ASSERT_EQ(wb.sheets.size(), 2u);
        EXPECT_FALSE(xls::text::sameSheetName(wb.sheets[0].name16, wb.sheets[1].name16));
        EXPECT_EQ(firstNumber(wb, 0), 3.0);
        EXPECT_EQ(firstNumber(wb, 1), 4.0);
    }
}

// A workbook written when forbidden characters became '_' and a changed name took a hash: the table
// finds its sheet again under that name instead of getting a second one, unless another table's page
// header claims it.
TEST(SheetName, ASheetNamedByTheFormerRuleIsUpdatedInPlace) {
    const std::string table = "K (y \\ e) θ=0,8 α=0,5";
    const std::string former = xls::formerSheetName(table);
    EXPECT_TRUE(hasSuffix(former)) << former;
    EXPECT_EQ(former.find('\\'), std::string::npos);
    EXPECT_EQ(xls::formerSheetName("Fourier"), "Fourier") << "a name that never changed";

    // what the former writer left: the sheet under that name, no page header
    auto built = xls::buildWorkbook({}, "Notes", oneNumber(1));
    built = xls::buildWorkbook(built.bytes, former, oneNumber(2));
    ASSERT_FALSE(built.replaced);
    built = xls::buildWorkbook(built.bytes, table, oneNumber(3));
    EXPECT_TRUE(built.replaced);
    EXPECT_EQ(built.sheetIndex, 1u);
    built = xls::buildWorkbook(built.bytes, table, oneNumber(4));
    EXPECT_TRUE(built.replaced) << "found again once its header records the table";
    xls::Workbook wb = xls::readWorkbook(built.bytes);
    ASSERT_EQ(wb.sheets.size(), 2u);
    EXPECT_EQ(wb.sheets[1].name, former) << "the user's sheet keeps its name";
    EXPECT_EQ(firstNumber(wb, 1), 4.0);
    EXPECT_EQ(firstNumber(wb, 0), 1.0);

    // a sheet of that name whose page header records another table is left alone: the name of
    // "'…'" loses its apostrophes and so records its table
    const std::string quoted = "'" + former + "'";
    ASSERT_EQ(xls::sanitizeSheetName(quoted), former);
    auto claimed = xls::buildWorkbook({}, quoted, oneNumber(5));
    claimed = xls::buildWorkbook(claimed.bytes, table, oneNumber(6));
    EXPECT_FALSE(claimed.replaced);
    wb = xls::readWorkbook(claimed.bytes);
    ASSERT_EQ(wb.sheets.size(), 2u);
    EXPECT_EQ(firstNumber(wb, 0), 5.0);
}
