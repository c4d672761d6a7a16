/*
 * Reads and writes fixed-width unsigned integers and doubles in little-endian byte order, whatever
 * the host's own order. The get and set functions work in place on a raw pointer that must have
 * enough bytes behind it, while the put functions append to a vector.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// Little-endian field access for the compound file and BIFF records.
namespace xls::bytes {

// Assembles the value byte by byte, so the pointer need not be aligned; bytes 0x34, 0x12 give
// 0x1234.
inline std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint64_t get64(const std::uint8_t* p) {
    return get32(p) | (static_cast<std::uint64_t>(get32(p + 4)) << 32);
}
// Copies the bit pattern with memcpy rather than casting the pointer, which keeps the conversion
// well-defined.
inline double getDouble(const std::uint8_t* p) {
    const std::uint64_t bits = get64(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
inline void set16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void set32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void put8(std::vector<std::uint8_t>& out, std::uint8_t v) {
    out.push_back(v);
}
inline void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Low word first, then high word, giving the same eight bytes that getDouble reads back.
inline void putDouble(std::vector<std::uint8_t>& out, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof d);
    put32(out, static_cast<std::uint32_t>(bits));
    put32(out, static_cast<std::uint32_t>(bits >> 32));
}

} // namespace xls::bytes
