#include "ui/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace fs = std::filesystem;

std::string systemReason(int code) {
    switch (code) {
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
        return "erreur système n° " + std::to_string(code);
    }
}

fs::path followLinks(fs::path target) {
    for (int hops = 0;; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        if (hops == 40) throw FileFailure(systemReason(ELOOP));
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) throw FileFailure(systemReason(ec.value()));
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
}

void replaceAtomically(const fs::path& target, std::span<const unsigned char> bytes, const struct stat* old) {
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        tmp = dir / ("." + target.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) throw FileFailure(systemReason(errno));
    }
    if (fd < 0) throw FileFailure("aucun nom de fichier temporaire n'est disponible dans le dossier");

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw FileFailure(systemReason(code));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (old) {
        // the replaced file keeps its mode and, where the system lets us, its owner and group
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        if (::fchmod(fd, old->st_mode & 07777) != 0) abandon(errno);
    }
    if (::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw FileFailure(systemReason(e));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw FileFailure(systemReason(e));
    }
    // the rename reaches the disk with the folder
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void replaceFile(const std::string& path, std::string_view bytes, const std::string& what) {
    auto fail = [&](const fs::path& p, const std::string& why, bool existed) {
        return std::runtime_error(
            "Impossible d'enregistrer " + what + " « " + p.filename().string() + " » : " + why + "." +
            (existed ? " Le fichier existant n'a pas été modifié." : " Aucun fichier n'a été créé."));
    };
    fs::path target(path);
    if (target.filename().empty()) throw fail(target, "le chemin désigne un dossier, pas un fichier", false);
    try {
        target = followLinks(target);
    } catch (const FileFailure& e) {
        throw fail(target, e.what(), false);
    }
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) throw fail(target, systemReason(errno), false);
    if (exists && !S_ISREG(st.st_mode)) throw fail(target, "ce n'est pas un fichier ordinaire", true);
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw fail(target, errno == EROFS ? systemReason(EROFS) : "le fichier est en lecture seule pour vous",
                   true);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        throw fail(target, "le dossier « " + dir.string() + " » n'existe pas", false);
    try {
        replaceAtomically(target,
                          std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                         bytes.size()),
                          exists ? &st : nullptr);
    } catch (const FileFailure& e) {
        throw fail(target, e.what(), exists);
    }
}

} // namespace ui
