#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace fs = std::filesystem;

std::string systemReason(int code) {
    switch (code) {
    case ENOSPC:
        return "le disque est plein";
    case EDQUOT:
        return "le quota d'espace disque est atteint";
    case EACCES:
    case EPERM:
        return "vous n'avez pas le droit d'écrire à cet endroit";
    case EROFS:
        return "le support est en lecture seule";
    case ENOENT:
        return "le dossier n'existe pas";
    case ENOTDIR:
        return "un élément du chemin n'est pas un dossier";
    case ELOOP:
        return "le chemin contient une boucle de liens symboliques";
    case EISDIR:
        return "c'est un dossier";
    case ENAMETOOLONG:
        return "le nom est trop long";
    case EIO:
        return "erreur d'entrée-sortie sur le support";
    case EMFILE:
    case ENFILE:
        return "trop de fichiers sont ouverts";
    case EBUSY:
    case ETXTBSY:
        return "le fichier est occupé";
    default:
        return "erreur système " + std::to_string(code);
    }
}

namespace {

std::string quoted(const fs::path& p) {
    return "« " + p.filename().string() + " »";
}

[[noreturn]] void fail(const std::string& what, const fs::path& p, const std::string& why, bool existed) {
    throw std::runtime_error("Impossible d'enregistrer " + what + " " + quoted(p) + " : " + why + "." +
                             (existed ? " Le fichier existant n'a pas été modifié." : ""));
}

// The file a link finally names, dangling or not; the path itself otherwise.
fs::path resolveLinks(fs::path target) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

} // namespace

void replaceFile(const std::string& path, std::string_view bytes, const std::string& what) {
    const fs::path target = resolveLinks(fs::path(path));
    if (target.filename().empty()) fail(what, target, "le nom du fichier est vide", false);
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) fail(what, target, systemReason(errno), false);
    if (exists && !S_ISREG(st.st_mode)) fail(what, target, "ce n'est pas un fichier ordinaire", true);
    if (exists && ::access(target.c_str(), W_OK) != 0)
        fail(what, target, "le fichier est en lecture seule pour vous", true);
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        fail(what, target, "le dossier « " + dir.string() + " » n'existe pas", false);

    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        tmp = dir / ("." + target.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) fail(what, target, systemReason(errno), exists);
    }
    if (fd < 0) fail(what, target, "aucun nom de fichier temporaire n'est libre", exists);

    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(tmp.c_str());
        fail(what, target, systemReason(code), exists);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) abandon(errno);
    if (::fsync(fd) != 0) abandon(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        fail(what, target, systemReason(e), exists);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        fail(what, target, systemReason(e), exists);
    }
    // the rename reaches the disk with the folder
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace ui
