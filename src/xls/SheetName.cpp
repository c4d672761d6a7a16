#include "xls/SheetName.h"

#include "xls/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace xls {

namespace {

constexpr std::size_t kMaxUnits = 31;
constexpr std::size_t kKeptUnits = 26; // 26 + "~XXXX" = 31
constexpr std::size_t kMaxHeaderUnits = 255;

// FNV-1a over the UTF-8 bytes: stable across runs and platforms.
std::uint64_t fnv64(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::uint16_t nameHash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<std::uint16_t>((h >> 16) ^ (h & 0xFFFF));
}

// A forbidden character's look-alike, or 0 when it is allowed.
char16_t lookAlike(char16_t c) {
    switch (c) {
    case u':':
        return u'\u2236';
    case u'/':
        return u'\u2215';
    case u'\\':
        return u'\u2216';
    case u'*':
        return u'\u2217';
    case u'?':
        return u'\uFF1F';
    case u'[':
        return u'\uFF3B';
    case u']':
        return u'\uFF3D';
    default:
        return c < 0x20 ? u'_' : 0;
    }
}

bool isBlankChar(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x3000 || c == 0xA0;
}

bool isBlank(std::u16string_view s) {
    for (char16_t c : s)
        if (!isBlankChar(c)) return false;
    return true;
}

bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The first n units of s, never splitting a surrogate pair.
std::u16string head(std::u16string s, std::size_t n) {
    if (s.size() <= n) return s;
    if (n > 0 && isHighSurrogate(s[n - 1])) --n;
    s.resize(n);
    return s;
}

std::u16string collapseBlanks(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c == u' ' && !out.empty() && out.back() == u' ') continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == u' ')
        out.pop_back();
    while (!out.empty() && out.front() == u' ')
        out.erase(out.begin());
    return out;
}

std::u16string withoutBlanks(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s)
        if (c != u' ') out.push_back(c);
    return out;
}

} // namespace

std::string sanitizeSheetName(const std::string& name) {
    std::u16string s = text::toUtf16(name);
    for (char16_t& c : s)
        if (const char16_t other = lookAlike(c)) c = other;
    while (!s.empty() && s.front() == u'\'')
        s.erase(s.begin());
    while (!s.empty() && s.back() == u'\'')
        s.pop_back();
    if (isBlank(s)) s = u"Feuille";
    // Excel reserves "History" for its change tracking.
    const bool reserved = text::sameSheetName(s, u"History");

    if (!reserved) {
        if (s.size() <= kMaxUnits) return text::toUtf8(s);
        if (const std::u16string c = collapseBlanks(s); c.size() <= kMaxUnits && !c.empty())
            return text::toUtf8(c);
        if (const std::u16string c = withoutBlanks(s); c.size() <= kMaxUnits && !c.empty())
            return text::toUtf8(c);
    }
    s = head(s, kKeptUnits);
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "~%04X", static_cast<unsigned>(nameHash(name)));
    return text::toUtf8(s) + suffix;
}

std::string sheetNameCandidate(const std::string& name, int attempt) {
    const std::string base = sanitizeSheetName(name);
    if (attempt <= 0) return base;
    const std::u16string suffix = text::toUtf16("~" + std::to_string(attempt + 1));
    return text::toUtf8(head(text::toUtf16(base), kMaxUnits - suffix.size()) + suffix);
}

std::string formerSheetName(const std::string& name) {
    // the earlier rule: every forbidden character became '_' and a changed or long name was cut to 26
    // units followed by "~" and the hash, with no record of the table
    std::u16string s = text::toUtf16(name);
    bool changed = text::toUtf8(s) != name;
    for (char16_t& c : s) {
        if (c < 0x20 || c == u'[' || c == u']' || c == u':' || c == u'*' || c == u'?' || c == u'/' ||
            c == u'\\') {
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
    bool blank = true;
    for (char16_t c : s)
        blank = blank && isBlankChar(c);
    if (blank) {
        s = u"Feuille";
        changed = true;
    }
    if (text::sameSheetName(s, u"History")) changed = true;
    if (!changed && s.size() <= kMaxUnits) return text::toUtf8(s);
    std::size_t keep = std::min(s.size(), kKeptUnits);
    if (keep > 0 && keep < s.size() && s[keep - 1] >= 0xD800 && s[keep - 1] <= 0xDBFF) --keep;
    s.resize(keep);
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "~%04X", static_cast<unsigned>(nameHash(name)));
    return text::toUtf8(s) + suffix;
}

std::u16string sheetNameHeader(const std::string& name) {
    const auto escaped = [](std::u16string_view s) {
        std::u16string out = u"&C";
        for (char16_t c : s) {
            out.push_back(c);
            if (c == u'&') out.push_back(u'&');
        }
        return out;
    };
    const std::u16string whole = text::toUtf16(name);
    std::u16string header = escaped(whole);
    if (header.size() <= kMaxHeaderUnits) return header;
    char hash[24];
    std::snprintf(hash, sizeof hash, "…#%016llX", static_cast<unsigned long long>(fnv64(name)));
    return escaped(head(whole, 100)) + text::toUtf16(hash);
}

} // namespace xls
