#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

// Temporary folders, the working folder, file contents and external commands, shared by the tests
// that write files.
namespace testfiles {

namespace fs = std::filesystem;

/** The contents of a file; empty for a folder or a missing file. */
inline std::vector<std::uint8_t> readBytes(const fs::path& p) {
    if (!fs::is_regular_file(p)) return {};
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** A fresh folder under the system's temporary folder, removed with everything in it. */
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "orvanel") {
        std::string tmpl = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        // a test may have made the folder read-only
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        return out;
    }

  private:
    fs::path path_;
};

/** The process's working folder moved to a fresh temporary one for the object's life. */
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::string& prefix = "orvanel") : previous_(fs::current_path()), dir_(prefix) {
        fs::current_path(dir_.path());
    }
    ~WorkingFolder() { fs::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const fs::path& path() const { return dir_.path(); }

  private:
    fs::path previous_;
    TempDir dir_;
};

// Single-quoted for the shell: the only character to escape is the quote itself.
inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Run {
    int status = -1;
    std::string output;
};

/** Runs a shell command; its standard output and error together. */
inline Run run(const std::string& command) {
    Run r;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    r.status = ::pclose(p);
    return r;
}

/** The fields of a line of a reader's output, separated by tabs. */
inline std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    return f;
}

} // namespace testfiles
