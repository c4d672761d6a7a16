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
#include <utility>
#include <vector>

#include "../common/TestFiles.h"

// Temporary folders, file contents and an external reader for the export tests.
namespace exporttest {

namespace fs = std::filesystem;

using testfiles::quote;
using testfiles::readBytes;

inline void writeText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

/** A temporary folder of the export tests; names inside it come as plain strings. */
class TempDir : public testfiles::TempDir {
  public:
    TempDir() : testfiles::TempDir("orvanel_export") {}
    std::string operator/(const std::string& name) const { return (path() / name).string(); }
};

/** A cell as xlrd reads it. */
struct SeenCell {
    std::string type; // "text", "number"
    std::string value;
    bool locked = false;
    std::string format; // number format code ("General", "0.0000" …)
};

struct SeenSheet {
    std::string name;
    std::map<std::pair<int, int>, SeenCell> cells; // by (row, column)
};

/** The workbook through python3-xlrd; empty when the reader fails (its output is in log). */
inline std::vector<SeenSheet> readWithXlrd(const std::string& file, std::string& log) {
    const std::string script = (fs::path(ORVANEL_TEST_DIR) / "read_xlrd.py").string();
    const testfiles::Run r = testfiles::run("/usr/bin/python3 " + quote(script) + " " + quote(file));
    log += r.output;
    if (r.status != 0) return {};

    std::vector<SeenSheet> sheets;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = testfiles::tabFields(line);
        if (f[0] == "sheet" && f.size() == 2)
            sheets.push_back({f[1], {}});
        else if (f[0] == "cell" && f.size() == 7 && !sheets.empty())
            sheets.back().cells[{std::stoi(f[1]), std::stoi(f[2])}] = {f[3], f[4], f[5] == "1", f[6]};
    }
    return sheets;
}

} // namespace exporttest
