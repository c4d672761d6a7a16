/*
 * Checks that writing a sheet into a workbook made by another program replaces or appends only
 * that sheet and leaves the rest as it was. It also checks that a custom number format of the
 * workbook is reused only when it is unambiguous. The parameterised test copies a fixture and
 * records what xlrd and Gnumeric read. It then calls writeSheet once on an existing name in other
 * case and once on a new name. Afterwards it compares container streams, global records and
 * foreign sheets record by record, and what both readers show. UpdateFormats adds FORMAT records
 * to a built workbook and checks which format index the exported cell ends up using.
 */
#include "Edit.h"
#include "Invariants.h"
#include "Support.h"

#include "xls/Bytes.h"
#include "xls/Text.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

using namespace xlstest;
namespace rt = xls::biff::rt;

namespace {

// The numbers use 4 decimals, the default, 0 decimals and 3 decimals, so the export needs the
// three codes "0.0000", "0" and "0.000" counted further down.
xls::SheetData grid(const std::string& title) {
    xls::SheetData d(3, 3);
    d.setText(0, 0, title, true);
    d.setText(0, 1, "α", true);
    d.setText(0, 2, "ε", true);
    d.setText(1, 0, "-b", true);
    d.setNumber(1, 1, -0.25, false, 4);
    d.setNumber(1, 2, 1.5e-9);
    d.setText(2, 0, "+b", true);
    d.setNumber(2, 1, 3, false, 0);
    d.setNumber(2, 2, -123.456, false, 3);
    return d;
}

// Keeps stream order, so sameRecords also checks that no record of that type moved.
std::vector<xls::biff::Record> globalsWithId(const xls::Workbook& wb, std::uint16_t id) {
    std::vector<xls::biff::Record> out;
    for (const auto& r : wb.globals)
        if (r.id == id) out.push_back(r);
    return out;
}

bool sameRecords(const std::vector<xls::biff::Record>& a, const std::vector<xls::biff::Record>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].data != b[i].data) return false;
    return true;
}

// A foreign sheet moved in the stream: only its selection bits and its row index (absolute offsets,
// moved by the same amount, still landing on DBCELL records) may differ.
void expectSameForeignSheet(const xls::SheetEntry& before, const xls::SheetEntry& after,
                            const std::vector<std::uint8_t>& stream) {
    SCOPED_TRACE(before.name);
    const auto rb = records(before.substream);
    const auto ra = records(after.substream);
    ASSERT_EQ(ra.size(), rb.size());
    // Signed, since a sheet may move either way; for example, a sheet moved from offset 2048 to
    // 2100 gives 52 to add to every INDEX entry.
    const std::int64_t shift = static_cast<std::int64_t>(after.offset) - before.offset;
    for (std::size_t i = 0; i < rb.size(); ++i) {
        ASSERT_EQ(ra[i].id, rb[i].id);
        ASSERT_EQ(ra[i].data.size(), rb[i].data.size());
        // Only the first option word may change, and only by clearing mask 0x0600, since the
        // written sheet takes the selection.
        if (rb[i].id == rt::Window2) {
            EXPECT_EQ(xls::bytes::get16(ra[i].data.data()), xls::bytes::get16(rb[i].data.data()) & ~0x0600);
            EXPECT_TRUE(std::equal(rb[i].data.begin() + 2, rb[i].data.end(), ra[i].data.begin() + 2));
        } else if (rb[i].id == rt::Index) {
            // From byte 16, each 4-byte value is an absolute stream offset. Each must move by
            // shift and still hit a DBCELL record in the new stream.
            for (std::size_t k = 16; k + 4 <= rb[i].data.size(); k += 4) {
                const std::uint32_t v = xls::bytes::get32(ra[i].data.data() + k);
                EXPECT_EQ(v, xls::bytes::get32(rb[i].data.data() + k) + shift);
                xls::biff::RecordRef r;
                EXPECT_TRUE(xls::biff::recordAt(stream, v, r) && r.id == 0x00D7)
                    << "INDEX points at a DBCELL";
            }
        } else {
            // Every other record must keep its bytes exactly.
            EXPECT_EQ(ra[i].data, rb[i].data) << "record " << rb[i].id;
        }
    }
}

} // namespace

// The parameter is the fixture's file name.
class UpdateForeign : public ::testing::TestWithParam<const char*> {};

TEST_P(UpdateForeign, ReplacesOneSheetAppendsAnotherKeepsTheRest) {
    TempDir dir;
    const auto file = dir / "classeur.xls";
    // Works on a copy so the fixture itself is never rewritten.
    fs::copy_file(fixture(GetParam()), file);
    const auto original = readBytes(file);
    const xls::Workbook before = xls::readWorkbook(original);
    std::string log;
    const SeenBook xlBefore = readWithXlrd(file, log);
    ASSERT_EQ(xlBefore.sheets.size(), 3u) << log;
    const auto csvBefore = readWithGnumeric(file, dir / "before", log);
    ASSERT_EQ(csvBefore.size(), 3u) << log;

    // Names compare without case: "results" is the sheet "Results".
    EXPECT_EQ(xls::writeSheet(file.string(), "results", grid("K")), "Results");
    // A name not yet in the workbook is appended and returned as given.
    EXPECT_EQ(xls::writeSheet(file.string(), "Nouvelle θ", grid("μ")), "Nouvelle θ");
    // The copied workbook and the "before" folder written by readWithGnumeric.
    EXPECT_EQ(dir.files().size(), 2u) << "the workbook and a CSV folder, no temporary file";

    const auto bytes = readBytes(file);
    expectStructure(bytes, 3);
    const xls::Workbook after = xls::readWorkbook(bytes);
    ASSERT_EQ(after.sheets.size(), 4u);
    EXPECT_EQ(after.sheets[2].name, "Results");
    EXPECT_EQ(after.sheets[3].name, "Nouvelle θ");
    // The sheet written last becomes the active one.
    EXPECT_EQ(after.activeSheet, 3);
    // The rewritten workbook stream, where shifted INDEX offsets must land.
    const auto& stream = after.container.entries[after.workbookEntry].data;
    // Only sheets 0 and 1 are foreign; sheet 2 was replaced.
    for (std::size_t s = 0; s < 2; ++s)
        expectSameForeignSheet(before.sheets[s], after.sheets[s], stream);

    // Other streams of the container, byte for byte.
    for (const auto& e : before.container.entries) {
        // Unreachable entries, storages and the rewritten Workbook stream are not compared.
        if (!e.reachable || e.type != xls::cfb::kStream || e.name == u"Workbook") continue;
        const long id = xls::cfb::findChild(after.container, 0, e.name);
        ASSERT_GE(id, 0) << xls::text::toUtf8(e.name);
        EXPECT_EQ(after.container.entries[id].data, e.data) << xls::text::toUtf8(e.name);
    }
    // Formulas' references, names and drawings in the globals are untouched.
    for (std::uint16_t id : {rt::Name, rt::ExternSheet, std::uint16_t{0x00EB}})
        EXPECT_TRUE(sameRecords(globalsWithId(after, id), globalsWithId(before, id))) << "record " << id;
    for (const auto& r : globalsWithId(after, rt::SupBook)) {
        // The 4-byte SUPBOOK whose second word is 0x0401 is the self-reference; its first word
        // must now be 4, one per sheet after the append.
        if (r.data.size() == 4 && xls::bytes::get16(r.data.data() + 2) == 0x0401) {
            EXPECT_EQ(xls::bytes::get16(r.data.data()), 4) << "the self-reference counts the sheets";
        }
    }
    // Two bytes per sheet: 4 sheets give 8. A workbook with no such record passes this loop
    // unchecked.
    for (const auto& r : globalsWithId(after, rt::TabId))
        EXPECT_EQ(r.data.size(), 8u);
    for (const auto& r : globalsWithId(after, rt::RecalcId))
        EXPECT_EQ(xls::bytes::get32(r.data.data() + 4), 0u);

    // xlrd: foreign cells, names, merges and comments as before; ours as written; one selected sheet.
    const SeenBook xl = readWithXlrd(file, log);
    ASSERT_EQ(xl.sheets.size(), 4u) << log;
    EXPECT_EQ(xl.names, xlBefore.names);
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(xl.sheets[s].name, xlBefore.sheets[s].name);
        EXPECT_EQ(xl.sheets[s].merged, xlBefore.sheets[s].merged);
        EXPECT_EQ(xl.sheets[s].notes, xlBefore.sheets[s].notes);
        ASSERT_EQ(xl.sheets[s].cells.size(), xlBefore.sheets[s].cells.size());
        for (const auto& [at, cell] : xlBefore.sheets[s].cells) {
            EXPECT_EQ(xl.sheets[s].cells.at(at).value, cell.value);
            EXPECT_EQ(xl.sheets[s].cells.at(at).type, cell.type);
            EXPECT_EQ(xl.sheets[s].cells.at(at).format, cell.format) << "our formats take no index in use";
        }
    }
    EXPECT_EQ(xl.sheets[1].merged, 1) << "the fixture's merged cell";
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_EQ(xl.sheets[s].selected, s == 3);
    // Text must match exactly. Numbers are compared exactly after strtod, which works because the
    // script prints them with repr. The locked flag and the format code from decimalsFormat are
    // also checked.
    const auto expectGrid = [&](std::size_t s, const xls::SheetData& d) {
        for (int r = 0; r < d.rows; ++r)
            for (int c = 0; c < d.cols; ++c) {
                const auto& seen = xl.sheets[s].cells.at({r, c});
                if (d.at(r, c).kind == xls::CellKind::Text) {
                    EXPECT_EQ(seen.value, d.at(r, c).text);
                } else {
                    EXPECT_EQ(std::strtod(seen.value.c_str(), nullptr), d.at(r, c).number);
                }
                EXPECT_EQ(seen.locked, d.at(r, c).locked);
                EXPECT_EQ(seen.format, xls::decimalsFormat(d.at(r, c).decimals));
            }
    };
    expectGrid(2, grid("K"));
    expectGrid(3, grid("μ"));

    // Gnumeric: foreign sheets (with the cross-sheet formula and the defined name) show the same.
    const auto csv = readWithGnumeric(file, dir / "after", log);
    ASSERT_EQ(csv.size(), 4u) << log;
    EXPECT_EQ(csv[0], csvBefore[0]);
    EXPECT_EQ(csv[1], csvBefore[1]);
    EXPECT_DOUBLE_EQ(std::strtod(csvCell(csv[1], 0, 2).c_str(), nullptr), 4.14159) << "Calc!C1 = Data!B2 + 1";
    EXPECT_EQ(csvCell(csv[2], 0, 0), "K");
    EXPECT_EQ(std::strtod(csvCell(csv[3], 1, 2).c_str(), nullptr), 1.5e-9);
    // --recalc makes Gnumeric evaluate formulas, so comparing sheet 1 shows the cross-sheet
    // reference still resolves after the sheets moved.
    const auto recalc =
        run("ssconvert --recalc -S " + quote(file.string()) + " " + quote((dir / "recalc_%n.csv").string()));
    ASSERT_EQ(recalc.status, 0) << recalc.output;
    // Index 1 is the foreign sheet holding the formula.
    const auto calc = readBytes(dir / "recalc_1.csv");
    EXPECT_EQ(parseCsv(std::string(calc.begin(), calc.end())), csvBefore[1])
        << "the formula evaluates as before";
    // Displayed text: -0.25 with 4 decimals shows as "−0.2500" with the U+2212 minus sign, and 3
    // with 0 decimals shows as "3".
    const auto shown = readWithGnumeric(file, dir / "shown", log, true);
    ASSERT_EQ(shown.size(), 4u) << log;
    EXPECT_EQ(csvCell(shown[3], 1, 1), "\u22120.2500");
    EXPECT_EQ(csvCell(shown[3], 2, 1), "3");
    EXPECT_EQ(csvCell(shown[3], 2, 2), "\u2212123.456");

    // Our formats are appended after the workbook's own, and found again by the next export.
    std::vector<std::uint16_t> indexes;
    for (const auto& r : globalsWithId(after, rt::Format))
        indexes.push_back(xls::bytes::get16(r.data.data()));
    const auto formatsBefore = globalsWithId(before, rt::Format);
    // One new record for each of the three codes the grid needs.
    ASSERT_EQ(indexes.size(), formatsBefore.size() + 3) << "0, 0.000 and 0.0000";
    // Each appended index appears once among all FORMAT records, so none takes an index the
    // workbook already used.
    for (std::size_t i = formatsBefore.size(); i < indexes.size(); ++i)
        EXPECT_EQ(std::count(indexes.begin(), indexes.end(), indexes[i]), 1) << indexes[i];
    // (exporting it again only makes it the active sheet)
    EXPECT_EQ(xls::writeSheet(file.string(), "RESULTS", grid("K")), "Results");
    const xls::Workbook again = xls::readWorkbook(readBytes(file));
    EXPECT_EQ(again.container.entries[again.workbookEntry].data.size(), stream.size());
    EXPECT_TRUE(sameRecords(globalsWithId(again, rt::Format), globalsWithId(after, rt::Format)));
    EXPECT_TRUE(sameRecords(globalsWithId(again, rt::Xf), globalsWithId(after, rt::Xf)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UpdateForeign,
                         ::testing::Values("foreign_gnumeric.xls", "foreign_libreoffice.xls"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Drops the 8-character "foreign_" and keeps three letters, naming
                             // the instances "gnu" and "lib".
                             return std::string(p.param).substr(8, 3);
                         });

// A custom format of the workbook with the same code is used as it is; an index taken by another
// code, or described twice, is left alone and ours goes on a free one.
TEST(UpdateFormats, ReuseOnlyAnUnambiguousSameCode) {
    // A FORMAT record holds a 16-bit index followed by the code string.
    const auto format = [](std::uint16_t index, const std::u16string& code) {
        xls::biff::Record r{rt::Format, {}};
        xls::bytes::put16(r.data, index);
        xls::biff::putString(r.data, code, false);
        return r;
    };
    struct Case {
        const char* what;
        std::vector<xls::biff::Record> theirs;
        std::uint16_t ours;
        std::size_t added;
    };
    // Custom indexes start at 164, so a code on built-in index 2 is not reused. An index described
    // twice is skipped, and ours takes the next free one.
    const Case cases[] = {
        {"same code", {format(170, u"0.0000")}, 170, 0},
        {"other code on the first custom index", {format(164, u"0.00")}, 165, 1},
        {"same code described twice", {format(164, u"0.0000"), format(164, u"0.0000")}, 165, 1},
        {"same code on a built-in index", {format(2, u"0.0000")}, 164, 1},
    };
    xls::SheetData d(1, 1);
    d.setNumber(0, 0, 0.8609, false, 4);
    xls::SheetData plain(1, 1);
    plain.setText(0, 0, "A");
    // A plain text sheet, so the base holds no custom format of ours.
    const auto base = xls::buildWorkbook({}, "A", plain).bytes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto existing = edit(base, [&](Parts& p) {
            for (const auto& r : c.theirs)
                insertBefore(p.globals, rt::Xf, r);
        });
        // "K" is appended as sheet 1, so its cell is looked up as cell(1, 0, 0).
        const xls::Workbook wb = xls::readWorkbook(xls::buildWorkbook(existing, "K", d).bytes);
        EXPECT_EQ(wb.xfFormat[wb.cell(1, 0, 0)->xf], c.ours);
        EXPECT_EQ(wb.format(*wb.cell(1, 0, 0)), "0.0000");
        // added counts the FORMAT records written for ours, 0 when theirs is reused.
        EXPECT_EQ(globalsWithId(wb, rt::Format).size(), c.theirs.size() + c.added);
    }
}
