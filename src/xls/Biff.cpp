#include "xls/Biff.h"

#include "xls/Bytes.h"
#include "xls/Error.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xls::biff {

namespace {

[[noreturn]] void badStrings() {
    throw Error(
        kind::FichierEndommage,
        "Le fichier est endommagé : un texte y est mal formé (table des textes partagés ou nom de feuille).");
}

} // namespace

bool recordAt(std::span<const std::uint8_t> stream, std::size_t pos, RecordRef& out) {
    if (pos > stream.size() || stream.size() - pos < 4) return false;
    out.id = bytes::get16(stream.data() + pos);
    out.size = bytes::get16(stream.data() + pos + 2);
    out.pos = pos;
    return stream.size() - pos - 4 >= out.size;
}

std::size_t substreamEnd(std::span<const std::uint8_t> stream, std::size_t pos) {
    int depth = 0;
    RecordRef r;
    while (recordAt(stream, pos, r)) {
        if (r.id == rt::Bof) ++depth;
        if (r.id == rt::Eof && --depth == 0) return r.end();
        if (depth <= 0) return 0;
        pos = r.end();
    }
    return 0;
}

void appendRecord(std::vector<std::uint8_t>& out, std::uint16_t id, std::span<const std::uint8_t> data) {
    bytes::put16(out, id);
    bytes::put16(out, static_cast<std::uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

ContinuedReader::ContinuedReader(std::vector<std::span<const std::uint8_t>> parts, std::size_t startOffset)
    : parts_(std::move(parts)), pos_(startOffset) {
    if (parts_.empty() || pos_ > parts_[0].size()) badStrings();
}

void ContinuedReader::nextPart() {
    if (part_ + 1 >= parts_.size()) badStrings();
    ++part_;
    pos_ = 0;
}

bool ContinuedReader::atEnd() {
    position();
    return pos_ == parts_[part_].size();
}

Position ContinuedReader::position() {
    while (pos_ == parts_[part_].size() && part_ + 1 < parts_.size()) {
        ++part_;
        pos_ = 0;
    }
    return {part_, pos_};
}

std::uint8_t ContinuedReader::u8() {
    if (pos_ == parts_[part_].size()) position();
    if (pos_ == parts_[part_].size()) badStrings();
    return parts_[part_][pos_++];
}

std::uint16_t ContinuedReader::u16() {
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
}

std::uint32_t ContinuedReader::u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
}

void ContinuedReader::skip(std::size_t n) {
    while (n > 0) {
        if (pos_ == parts_[part_].size()) nextPart();
        const std::size_t take = std::min(n, parts_[part_].size() - pos_);
        pos_ += take;
        n -= take;
    }
}

std::u16string ContinuedReader::chars(std::size_t count, bool wide) {
    std::u16string out;
    out.reserve(std::min<std::size_t>(count, 32767));
    while (out.size() < count) {
        if (pos_ == parts_[part_].size()) {
            nextPart();
            if (parts_[part_].empty()) badStrings();
            wide = (parts_[part_][pos_++] & 1) != 0;
        }
        const std::size_t width = wide ? 2 : 1;
        const std::size_t avail = (parts_[part_].size() - pos_) / width;
        if (avail == 0) badStrings(); // a 16-bit character split across records
        const std::size_t n = std::min(avail, count - out.size());
        const std::uint8_t* p = parts_[part_].data() + pos_;
        for (std::size_t i = 0; i < n; ++i)
            out += wide ? static_cast<char16_t>(bytes::get16(p + 2 * i)) : static_cast<char16_t>(p[i]);
        pos_ += n * width;
    }
    return out;
}

std::u16string ContinuedReader::string(bool shortCount, bool* plain) {
    const std::size_t count = shortCount ? u8() : u16();
    const std::uint8_t flags = u8();
    const bool rich = (flags & 0x08) != 0;
    const bool phonetic = (flags & 0x04) != 0;
    const std::size_t runs = rich ? u16() : 0;
    const std::size_t phoneticSize = phonetic ? u32() : 0;
    std::u16string s = chars(count, (flags & 0x01) != 0);
    skip(4 * runs);
    skip(phoneticSize);
    if (plain) *plain = !rich && !phonetic;
    return s;
}

SstContents readSst(const std::vector<std::span<const std::uint8_t>>& parts) {
    if (parts.empty() || parts[0].size() < 8) badStrings();
    SstContents sst;
    sst.totalRefs = bytes::get32(parts[0].data());
    const std::uint32_t unique = bytes::get32(parts[0].data() + 4);
    std::size_t totalBytes = 0;
    for (const auto& p : parts)
        totalBytes += p.size();
    // Each string takes at least 3 bytes, so the count cannot exceed a third of the data.
    if (unique > totalBytes / 3) badStrings();
    sst.strings.reserve(unique);
    sst.plain.reserve(unique);
    sst.starts.reserve(unique);
    ContinuedReader in(parts, 8);
    for (std::uint32_t i = 0; i < unique; ++i) {
        sst.starts.push_back(in.position());
        bool plain = true;
        sst.strings.push_back(in.string(false, &plain));
        sst.plain.push_back(plain);
    }
    sst.end = in.position();
    return sst;
}

bool readFormat(std::span<const std::uint8_t> data, std::uint16_t& index, std::u16string& code) {
    if (data.size() < 2) return false;
    index = bytes::get16(data.data());
    try {
        ContinuedReader in({data}, 2);
        code = in.string(false);
    } catch (const Error&) {
        return false;
    }
    return true;
}

bool needsWide(std::u16string_view s) {
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c > 0xFF; });
}

void putString(std::vector<std::uint8_t>& out, std::u16string_view s, bool shortCount) {
    if (shortCount)
        bytes::put8(out, static_cast<std::uint8_t>(s.size()));
    else
        bytes::put16(out, static_cast<std::uint16_t>(s.size()));
    const bool wide = needsWide(s);
    bytes::put8(out, wide ? 1 : 0);
    for (char16_t c : s) {
        if (wide)
            bytes::put16(out, c);
        else
            bytes::put8(out, static_cast<std::uint8_t>(c));
    }
}

std::vector<Position> appendSstStrings(std::vector<std::vector<std::uint8_t>>& parts,
                                       const std::vector<std::u16string>& strings) {
    std::vector<Position> starts;
    starts.reserve(strings.size());
    for (const std::u16string& s : strings) {
        const bool wide = needsWide(s);
        const std::size_t width = wide ? 2 : 1;
        // The header (count, flags) and the first character never split.
        const std::size_t head = 3 + (s.empty() ? 0 : width);
        if (parts.back().size() + head > kMaxRecordData) parts.emplace_back();
        starts.push_back({parts.size() - 1, parts.back().size()});
        bytes::put16(parts.back(), static_cast<std::uint16_t>(s.size()));
        bytes::put8(parts.back(), wide ? 1 : 0);
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t used = parts.back().size();
            std::size_t room = used >= kMaxRecordData ? 0 : (kMaxRecordData - used) / width;
            if (room == 0) {
                // Characters resumed in a CONTINUE record start with their own flag byte.
                parts.emplace_back();
                bytes::put8(parts.back(), wide ? 1 : 0);
                room = (kMaxRecordData - 1) / width;
            }
            const std::size_t n = std::min(room, s.size() - i);
            for (std::size_t k = 0; k < n; ++k) {
                if (wide)
                    bytes::put16(parts.back(), s[i + k]);
                else
                    bytes::put8(parts.back(), static_cast<std::uint8_t>(s[i + k]));
            }
            i += n;
        }
    }
    return starts;
}

bool toRk(double v, std::uint32_t& rk) {
    if (!std::isfinite(v)) return false;
    if (v == std::trunc(v) && v >= -536870912.0 && v < 536870912.0 && !(v == 0 && std::signbit(v))) {
        rk = (static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) << 2) | 0x2;
        return true;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    if ((bits & 0x3FFFFFFFFull) != 0) return false;
    rk = static_cast<std::uint32_t>(bits >> 32);
    return true;
}

double fromRk(std::uint32_t rk) {
    double v;
    if (rk & 0x2) {
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 0x1) ? v / 100.0 : v;
}

} // namespace xls::biff
