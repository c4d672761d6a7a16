#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The OLE2 compound file that holds a workbook's streams. Reading keeps every directory entry as it was
// (names, class ids, times, tree links) with the data of each stream; writing re-places the data in
// fresh sectors, so a workbook update changes one stream and carries the others over byte for byte.
namespace xls::cfb {

inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

enum EntryType : std::uint8_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

struct Entry {
    std::array<std::uint8_t, 128> raw{}; // the directory entry as stored
    std::u16string name;
    std::uint8_t type = kUnused;
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    bool reachable = false;         // part of the tree under the root entry
    std::vector<std::uint8_t> data; // stream contents (reachable streams only)
};

struct Container {
    std::array<std::uint8_t, 16> clsid{}; // header class id
    std::vector<Entry> entries;           // entry 0 is the root
};

bool hasSignature(std::span<const std::uint8_t> file);

// Throws xls::Error (EFichierEndommage) on any inconsistency; work and memory stay proportional to
// the size of the file.
Container read(std::span<const std::uint8_t> file);

// Version 3 file, 512-byte sectors; streams under 4096 bytes go to the mini stream.
std::vector<std::uint8_t> write(const Container& c);

// A container holding only the root entry (class id of an Excel 97 workbook).
Container makeEmpty();

// Adds an entry (stream or storage) under a storage; returns its index.
std::size_t addEntry(Container& c, std::size_t storage, std::u16string_view name, EntryType type,
                     std::vector<std::uint8_t> data = {});

// Direct children of a storage (or of the root), in tree order.
std::vector<std::size_t> children(const Container& c, std::size_t storage);
// Child of a storage by name, compared without case; -1 when absent.
long findChild(const Container& c, std::size_t storage, std::u16string_view name);

} // namespace xls::cfb
