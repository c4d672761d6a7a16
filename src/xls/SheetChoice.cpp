// Which sheet of a workbook a table goes to, and whether a sheet of that name may be replaced.
#include "xls/Internal.h"

#include "xls/Bytes.h"
#include "xls/SheetName.h"
#include "xls/Text.h"

#include <optional>

namespace xls::detail {

using biff::Record;
using bytes::get16;
namespace rt = biff::rt;

void refuse(const char* kindName, const std::string& message) {
    throw Error(kindName, message);
}

namespace {

// Number of shapes (OfficeArt shape containers) in drawing data, the group patriarch included;
// -1 when the data does not parse.
int countShapes(const std::vector<std::uint8_t>& d) {
    int shapes = 0;
    std::size_t pos = 0;
    while (pos < d.size()) {
        if (d.size() - pos < 8) return -1;
        const std::uint16_t verInst = get16(d.data() + pos);
        const std::uint16_t type = get16(d.data() + pos + 2);
        const std::uint32_t len = bytes::get32(d.data() + pos + 4);
        if (type == 0xF004) ++shapes;
        if ((verInst & 0x0F) == 0x0F) {
            pos += 8; // a container: its children follow
        } else {
            if (len > d.size() - pos - 8) return -1;
            pos += 8 + len;
        }
    }
    return shapes;
}

// "a", "a et b", "a, b et c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " et " : ", ";
        out += items[i];
    }
    return out;
}

// The page header of a sheet (depth 1 only: an embedded chart has its own); empty for none.
std::u16string sheetHeader(const SheetEntry& sh) {
    int depth = 0;
    biff::RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(sh.substream, pos, r); pos = r.end()) {
        if (r.id == rt::Bof) ++depth;
        if (r.id == rt::Eof) --depth;
        if (depth != 1 || r.id != rt::Header || r.size < 3) continue;
        try {
            biff::ContinuedReader in(
                {std::span<const std::uint8_t>(sh.substream.data() + r.pos + 4, r.size)});
            return in.string(false);
        } catch (const Error&) {
            return {};
        }
    }
    return {};
}

// The table a page header written by sheetNameHeader names; empty when it is not of that form.
std::string tableOfHeader(std::u16string_view header) {
    if (header.size() < 3 || header.substr(0, 2) != u"&C") return {};
    std::u16string name;
    for (std::size_t i = 2; i < header.size(); ++i) {
        if (header[i] == u'&') {
            if (i + 1 == header.size() || header[i + 1] != u'&') return {}; // a header code: not ours
            ++i;
        }
        name.push_back(header[i]);
    }
    return text::toUtf8(name);
}

constexpr int kNameAttempts = 1000;

// Whether the header of sheet `sheetName` records a table other than `table` that was given that name.
bool recordsOtherTable(std::u16string_view header, const std::string& table, std::u16string_view sheetName) {
    const std::string other = tableOfHeader(header);
    if (other.empty() || other == table) return false;
    for (int k = 0; k < kNameAttempts; ++k)
        if (text::sameSheetName(text::toUtf16(sheetNameCandidate(other, k)), sheetName)) return true;
    return false;
}

// The table's sheet as the writer named it before the look-alikes, when the name had to change then
// (it ends in the hash of the table's name) and no other table's page header claims it: updated in
// place under its name, and from now on recorded as the table's.
std::optional<SheetChoice> formerSheet(const Workbook& wb, const std::string& table,
                                       const std::u16string& header) {
    const std::string former = formerSheetName(table);
    if (former == table) return std::nullopt;
    const std::u16string former16 = text::toUtf16(former);
    for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
        if (!text::sameSheetName(wb.sheets[i].name16, former16)) continue;
        const std::u16string found = sheetHeader(wb.sheets[i]);
        if (!found.empty() && found != header) return std::nullopt;
        return SheetChoice{wb.sheets[i].name, header, true, i};
    }
    return std::nullopt;
}

} // namespace

// Refuses a same-name sheet that cannot be cleared without loss; returns the records of its empty
// drawing (LibreOffice writes one in every sheet), which the new sheet keeps so that the workbook's
// drawing group still matches.
std::vector<Record> checkReplaceable(const SheetEntry& sh, const SheetData& data) {
    const std::string notWorksheet =
        "La feuille « " + sh.name +
        " » existe déjà dans le classeur mais n'est pas une feuille de calcul "
        "(graphique, macros ou boîte de dialogue) : elle ne peut pas être remplacée. Renommez-la dans le "
        "tableur ou choisissez un autre fichier.";
    if (sh.type != 0 || sh.bofType != biff::kBofWorksheet) refuse(kind::FeuilleNonRemplacable, notWorksheet);
    int depth = 0;
    std::vector<Record> drawing;
    std::vector<std::uint8_t> drawingData;
    bool inDrawing = false;
    bool objects = false; // charts, pictures, comments, pivot tables
    bool shapes = false;  // drawing objects, which an autofilter's drop-down buttons also are
    bool autofilter = false;
    bool protection = false;  // sheet protection our sheet would not carry over
    bool conditional = false; // conditional formats
    bool validation = false;  // data validation
    biff::RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(sh.substream, pos, r); pos = r.end()) {
        if (r.id == rt::Bof && ++depth > 1) objects = true;
        if (r.id == rt::Eof) --depth;
        const std::uint8_t* d = sh.substream.data() + r.pos + 4;
        if (r.id == rt::WsBool && r.size >= 1 && (d[0] & 0x10))
            refuse(kind::FeuilleNonRemplacable, notWorksheet);
        if (r.id == rt::MsoDrawing || (inDrawing && r.id == rt::Continue)) {
            drawing.push_back({r.id, {d, d + r.size}});
            drawingData.insert(drawingData.end(), d, d + r.size);
            inDrawing = true;
            continue;
        }
        inDrawing = false;
        const bool set = r.size >= 2 && get16(d) != 0;
        switch (r.id) {
        case rt::MsoDrawingSelection:
        case rt::Obj:
            shapes = true;
            break;
        case rt::TxO:
        case rt::Note:
        case rt::ImData:
        case rt::SxView:
            objects = true;
            break;
        case 0x009B: // FILTERMODE
        case 0x009D: // AUTOFILTERINFO
        case 0x009E: // AUTOFILTER
        case 0x087E: // AUTOFILTER12
            autofilter = true;
            break;
        case rt::Protect:
        case rt::ObjProtect:
        case rt::ScenProtect:
            // our sheet carries a plain protection over, never a password
            if (set && (depth > 1 || !data.protectSheet)) protection = true;
            break;
        case rt::Password:
            if (set) protection = true;
            break;
        case 0x01B0: // CONDFMT
        case 0x01B1: // CF
        case 0x0879: // CONDFMT12
        case 0x087A: // CF12
        case 0x087B: // CFEX
            conditional = true;
            break;
        case 0x01B2: // DVAL
        case 0x01BE: // DV
            validation = true;
            break;
        default:
            break;
        }
    }
    if (!drawing.empty() && countShapes(drawingData) != 1) shapes = true;
    // an autofilter's drop-down buttons are its own shapes
    if (shapes && !autofilter) objects = true;

    std::vector<std::string> lost;
    if (objects) lost.push_back("des graphiques, dessins, images, commentaires ou tableaux croisés");
    if (autofilter) lost.push_back("un filtre automatique");
    if (protection) lost.push_back("une protection de feuille");
    if (conditional) lost.push_back("des mises en forme conditionnelles");
    if (validation) lost.push_back("des validations de données");
    if (!lost.empty())
        refuse(kind::FeuilleNonRemplacable, "La feuille « " + sh.name + " » du classeur contient " +
                                                listed(lost) +
                                                " : la réécrire les perdrait. Renommez-la dans le tableur ou "
                                                "choisissez un autre fichier.");
    return drawing;
}

// Which sheet a table goes to. A sheet named as the table is that table's; a table whose name had to
// change is recognised by the page header that names it. Every other sheet belongs to another table, so
// a name taken by one moves on to the next candidate: two tables never share a sheet and a table always
// finds its own again.
SheetChoice chooseSheet(const Workbook& wb, const std::string& table) {
    const std::string raw = text::normalizeUtf8(table);
    const std::u16string header = sheetNameHeader(raw);
    for (int k = 0; k < kNameAttempts; ++k) {
        const std::string name = sheetNameCandidate(raw, k);
        const std::u16string name16 = text::toUtf16(name);
        const bool asTyped = k == 0 && name == raw;
        SheetChoice choice{name, asTyped ? std::u16string() : header, false, 0};
        std::size_t i = 0;
        while (i < wb.sheets.size() && !text::sameSheetName(wb.sheets[i].name16, name16))
            ++i;
        if (i == wb.sheets.size()) return formerSheet(wb, table, header).value_or(choice);
        const std::u16string found = sheetHeader(wb.sheets[i]);
        // a sheet named as typed is that table's, unless it records another table whose name changed
        const bool ours = asTyped ? !recordsOtherTable(found, raw, wb.sheets[i].name16) : found == header;
        if (ours) {
            choice.replaced = true;
            choice.index = i;
            return choice;
        }
    }
    refuse(kind::FeuilleNonRemplacable,
           "Le classeur contient déjà trop de feuilles dont le nom ressemble à « " +
               sheetNameCandidate(raw, 0) + " ». Choisissez un autre fichier.");
}

} // namespace xls::detail
