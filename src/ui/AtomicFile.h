#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace ui {

/**
 * A file the program would not or could not write. what() is one French sentence about this file
 * ("Impossible d'enregistrer l'étude « pont.orv » : … Le fichier existant n'a pas été modifié.");
 * reason() says which rule refused it, for writers that report causes apart.
 */
class FileWriteError : public std::runtime_error {
  public:
    enum class Reason {
        Path,       ///< no file name, a folder missing, a loop of links
        NotRegular, ///< a folder, a device …
        ReadOnly,   ///< no write bit, or the user may not write it
        Owner,      ///< replacing it would change its owner or group
        Links,      ///< it has other names (hard links)
        System,     ///< the system refused (disk full, rights on the folder …)
    };
    FileWriteError(Reason reason, const std::string& message)
        : std::runtime_error(message), reason_(reason) {}
    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};

/** The system's reason for errno `code`, in French, as the end of a sentence about a file. */
std::string systemReason(int code);

/** A file checked for replacement: where it is (links followed) and, when it exists, its status. */
struct FileToReplace {
    std::filesystem::path path;
    bool exists = false;
    struct stat status {};
    std::string what; ///< "l'étude", "le classeur": the file's kind in messages
};

/**
 * The rule for every file the program writes (studies, workbooks, the recent list): a symbolic link is
 * followed, even to a file not yet created, so the link stays; refused are a path without a file name,
 * a missing folder, a target that is not a regular file, a file without any write bit (root included),
 * a file this user may not write, and a file with other names (hard links), which a replacement would
 * part from it. Throws FileWriteError; nothing is changed.
 */
FileToReplace checkReplaceable(const std::string& path, const std::string& what);

/**
 * Replaces the checked file with `bytes` so that it holds either its old or its new contents, never a
 * mixture: the bytes go to a new file in the same folder (".<name>.orvanel-XXXXXXXX.tmp"), flushed to
 * disk, then renamed over the target. The new file keeps the old one's mode, owner and group, or the
 * file is refused (a user replacing another's file in a shared folder would become its owner). The
 * temporary file never survives a failure; those a killed program left in the folder, older than a
 * day and this user's, are removed. Throws FileWriteError.
 */
void replaceChecked(const FileToReplace& target, std::span<const unsigned char> bytes);

/** checkReplaceable then replaceChecked. */
void replaceFile(const std::string& path, std::string_view bytes, const std::string& what);

/** Whether `name` is a temporary file of ours (the name replaceChecked gives). */
bool isOurTemporary(const std::string& name);

} // namespace ui
