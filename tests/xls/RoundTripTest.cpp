/*
 * Writes sheets with writeSheet and reads them back with the library's reader, xlrd and Gnumeric,
 * comparing every cell's value, lock flag and number format with the SheetData written. The grid
 * builders supply hard content: extreme and signed doubles, NaN, Greek, accented and emoji text,
 * and strings long enough to need CONTINUE records. Further tests check that rewriting reuses
 * formats and strings, that limits and bad decimals are refused without touching the file, and
 * that verifyBuilt catches wrong number formats in a built workbook altered through edit and
 * Parts. expectStructure from Invariants.h runs on the written files.
 */
#include "Edit.h"
#include "Invariants.h"
#include "Support.h"

#include "xls/Internal.h"
#include "xls/Text.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

using namespace xlstest;

namespace {

// The coefficient table shape: a locked header row and column, editable numbers.
xls::SheetData coefficientTable() {
    xls::SheetData d(5, 4);
    d.setText(0, 0, "K (y \\ e)", true);
    d.setText(0, 1, "-b", true);
    d.setText(0, 2, "θ μ ν α υ χ Σ", true);
    d.setText(0, 3, "Élément à ôter ç", true);
    // The values cover tiny and huge magnitudes, -0.0 (compared bit for bit later, so its sign
    // must survive), a large negative integer, a number with a binary fraction and NaN, which
    // comes back as #NUM!.
    const double values[4][3] = {{-1.5e-12, 0.1234, 42},
                                 {-0.0, 1e300, -536870912},
                                 {1e-300, 2.5, 123456789.125},
                                 {std::numeric_limits<double>::quiet_NaN(), -7, 0.1}};
    for (int r = 1; r < 5; ++r) {
        d.setText(r, 0, "fibre " + std::to_string(r), true);
        for (int c = 1; c < 4; ++c)
            d.setNumber(r, c, values[r - 1][c - 1]);
    }
    d.columnWidthsPx = {90, 64, 120, 0};
    d.protectSheet = true;
    return d;
}

// Enough text to spread the string table over several CONTINUE records, splitting both a 16-bit and
// an 8-bit string.
xls::SheetData longTexts() {
    // There are 3002 rows: one of long strings, one with an emoji, then 3000 rows of short text
    // and halves. greek is 4500 two-byte UTF-8 characters, 9000 bytes. accents is 20000 characters
    // with "é" at every index divisible by 3, which is 6667 of them.
    xls::SheetData d(3002, 2);
    std::string greek;
    for (int i = 0; i < 4500; ++i)
        greek += (i % 2 ? "θ" : "μ");
    std::string accents;
    for (int i = 0; i < 20000; ++i)
        accents += (i % 3 ? "e" : "é");
    d.setText(0, 0, greek);
    d.setText(0, 1, accents);
    // The emoji lies outside the 16-bit range, so in UTF-16 it needs a surrogate pair.
    d.setText(1, 0, "😀 emoji");
    for (int r = 2; r < 3002; ++r) {
        d.setText(r, 0, "ligne " + std::to_string(r));
        d.setNumber(r, 1, r * 0.5);
    }
    return d;
}

struct Written {
    std::string name;
    xls::SheetData data;
};

std::string numberText(double v) {
    char buf[64];
    // %.17g prints enough significant digits to give back any double exactly, so failure messages
    // show the true value.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

} // namespace

TEST(RoundTrip, NewWorkbookReadBackByEveryReader) {
    TempDir dir;
    const auto file = dir / "tables.xls";
    std::vector<Written> sheets{{"K v0,15 α0,5 θ 0,8", coefficientTable()},
                                {"Fourier", longTexts()},
                                {"θ:0,8 α:0,5 e:1,2", coefficientTable()}};
    // The third copy leaves protection off, so protected and unprotected sheets are both read
    // back.
    sheets[2].data.protectSheet = false;
    // writeSheet returns the name it stored, which can differ from the one asked for. Keeping it
    // makes every later comparison use the stored name.
    for (Written& w : sheets)
        w.name = xls::writeSheet(file.string(), w.name, w.data);
    EXPECT_EQ(sheets[2].name, xls::sanitizeSheetName("θ:0,8 α:0,5 e:1,2"));
    EXPECT_EQ(dir.files(), std::vector<std::string>{"tables.xls"}) << "no temporary file is left";

    const auto bytes = readBytes(file);
    expectStructure(bytes);

    // Our reader: every cell exactly, the last sheet written is the active one.
    const xls::Workbook wb = xls::readWorkbook(bytes);
    ASSERT_EQ(wb.sheets.size(), sheets.size());
    EXPECT_EQ(wb.activeSheet, 2);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(wb.sheets[s].name, sheets[s].name);
        const xls::SheetData& d = sheets[s].data;
        for (int r = 0; r < d.rows; ++r) {
            for (int c = 0; c < d.cols; ++c) {
                const xls::Cell& in = d.at(r, c);
                const xls::ReadCell* out = wb.cell(s, r, c);
                SCOPED_TRACE(sheets[s].name + " " + std::to_string(r) + "," + std::to_string(c));
                if (in.kind == xls::CellKind::Empty) {
                    EXPECT_EQ(out, nullptr);
                    continue;
                }
                ASSERT_NE(out, nullptr);
                EXPECT_EQ(wb.locked(*out), in.locked);
                if (in.kind == xls::CellKind::Text) {
                    EXPECT_EQ(wb.text(*out), in.text);
                } else if (std::isnan(in.number)) {
                    EXPECT_EQ(out->kind, xls::CellKind::Error) << "NaN is written as #NUM!";
                    EXPECT_EQ(out->number, 0x24);
                } else {
                    EXPECT_EQ(out->kind, xls::CellKind::Number);
                    // memcmp rather than == so that -0.0 must keep its sign bit and every bit must
                    // match.
                    EXPECT_EQ(std::memcmp(&out->number, &in.number, sizeof(double)), 0)
                        << numberText(in.number);
                }
            }
        }
    }

    // xlrd: values, lock flags, which sheet is selected.
    std::string log;
    const SeenBook xl = readWithXlrd(file, log);
    ASSERT_EQ(xl.sheets.size(), sheets.size()) << log;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        EXPECT_EQ(xl.sheets[s].name, sheets[s].name);
        // Only the third sheet, the last one written, is selected.
        EXPECT_EQ(xl.sheets[s].selected, s == 2);
        const xls::SheetData& d = sheets[s].data;
        for (int r = 0; r < d.rows; ++r) {
            for (int c = 0; c < d.cols; ++c) {
                const xls::Cell& in = d.at(r, c);
                auto it = xl.sheets[s].cells.find({r, c});
                SCOPED_TRACE(sheets[s].name + " " + std::to_string(r) + "," + std::to_string(c));
                if (in.kind == xls::CellKind::Empty) {
                    EXPECT_TRUE(it == xl.sheets[s].cells.end());
                    continue;
                }
                ASSERT_TRUE(it != xl.sheets[s].cells.end());
                EXPECT_EQ(it->second.locked, in.locked);
                if (in.kind == xls::CellKind::Text) {
                    EXPECT_EQ(it->second.type, "text");
                    EXPECT_EQ(it->second.value, in.text);
                } else if (std::isnan(in.number)) {
                    EXPECT_EQ(it->second.type, "error");
                } else {
                    EXPECT_EQ(it->second.type, "number");
                    // strtod of xlrd's text must give back exactly the double written, not merely
                    // a close value.
                    EXPECT_EQ(std::strtod(it->second.value.c_str(), nullptr), in.number) << it->second.value;
                }
            }
        }
    }

    // Gnumeric: CSV per sheet, numbers printed with 17 digits so they read back exactly.
    const auto csv = readWithGnumeric(file, dir / "csv", log);
    ASSERT_EQ(csv.size(), sheets.size()) << log;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const xls::SheetData& d = sheets[s].data;
        for (int r = 0; r < d.rows; ++r) {
            for (int c = 0; c < d.cols; ++c) {
                const xls::Cell& in = d.at(r, c);
                const std::string seen = csvCell(csv[s], r, c);
                SCOPED_TRACE(sheets[s].name + " " + std::to_string(r) + "," + std::to_string(c));
                if (in.kind == xls::CellKind::Text) {
                    EXPECT_EQ(seen, in.text);
                } else if (in.kind == xls::CellKind::Empty) {
                    EXPECT_EQ(seen, "");
                } else if (std::isnan(in.number)) {
                    EXPECT_EQ(seen, "#NUM!");
                } else {
                    // Gnumeric's 17-digit output must parse back to the exact double.
                    EXPECT_EQ(std::strtod(seen.c_str(), nullptr), in.number) << seen;
                }
            }
        }
    }
    std::error_code ec;
    // The error_code overload keeps remove_all from throwing if the cleanup fails.
    fs::remove_all(dir / "csv", ec);
}

// Two sheets are written first, so the rewrite of "Convoi" lands on a sheet that is not the last
// one.
TEST(RoundTrip, RewritingTheSameSheetKeepsTheWorkbookFromGrowing) {
    TempDir dir;
    const auto file = (dir / "t.xls").string();
    xls::writeSheet(file, "Convoi", coefficientTable());
    xls::writeSheet(file, "Autre", coefficientTable());
    const auto first = readBytes(file);
    // Same grid again, under the name in other case: same sheet, reused formats and strings.
    EXPECT_EQ(xls::writeSheet(file, "CONVOI", coefficientTable()), "Convoi");
    const xls::Workbook wb = xls::readWorkbook(readBytes(file));
    ASSERT_EQ(wb.sheets.size(), 2u);
    // Rewriting makes sheet 0 active again, and the XF count and the shared strings must equal
    // those after the first two writes.
    EXPECT_EQ(wb.activeSheet, 0);
    EXPECT_EQ(wb.xfLocked.size(), xls::readWorkbook(first).xfLocked.size());
    EXPECT_EQ(wb.sharedStrings, xls::readWorkbook(first).sharedStrings);
    expectStructure(readBytes(file));
}

TEST(RoundTrip, EmptyGridAndLimits) {
    TempDir dir;
    const auto file = (dir / "e.xls").string();
    // A 0x0 grid still writes a sheet, which reads back with no cells.
    EXPECT_EQ(xls::writeSheet(file, "Vide", xls::SheetData(0, 0)), "Vide");
    EXPECT_TRUE(xls::readWorkbook(readBytes(file)).sheets[0].cells.empty());

    struct Case {
        const char* what;
        xls::SheetData data;
        const char* kind;
    };
    xls::SheetData longText(1, 1);
    longText.setText(0, 0, std::string(32768, 'a'));
    xls::SheetData misshaped(2, 2);
    // pop_back leaves the cells one short of the 2x2 grid.
    misshaped.cells.pop_back();
    // Each limit case is one past its bound: 65537 rows against 65536, 257 columns against 256,
    // 32768 characters against 32767.
    const Case cases[] = {{"too many rows", xls::SheetData(65537, 1), "ELimiteDepassee"},
                          {"too many columns", xls::SheetData(1, 257), "ELimiteDepassee"},
                          {"text over 32767", longText, "ELimiteDepassee"},
                          {"cells missing", misshaped, "EDonneesInvalides"}};
    // The file written above is the baseline that each refused write must leave byte for byte.
    const auto before = readBytes(file);
    for (const Case& c : cases) {
        try {
            xls::writeSheet(file, "Vide", c.data);
            ADD_FAILURE() << c.what;
        } catch (const xls::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
        EXPECT_EQ(readBytes(file), before) << c.what;
    }
}

// Numbers keep the decimals the grid showed: every reader sees the same format, and a spreadsheet
// prints the same digits; texts, General numbers and #NUM! stay General.
TEST(RoundTrip, NumbersShowTheDecimalsOfTheGrid) {
    struct Case {
        double value;
        int decimals;
        const char* format; // as stored, '.' whatever the user's separator
        const char* shown;  // by Gnumeric's CSV
    };
    // A decimals value of -1 gives General. For example, -0.26 with 1 decimal is stored under
    // "0.0" and shown rounded as -0.3, and 1234.5678 with 7 decimals is padded to 1234.5678000.
    const Case cases[] = {
        {0.86090000000000000746, 4, "0.0000", "0.8609"},
        {1.0, 4, "0.0000", "1.0000"},
        {-0.26, 1, "0.0", "\u22120.3"}, // Gnumeric shows a true minus sign
        {12, 0, "0", "12"},
        {1234.5678, 7, "0.0000000", "1234.5678000"},
        {0.1, -1, "General", "0.1"}, // digits enough to read the value back
        {std::numeric_limits<double>::quiet_NaN(), 4, "General", "#NUM!"},
    };
    // One row per case: column 0 a locked text, column 1 the number locked, column 2 the same
    // number unlocked. Each format is therefore checked on a locked and an unlocked XF.
    xls::SheetData d(static_cast<int>(std::size(cases)), 3);
    for (int r = 0; r < d.rows; ++r) {
        d.setText(r, 0, "K", true);
        d.setNumber(r, 1, cases[r].value, true, cases[r].decimals);
        d.setNumber(r, 2, cases[r].value, false, cases[r].decimals);
    }
    d.protectSheet = true;

    TempDir dir;
    const auto file = dir / "k.xls";
    xls::writeSheet(file.string(), "K", d);
    const auto first = readBytes(file);
    expectStructure(first);
    const xls::Workbook wb = xls::readWorkbook(first);
    std::string log;
    const SeenBook xl = readWithXlrd(file, log);
    ASSERT_EQ(xl.sheets.size(), 1u) << log;
    const auto csv = readWithGnumeric(file, dir / "csv", log, true);
    ASSERT_EQ(csv.size(), 1u) << log;
    for (int r = 0; r < d.rows; ++r) {
        for (int c = 1; c < 3; ++c) {
            SCOPED_TRACE(std::string(cases[r].format) + " column " + std::to_string(c));
            const xls::ReadCell* cell = wb.cell(0, r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(wb.format(*cell), cases[r].format);
            EXPECT_EQ(wb.locked(*cell), c == 1);
            EXPECT_EQ(xl.sheets[0].cells.at({r, c}).format, cases[r].format);
            EXPECT_EQ(csvCell(csv[0], r, c), cases[r].shown);
        }
        EXPECT_EQ(wb.format(*wb.cell(0, r, 0)), "General") << "a text";
    }

    // Exported again, and once more beside another sheet: the same formats are found, not added.
    xls::writeSheet(file.string(), "K", d);
    // Writing the same grid to the same sheet must give identical bytes.
    EXPECT_EQ(readBytes(file), first);
    xls::writeSheet(file.string(), "L", d);
    const xls::Workbook two = xls::readWorkbook(readBytes(file));
    // Unchanged formats and xfFormat after adding sheet L mean that its cells reuse the FORMAT and
    // XF records already made for K.
    EXPECT_EQ(two.formats, wb.formats);
    EXPECT_EQ(two.xfFormat, wb.xfFormat);
    for (int r = 0; r < d.rows; ++r)
        EXPECT_EQ(two.format(*two.cell(1, r, 1)), cases[r].format);
}

TEST(RoundTrip, DecimalsOutsideTheFormatsAreRefused) {
    TempDir dir;
    const auto file = (dir / "d.xls").string();
    // -2 is below the -1 that means General, and kMaxDecimals + 1 is past the longest format. Each
    // must throw before the file is created.
    for (int decimals : {-2, xls::kMaxDecimals + 1}) {
        xls::SheetData d(1, 1);
        d.setNumber(0, 0, 1.5, false, decimals);
        try {
            xls::writeSheet(file, "D", d);
            ADD_FAILURE() << decimals;
        } catch (const xls::Error& e) {
            EXPECT_EQ(e.kind(), std::string("EDonneesInvalides")) << decimals;
        }
        EXPECT_FALSE(fs::exists(file)) << decimals;
    }
    xls::SheetData d(1, 1);
    d.setNumber(0, 0, 1.5, false, xls::kMaxDecimals);
    xls::writeSheet(file, "D", d);
    // The expected code is "0." followed by 30 zeros, which the kMaxDecimals grid must produce.
    EXPECT_EQ(xls::readWorkbook(readBytes(file)).formats.begin()->second, "0." + std::string(30, '0'));
}

// The check run before any file is replaced reads the format of every cell back: a format with
// other decimals, a cell on a General XF or an index described twice is caught.
TEST(RoundTrip, SelfCheckFindsAWrongNumberFormat) {
    namespace rt = xls::biff::rt;
    xls::SheetData a(1, 1);
    a.setNumber(0, 0, 2.5, false, 2);
    // existing holds sheet A. built adds K as the second sheet, with an unlocked 4-decimal number
    // and a locked 1-decimal one.
    const auto existing = xls::buildWorkbook({}, "A", a).bytes;
    xls::SheetData d(1, 2);
    d.setNumber(0, 0, 0.8609, false, 4);
    d.setNumber(0, 1, 0.5, true, 1);
    const auto built = xls::buildWorkbook(existing, "K", d).bytes;
    const xls::Workbook before = xls::readWorkbook(existing);

    // verify rebuilds the plan of that build: target 1 for K and name K. The first shift element
    // is how far sheet 0's offset moved between existing and the checked bytes, so verifyBuilt can
    // relate old offsets to new ones.
    const auto verify = [&](const std::vector<std::uint8_t>& bytes) {
        xls::detail::BuildPlan plan;
        plan.target = 1;
        plan.name = u"K";
        plan.shift = {static_cast<std::int64_t>(xls::readWorkbook(bytes).sheets[0].offset) -
                          before.sheets[0].offset,
                      0};
        xls::detail::verifyBuilt(bytes, before, plan, d);
    };
    // Finds the globals FORMAT record with the given code and throws if there is none, so a case
    // can never silently edit nothing.
    const auto formatAt = [](Parts& p, const std::u16string& code) -> xls::biff::Record& {
        for (auto& r : p.globals) {
            std::uint16_t index = 0;
            std::u16string c;
            if (r.id == rt::Format && xls::biff::readFormat(r.data, index, c) && c == code) return r;
        }
        throw std::runtime_error("no such format");
    };
    // The unedited build must pass, so every failure below comes from its edit alone.
    EXPECT_NO_THROW(verify(built));

    struct Case {
        const char* what;
        std::function<void(Parts&)> change;
    };
    const Case cases[] = {
        {"other decimals, same length", [&](Parts& p) { formatAt(p, u"0.0000").data.back() = '1'; }},
        {"cell on the General XF",
         [&](Parts& p) {
             // Body bytes 2 and 3 hold the column. Column 0, the unlocked 0.8609, moves to XF 17
             // and column 1, the locked 0.5, to XF 16, so the lock flag stays correct and only the
             // format turns General.
             for (auto& r : p.sheets[1])
                 if (r.id == rt::Number || r.id == rt::Rk) // General XFs: 16 locked, 17 not
                     xls::bytes::set16(r.data.data() + 4,
                                       xls::bytes::get16(r.data.data() + 2) == 0 ? 17 : 16);
         }},
        {"index described twice",
         [&](Parts& p) {
             // A copy of the "0.0000" FORMAT inserted before the first XF gives that format index
             // two FORMAT records.
             const xls::biff::Record copy = formatAt(p, u"0.0000");
             insertBefore(p.globals, rt::Xf, copy);
         }},
    };
    for (const Case& c : cases) {
        try {
            // Each edited build must make verifyBuilt throw EVerification with a message that
            // names the number format ("de nombre").
            verify(edit(built, c.change));
            ADD_FAILURE() << c.what;
        } catch (const xls::Error& e) {
            EXPECT_EQ(e.kind(), std::string("EVerification")) << c.what;
            EXPECT_NE(std::string(e.what()).find("de nombre"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}
