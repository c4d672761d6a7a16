/*
 * Parses and rebuilds OLE compound files. read checks the header, gathers the FAT through the
 * header and DIFAT slots, walks the directory tree from the root, and loads every reachable stream
 * from regular sectors or the mini stream; any inconsistency throws a damaged-file error. write
 * lays the streams out again in contiguous 512-byte sectors, followed by the mini stream, mini
 * FAT, directory, FAT and DIFAT, and then fills a version 3 header. makeEmpty, addEntry, children
 * and findChild build and query the entry tree of a Container, whose entries link to each other by
 * index through left, right and child.
 */
#include "xls/Cfb.h"

#include "xls/Bytes.h"
#include "xls/Error.h"
#include "xls/Text.h"

#include <algorithm>

namespace xls::cfb {

using bytes::get16;
using bytes::get32;
using bytes::get64;
using bytes::set16;
using bytes::set32;

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Special FAT values: free, end of chain, and sectors holding the FAT or DIFAT themselves; read
// rejects them as sector numbers because they are never below sectorCount.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kDifSect = 0xFFFFFFFC;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kSector = 512;

[[noreturn]] void damaged(const char* what) {
    throw Error(kind::FichierEndommage,
                std::string("Le fichier est endommagé : son conteneur OLE est incohérent (") + what + ").");
}

// Follows sector chains through an allocation table; every sector may belong to one chain only, which
// bounds the whole walk by the number of sectors and stops loops.
class ChainWalker {
  public:
    // Capping count_ at the table size keeps table_[s] in bounds even when the FAT has fewer
    // entries than the file has sectors.
    ChainWalker(const std::vector<std::uint32_t>& table, std::size_t sectorCount)
        : table_(table), count_(std::min(sectorCount, table.size())), used_(count_, false) {}

    // Stops at end of chain or after maxLength sectors, whichever comes first. A sector out of
    // range, or one already taken by an earlier chain of this walker, counts as damage, so a
    // looping chain fails on its first repeat.
    std::vector<std::uint32_t> chain(std::uint32_t start, std::size_t maxLength, const char* what) {
        std::vector<std::uint32_t> out;
        std::uint32_t s = start;
        while (s != kEndOfChain && out.size() < maxLength) {
            if (s >= count_ || used_[s]) damaged(what);
            used_[s] = true;
            out.push_back(s);
            s = table_[s];
        }
        return out;
    }
    // Marks sectors such as the FAT's own as taken, so no stream chain may pass through them.
    void claim(std::uint32_t s) {
        if (s < count_) used_[s] = true;
    }

  private:
    const std::vector<std::uint32_t>& table_;
    std::size_t count_;
    std::vector<bool> used_;
};

// Directory names sort by length, then by upper-cased code units.
int compareNames(std::u16string_view a, std::u16string_view b) {
    // Example: "Book" sorts before "Workbook" on length alone; names of equal length compare unit
    // by unit with only a to z folded to upper case, so "abc" equals "ABC".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'a' && a[i] <= u'z' ? a[i] - 0x20 : a[i];
        char16_t y = b[i] >= u'a' && b[i] <= u'z' ? b[i] - 0x20 : b[i];
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    return text::sameSheetName(a, b);
}

} // namespace

bool hasSignature(std::span<const std::uint8_t> file) {
    return file.size() >= 8 && std::equal(kSignature, kSignature + 8, file.begin());
}

Container read(std::span<const std::uint8_t> file) {
    if (!hasSignature(file) || file.size() < kSector) damaged("en-tête");
    const std::uint8_t* h = file.data();
    const std::uint16_t major = get16(h + 0x1A);
    const std::uint16_t shift = get16(h + 0x1E);
    // Only two combinations are accepted: version 3 with shift 9 (512-byte sectors) or version 4
    // with shift 12 (4096-byte sectors), plus the byte-order mark and a mini sector shift of 6.
    if (get16(h + 0x1C) != 0xFFFE || get16(h + 0x20) != 6 ||
        !((major == 3 && shift == 9) || (major == 4 && shift == 12)))
        damaged("version");
    const std::size_t ssz = std::size_t{1} << shift;

    // A short last sector reads as zero-padded.
    const std::size_t sectorCount = file.size() <= ssz ? 0 : (file.size() - ssz + ssz - 1) / ssz;
    std::vector<std::uint8_t> buf(file.begin(), file.end());
    buf.resize((sectorCount + 1) * ssz, 0);
    // Sector s starts one slot past the file start because slot zero is the header; the padded
    // copy lets every index below sectorCount be read in full.
    auto sector = [&](std::uint32_t s) { return buf.data() + (std::size_t{s} + 1) * ssz; };

    // FAT sector list: 109 slots in the header, then the DIFAT chain.
    const std::uint32_t fatCount = get32(h + 0x2C);
    // Each FAT sector is a distinct file sector, so a larger count is impossible; the check also
    // bounds the loops below.
    if (fatCount > sectorCount) damaged("FAT");
    std::vector<std::uint32_t> fatSectors;
    for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(get32(h + 0x4C + 4 * i));
    {
        std::uint32_t d = get32(h + 0x44);
        std::vector<bool> seen(sectorCount, false);
        // Each DIFAT sector holds ssz / 4 - 1 FAT sector numbers (127 for 512-byte sectors), and
        // its last slot names the next DIFAT sector; seen stops a chain that loops.
        const std::size_t perSector = ssz / 4 - 1;
        while (fatSectors.size() < fatCount) {
            if (d >= sectorCount || seen[d]) damaged("DIFAT");
            seen[d] = true;
            const std::uint8_t* p = sector(d);
            for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(get32(p + 4 * i));
            d = get32(p + 4 * perSector);
        }
    }
    std::vector<std::uint32_t> fat;
    fat.reserve(fatSectors.size() * (ssz / 4));
    for (std::uint32_t s : fatSectors) {
        if (s >= sectorCount) damaged("FAT");
        const std::uint8_t* p = sector(s);
        for (std::size_t i = 0; i < ssz / 4; ++i)
            fat.push_back(get32(p + 4 * i));
    }
    // The directory and all regular streams share one walker, so no two of them may share a
    // sector.
    ChainWalker walker(fat, sectorCount);
    for (std::uint32_t s : fatSectors)
        walker.claim(s);

    // Copies just enough whole sectors for size bytes and trims the tail. Example: 1000 bytes with
    // 512-byte sectors needs 2 sectors, so 1024 bytes are copied and cut to 1000; a longer chain
    // is cut short, and a shorter one is damage.
    auto readChain = [&](std::uint32_t start, std::size_t size, const char* what) {
        const std::size_t need = (size + ssz - 1) / ssz;
        if (need > sectorCount) damaged(what);
        std::vector<std::uint32_t> ch = walker.chain(start, need, what);
        if (ch.size() < need) damaged(what);
        std::vector<std::uint8_t> out;
        out.reserve(need * ssz);
        for (std::uint32_t s : ch)
            out.insert(out.end(), sector(s), sector(s) + ssz);
        out.resize(size);
        return out;
    };

    // Directory: the whole chain, four (or 32) entries per sector.
    std::vector<std::uint32_t> dirChain = walker.chain(get32(h + 0x30), sectorCount, "répertoire");
    if (dirChain.empty()) damaged("répertoire");
    Container c;
    std::copy(h + 8, h + 24, c.clsid.begin());
    c.entries.reserve(dirChain.size() * (ssz / 128));
    for (std::uint32_t s : dirChain) {
        for (std::size_t k = 0; k < ssz / 128; ++k) {
            Entry e;
            std::copy(sector(s) + k * 128, sector(s) + (k + 1) * 128, e.raw.begin());
            // The stored name length counts bytes including the terminator and is capped at the
            // 64-byte field; decoding also stops at the first NUL.
            const std::uint16_t nameBytes = std::min<std::uint16_t>(get16(e.raw.data() + 64), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const char16_t ch = get16(e.raw.data() + i);
                if (ch == 0) break;
                e.name += ch;
            }
            e.type = e.raw[66];
            e.left = get32(e.raw.data() + 68);
            e.right = get32(e.raw.data() + 72);
            e.child = get32(e.raw.data() + 76);
            c.entries.push_back(std::move(e));
        }
    }
    if (c.entries[0].type != kRoot) damaged("racine");

    // Walk the tree from the root; an entry reached twice means a broken or looping tree.
    {
        // Depth-first walk with an explicit stack, so a deep tree cannot exhaust the call stack.
        std::vector<std::uint32_t> stack{0};
        while (!stack.empty()) {
            const std::uint32_t id = stack.back();
            stack.pop_back();
            if (id == kNoStream) continue;
            if (id >= c.entries.size() || c.entries[id].reachable) damaged("arborescence");
            Entry& e = c.entries[id];
            if (id != 0 && e.type != kStorage && e.type != kStream) damaged("arborescence");
            e.reachable = true;
            // Only the root's child is followed from the root; every other entry adds both sibling
            // links, and storages add their child as well.
            if (id != 0) {
                stack.push_back(e.left);
                stack.push_back(e.right);
            }
            if (e.type == kStorage || e.type == kRoot) stack.push_back(e.child);
        }
    }

    // Version 3 keeps a 32-bit size and version 4 a 64-bit one at the same offset; a size larger
    // than the whole file is refused, which ties allocations to the file's size.
    auto streamSize = [&](const Entry& e) -> std::size_t {
        const std::uint64_t size = major == 3 ? get32(e.raw.data() + 120) : get64(e.raw.data() + 120);
        if (size > file.size()) damaged("taille de flux");
        return static_cast<std::size_t>(size);
    };

    // The mini stream lives in the root entry's chain, its allocation table in the mini FAT.
    bool anyMini = false;
    for (std::size_t i = 1; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        if (e.reachable && e.type == kStream && streamSize(e) > 0 && streamSize(e) < kMiniCutoff)
            anyMini = true;
    }
    std::vector<std::uint8_t> mini;
    std::vector<std::uint32_t> miniFat;
    // The mini stream and mini FAT are read only when some reachable stream is small enough to
    // live there; otherwise both stay empty.
    if (anyMini) {
        const Entry& root = c.entries[0];
        mini = readChain(get32(root.raw.data() + 116), streamSize(root), "mini-flux");
        const std::uint32_t miniFatCount = get32(h + 0x40);
        if (miniFatCount > sectorCount) damaged("mini-FAT");
        std::vector<std::uint8_t> mf =
            readChain(get32(h + 0x3C), std::size_t{miniFatCount} * ssz, "mini-FAT");
        miniFat.reserve(mf.size() / 4);
        for (std::size_t i = 0; i + 4 <= mf.size(); i += 4)
            miniFat.push_back(get32(mf.data() + i));
    }
    // Mini sector numbers are limited to whole 64-byte blocks inside the mini stream, which keeps
    // the copy below in range.
    ChainWalker miniWalker(miniFat, mini.size() / kMiniSector);

    for (std::size_t i = 1; i < c.entries.size(); ++i) {
        Entry& e = c.entries[i];
        if (!e.reachable || e.type != kStream) continue;
        const std::size_t size = streamSize(e);
        const std::uint32_t start = get32(e.raw.data() + 116);
        if (size == 0) continue;
        if (size >= kMiniCutoff) {
            e.data = readChain(start, size, "flux");
            continue;
        }
        // Example: a 100-byte stream needs 2 mini sectors, so 128 bytes are copied and then
        // trimmed to 100.
        const std::size_t need = (size + kMiniSector - 1) / kMiniSector;
        std::vector<std::uint32_t> ch = miniWalker.chain(start, need, "mini-flux");
        if (ch.size() < need) damaged("mini-flux");
        e.data.reserve(need * kMiniSector);
        for (std::uint32_t s : ch)
            e.data.insert(e.data.end(), mini.begin() + s * kMiniSector, mini.begin() + (s + 1) * kMiniSector);
        e.data.resize(size);
    }
    return c;
}

std::vector<std::uint8_t> write(const Container& c) {
    // Four 128-byte entries fill one 512-byte sector, so the slot count is rounded up to a
    // multiple of four: 5 entries give 8 slots.
    const std::size_t entryCount = (c.entries.size() + 3) / 4 * 4;
    std::vector<std::uint32_t> start(c.entries.size(), kEndOfChain);
    std::vector<std::uint32_t> fat;
    // Hands out consecutive sectors, each linked to the next. Example: with 3 FAT entries present,
    // allocate(2) returns 3 and sets 3 -> 4 and 4 -> end of chain.
    auto allocate = [&](std::size_t sectors) -> std::uint32_t {
        if (sectors == 0) return kEndOfChain;
        const auto first = static_cast<std::uint32_t>(fat.size());
        for (std::size_t i = 0; i + 1 < sectors; ++i)
            fat.push_back(static_cast<std::uint32_t>(fat.size() + 1));
        fat.push_back(kEndOfChain);
        return first;
    };

    std::vector<std::uint8_t> mini;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::uint8_t> body; // sector data after the header, in allocation order
    // Pads the body to a 512-byte boundary after each item, so body sector k matches FAT entry k
    // as long as each allocate is paired with an append of the same length.
    auto append = [&](const std::vector<std::uint8_t>& data) {
        body.insert(body.end(), data.begin(), data.end());
        body.resize((body.size() + kSector - 1) / kSector * kSector, 0);
    };

    for (std::size_t i = 1; i < c.entries.size(); ++i) {
        const Entry& e = c.entries[i];
        // Unreachable entries, storages and empty streams get no sectors and keep an end-of-chain
        // start.
        if (!e.reachable || e.type != kStream || e.data.empty()) continue;
        if (e.data.size() >= kMiniCutoff) {
            start[i] = allocate((e.data.size() + kSector - 1) / kSector);
            append(e.data);
        } else {
            // Mini chains are contiguous as well, and padding to whole 64-byte mini sectors makes
            // each small stream start on its own mini sector.
            const std::size_t n = (e.data.size() + kMiniSector - 1) / kMiniSector;
            start[i] = static_cast<std::uint32_t>(miniFat.size());
            for (std::size_t k = 0; k + 1 < n; ++k)
                miniFat.push_back(static_cast<std::uint32_t>(miniFat.size() + 1));
            miniFat.push_back(kEndOfChain);
            mini.insert(mini.end(), e.data.begin(), e.data.end());
            mini.resize(miniFat.size() * kMiniSector, 0);
        }
    }
    // The root's chain carries the mini stream; with no small streams, allocate(0) returns end of
    // chain and append adds nothing.
    start[0] = allocate((mini.size() + kSector - 1) / kSector);
    append(mini);
    std::vector<std::uint8_t> miniFatBytes;
    for (std::uint32_t v : miniFat)
        bytes::put32(miniFatBytes, v);
    const std::size_t miniFatSectors = (miniFatBytes.size() + kSector - 1) / kSector;
    miniFatBytes.resize(miniFatSectors * kSector, 0xFF);
    const std::uint32_t miniFatStart = allocate(miniFatSectors);
    append(miniFatBytes);

    std::vector<std::uint8_t> dir(entryCount * 128, 0);
    for (std::size_t i = 0; i < entryCount; ++i) {
        std::uint8_t* p = dir.data() + i * 128;
        // Padding slots and unreachable entries are written blank with no links, so the indexes of
        // all other entries stay unchanged.
        if (i >= c.entries.size() || !c.entries[i].reachable) {
            set32(p + 68, kNoStream);
            set32(p + 72, kNoStream);
            set32(p + 76, kNoStream);
            continue;
        }
        const Entry& e = c.entries[i];
        // Starts from the entry as read, so names, class ids and times carry over; links, start
        // sector and size are then overwritten.
        std::copy(e.raw.begin(), e.raw.end(), p);
        set32(p + 68, e.left);
        set32(p + 72, e.right);
        set32(p + 76, e.child);
        std::size_t size = 0;
        if (i == 0)
            size = mini.size();
        else if (e.type == kStream)
            size = e.data.size();
        // Storages get start 0. Only a 32-bit size is written, with the upper half cleared, as a
        // version 3 file requires.
        set32(p + 116, e.type == kStorage ? 0 : start[i]);
        set32(p + 120, static_cast<std::uint32_t>(size));
        set32(p + 124, 0);
    }
    const std::uint32_t dirStart = allocate(dir.size() / kSector);
    append(dir);

    // FAT and DIFAT sectors also need FAT entries of their own.
    const std::size_t dataSectors = fat.size();
    std::size_t fatSectors = 1;
    std::size_t difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors <= 109 ? 0 : (fatSectors - 109 + 126) / 127;
        if (fatSectors * 128 >= dataSectors + fatSectors + difatSectors) break;
        ++fatSectors;
    }
    // The FAT sectors come right after the data sectors and the DIFAT sectors after them, the same
    // order in which they are appended to out.
    const auto fatStart = static_cast<std::uint32_t>(dataSectors);
    const auto difatStart = static_cast<std::uint32_t>(dataSectors + fatSectors);
    for (std::size_t i = 0; i < fatSectors; ++i)
        fat.push_back(kFatSect);
    for (std::size_t i = 0; i < difatSectors; ++i)
        fat.push_back(kDifSect);
    fat.resize(fatSectors * 128, kFree);

    std::vector<std::uint8_t> out(kSector, 0);
    std::copy(kSignature, kSignature + 8, out.begin());
    std::copy(c.clsid.begin(), c.clsid.end(), out.begin() + 8);
    // Version 3 header fields: minor and major version, byte-order mark, sector shift 9 for 512
    // bytes and mini sector shift 6 for 64 bytes.
    set16(&out[0x18], 0x003E);
    set16(&out[0x1A], 0x0003);
    set16(&out[0x1C], 0xFFFE);
    set16(&out[0x1E], 9);
    set16(&out[0x20], 6);
    set32(&out[0x2C], static_cast<std::uint32_t>(fatSectors));
    set32(&out[0x30], dirStart);
    set32(&out[0x38], kMiniCutoff);
    set32(&out[0x3C], miniFatStart);
    set32(&out[0x40], static_cast<std::uint32_t>(miniFatSectors));
    // The DIFAT chain is referenced only when the FAT has more sectors than the header's 109 slots
    // can list.
    set32(&out[0x44], difatSectors ? difatStart : kEndOfChain);
    set32(&out[0x48], static_cast<std::uint32_t>(difatSectors));
    for (std::size_t i = 0; i < 109; ++i)
        set32(&out[0x4C + 4 * i], i < fatSectors ? static_cast<std::uint32_t>(fatStart + i) : kFree);

    out.insert(out.end(), body.begin(), body.end());
    for (std::uint32_t v : fat)
        bytes::put32(out, v);
    // Each DIFAT sector lists the next 127 FAT sector numbers, with unused slots marked free, and
    // ends with the next DIFAT sector or end of chain.
    for (std::size_t d = 0; d < difatSectors; ++d) {
        for (std::size_t k = 0; k < 127; ++k) {
            const std::size_t f = 109 + d * 127 + k;
            bytes::put32(out, f < fatSectors ? static_cast<std::uint32_t>(fatStart + f) : kFree);
        }
        bytes::put32(out,
                     d + 1 < difatSectors ? static_cast<std::uint32_t>(difatStart + d + 1) : kEndOfChain);
    }
    return out;
}

// The root is marked reachable so that write keeps it; entries are then added under index 0 with
// addEntry.
Container makeEmpty() {
    Container c;
    Entry root;
    const std::u16string name = u"Root Entry";
    for (std::size_t i = 0; i < name.size(); ++i)
        set16(root.raw.data() + 2 * i, name[i]);
    // Name length in bytes including the terminating NUL: (10 + 1) * 2 = 22.
    set16(root.raw.data() + 64, static_cast<std::uint16_t>((name.size() + 1) * 2));
    root.raw[66] = kRoot;
    root.raw[67] = 1; // black
    // CLSID_ExcelWorkbook 97: {00020820-0000-0000-C000-000000000046}
    constexpr std::uint8_t clsid[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    // The class id sits at offset 80 of the raw entry, which read preserves and write copies back
    // out.
    std::copy(clsid, clsid + 16, root.raw.begin() + 80);
    root.name = name;
    root.type = kRoot;
    root.reachable = true;
    c.entries.push_back(std::move(root));
    return c;
}

std::size_t addEntry(Container& c, std::size_t storage, std::u16string_view name, EntryType type,
                     std::vector<std::uint8_t> data) {
    Entry e;
    // Names are cut to 31 code units so that the terminating NUL still fits the 64-byte name
    // field.
    const std::size_t n = std::min<std::size_t>(name.size(), 31);
    for (std::size_t i = 0; i < n; ++i)
        set16(e.raw.data() + 2 * i, name[i]);
    set16(e.raw.data() + 64, static_cast<std::uint16_t>((n + 1) * 2));
    e.raw[66] = type;
    e.raw[67] = 1;
    e.name = std::u16string(name.substr(0, n));
    e.type = type;
    e.reachable = true;
    e.data = std::move(data);
    const auto id = static_cast<std::uint32_t>(c.entries.size());

    // Insert into the storage's binary tree at the place its name sorts to.
    std::uint32_t* link = &c.entries[storage].child;
    while (*link != kNoStream && *link < c.entries.size()) {
        Entry& node = c.entries[*link];
        link = compareNames(e.name, node.name) < 0 ? &node.left : &node.right;
    }
    *link = id;
    c.entries.push_back(std::move(e));
    return id;
}

// Collects the sibling tree under a storage's child link without entering deeper storages. Right
// is pushed before left so the left side comes out first, out-of-range links such as kNoStream end
// a branch, and seen stops cycles.
std::vector<std::size_t> children(const Container& c, std::size_t storage) {
    std::vector<std::size_t> out;
    std::vector<std::uint32_t> stack{c.entries[storage].child};
    std::vector<bool> seen(c.entries.size(), false);
    while (!stack.empty()) {
        const std::uint32_t id = stack.back();
        stack.pop_back();
        if (id >= c.entries.size() || seen[id]) continue;
        seen[id] = true;
        out.push_back(id);
        stack.push_back(c.entries[id].right);
        stack.push_back(c.entries[id].left);
    }
    return out;
}

// Returns the first match in children's order, comparing names the way sheet names are compared.
long findChild(const Container& c, std::size_t storage, std::u16string_view name) {
    for (std::size_t id : children(c, storage))
        if (sameName(c.entries[id].name, name)) return static_cast<long>(id);
    return -1;
}

} // namespace xls::cfb
