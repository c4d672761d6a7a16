/*
 * Writes a file by replacing it whole. checkReplaceable follows links and refuses any path or
 * existing file it will not replace, throwing a FileWriteError whose French sentence refusal
 * builds. replaceChecked then writes the bytes to a newly created hidden file in the target's
 * folder, gives it the old owner, group and mode, flushes it and renames it over the target.
 * replaceFile runs the two in that order. Temporary names follow one pattern, so isOurTemporary
 * can recognise leftovers, which removeStaleTemporaries deletes before each write.
 */
#include "ui/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace fs = std::filesystem;

// Each result ends a sentence about a file. Codes not listed fall back to their number, so a
// message is still produced.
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

namespace {

constexpr const char* kTemporaryMark = ".orvanel-";
// 9 + 8 + 4 = 21 characters. isOurTemporary reads the mark at offset 0, the hex digits at 9 and
// ".tmp" at 17 of this tail, so changing the mark's length means changing those offsets too.
constexpr std::size_t kTemporaryTail = 9 + 8 + 4; // ".orvanel-" 8 hex digits ".tmp"

std::string quoted(const FileToReplace& t, const std::string& path) {
    const std::string name = t.path.filename().string();
    // The name is empty only for a path refused for having no file name; the raw path is quoted
    // instead.
    return "« " + (name.empty() ? path : name) + " »";
}

FileWriteError refusal(FileWriteError::Reason reason, const FileToReplace& t, const std::string& path,
                       const std::string& why) {
    // The last sentence depends on t.exists, which is still false for refusals made before the
    // file is stat'ed.
    return FileWriteError(reason, "Impossible d'enregistrer " + t.what + " " + quoted(t, path) + " : " + why + "." +
                                      (t.exists ? " Le fichier existant n'a pas été modifié."
                                                : " Aucun fichier n'a été créé."));
}

// The file a path designates: a symbolic link, even to a file not yet created, is followed (so that the
// file is written at its target and the link kept). Nothing on a loop of links.
std::optional<fs::path> followLinks(fs::path target) {
    // Forty hops without reaching a non-link counts as a loop. A relative link is resolved against
    // the folder of the link itself.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist is not a symlink, so a dangling link yields its missing
        // target, which is then created.
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) return std::nullopt;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return std::nullopt;
}

// Temporary files a killed program left behind: ours by their name, this user's, a day old.
void removeStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isOurTemporary(name)) continue;
        struct stat st {};
        // lstat skips links that carry our name; only regular files owned by the effective user
        // are removed.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        std::error_code tec;
        const auto written = fs::last_write_time(it->path(), tec);
        // Errors here are ignored: this cleanup never makes the write fail.
        if (!tec && written < dayAgo) ::unlink(it->path().c_str());
    }
}

} // namespace

bool isOurTemporary(const std::string& name) {
    // A name of ours is "." + a non-empty file name + the 21-character tail, so at least 23
    // characters. A bare ".orvanel-XXXXXXXX.tmp" of 21 is rejected.
    if (name.size() <= kTemporaryTail + 1 || name[0] != '.') return false;
    const std::string tail = name.substr(name.size() - kTemporaryTail);
    if (tail.compare(0, 9, kTemporaryMark) != 0 || tail.compare(17, 4, ".tmp") != 0) return false;
    for (std::size_t i = 9; i < 17; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(tail[i]))) return false;
    return true;
}

FileToReplace checkReplaceable(const std::string& path, const std::string& what) {
    using R = FileWriteError::Reason;
    FileToReplace t;
    t.what = what;
    t.path = fs::path(path);
    if (path.empty() || t.path.filename().empty() || t.path.filename() == "." || t.path.filename() == "..")
        throw refusal(R::Path, t, path, "le chemin désigne un dossier, pas un fichier");
    const std::optional<fs::path> followed = followLinks(t.path);
    if (!followed) throw refusal(R::Path, t, path, systemReason(ELOOP));
    t.path = *followed;
    t.exists = ::stat(t.path.c_str(), &t.status) == 0;
    // An error other than "not found" (for example EACCES on a folder of the path) is a refusal,
    // not a new file.
    if (!t.exists && errno != ENOENT) throw refusal(R::Path, t, path, systemReason(errno));
    if (t.exists) {
        if (!S_ISREG(t.status.st_mode)) throw refusal(R::NotRegular, t, path, "ce n'est pas un fichier ordinaire");
        // the mode bits for everyone, root included, then this user's rights on this file system
        if ((t.status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            throw refusal(R::ReadOnly, t, path, "le fichier est en lecture seule");
        // AT_EACCESS checks with the effective IDs, the same ones the write will use.
        if (::faccessat(AT_FDCWD, t.path.c_str(), W_OK, AT_EACCESS) != 0)
            throw refusal(R::ReadOnly, t, path,
                          errno == EROFS ? systemReason(EROFS) : "le fichier est en lecture seule pour vous");
        if (t.status.st_nlink > 1)
            throw refusal(R::Links, t, path,
                          "le fichier porte aussi d'autres noms (liens physiques), qui garderaient l'ancien "
                          "contenu ; enregistrez sous un autre nom");
    } else {
        // A bare file name has no parent, which means the current folder.
        const fs::path dir = t.path.parent_path().empty() ? fs::path(".") : t.path.parent_path();
        std::error_code ec;
        if (!fs::is_directory(dir, ec))
            throw refusal(R::Path, t, path,
                          fs::exists(dir, ec) ? "« " + dir.string() + " » n'est pas un dossier"
                                              : "le dossier « " + dir.string() + " » n'existe pas");
    }
    return t;
}

void replaceChecked(const FileToReplace& target, std::span<const unsigned char> bytes) {
    using R = FileWriteError::Reason;
    const std::string path = target.path.string();
    // fail only builds the error; callers throw it or pass it to abandon.
    auto fail = [&](int code) { return refusal(R::System, target, path, systemReason(code)); };
    const fs::path dir = target.path.parent_path().empty() ? fs::path(".") : target.path.parent_path();
    removeStaleTemporaries(dir);
    std::random_device rd;
    fs::path tmp;
    int fd = -1;
    // O_EXCL makes a taken name fail with EEXIST, which triggers a new random name, up to 16
    // tries. Any other error stops at once. Mode 0666 is reduced by the umask.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "%s%08x.tmp", kTemporaryMark, static_cast<unsigned>(rd()));
        // For example, "pont.orv" gives ".pont.orv.orvanel-1a2b3c4d.tmp".
        tmp = dir / ("." + target.path.filename().string() + suffix);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) throw fail(errno);
    }
    if (fd < 0)
        throw refusal(R::System, target, path, "aucun nom de fichier temporaire n'est disponible dans le dossier");

    // Once the temporary exists, every failure closes and deletes it before throwing, so it never
    // outlives a failed write.
    auto abandon = [&](const FileWriteError& e) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw e;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write of zero bytes is reported as EIO, since retrying it could loop forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) abandon(fail(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    if (target.exists) {
        // the replaced file keeps its owner and group, or it is not replaced: a user replacing another's
        // file in a shared folder would otherwise take it over
        struct stat mine {};
        if (::fstat(fd, &mine) != 0) abandon(fail(errno));
        // fchown runs only when the owner or group differs; if the system refuses the change, the
        // write is refused.
        if ((mine.st_uid != target.status.st_uid || mine.st_gid != target.status.st_gid) &&
            ::fchown(fd, target.status.st_uid, target.status.st_gid) != 0)
            abandon(refusal(R::Owner, target, path,
                            "il appartient à un autre utilisateur ou à un groupe qui n'est pas le vôtre, et le "
                            "remplacer en changerait le propriétaire ; enregistrez sous un autre nom"));
        // The mode is set after fchown, because a change of owner can clear the set-ID bits.
        if (::fchmod(fd, target.status.st_mode & 07777) != 0) abandon(fail(errno));
    }
    // The data reaches the disk before the rename, so the new name never points to contents that
    // are not yet written.
    if (::fsync(fd) != 0) abandon(fail(errno));
    // close can report write errors that surfaced late. The descriptor is gone either way, so
    // abandon, which closes again, is not used.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw fail(e);
    }
    // rename replaces the target in one step only within one file system, which is why the
    // temporary is put in the target's own folder.
    if (::rename(tmp.c_str(), target.path.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        throw fail(e);
    }
    // the rename reaches the disk with the folder
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to sync the folder is ignored: the file is already replaced.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

void replaceFile(const std::string& path, std::string_view bytes, const std::string& what) {
    replaceChecked(checkReplaceable(path, what),
                   std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

} // namespace ui
