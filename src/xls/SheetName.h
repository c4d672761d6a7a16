#pragma once

#include <string>

namespace xls {

// Makes a sheet name acceptable to spreadsheet applications, deterministically and without loss
// wherever it can: the characters spreadsheets forbid (: / \ * ? [ ]) become their look-alikes
// (∶ ∕ ∖ ∗ ？ ［ ］), control characters become '_', apostrophes at either end are dropped and a blank
// name becomes "Feuille". A name over 31 UTF-16 units first loses repeated blanks, then its blanks;
// only a name still too long (or "History", which Excel reserves) is cut to 26 units followed by "~"
// and 4 hex digits of a hash. A name that is already acceptable comes back unchanged.
std::string sanitizeSheetName(const std::string& name);

// The sheet names tried in turn for `name` within one workbook: attempt 0 is sanitizeSheetName(name),
// attempt k > 0 ends in "~<k + 1>" and stays within 31 units. The writer takes the first one that no
// other table's sheet holds, so two names never share a sheet.
std::string sheetNameCandidate(const std::string& name, int attempt);

// The name the writer gave a table's sheet before the look-alikes (forbidden characters as '_', any
// changed or long name cut to 26 units, "~" and the hash), so that a workbook written then is
// updated in place rather than given a second sheet for the same table.
std::string formerSheetName(const std::string& name);

// The page header ("&C" and the name, '&' doubled) that records which table a sheet holds when its
// name had to change: it prints the full table name and tells the writer the sheet back. Names too
// long for a header (255 units) keep their start and a 64-bit hash of the whole.
std::u16string sheetNameHeader(const std::string& name);

} // namespace xls
