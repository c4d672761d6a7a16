#pragma once

#include <string>
#include <string_view>

namespace xls::text {

// Invalid UTF-8 sequences become U+FFFD, so any input yields a well-formed result.
std::u16string toUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view utf16);
// The well-formed equivalent of possibly invalid UTF-8 (what toUtf16 then toUtf8 give).
std::string normalizeUtf8(std::string_view utf8);

// Simple case folding for Latin, Greek and Cyrillic letters (one code point to one).
char32_t foldCase(char32_t c);
// Sheet names are the same when they differ only by case, as spreadsheet applications compare them.
bool sameSheetName(std::u16string_view a, std::u16string_view b);

} // namespace xls::text
