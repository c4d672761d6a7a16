#include "ui/xls/Workbook.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace xls {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) {
    return "« " + p.filename().string() + " »";
}

[[noreturn]] void writeError(const fs::path& p, const std::string& why) {
    throw Error(kind::Ecriture, "Le classeur " + quoted(p) + " ne peut pas être écrit : " + why +
                                    ". Le fichier existant n'a pas été modifié.");
}

// LibreOffice keeps ".~lock.<name>#" beside an open document, Microsoft Office "~$<name>" (or, for
// long names, "~$" over the first two characters).
void checkNotOpenElsewhere(const fs::path& target) {
    const fs::path dir = target.parent_path();
    const std::string name = target.filename().string();
    std::vector<std::string> locks{".~lock." + name + "#", "~$" + name};
    if (name.size() > 2) locks.push_back("~$" + name.substr(2));
    for (const std::string& lock : locks) {
        std::error_code ec;
        if (fs::exists(dir / lock, ec))
            throw Error(kind::FichierVerrouille, "Le classeur " + quoted(target) +
                                                     " est ouvert dans une autre application (fichier de "
                                                     "verrouillage « " +
                                                     lock +
                                                     " »). Fermez-le dans le tableur puis recommencez, ou "
                                                     "choisissez un autre fichier.");
    }
}

// Writes through a new file in the same folder, flushed to disk, then renamed over the target, so the
// target holds either its old or its new contents. The temporary file never survives a failure.
void replaceAtomically(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                       const struct stat* old) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        tmp = dir / ("." + target.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) writeError(target, std::strerror(errno));
    }
    if (fd < 0) writeError(target, "aucun nom de fichier temporaire disponible");

    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        writeError(target, why);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(std::strerror(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    if (old && ::fchmod(fd, old->st_mode & 07777) != 0) abandon(std::strerror(errno));
    if (::fsync(fd) != 0) abandon(std::strerror(errno));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        writeError(target, std::strerror(errno));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        writeError(target, std::strerror(e));
    }
    // The rename itself reaches the disk with the folder.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

std::string writeSheet(const std::string& path, const std::string& sheetName, const SheetData& data) {
    fs::path target(path);
    std::error_code ec;
    // Writing through a symbolic link updates the file it points to and keeps the link.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw Error(kind::Lecture,
                    "Le fichier " + quoted(target) + " est inaccessible : " + std::strerror(errno) + ".");

    std::vector<std::uint8_t> existing;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            throw Error(kind::Lecture, "« " + target.string() + " » n'est pas un fichier ordinaire.");
        checkNotOpenElsewhere(target);
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw Error(kind::FichierLectureSeule, "Le classeur " + quoted(target) +
                                                       " est en lecture seule. Choisissez un autre fichier.");
        if (static_cast<std::uintmax_t>(st.st_size) > (512u << 20))
            throw Error(kind::LimiteDepassee,
                        "Le fichier " + quoted(target) + " est trop volumineux (plus de 512 Mo).");
        const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw Error(kind::Lecture, "Le fichier " + quoted(target) +
                                           " ne peut pas être lu : " + std::strerror(errno) + ".");
        existing.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < existing.size()) {
            const ssize_t n = ::read(fd, existing.data() + done, existing.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (done != existing.size())
            throw Error(kind::Lecture, "Le fichier " + quoted(target) + " n'a pas pu être lu entièrement.");
    } else if (!target.parent_path().empty() && !fs::is_directory(target.parent_path(), ec)) {
        writeError(target, "le dossier « " + target.parent_path().string() + " » n'existe pas");
    }

    const BuildResult built = buildWorkbook(existing, sheetName, data);
    replaceAtomically(target, built.bytes, exists ? &st : nullptr);
    return built.sheetName;
}

} // namespace xls
