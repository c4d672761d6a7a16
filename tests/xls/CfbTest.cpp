/*
 * Round-trips a small compound-file tree through the container writer and reader at two workbook
 * sizes. It then breaks single header, FAT or directory fields of a written file and expects each
 * read to fail with the damaged-file kind. The sample always adds its entries in the same order,
 * so the read-back directory can be compared with the built one index by index.
 */
#include "xls/Cfb.h"
#include "xls/Bytes.h"
#include "xls/Error.h"

#include <gtest/gtest.h>

#include <functional>

using Bytes = std::vector<std::uint8_t>;
using xls::bytes::get32;
using xls::bytes::set32;

namespace {

Bytes pattern(std::size_t n, int seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((i * 31 + seed) >> 3);
    return b;
}

xls::cfb::Container sample(std::size_t bigSize) {
    auto c = xls::cfb::makeEmpty();
    xls::cfb::addEntry(c, 0, u"Workbook", xls::cfb::kStream, pattern(bigSize, 1));
    xls::cfb::addEntry(c, 0, u"\x05SummaryInformation", xls::cfb::kStream, pattern(300, 2));
    const std::size_t storage = xls::cfb::addEntry(c, 0, u"MBD0001", xls::cfb::kStorage);
    // At 4095 bytes this stream is one byte below 4096 and, with the 300-byte stream, is one of
    // the small streams; it sits at index 4, under the storage at index 3.
    xls::cfb::addEntry(c, storage, u"Workbook", xls::cfb::kStream, pattern(4095, 3));
    xls::cfb::addEntry(c, 0, u"Empty", xls::cfb::kStream);
    return c;
}

} // namespace

// Beyond 109 FAT sectors (about 7 MB) the FAT list continues in DIFAT sectors; small streams live in
// the mini stream; nested storages keep their own children.
TEST(CompoundFile, WritesAndReadsBackEveryStream) {
    for (std::size_t bigSize : {std::size_t{4096}, std::size_t{8} << 20}) {
        SCOPED_TRACE(bigSize);
        const auto c = sample(bigSize);
        const Bytes file = xls::cfb::write(c);
        const auto back = xls::cfb::read(file);
        // The reader may return more entries than were built, so only the built ones are compared,
        // by index.
        ASSERT_GE(back.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_TRUE(back.entries[i].reachable);
            EXPECT_EQ(back.entries[i].name, c.entries[i].name);
            EXPECT_EQ(back.entries[i].data, c.entries[i].data);
        }
        EXPECT_EQ(xls::cfb::findChild(back, 0, u"workbook"), 1) << "names compare without case";
        EXPECT_EQ(xls::cfb::write(back), file) << "rewriting what was read gives the same file";
        // Only the 8 MiB run is larger than 7 MiB, so only it may have a non-zero value in the
        // header field at 0x48.
        EXPECT_EQ(get32(file.data() + 0x48) > 0, bigSize > (7u << 20)) << "DIFAT sectors";
    }
}

TEST(CompoundFile, DamagedContainersAreRefused) {
    const Bytes good = xls::cfb::write(sample(5000));
    const std::uint32_t dirSector = get32(good.data() + 0x30);
    // Sector n starts at byte (n + 1) * 512, because the 512-byte header comes first.
    const std::size_t dir = (dirSector + 1) * 512;
    const std::uint32_t fatSector = get32(good.data() + 0x4C);
    const std::size_t fat = (fatSector + 1) * 512;
    // Directory entries are 128 bytes, so dir + 128 is entry 1, the 5000-byte Workbook, and its
    // start sector locates its FAT slot at fat + 4 * wbStart.
    const std::uint32_t wbStart = get32(good.data() + dir + 128 + 116);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const Case cases[] = {
        {"chain looping on itself", [&](Bytes& b) { set32(b.data() + fat + 4 * wbStart, wbStart); }},
        {"chain leaving the file", [&](Bytes& b) { set32(b.data() + fat + 4 * wbStart, 0x00FFFFFF); }},
        {"tree looping", [&](Bytes& b) { set32(b.data() + dir + 128 + 68, 1); }},
        {"child beyond the directory", [&](Bytes& b) { set32(b.data() + dir + 76, 9999); }},
        {"stream longer than its chain", [&](Bytes& b) { set32(b.data() + dir + 128 + 120, 900000); }},
        {"FAT sector beyond the file", [&](Bytes& b) { set32(b.data() + 0x4C, 0x10000); }},
        {"too many FAT sectors", [&](Bytes& b) { set32(b.data() + 0x2C, 0x7FFFFFFF); }},
        {"unknown sector size", [&](Bytes& b) { b[0x1E] = 10; }},
        {"shortened", [&](Bytes& b) { b.resize(1024); }},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        c.damage(b);
        try {
            // Any exception other than xls::Error escapes the catch and fails the test as well.
            xls::cfb::read(b);
            ADD_FAILURE() << c.what;
        } catch (const xls::Error& e) {
            EXPECT_EQ(e.kind(), "EFichierEndommage") << c.what;
        }
    }
}
