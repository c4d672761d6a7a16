#pragma once

#include <string>

namespace xls {

// Makes a sheet name acceptable to spreadsheet applications, deterministically: forbidden characters
// ([]:*?/\ and control characters) become '_', apostrophes at either end are dropped, a blank name
// becomes "Feuille", and the name is at most 31 UTF-16 units. When anything had to change (or the name
// is "History"), the first 26 units are kept and "~" plus 4 hex digits of a hash of the original name
// is appended, so the same table always lands on the same sheet and different names stay apart.
// A name that is already acceptable comes back unchanged; the result is always acceptable.
std::string sanitizeSheetName(const std::string& name);

} // namespace xls
