#pragma once

#include <string>
#include <string_view>

namespace ui {

/**
 * Replaces the file at `path` with `bytes` so that it holds either its old or its new contents, never
 * a mixture: the bytes go to a new file in the same folder, flushed to disk, then renamed over the
 * target. A link is written through to the file it names (created if it does not exist yet) and stays a
 * link; a replaced file keeps its permissions. A file the user may not write is refused.
 *
 * Throws std::runtime_error with a French sentence about this file (`what` names it: "l'étude", "le
 * classeur") and the reason; the target and its folder are then as they were.
 */
void replaceFile(const std::string& path, std::string_view bytes, const std::string& what);

/** The system's reason for errno `code`, in French ("le disque est plein"). */
std::string systemReason(int code);

} // namespace ui
