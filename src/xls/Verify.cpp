/*
 * Reads back the bytes just built and proves that they match the workbook read before and the
 * BuildPlan; the first mismatch throws a Verification error through fail. verifyBuilt is the entry
 * point. It re-reads the bytes and checks the container streams, the sheet count and every other
 * sheet through compareForeignSheet. It then checks the active sheet and the record sizes. For an
 * existing workbook it runs compareGlobals and compareFormats, and in every case checkExtSst and
 * checkOurSheet. The helpers recordsWithId and untouchedRecords pick the global records that the
 * comparisons line up.
 */
#include "xls/Internal.h"

#include "xls/Bytes.h"
#include "xls/Text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace xls::detail {

using biff::Record;
using bytes::get16;
using bytes::get32;
namespace rt = biff::rt;

namespace {

// The label of the failed check goes into the message, which also states that the file was left
// unmodified.
[[noreturn]] void fail(const std::string& what) {
    throw Error(kind::Verification, "Le classeur produit n'a pas passé la vérification (" + what +
                                        ") ; le fichier n'a pas été modifié.");
}

void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

// The pointers refer into g and stay valid only while g is unchanged.
std::vector<const Record*> recordsWithId(const std::vector<Record>& g, std::uint16_t id) {
    std::vector<const Record*> out;
    for (const Record& r : g)
        if (r.id == id) out.push_back(&r);
    return out;
}

// Records that the update may change, each checked on its own; the rest must stay as they were.
std::vector<const Record*> untouchedRecords(const std::vector<Record>& g) {
    std::vector<const Record*> out;
    bool inSst = false;
    for (const Record& r : g) {
        // A CONTINUE record keeps the state of the record it follows. CONTINUEs after SST are
        // therefore skipped along with it, while those after any other record are kept.
        if (r.id != rt::Continue) inSst = r.id == rt::Sst;
        if (inSst || r.id == rt::BoundSheet || r.id == rt::Xf || r.id == rt::Format || r.id == rt::ExtSst ||
            r.id == rt::TabId || r.id == rt::Window1 || r.id == rt::RecalcId)
            continue;
        out.push_back(&r);
    }
    return out;
}

// The numbers of decimals our cells show, -1 (General) included: each needs a locked and an unlocked
// XF, and each other one a FORMAT.
std::set<int> formatsOf(const SheetData& data) {
    // Seeded with -1, so General is always counted, even for a grid with no number cells.
    std::set<int> out{-1};
    for (const Cell& c : data.cells) {
        const Expected e = expectedCell(c, data.protectSheet);
        if (e.kind == CellKind::Number) out.insert(e.decimals);
    }
    return out;
}

struct FormatCode {
    int records = 0;
    std::u16string code;
};

std::map<std::uint16_t, FormatCode> formatCodes(const std::vector<Record>& g) {
    std::map<std::uint16_t, FormatCode> out;
    for (const Record& r : g) {
        std::uint16_t index = 0;
        std::u16string code;
        if (r.id != rt::Format || r.data.size() < 2) continue;
        // operator[] adds the index even when readFormat fails. A duplicate index still counts in
        // records, while code stays empty.
        FormatCode& f = out[get16(r.data.data())];
        ++f.records;
        if (biff::readFormat(r.data, index, code)) f.code = std::move(code);
    }
    return out;
}

bool isSelfSupBook(const Record& r) {
    // A SUPBOOK of exactly 4 bytes whose second field is 0x0401. compareGlobals lets its first two
    // bytes differ and checks them against the sheet count instead.
    return r.id == rt::SupBook && r.data.size() == 4 && get16(r.data.data() + 2) == 0x0401;
}

bool startsWith(const std::vector<std::uint8_t>& whole, const std::vector<std::uint8_t>& prefix,
                std::size_t from = 0) {
    // The first `from` bytes are left out of the comparison; min clamps `from`, so a value past
    // the prefix compares nothing.
    return whole.size() >= prefix.size() &&
           std::equal(prefix.begin() + static_cast<std::ptrdiff_t>(std::min(from, prefix.size())),
                      prefix.end(),
                      whole.begin() + static_cast<std::ptrdiff_t>(std::min(from, prefix.size())));
}

// Whether an INDEX offset (absolute in the stream) lands on a DBCELL record of the sheet.
bool pointsAtDbCell(const std::vector<std::uint8_t>& sheet, std::uint32_t sheetOffset, std::uint32_t v) {
    // v is absolute in the stream and the substream starts at sheetOffset, so a smaller v cannot
    // lie in this sheet.
    if (v < sheetOffset) return false;
    biff::RecordRef r;
    return biff::recordAt(sheet, v - sheetOffset, r) && r.id == 0x00D7;
}

// A foreign sheet may differ only by its WINDOW2 selection bits and its INDEX offsets.
void compareForeignSheet(const SheetEntry& b, const SheetEntry& a, std::int64_t shift) {
    const std::string what = "feuille « " + b.name + " »";
    // A foreign sheet is carried over byte for byte, so it keeps its size and moves by exactly the
    // shift the plan gives it.
    check(a.substream.size() == b.substream.size(), what + " : taille");
    check(static_cast<std::int64_t>(a.offset) - static_cast<std::int64_t>(b.offset) == shift,
          what + " : position");
    // Depth counts BOF/EOF nesting. The WINDOW2 and INDEX leniency applies only at depth 1, the
    // sheet's own level, not inside nested substreams.
    int depth = 0;
    biff::RecordRef r;
    std::size_t pos = 0;
    for (; biff::recordAt(b.substream, pos, r); pos = r.end()) {
        biff::RecordRef q;
        // The same id and size at the same position in both copies keep the two walks aligned
        // record for record.
        check(biff::recordAt(a.substream, pos, q) && q.id == r.id && q.size == r.size,
              what + " : enregistrements");
        if (r.id == rt::Bof) ++depth;
        if (r.id == rt::Eof) --depth;
        const std::uint8_t* x = b.substream.data() + r.pos + 4;
        const std::uint8_t* y = a.substream.data() + r.pos + 4;
        std::size_t same = 0;
        if (depth == 1 && r.id == rt::Window2 && r.size >= 2) {
            // Bits other than the shown bit must match, and the shown bit must be clear
            // afterwards. The first two bytes are then left out of the content comparison.
            check(((get16(x) ^ get16(y)) & ~biff::kWindow2Shown) == 0 &&
                      (get16(y) & biff::kWindow2Shown) == 0,
                  what + " : affichage");
            same = 2;
        }
        if (depth == 1 && r.id == rt::Index && r.size >= 12) {
            // Each offset from byte 12 on must move by shift, and zero stays zero; for example v
            // 0x1000 with shift 0x200 needs w 0x1200.
            for (std::size_t k = 12; k + 4 <= r.size; k += 4) {
                const std::uint32_t v = get32(x + k);
                const std::uint32_t w = get32(y + k);
                check(v == 0 ? w == 0 : w == static_cast<std::uint32_t>(v + shift), what + " : index");
                // From the second offset on, an offset that landed on a DBCELL before must still
                // land on one.
                if (k >= 16 && pointsAtDbCell(b.substream, b.offset, v))
                    check(pointsAtDbCell(a.substream, a.offset, w), what + " : index des lignes");
            }
            same = 12;
            // The first 12 bytes are compared exactly. continue skips the whole-record comparison,
            // since the offsets legitimately differ.
            check(std::memcmp(x, y, 12) == 0, what + " : index");
            continue;
        }
        check(std::memcmp(x + same, y + same, r.size - same) == 0, what + " : contenu");
    }
    // The walk must end exactly at the end of the substream, so trailing bytes are also rejected.
    check(pos == b.substream.size(), what + " : fin");
}

// Existing FORMATs stay as they were; ours follow the last of them, on indexes the workbook did not use.
void compareFormats(const Workbook& before, const Workbook& after, std::size_t ours) {
    const auto fb = recordsWithId(before.globals, rt::Format);
    const auto fa = recordsWithId(after.globals, rt::Format);
    // ours is the number of decimal counts other than General, because the caller subtracts one.
    // At most that many FORMATs may be added.
    check(fa.size() >= fb.size() && fa.size() <= fb.size() + ours, "formats de nombre");
    std::set<std::uint16_t> used;
    for (std::size_t i = 0; i < fb.size(); ++i) {
        check(fa[i]->data == fb[i]->data, "formats de nombre");
        if (fb[i]->data.size() >= 2) used.insert(get16(fb[i]->data.data()));
    }
    // Indexes already referenced by existing XFs count as used too, so a new FORMAT cannot take an
    // index an XF points at.
    for (const Record* x : recordsWithId(before.globals, rt::Xf))
        if (x->data.size() >= 4) used.insert(get16(x->data.data() + 2));
    for (std::size_t i = fb.size(); i < fa.size(); ++i) {
        check(fa[i]->data.size() >= 2, "formats de nombre");
        const std::uint16_t index = get16(fa[i]->data.data());
        // insert().second is false on a repeat, so new indexes must be at least 164 and distinct
        // from each other and from every used one.
        check(index >= 164 && used.insert(index).second, "formats de nombre");
    }
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < after.globals.size(); ++i)
        if (after.globals[i].id == rt::Format) at.push_back(i);
    // Each FORMAT from position fb.size() on must immediately follow the previous FORMAT record.
    // When there were none before, k starts at 1, so the new ones only have to be adjacent to each
    // other.
    for (std::size_t k = std::max<std::size_t>(fb.size(), 1); k < at.size(); ++k)
        check(at[k] == at[k - 1] + 1, "formats de nombre");
}

void compareGlobals(const Workbook& before, const Workbook& after, const BuildPlan& plan,
                    const SheetData& data) {
    // Both lists leave out the records an update may change; what remains must match one to one in
    // order.
    const auto b = untouchedRecords(before.globals);
    const auto a = untouchedRecords(after.globals);
    check(a.size() == b.size(), "enregistrements communs");
    for (std::size_t i = 0; i < b.size(); ++i) {
        check(a[i]->id == b[i]->id, "enregistrements communs");
        const std::size_t from = isSelfSupBook(*b[i]) ? 2 : 0;
        check(a[i]->data.size() == b[i]->data.size() &&
                  std::equal(b[i]->data.begin() + static_cast<std::ptrdiff_t>(from), b[i]->data.end(),
                             a[i]->data.begin() + static_cast<std::ptrdiff_t>(from)),
              "enregistrement commun modifié");
        // For the workbook's own SUPBOOK the two skipped bytes must hold the new number of sheets.
        if (from == 2) check(get16(a[i]->data.data()) == after.sheets.size(), "référence au classeur");
    }

    const auto xb = recordsWithId(before.globals, rt::Xf);
    const auto xa = recordsWithId(after.globals, rt::Xf);
    const std::size_t formats = formatsOf(data).size();
    // Each format may add a locked and an unlocked XF, so at most 2 × formats new XFs are allowed.
    // The existing XFs stay unchanged and in order.
    check(xa.size() >= xb.size() && xa.size() <= xb.size() + 2 * formats, "formats de cellule");
    for (std::size_t i = 0; i < xb.size(); ++i)
        check(xa[i]->data == xb[i]->data, "formats de cellule");

    const auto sb = recordsWithId(before.globals, rt::BoundSheet);
    const auto sa = recordsWithId(after.globals, rt::BoundSheet);
    check(sa.size() == after.sheets.size(), "liste des feuilles");
    for (std::size_t i = 0; i < sb.size(); ++i) {
        // Only the first five bytes may change. Byte 4 may change only on the target sheet.
        check(startsWith(sa[i]->data, sb[i]->data, 5) && sa[i]->data.size() == sb[i]->data.size(),
              "liste des feuilles");
        check(i == plan.target || sa[i]->data[4] == sb[i]->data[4], "feuilles masquées");
    }

    // Shared strings may only be appended; existing ones keep their order and text.
    check(after.sst.strings.size() >= before.sst.strings.size() &&
              std::equal(before.sst.strings.begin(), before.sst.strings.end(), after.sst.strings.begin()),
          "textes partagés");

    const auto tb = recordsWithId(before.globals, rt::TabId);
    const auto ta = recordsWithId(after.globals, rt::TabId);
    check(ta.size() == tb.size(), "numéros des feuilles");
    // TABID keeps its content and grows by 2 bytes only when a sheet was appended.
    for (std::size_t i = 0; i < tb.size(); ++i)
        check(startsWith(ta[i]->data, tb[i]->data) &&
                  ta[i]->data.size() == tb[i]->data.size() + (plan.replaced ? 0 : 2),
              "numéros des feuilles");

    const auto rb = recordsWithId(before.globals, rt::RecalcId);
    const auto ra = recordsWithId(after.globals, rt::RecalcId);
    check(ra.size() == rb.size(), "recalcul");
    // A RECALCID keeps its size and its first four bytes; the rest may differ.
    for (std::size_t i = 0; i < rb.size(); ++i)
        check(ra[i]->data.size() == rb[i]->data.size() &&
                  std::equal(rb[i]->data.begin(),
                             rb[i]->data.begin() + std::min<std::size_t>(4, rb[i]->data.size()),
                             ra[i]->data.begin()),
              "recalcul");

    const auto wb = recordsWithId(before.globals, rt::Window1);
    const auto wa = recordsWithId(after.globals, rt::Window1);
    // At least one WINDOW1 is required even if none existed. Only the first 10 bytes are kept,
    // because verifyBuilt checks the fields at 10 and 14.
    check(wa.size() == std::max<std::size_t>(wb.size(), 1), "fenêtre");
    for (std::size_t i = 0; i < wb.size(); ++i)
        check(wa[i]->data.size() == wb[i]->data.size() &&
                  std::equal(wb[i]->data.begin(),
                             wb[i]->data.begin() + std::min<std::size_t>(10, wb[i]->data.size()),
                             wa[i]->data.begin()),
              "fenêtre");
}

// EXTSST buckets must point at the first string of each bucket.
void checkExtSst(const Workbook& after, std::span<const std::uint8_t> stream) {
    // pos[i] is each global record's offset in the stream, headers of 4 bytes included, counted
    // from the first global record at 0.
    std::vector<std::size_t> pos(after.globals.size());
    std::size_t p = 0, sstAt = after.globals.size(), extAt = after.globals.size();
    for (std::size_t i = 0; i < after.globals.size(); ++i) {
        pos[i] = p;
        p += 4 + after.globals[i].data.size();
        if (after.globals[i].id == rt::Sst && sstAt == after.globals.size()) sstAt = i;
    }
    // The EXTSST must directly follow the SST and its CONTINUEs; otherwise extAt stays at the end
    // and the check below fails.
    if (sstAt < after.globals.size()) {
        extAt = sstAt + 1;
        while (extAt < after.globals.size() && after.globals[extAt].id == rt::Continue)
            ++extAt;
        if (extAt < after.globals.size() && after.globals[extAt].id != rt::ExtSst)
            extAt = after.globals.size();
    }
    check(sstAt < after.globals.size() && extAt < after.globals.size(), "table des textes");
    const auto& ext = after.globals[extAt].data;
    check(ext.size() >= 2, "index des textes");
    const std::size_t dsst = get16(ext.data());
    const std::size_t n = after.sst.starts.size();
    // dsst strings share a bucket, and each bucket takes 8 bytes after a 2-byte header; for
    // example 20 strings with dsst 8 need 3 buckets, so 26 bytes.
    check(dsst >= 8 && (ext.size() - 2) / 8 == (n + dsst - 1) / dsst && (ext.size() - 2) % 8 == 0,
          "index des textes");
    for (std::size_t b = 0; b * dsst < n; ++b) {
        const biff::Position& s = after.sst.starts[b * dsst];
        // abs is the record start plus its 4-byte header plus the string's offset. The bucket's
        // second field counts from the record start, hence 4 + s.offset.
        const std::size_t abs = pos[sstAt + s.record] + 4 + s.offset;
        check(get32(ext.data() + 2 + 8 * b) == abs && get16(ext.data() + 6 + 8 * b) == 4 + s.offset &&
                  abs + 3 <= stream.size(),
              "index des textes");
    }
}

void checkOurSheet(const Workbook& after, const BuildPlan& plan, const SheetData& data) {
    const SheetEntry& sh = after.sheets[plan.target];
    // The target must carry the plan's name and be a visible worksheet.
    check(sh.name16 == plan.name && sh.type == 0 && sh.bofType == biff::kBofWorksheet && sh.visibility == 0,
          "nouvelle feuille");
    biff::RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(sh.substream, pos, r); pos = r.end())
        check(r.size <= biff::kMaxRecordData, "taille d'enregistrement");
    const auto xfs = recordsWithId(after.globals, rt::Xf);
    const auto codes = formatCodes(after.globals);
    std::size_t count = 0;
    for (int row = 0; row < data.rows; ++row) {
        for (int col = 0; col < data.cols; ++col) {
            const Expected e = expectedCell(data.at(row, col), data.protectSheet);
            const ReadCell* c = after.cell(plan.target, row, col);
            const std::string where = "cellule L" + std::to_string(row + 1) + "C" + std::to_string(col + 1);
            // An empty grid cell must have no record at all.
            if (e.kind == CellKind::Empty) {
                check(c == nullptr, where);
                continue;
            }
            ++count;
            check(c != nullptr && c->kind == e.kind, where);
            switch (e.kind) {
            case CellKind::Text:
                check(after.text(*c) == text::toUtf8(e.text), where);
                break;
            case CellKind::Number:
                // memcmp requires the same bits, so -0.0 and 0.0, or two NaNs, are told apart
                // where == would not be.
                check(std::memcmp(&c->number, &e.number, sizeof e.number) == 0, where);
                break;
            default:
                check(c->number == e.number, where);
                break;
            }
            // The XF index must be at least 15 and refer to an existing XF.
            check(c->xf >= 15 && c->xf < xfs.size(), where + " : format");
            const auto& xf = xfs[c->xf]->data;
            // Bit 0 of byte 4 must equal the expected lock, bit 0x04 of byte 4 must be clear and
            // bit 0x80 of byte 9 must be set.
            check(xf.size() >= 10 && (xf[4] & 0x04) == 0 && (xf[9] & 0x80) != 0 &&
                      ((xf[4] & 1) != 0) == e.locked,
                  where + " : protection");
            // the number of decimals the grid showed, through a FORMAT described once; General otherwise
            const std::uint16_t format = get16(xf.data() + 2);
            // Numbers with decimals need a FORMAT at index 164 or above, described by exactly one
            // record whose code equals decimalsFormat; every other cell uses format 0.
            if (e.kind == CellKind::Number && e.decimals >= 0) {
                const auto it = codes.find(format);
                check(format >= 164 && it != codes.end() && it->second.records == 1 &&
                          it->second.code == text::toUtf16(decimalsFormat(e.decimals)),
                      where + " : format de nombre");
            } else {
                check(format == 0, where + " : format de nombre");
            }
        }
    }
    // Non-empty grid cells must account for every stored cell, so nothing lies outside the grid.
    check(count == sh.cells.size(), "cellules en trop");
}

} // namespace

void verifyBuilt(std::span<const std::uint8_t> bytes, const Workbook& before, const BuildPlan& plan,
                 const SheetData& data) {
    Workbook after;
    // A failure to read the bytes back turns into a verification failure carrying the reader's
    // message.
    try {
        after = readWorkbook(bytes);
    } catch (const Error& e) {
        fail(std::string("relecture : ") + e.what());
    }

    // Every other stream and storage is carried over as it was.
    const auto& eb = before.container.entries;
    const auto& ea = after.container.entries;
    check(ea.size() >= eb.size(), "conteneur");
    // Entries that are new or were unreachable must be unreachable now. Reachable ones keep their
    // name, type and, apart from the Workbook stream, their data.
    for (std::size_t i = 0; i < ea.size(); ++i) {
        if (i >= eb.size() || !eb[i].reachable) {
            check(!ea[i].reachable, "conteneur");
            continue;
        }
        check(ea[i].reachable && ea[i].name == eb[i].name && ea[i].type == eb[i].type, "conteneur");
        if (i != before.workbookEntry)
            check(ea[i].data == eb[i].data, "flux « " + text::toUtf8(eb[i].name) + " »");
    }
    // The Workbook stream keeps its directory index and must be at least 4096 bytes long.
    check(after.workbookEntry == before.workbookEntry && ea[after.workbookEntry].data.size() >= 4096,
          "flux Workbook");

    // One sheet more when it was appended, the same count when an existing one was replaced.
    const std::size_t expectedCount = before.sheets.size() + (plan.replaced ? 0 : 1);
    check(after.sheets.size() == expectedCount && plan.target < expectedCount, "nombre de feuilles");
    for (std::size_t i = 0; i < after.sheets.size(); ++i) {
        if (i == plan.target) continue;
        const SheetEntry& b = before.sheets[i];
        const SheetEntry& a = after.sheets[i];
        check(a.name16 == b.name16 && a.type == b.type && a.visibility == b.visibility &&
                  a.bofType == b.bofType,
              "feuille « " + b.name + " »");
        // plan.shift[i] is how far sheet i moved within the stream.
        compareForeignSheet(b, a, plan.shift[i]);
        // Every other sheet must be unselected, and the target must be shown and active.
        check(a.window2Flags < 0 || (a.window2Flags & biff::kWindow2Shown) == 0, "feuille active");
    }
    check(after.sheets[plan.target].window2Flags >= 0 &&
              (after.sheets[plan.target].window2Flags & biff::kWindow2Shown) == biff::kWindow2Shown &&
              after.activeSheet == static_cast<int>(plan.target),
          "feuille active");
    // Each WINDOW1 of at least 16 bytes must name the target at byte 10 and hold 1 at byte 14.
    for (const Record& r : after.globals)
        if (r.id == rt::Window1 && r.data.size() >= 16)
            check(get16(r.data.data() + 10) == plan.target && get16(r.data.data() + 14) == 1,
                  "feuille active");

    // Global records over kMaxRecordData may not grow in number.
    std::size_t oversizeBefore = 0, oversizeAfter = 0;
    for (const Record& r : before.globals)
        oversizeBefore += r.data.size() > biff::kMaxRecordData;
    for (const Record& r : after.globals)
        oversizeAfter += r.data.size() > biff::kMaxRecordData;
    check(oversizeAfter <= oversizeBefore, "taille d'enregistrement");

    // A new workbook has no earlier globals to compare with.
    if (!plan.isNew) {
        compareGlobals(before, after, plan, data);
        // Minus one leaves out General, which needs no FORMAT.
        compareFormats(before, after, formatsOf(data).size() - 1);
    }
    // EXTSST offsets are checked against the actual bytes of the Workbook stream.
    checkExtSst(after, ea[after.workbookEntry].data);
    checkOurSheet(after, plan, data);
}

} // namespace xls::detail
