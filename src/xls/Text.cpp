/*
 * Converts text between UTF-8 and UTF-16 and folds letter case so that sheet names can be
 * compared. toUtf16 reads one code point at a time through decodeUtf8 and splits code points above
 * the BMP into surrogate pairs. toUtf8 joins valid pairs again and encodes each code point through
 * appendUtf8. Malformed input never throws; it becomes U+FFFD, so normalizeUtf8 (a round trip
 * through both) always returns well-formed UTF-8. sameSheetName compares two names unit by unit
 * through foldCase, which maps one code point to one.
 */
#include "xls/Text.h"

#include <cstdint>

namespace xls::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed input yields U+FFFD and consumes one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    // The lead byte fixes the length and the smallest value that length may encode; for example
    // 0xC3 matches 110xxxxx, giving extra 1, c 3 and min 0x80.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the input is rejected; for example a lone "\xC3" with size
    // 1 gives 0 + 1 >= 1, so U+FFFD is returned.
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // A byte that is not 10xxxxxx ends the sequence; only the lead byte is consumed, so the
        // next call decodes that byte afresh.
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms (C0 80 yields 0, which is below min 0x80), values beyond U+10FFFF and
    // UTF-8-encoded surrogates are all rejected here.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return c;
}

// Callers pass only values up to 0x10FFFF, so four bytes always suffice.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Upper case to lower case over pairs where the upper letter has an even (or odd) code.
bool inPairRange(char32_t c, char32_t first, char32_t last, bool upperEven) {
    // For example, in the range 0x100..0x137 the capitals are even: 0x100 folds to 0x101. In the
    // range 0x139..0x148 the capitals are odd instead.
    return c >= first && c <= last && ((c % 2 == 0) == upperEven);
}

} // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    // Each input byte yields at most one UTF-16 unit: a 4-byte sequence gives 2 units. The output
    // therefore never outgrows this reservation.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t c = decodeUtf8(utf8, i);
        // For example U+1F600 gives 0xF600 after the subtraction. 0xF600 >> 10 is 0x3D, giving
        // 0xD83D, and 0xF600 & 0x3FF is 0x200, giving 0xDE00.
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // Only a high surrogate followed by a low one is joined: 0xD83D then 0xDE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string normalizeUtf8(std::string_view utf8) {
    return toUtf8(toUtf16(utf8));
}

char32_t foldCase(char32_t c) {
    // In ASCII only A–Z change.
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    // Latin-1 capitals sit exactly 0x20 below their small letters (0xC9 gives 0xE9). 0xD7, the
    // multiplication sign in that range, is left alone.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    if (c == 0x17F) return 's';
    if (inPairRange(c, 0x100, 0x137, true) || inPairRange(c, 0x139, 0x148, false) ||
        inPairRange(c, 0x14A, 0x177, true) || inPairRange(c, 0x179, 0x17E, false))
        return c + 1;
    // Greek: basic letters, accented capitals, final sigma.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    // 0x388..0x38A map to 0x3AD..0x3AF.
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    // 0x38E + 0x3F = 0x3CD.
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // The final sigma folds to the ordinary small sigma, so names that differ only in which sigma
    // they use compare equal.
    if (c == 0x3C2) return 0x3C3;
    // Cyrillic.
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    // 0x400..0x40F map to 0x450..0x45F.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (inPairRange(c, 0x460, 0x481, true) || inPairRange(c, 0x48A, 0x4BF, true) ||
        inPairRange(c, 0x4D0, 0x52F, true) || inPairRange(c, 0x4C1, 0x4CE, false))
        return c + 1;
    // Fullwidth Latin capitals.
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

bool sameSheetName(std::u16string_view a, std::u16string_view b) {
    // Folding is one unit to one unit, so names of different lengths can never match. Surrogate
    // units fall outside every range and are compared unchanged.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}

} // namespace xls::text
