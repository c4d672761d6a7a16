#include "ui/xls/Workbook.h"

#include "ui/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xls {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) {
    return "« " + p.filename().string() + " »";
}

[[noreturn]] void writeError(const fs::path& p, const std::string& why, bool existed) {
    throw Error(kind::Ecriture, "Le classeur " + quoted(p) + " ne peut pas être écrit : " + why +
                                    (existed ? ". Le fichier existant n'a pas été modifié."
                                             : ". Aucun fichier n'a été créé."));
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

} // namespace

std::string writeSheet(const std::string& path, const std::string& sheetName, const SheetData& data) {
    if (path.empty() || path.back() == '/' || fs::path(path).filename() == "." ||
        fs::path(path).filename() == "..")
        throw Error(kind::Ecriture, "Le chemin « " + path +
                                        " » désigne un dossier, pas un fichier : donnez un "
                                        "nom au classeur.");
    fs::path target;
    try {
        target = ui::followLinks(fs::path(path));
    } catch (const ui::FileFailure& e) {
        writeError(fs::path(path), e.what(), false);
    }
    std::error_code ec;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    const int statError = exists ? 0 : errno;
    if (!exists && statError != ENOENT)
        throw Error(kind::Lecture, "Le fichier " + quoted(target) +
                                       " est inaccessible : " + ui::systemReason(statError) + ".");

    std::vector<std::uint8_t> existing;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            throw Error(kind::Lecture, "« " + target.string() +
                                           " » n'est pas un fichier ordinaire (dossier ou périphérique) : "
                                           "choisissez un autre nom de classeur.");
        checkNotOpenElsewhere(target);
        // the mode bits for everyone (root included), then the rights of this user on this file system
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw Error(kind::FichierLectureSeule, "Le classeur " + quoted(target) +
                                                       " est en lecture seule. Choisissez un autre fichier.");
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EROFS)
                throw Error(kind::FichierLectureSeule, "Le classeur " + quoted(target) +
                                                           " est sur un support en lecture seule. Choisissez "
                                                           "un autre emplacement.");
            throw Error(kind::FichierLectureSeule, "Vous n'avez pas le droit de modifier le classeur " +
                                                       quoted(target) + ". Choisissez un autre fichier.");
        }
        if (static_cast<std::uintmax_t>(st.st_size) > (512u << 20))
            throw Error(kind::LimiteDepassee,
                        "Le fichier " + quoted(target) + " est trop volumineux (plus de 512 Mo).");
        const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw Error(kind::Lecture, "Le fichier " + quoted(target) + " ne peut pas être lu : " +
                                           (errno == EACCES || errno == EPERM
                                                ? std::string("vous n'avez pas le droit de le lire")
                                                : ui::systemReason(errno)) +
                                           ".");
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
        writeError(target,
                   "« " + target.parent_path().string() +
                       (fs::exists(target.parent_path(), ec) ? " » n'est pas un dossier" : " » n'existe pas"),
                   false);
    }

    const BuildResult built = buildWorkbook(existing, sheetName, data);
    try {
        ui::replaceAtomically(target, built.bytes, exists ? &st : nullptr);
    } catch (const ui::FileFailure& e) {
        writeError(target, e.what(), exists);
    }
    return built.sheetName;
}

} // namespace xls
