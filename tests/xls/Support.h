/*
 * Helpers for the workbook tests that write bytes to disk, locate fixtures and run two external
 * readers, the xlrd script and Gnumeric's ssconvert, turning their output into plain structures
 * that tests can compare. readWithXlrd parses tab-separated lines from the script into a SeenBook:
 * "sheet" lines open a sheet, "cell" lines fill the last one opened, and "name" lines collect
 * defined names. readWithGnumeric converts each sheet to its own CSV file and parses it with
 * parseCsv. csvCell then reads single cells, giving empty text outside the grid. When the command
 * fails, both readers return an empty result and leave the tool's output in log.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../common/TestFiles.h"

// Files, processes and external readers for the workbook tests.
namespace xlstest {

namespace fs = std::filesystem;

using testfiles::readBytes;
using testfiles::quote;
using testfiles::run;
using testfiles::Run;

inline void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Fixtures sit in the "fixtures" folder under the directory that the macro ORVANEL_TEST_DIR names.
inline fs::path fixture(const std::string& name) {
    return fs::path(ORVANEL_TEST_DIR) / "fixtures" / name;
}

/** A temporary folder of the workbook tests. */
class TempDir : public testfiles::TempDir {
  public:
    TempDir() : testfiles::TempDir("orvanel_xls") {}
};

// A cell as an external reader reports it: its type word and its value as text.
struct Seen {
    std::string type;
    std::string value;
    bool locked = true;
    std::string format; // number format code ("General", "0.0000" …)
};

struct SeenSheet {
    std::string name;
    bool selected = false;
    // Keyed by (row, column) exactly as the script printed them; expectGrid looks cells up as {r,
    // c}.
    std::map<std::pair<int, int>, Seen> cells;
    // Counts of merged ranges and of comments as reported by the script, not the ranges
    // themselves.
    int merged = 0;
    int notes = 0;
};

struct SeenBook {
    std::vector<SeenSheet> sheets;
    std::vector<std::string> names;
};

// python3-xlrd through Debian's interpreter; values printed with repr() so numbers read back exactly.
inline SeenBook readWithXlrd(const fs::path& file, std::string& log) {
    const std::string script = (fs::path(ORVANEL_TEST_DIR) / "read_xlrd.py").string();
    const Run r = run("/usr/bin/python3 " + quote(script) + " " + quote(file.string()));
    log = r.output;
    SeenBook book;
    // A failed run gives a book with no sheets, so the caller's size assertion fails and prints
    // log.
    if (r.status != 0) return book;
    std::istringstream in(r.output);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = testfiles::tabFields(line);
        // Field layouts: sheet is name, selected flag "1", merged count, notes count; cell is row,
        // column, type, escaped value, locked flag "1", escaped format. Lines with another tag or
        // field count are skipped.
        if (f[0] == "sheet" && f.size() == 5) {
            book.sheets.push_back({f[1], f[2] == "1", {}, std::stoi(f[3]), std::stoi(f[4])});
        } else if (f[0] == "cell" && f.size() == 7 && !book.sheets.empty()) {
            // Backslash-t gives a tab, backslash-n a newline, and any other escaped character
            // stands for itself, so a doubled backslash gives one; a lone trailing backslash is
            // kept.
            const auto unescape = [](const std::string& s) {
                std::string v;
                for (std::size_t i = 0; i < s.size(); ++i) {
                    if (s[i] == '\\' && i + 1 < s.size()) {
                        const char e = s[++i];
                        v += e == 't' ? '\t' : e == 'n' ? '\n' : e;
                    } else {
                        v += s[i];
                    }
                }
                return v;
            };
            book.sheets.back().cells[{std::stoi(f[1]), std::stoi(f[2])}] = {f[3], unescape(f[4]), f[5] == "1",
                                                                            unescape(f[6])};
        } else if (f[0] == "name" && f.size() == 2) {
            book.names.push_back(f[1]);
        }
    }
    return book;
}

// Quotes group a field, a doubled quote inside them gives one quote, and a carriage return outside
// quotes is dropped. A comma ends a field and a newline ends a row.
inline std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
    // Starts with one empty row so the first field always has a row to go into.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field), field.clear();
        } else if (c == '\n') {
            rows.back().push_back(field), field.clear();
            rows.emplace_back();
        } else if (c != '\r') {
            field += c;
        }
        any = true;
    }
    // Flushes the last field: a pending text, or an empty field after a final comma, so "a," gives
    // {"a", ""} while "a\n" adds nothing here.
    if (!field.empty() || (any && !rows.back().empty())) rows.back().push_back(field);
    // A trailing newline leaves an empty last row, which is dropped; empty text gives no rows at
    // all.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// Gnumeric's ssconvert, one CSV per sheet (by index: names may hold characters unfit for paths);
// numbers in full, or as the cells' formats show them.
inline std::vector<std::vector<std::vector<std::string>>>
readWithGnumeric(const fs::path& file, const fs::path& outDir, std::string& log, bool asShown = false) {
    fs::create_directories(outDir);
    // With asShown, the text exporter with format=preserve writes cells as their number formats
    // display them rather than in full.
    const std::string options = asShown ? "-T Gnumeric_stf:stf_assistant -O 'format=preserve' " : "";
    const Run r =
        run("ssconvert -S " + options + quote(file.string()) + " " + quote((outDir / "%n.csv").string()));
    log = r.output;
    std::vector<std::vector<std::vector<std::string>>> sheets;
    if (r.status != 0) return sheets;
    // Reads 0.csv, 1.csv … up to the first missing index, so each call needs a fresh outDir or
    // files left by an earlier run count as sheets.
    for (int i = 0; fs::exists(outDir / (std::to_string(i) + ".csv")); ++i) {
        const auto b = readBytes(outDir / (std::to_string(i) + ".csv"));
        sheets.push_back(parseCsv(std::string(b.begin(), b.end())));
    }
    return sheets;
}

inline std::string csvCell(const std::vector<std::vector<std::string>>& sheet, int row, int col) {
    // Rows may be ragged, so the column bound is checked per row; a cell past the end reads as
    // empty, like an empty CSV field.
    if (row >= static_cast<int>(sheet.size()) || col >= static_cast<int>(sheet[row].size())) return "";
    return sheet[row][col];
}

} // namespace xlstest
