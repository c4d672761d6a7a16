/*
 * Writes a sheet into a workbook file. It checks that the path may be replaced, refuses a workbook
 * that an office suite holds locked or that is over 512 MiB, reads the existing bytes in full,
 * passes them to buildWorkbook with the sheet name and data, and replaces the file through
 * ui::replaceChecked. Refusals from the shared file rules arrive as ui::FileWriteError and are
 * rethrown as xls::Error with a matching kind.
 */
#include "xls/Workbook.h"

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

// LibreOffice keeps ".~lock.<name>#" beside an open document, Microsoft Office "~$<name>" (or, for
// long names, "~$" over the first two characters).
void checkNotOpenElsewhere(const fs::path& target) {
    const fs::path dir = target.parent_path();
    const std::string name = target.filename().string();
    // Example: for "Budget.xls" the candidates are ".~lock.Budget.xls#", "~$Budget.xls" and
    // "~$dget.xls"; the third is tried only for names longer than two characters.
    std::vector<std::string> locks{".~lock." + name + "#", "~$" + name};
    if (name.size() > 2) locks.push_back("~$" + name.substr(2));
    for (const std::string& lock : locks) {
        std::error_code ec;
        // An error while testing counts as no lock file, so this check alone never blocks the
        // write.
        if (fs::exists(dir / lock, ec))
            throw Error(kind::FichierVerrouille, "Le classeur " + quoted(target) +
                                                     " est ouvert dans une autre application (fichier de "
                                                     "verrouillage « " +
                                                     lock +
                                                     " »). Fermez-le dans le tableur puis recommencez, ou "
                                                     "choisissez un autre fichier.");
    }
}

// The common rule's refusals as the workbook's kinds of error.
const char* kindOf(ui::FileWriteError::Reason reason) {
    using R = ui::FileWriteError::Reason;
    // Read-only, owner and link refusals map to a read-only file, a non-regular path to a read
    // error, and path or system failures to a write error.
    switch (reason) {
    case R::ReadOnly:
    case R::Owner:
    case R::Links:
        return kind::FichierLectureSeule;
    case R::NotRegular:
        return kind::Lecture;
    case R::Path:
    case R::System:
        break;
    }
    return kind::Ecriture;
}

} // namespace

std::string writeSheet(const std::string& path, const std::string& sheetName, const SheetData& data) {
    ui::FileToReplace target;
    try {
        target = ui::checkReplaceable(path, "le classeur");
    } catch (const ui::FileWriteError& e) {
        throw Error(kindOf(e.reason()), e.what());
    }
    std::vector<std::uint8_t> existing;
    // A missing target leaves existing empty, and buildWorkbook receives an empty buffer.
    if (target.exists) {
        checkNotOpenElsewhere(target.path);
        const struct stat& st = target.status;
        // 512u << 20 is 536870912 bytes, checked before the buffer is sized from st_size.
        if (static_cast<std::uintmax_t>(st.st_size) > (512u << 20))
            throw Error(kind::LimiteDepassee,
                        "Le fichier " + quoted(target.path) + " est trop volumineux (plus de 512 Mo).");
        const int fd = ::open(target.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw Error(kind::Lecture, "Le fichier " + quoted(target.path) + " ne peut pas être lu : " +
                                           (errno == EACCES || errno == EPERM
                                                ? std::string("vous n'avez pas le droit de le lire")
                                                : ui::systemReason(errno)) +
                                           ".");
        // Sized from the earlier stat. Reads interrupted by a signal are retried, and the loop
        // stops at end of file or on error, so a file that shrank since the stat fails the length
        // check below.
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
            throw Error(kind::Lecture, "Le fichier " + quoted(target.path) + " n'a pas pu être lu entièrement.");
    }

    // The returned sheet name is the one from the build result, not the argument.
    const BuildResult built = buildWorkbook(existing, sheetName, data);
    try {
        ui::replaceChecked(target, built.bytes);
    } catch (const ui::FileWriteError& e) {
        throw Error(kindOf(e.reason()), e.what());
    }
    return built.sheetName;
}

} // namespace xls
