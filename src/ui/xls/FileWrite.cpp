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

// The system's reason in French, as the end of a sentence about the file.
std::string reason(int e) {
    switch (e) {
    case ENOSPC:
        return "le disque est plein";
    case EDQUOT:
        return "votre quota d'espace disque est atteint";
    case EACCES:
    case EPERM:
        return "vous n'avez pas le droit d'écrire à cet endroit";
    case EROFS:
        return "le support est en lecture seule";
    case ENOTDIR:
        return "un élément du chemin n'est pas un dossier";
    case ELOOP:
        return "le chemin passe par trop de liens symboliques (une boucle de liens)";
    case ENOENT:
        return "le dossier n'existe pas";
    case ENAMETOOLONG:
        return "le nom ou le chemin est trop long";
    case EIO:
        return "une erreur d'entrée-sortie s'est produite sur le disque";
    case EISDIR:
        return "c'est un dossier";
    case ETXTBSY:
    case EBUSY:
        return "le fichier est utilisé par un autre programme";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers sont ouverts";
    case EFBIG:
        return "le fichier dépasserait la taille permise";
    case EXDEV:
        return "le fichier et son dossier sont sur des supports différents";
    default:
        return "erreur système n° " + std::to_string(e);
    }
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

// Writes through a new file in the same folder, flushed to disk, then renamed over the target, so the
// target holds either its old or its new contents. The temporary file never survives a failure.
void replaceAtomically(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                       const struct stat* old) {
    const bool existed = old != nullptr;
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        tmp = dir / ("." + target.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) writeError(target, reason(errno), existed);
    }
    if (fd < 0)
        writeError(target, "aucun nom de fichier temporaire n'est disponible dans le dossier", existed);

    auto abandon = [&](const std::string& why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        writeError(target, why, existed);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(reason(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    if (old) {
        // the replaced file keeps its mode and, where the system lets us, its owner and group
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        if (::fchmod(fd, old->st_mode & 07777) != 0) abandon(reason(errno));
    }
    if (::fsync(fd) != 0) abandon(reason(errno));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        writeError(target, reason(errno), existed);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        writeError(target, reason(e), existed);
    }
    // The rename itself reaches the disk with the folder.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The file a path designates: a symbolic link, even to a file not yet created, is followed so that the
// workbook is written at its target and the link is kept.
fs::path followLinks(fs::path target) {
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        if (hops == 40) writeError(target, reason(ELOOP), false);
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) writeError(target, reason(ec.value()), false);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

} // namespace

std::string writeSheet(const std::string& path, const std::string& sheetName, const SheetData& data) {
    if (path.empty() || path.back() == '/' || fs::path(path).filename() == "." ||
        fs::path(path).filename() == "..")
        throw Error(kind::Ecriture, "Le chemin « " + path +
                                        " » désigne un dossier, pas un fichier : donnez un "
                                        "nom au classeur.");
    const fs::path target = followLinks(fs::path(path));
    std::error_code ec;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    const int statError = exists ? 0 : errno;
    if (!exists && statError != ENOENT)
        throw Error(kind::Lecture,
                    "Le fichier " + quoted(target) + " est inaccessible : " + reason(statError) + ".");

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
                                                : reason(errno)) +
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
    replaceAtomically(target, built.bytes, exists ? &st : nullptr);
    return built.sheetName;
}

} // namespace xls
