/*
 * Parts holds the container, the index of the workbook stream within it, the global records and
 * one record list per sheet. split fills Parts from a workbook that has been read. join writes the
 * lists out again and recomputes each BoundSheet offset, so tests may add, remove or reorder
 * records freely. edit chains split and join around a callback.
 */
#pragma once

#include "xls/Bytes.h"
#include "xls/Workbook.h"

#include <algorithm>
#include <functional>

// Takes a workbook apart into records and puts it back together, to build damaged or unusual files.
namespace xlstest {

struct Parts {
    xls::cfb::Container container;
    std::size_t workbookEntry = 0;
    std::vector<xls::biff::Record> globals;
    std::vector<std::vector<xls::biff::Record>> sheets;
};

inline std::vector<xls::biff::Record> records(const std::vector<std::uint8_t>& s) {
    std::vector<xls::biff::Record> out;
    xls::biff::RecordRef r;
    // Record data leaves out the 4-byte header, and the list ends at the first position where
    // recordAt fails.
    for (std::size_t pos = 0; xls::biff::recordAt(s, pos, r); pos = r.end())
        out.push_back({r.id,
                       {s.begin() + static_cast<std::ptrdiff_t>(r.pos + 4),
                        s.begin() + static_cast<std::ptrdiff_t>(r.end())}});
    return out;
}

inline Parts split(const std::vector<std::uint8_t>& file) {
    const xls::Workbook wb = xls::readWorkbook(file);
    Parts p{wb.container, wb.workbookEntry, wb.globals, {}};
    for (const auto& sh : wb.sheets)
        p.sheets.push_back(records(sh.substream));
    return p;
}

// Sheet offsets are recomputed; the stream is padded as our writer does.
inline std::vector<std::uint8_t> join(Parts p) {
    std::size_t size = 0;
    for (const auto& r : p.globals)
        size += 4 + r.data.size();
    std::size_t k = 0;
    std::vector<std::uint8_t> sheets;
    for (auto& r : p.globals) {
        // Sheets are matched to BoundSheet records in order, and any BoundSheet records beyond the
        // sheet count keep their old offset.
        if (r.id != xls::biff::rt::BoundSheet || k >= p.sheets.size()) continue;
        xls::bytes::set32(r.data.data(), static_cast<std::uint32_t>(size + sheets.size()));
        for (const auto& s : p.sheets[k++])
            xls::biff::appendRecord(sheets, s.id, s.data);
    }
    std::vector<std::uint8_t> stream;
    for (const auto& r : p.globals)
        xls::biff::appendRecord(stream, r.id, r.data);
    stream.insert(stream.end(), sheets.begin(), sheets.end());
    // A stream shorter than 4096 bytes is zero-filled up to 4096, and a longer one is kept as it
    // is.
    stream.resize(std::max<std::size_t>(stream.size(), 4096), 0);
    p.container.entries[p.workbookEntry].data = stream;
    return xls::cfb::write(p.container);
}

inline void insertBefore(std::vector<xls::biff::Record>& list, std::uint16_t beforeId, xls::biff::Record r) {
    // When no record has that id, the new record goes at the end of the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.id == beforeId; });
    list.insert(it, std::move(r));
}

inline std::vector<std::uint8_t> edit(const std::vector<std::uint8_t>& file,
                                      const std::function<void(Parts&)>& f) {
    Parts p = split(file);
    f(p);
    return join(std::move(p));
}

} // namespace xlstest
