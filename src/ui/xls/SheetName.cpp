#include "ui/xls/SheetName.h"

#include "ui/xls/Text.h"

#include <cstdint>
#include <cstdio>

namespace xls {

namespace {

constexpr std::size_t kMaxUnits = 31;
constexpr std::size_t kKeptUnits = 26; // 26 + "~XXXX" = 31

// FNV-1a over the UTF-8 bytes, folded to 16 bits: stable across runs and platforms.
std::uint16_t nameHash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::uint16_t>((h >> 16) ^ (h & 0xFFFF));
}

bool isForbidden(char16_t c) {
    return c < 0x20 || c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' ||
           c == u'\\';
}

bool isBlank(std::u16string_view s) {
    for (char16_t c : s)
        if (c != u' ' && c != u'\t' && c != 0x3000 && c != 0xA0) return false;
    return true;
}

} // namespace

std::string sanitizeSheetName(const std::string& name) {
    std::u16string s = text::toUtf16(name);
    bool changed = text::toUtf8(s) != name; // invalid UTF-8 was repaired

    for (char16_t& c : s) {
        if (isForbidden(c)) {
            c = u'_';
            changed = true;
        }
    }
    while (!s.empty() && s.front() == u'\'') {
        s.erase(s.begin());
        changed = true;
    }
    while (!s.empty() && s.back() == u'\'') {
        s.pop_back();
        changed = true;
    }
    if (isBlank(s)) {
        s = u"Feuille";
        changed = true;
    }
    // Excel reserves "History" for its change tracking.
    if (text::sameSheetName(s, u"History")) changed = true;

    if (!changed && s.size() <= kMaxUnits) return text::toUtf8(s);

    std::size_t keep = std::min(s.size(), kKeptUnits);
    if (keep > 0 && keep < s.size() && s[keep - 1] >= 0xD800 && s[keep - 1] <= 0xDBFF) --keep;
    s.resize(keep);
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "~%04X", static_cast<unsigned>(nameHash(name)));
    return text::toUtf8(s) + suffix;
}

} // namespace xls
