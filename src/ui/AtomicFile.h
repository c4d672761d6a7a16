#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct stat;

namespace ui {

/** A file that could not be written; what() is the reason in French, the end of a sentence about the
 *  file ("le disque est plein"). */
class FileFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/** The system's reason for errno `code`, in French, as the end of a sentence about a file. */
std::string systemReason(int code);

/** The file a path designates: a symbolic link, even to a file not yet created, is followed (so that the
 *  file is written at its target and the link kept). Throws FileFailure on a loop of links. */
std::filesystem::path followLinks(std::filesystem::path target);

/**
 * Replaces `target` with `bytes` so that it holds either its old or its new contents, never a mixture:
 * the bytes go to a new file in the same folder, flushed to disk, then renamed over the target. `old`
 * is the target's status when it exists: the new file keeps its mode and, where the system lets us, its
 * owner and group. The temporary file never survives a failure. Throws FileFailure.
 */
void replaceAtomically(const std::filesystem::path& target, std::span<const unsigned char> bytes,
                       const struct stat* old);

/**
 * The whole safe write of a small file: links followed, a file the user may not write refused, then
 * replaceAtomically. Throws std::runtime_error with one French sentence about this file (`what` names
 * it: "l'étude"); the target and its folder are then as they were.
 */
void replaceFile(const std::string& path, std::string_view bytes, const std::string& what);

} // namespace ui
