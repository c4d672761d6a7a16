/*
 * Reads a written file back into its Workbook stream and checks it record by record. The globals
 * are scanned up to their first EOF to collect the BOUNDSHEET offsets, the XF bodies, the SST
 * unique-string count and the WINDOW1 active and selected values. Each sheet substream is then
 * walked from its offset, and the globals data bounds what the sheet records may hold: string
 * indices below the SST count, cell XF indices within the XF list. Failures go through gtest
 * expectations. An ASSERT failure returns from the function at once, so later checks are skipped.
 */
#pragma once

#include "xls/Bytes.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

#include <map>

// Structural rules every workbook we write must follow, checked on the raw Workbook stream.
namespace xlstest {

// Cell XF rules are checked on the sheets we wrote (all, or only `ours`).
inline void expectStructure(const std::vector<std::uint8_t>& file, int ours = -1) {
    using namespace xls;
    namespace rt = biff::rt;
    const Workbook wb = readWorkbook(file);
    const std::vector<std::uint8_t>& s = wb.container.entries[wb.workbookEntry].data;
    EXPECT_GE(s.size(), 4096u) << "a smaller stream in normal sectors is rejected by readers";

    std::vector<std::uint32_t> offsets;
    std::vector<std::vector<std::uint8_t>> xfs;
    std::uint32_t uniqueStrings = 0;
    int active = -1, selectedTabs = -1;
    biff::RecordRef r;
    std::size_t pos = 0;
    // recordAt fills r from the header at pos and returns false past the end, and r.end() is the
    // next header. The loop stops at the globals EOF so that sheet substreams are only read by the
    // second loop.
    for (; biff::recordAt(s, pos, r); pos = r.end()) {
        // d skips the 4-byte record header (id and size) and points at the record body.
        const std::uint8_t* d = s.data() + r.pos + 4;
        EXPECT_LE(r.size, biff::kMaxRecordData) << "record " << r.id;
        if (r.id == rt::BoundSheet) offsets.push_back(bytes::get32(d));
        if (r.id == rt::Xf) xfs.emplace_back(d, d + r.size);
        // Only the second 32-bit field of SST is kept, the unique count that LABELSST indices must
        // stay below.
        if (r.id == rt::Sst) uniqueStrings = bytes::get32(d + 4);
        if (r.id == rt::Window1) active = bytes::get16(d + 10), selectedTabs = bytes::get16(d + 14);
        if (r.id == rt::Eof) break;
    }
    // At least 16 XFs are required because indices 0 to 15 are inspected next; without this guard
    // xfs[15] could be out of range.
    ASSERT_GE(xfs.size(), 16u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_TRUE(xfs[i][4] & 0x04) << "XF " << i << " is a style XF";
    EXPECT_FALSE(xfs[15][4] & 0x04) << "XF 15 is the default cell XF";
    EXPECT_EQ(selectedTabs, 1);

    int shown = 0, shownIndex = -1;
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        ASSERT_TRUE(biff::recordAt(s, offsets[k], r));
        ASSERT_EQ(r.id, rt::Bof) << "BOUNDSHEET " << k << " points at a BOF";
        ASSERT_EQ(bytes::get16(s.data() + r.pos + 6), biff::kBofWorksheet);
        // depth counts nested BOF/EOF pairs, so an embedded substream inside the sheet does not
        // end the walk at its own EOF.
        int depth = 0;
        for (pos = offsets[k]; biff::recordAt(s, pos, r); pos = r.end()) {
            const std::uint8_t* d = s.data() + r.pos + 4;
            EXPECT_LE(r.size, biff::kMaxRecordData);
            if (r.id == rt::Bof) ++depth;
            if (r.id == rt::Eof && --depth == 0) break;
            // Each sheet whose WINDOW2 has the shown flag adds to the count. The index of the last
            // such sheet is compared with WINDOW1's active tab after the loop.
            if (r.id == rt::Window2 && (bytes::get16(d) & biff::kWindow2Shown)) {
                EXPECT_EQ(bytes::get16(d) & biff::kWindow2Shown, biff::kWindow2Shown);
                ++shown, shownIndex = static_cast<int>(k);
            }
            // The default ours of -1 applies the cell rules to every sheet; otherwise only sheet k
            // == ours is checked, so sheets another tool wrote are left alone.
            const bool ourSheet = ours < 0 || ours == static_cast<int>(k);
            if (ourSheet && r.id == rt::LabelSst) {
                EXPECT_LT(bytes::get32(d + 6), uniqueStrings);
            }
            if (ourSheet && (r.id == rt::LabelSst || r.id == rt::Number || r.id == rt::Rk ||
                             r.id == rt::BoolErr || r.id == rt::Blank)) {
                // The XF index sits at body byte 4, after row and column. It must be 15 or above,
                // a cell XF rather than one of the style XFs 0 to 14.
                const std::uint16_t xf = bytes::get16(d + 4);
                ASSERT_TRUE(xf >= 15 && xf < xfs.size());
                EXPECT_TRUE(xfs[xf][9] & 0x80) << "cell XF applies its own protection";
            }
        }
    }
    EXPECT_EQ(shown, 1) << "exactly one sheet is selected and shown";
    EXPECT_EQ(shownIndex, active) << "the shown sheet is the active one of WINDOW1";
}

} // namespace xlstest
