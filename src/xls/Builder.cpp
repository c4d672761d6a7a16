#include "xls/Internal.h"

#include "xls/Bytes.h"
#include "xls/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace xls {

using biff::Record;
using bytes::get16;
using bytes::put16;
using bytes::put32;
using bytes::put8;
namespace rt = biff::rt;

SheetData::SheetData(int rowCount, int colCount)
    : rows(rowCount), cols(colCount), cells(static_cast<std::size_t>(std::max(rowCount, 0)) *
                                            static_cast<std::size_t>(std::max(colCount, 0))),
      columnWidthsPx(static_cast<std::size_t>(std::max(colCount, 0)), 0) {}

void SheetData::setText(int row, int col, std::string value, bool isLocked) {
    Cell& c = at(row, col);
    c.kind = CellKind::Text;
    c.text = std::move(value);
    c.locked = isLocked;
}

void SheetData::setNumber(int row, int col, double value, bool isLocked, int decimals) {
    Cell& c = at(row, col);
    c.kind = CellKind::Number;
    c.number = value;
    c.locked = isLocked;
    c.decimals = decimals;
}

std::string decimalsFormat(int decimals) {
    if (decimals < 0) return "General";
    return decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

namespace detail {

Expected expectedCell(const Cell& c, bool protectSheet) {
    Expected e;
    e.locked = c.locked;
    switch (c.kind) {
    case CellKind::Text:
        e.text = text::toUtf16(c.text);
        if (!e.text.empty()) e.kind = CellKind::Text;
        break;
    case CellKind::Number:
        // Spreadsheets have no NaN nor infinity: such a value shows as #NUM!.
        if (std::isfinite(c.number)) {
            e.kind = CellKind::Number;
            e.number = c.number;
            e.decimals = c.decimals;
        } else {
            e.kind = CellKind::Error;
            e.number = biff::kErrorNum;
        }
        break;
    case CellKind::Boolean:
        e.kind = CellKind::Boolean;
        e.number = c.number != 0 ? 1 : 0;
        break;
    case CellKind::Error:
        e.kind = CellKind::Error;
        e.number = static_cast<std::uint8_t>(c.number);
        break;
    case CellKind::Empty:
        break;
    }
    e.blank = e.kind == CellKind::Empty && protectSheet && !c.locked;
    return e;
}

} // namespace detail

namespace {

constexpr std::size_t kMaxRows = 65536;
constexpr std::size_t kMaxCols = 256;
constexpr std::size_t kMaxText = 32767;
constexpr std::size_t kMaxXf = 4050;
constexpr std::uint16_t kFirstCustomFormat = 164; // 0..163 are built-in or reserved
constexpr std::size_t kMinWorkbookStream = 4096;  // smaller streams would need the mini stream

std::vector<std::uint8_t> bofData(std::uint16_t type) {
    std::vector<std::uint8_t> d;
    put16(d, biff::kBiff8);
    put16(d, type);
    put16(d, 0x0DBB); // build
    put16(d, 0x07CC); // year
    put32(d, 0);      // file history
    put32(d, 6);      // lowest BIFF version
    return d;
}

std::vector<std::uint8_t> u16Data(std::uint16_t v) {
    std::vector<std::uint8_t> d;
    put16(d, v);
    return d;
}

// XF record: used-attribute byte 0xFC on cell XFs, or LibreOffice ignores the per-cell lock.
std::vector<std::uint8_t> xfData(std::uint16_t protection, std::uint8_t used, std::uint16_t format = 0) {
    std::vector<std::uint8_t> d;
    put16(d, 0);          // font
    put16(d, format);     // number format: 0 General
    put16(d, protection); // locked bit, style bit, parent
    put8(d, 0x20);        // bottom aligned
    put8(d, 0);
    put8(d, 0);
    put8(d, used);
    put32(d, 0);
    put32(d, 0);
    put16(d, 0x20C0); // pattern colours: automatic
    return d;
}

std::vector<std::uint8_t> window1Data() {
    std::vector<std::uint8_t> d;
    put16(d, 0);
    put16(d, 0);
    put16(d, 0x4000);
    put16(d, 0x2000);
    put16(d, 0x0038); // scroll bars and sheet tabs shown
    put16(d, 0);      // active sheet
    put16(d, 0);      // first visible tab
    put16(d, 1);      // selected sheets
    put16(d, 600);    // tab bar width ratio, per mille
    return d;
}

// The globals of a workbook without sheets: the records Excel-compatible writers emit.
std::vector<Record> templateGlobals() {
    std::vector<Record> g;
    g.push_back({rt::Bof, bofData(biff::kBofGlobals)});
    g.push_back({rt::InterfaceHdr, u16Data(1200)});
    g.push_back({rt::Mms, u16Data(0)});
    g.push_back({rt::InterfaceEnd, {}});
    std::vector<std::uint8_t> access;
    biff::putString(access, u"ORVANEL", false);
    access.resize(112, ' ');
    g.push_back({rt::WriteAccess, access});
    g.push_back({rt::CodePage, u16Data(1200)}); // UTF-16
    g.push_back({rt::Dsf, u16Data(0)});
    g.push_back({rt::TabId, {}});
    g.push_back({rt::FnGroupCount, u16Data(14)});
    for (std::uint16_t id : {rt::WindowProtect, rt::Protect, rt::Password, rt::Prot4Rev, rt::Prot4RevPass})
        g.push_back({id, u16Data(0)});
    g.push_back({rt::Window1, window1Data()});
    g.push_back({rt::Backup, u16Data(0)});
    g.push_back({rt::HideObj, u16Data(0)});
    g.push_back({rt::DateMode, u16Data(0)}); // 1900 date system
    g.push_back({rt::Precision, u16Data(1)});
    g.push_back({rt::RefreshAll, u16Data(0)});
    g.push_back({rt::BookBool, u16Data(0)});
    // Four fonts: index 4 does not exist in BIFF, so a fifth would be number 5.
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> f;
        put16(f, 200); // 10 pt in twips
        put16(f, 0);
        put16(f, 0x7FFF); // automatic colour
        put16(f, 400);    // normal weight
        put16(f, 0);
        put8(f, 0);
        put8(f, 0);
        put8(f, 0);
        put8(f, 0);
        biff::putString(f, u"Arial", true);
        g.push_back({rt::Font, f});
    }
    // XF 0: Normal style; 1-14: outline styles; 15: the default cell XF.
    g.push_back({rt::Xf, xfData(0xFFF5, 0x00)});
    for (int i = 1; i <= 14; ++i)
        g.push_back({rt::Xf, xfData(0xFFF5, 0xF4)});
    g.push_back({rt::Xf, xfData(0x0001, 0x00)});
    g.push_back({rt::Style, {0x00, 0x80, 0x00, 0xFF}});
    g.push_back({rt::Sst, std::vector<std::uint8_t>(8, 0)});
    g.push_back({rt::ExtSst, u16Data(8)});
    g.push_back({rt::Eof, {}});
    return g;
}

Workbook templateWorkbook() {
    Workbook wb;
    wb.globals = templateGlobals();
    wb.container = cfb::makeEmpty();
    wb.workbookEntry = cfb::addEntry(wb.container, 0, u"Workbook", cfb::kStream);
    wb.sst = biff::readSst({std::span<const std::uint8_t>(std::vector<std::uint8_t>(8, 0))});
    for (const Record& r : wb.globals)
        if (r.id == rt::Xf) wb.xfLocked.push_back((r.data[4] & 1) != 0);
    return wb;
}

[[noreturn]] void refuse(const char* kindName, const std::string& message) {
    throw Error(kindName, message);
}

void checkData(const SheetData& d) {
    if (d.rows < 0 || d.cols < 0 ||
        d.cells.size() != static_cast<std::size_t>(d.rows) * static_cast<std::size_t>(d.cols))
        refuse(kind::DonneesInvalides, "La table à écrire est mal formée (nombre de cellules incohérent).");
    if (static_cast<std::size_t>(d.rows) > kMaxRows)
        refuse(kind::LimiteDepassee, "La table compte " + std::to_string(d.rows) +
                                         " lignes ; une feuille .xls en accepte au plus 65 536.");
    if (static_cast<std::size_t>(d.cols) > kMaxCols)
        refuse(kind::LimiteDepassee, "La table compte " + std::to_string(d.cols) +
                                         " colonnes ; une feuille .xls en accepte au plus 256.");
    for (const Cell& c : d.cells)
        if (c.decimals < -1 || c.decimals > kMaxDecimals)
            refuse(kind::DonneesInvalides, "La table à écrire demande un nombre de décimales invalide (" +
                                               std::to_string(c.decimals) + ").");
    for (const Cell& c : d.cells)
        if (c.kind == CellKind::Text && c.text.size() > kMaxText && text::toUtf16(c.text).size() > kMaxText)
            refuse(kind::LimiteDepassee, "Une cellule contient un texte de plus de 32 767 caractères, la "
                                         "limite d'une cellule .xls.");
}

void checkUpdatable(const Workbook& wb) {
    const auto& c = wb.container;
    const bool vbaRecord =
        std::any_of(wb.globals.begin(), wb.globals.end(), [](const Record& r) { return r.id == rt::ObProj; });
    if (vbaRecord || cfb::findChild(c, 0, u"_VBA_PROJECT_CUR") >= 0 ||
        cfb::findChild(c, 0, u"_VBA_PROJECT") >= 0)
        refuse(kind::ClasseurMacros, "Le classeur contient des macros (projet VBA) : ce programme ne peut "
                                     "pas le compléter sans risque pour elles. Choisissez un autre fichier.");
    if (cfb::findChild(c, 0, u"Revision Log") >= 0 || cfb::findChild(c, 0, u"User Names") >= 0)
        refuse(kind::ClasseurPartage,
               "Le classeur est partagé entre plusieurs utilisateurs : ce programme ne "
               "peut pas le compléter. Choisissez un autre fichier.");
    if (cfb::findChild(c, 0,
                       u"\x05"
                       u"DigitalSignature") >= 0 ||
        cfb::findChild(c, 0, u"_signatures") >= 0 || cfb::findChild(c, 0, u"_xmlsignatures") >= 0)
        refuse(kind::ClasseurSigne, "Le classeur porte une signature numérique, que toute modification "
                                    "rendrait invalide. Choisissez un autre fichier.");
    for (const Record& r : wb.globals)
        if (r.id == rt::Protect && r.data.size() >= 2 && get16(r.data.data()) != 0)
            refuse(kind::ClasseurProtege,
                   "La structure du classeur est protégée : on ne peut pas y ajouter ni "
                   "y remplacer de feuille. Retirez la protection dans le tableur ou "
                   "choisissez un autre fichier.");
    if (wb.sheets.size() >= 0xFFFF) refuse(kind::LimiteDepassee, "Le classeur compte déjà trop de feuilles.");
    // Every BIFF8 workbook has the 16 built-in XFs; cell XFs come after them.
    const auto xfCount = std::count_if(wb.globals.begin(), wb.globals.end(),
                                       [](const Record& r) { return r.id == rt::Xf && r.data.size() >= 20; });
    if (xfCount < 16)
        refuse(kind::FichierEndommage, "Le fichier est endommagé : il ne décrit pas les formats de cellule "
                                       "obligatoires.");
}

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

// Refuses a same-name sheet that cannot be cleared without loss; returns the records of its empty
// drawing (LibreOffice writes one in every sheet), which the new sheet keeps so that the workbook's
// drawing group still matches.
// "a", "a et b", "a, b et c".
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += i + 1 == items.size() ? " et " : ", ";
        out += items[i];
    }
    return out;
}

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

struct SheetChoice {
    std::string name;      // as stored
    std::u16string header; // recorded in our sheet when the name had to change
    bool replaced = false;
    std::size_t index = 0;
};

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

std::size_t countLabelSst(const std::vector<std::uint8_t>& substream) {
    std::size_t n = 0;
    biff::RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(substream, pos, r); pos = r.end())
        if (r.id == rt::LabelSst) ++n;
    return n;
}

std::size_t findFirst(const std::vector<Record>& g, std::uint16_t id) {
    auto it = std::find_if(g.begin(), g.end(), [id](const Record& r) { return r.id == id; });
    return static_cast<std::size_t>(it - g.begin());
}

std::size_t findLast(const std::vector<Record>& g, std::uint16_t id) {
    for (std::size_t i = g.size(); i-- > 0;)
        if (g[i].id == id) return i;
    return g.size();
}

// The XFs of our cells showing a number of decimals (-1 General), locked and unlocked.
struct CellXfs {
    std::uint16_t locked = 0;
    std::uint16_t unlocked = 0;
};

// Our grid as a worksheet substream.
struct SheetWriter {
    const SheetData& data;
    const std::map<int, CellXfs>& xfs;
    const std::map<std::u16string, std::uint32_t>& sstIndex;
    const std::vector<Record>& drawing; // kept from the sheet replaced
    const std::u16string& header;       // page header naming the table; empty for none

    std::vector<std::uint8_t> out;

    void record(std::uint16_t id, const std::vector<std::uint8_t>& d) { biff::appendRecord(out, id, d); }

    std::vector<std::uint8_t> cellHead(int r, int c, bool isLocked, int decimals) const {
        std::vector<std::uint8_t> d;
        put16(d, static_cast<std::uint16_t>(r));
        put16(d, static_cast<std::uint16_t>(c));
        const CellXfs& x = xfs.at(decimals);
        put16(d, isLocked ? x.locked : x.unlocked);
        return d;
    }

    std::vector<std::uint8_t> build() {
        record(rt::Bof, bofData(biff::kBofWorksheet));
        record(rt::WsBool, u16Data(0x04C1));
        if (!header.empty()) {
            std::vector<std::uint8_t> h;
            biff::putString(h, header, false);
            record(rt::Header, h);
        }
        if (data.protectSheet) {
            record(rt::Protect, u16Data(1));
            record(rt::ObjProtect, u16Data(1));
            record(rt::ScenProtect, u16Data(1));
            record(rt::Password, u16Data(0)); // no password
        }
        record(rt::DefColWidth, u16Data(8));
        writeColumnWidths();

        std::vector<std::vector<std::uint8_t>> cells;
        std::vector<std::uint16_t> ids;
        int firstRow = -1, lastRow = -1, firstCol = 256, lastCol = -1;
        for (int r = 0; r < data.rows; ++r) {
            for (int c = 0; c < data.cols; ++c) {
                const Cell& cell = data.at(r, c);
                const detail::Expected e = detail::expectedCell(cell, data.protectSheet);
                std::vector<std::uint8_t> d = cellHead(r, c, cell.locked, e.decimals);
                std::uint16_t id = 0;
                std::uint32_t rk = 0;
                switch (e.kind) {
                case CellKind::Text:
                    id = rt::LabelSst;
                    put32(d, sstIndex.at(e.text));
                    break;
                case CellKind::Number:
                    if (biff::toRk(e.number, rk)) {
                        id = rt::Rk;
                        put32(d, rk);
                    } else {
                        id = rt::Number;
                        bytes::putDouble(d, e.number);
                    }
                    break;
                case CellKind::Boolean:
                case CellKind::Error:
                    id = rt::BoolErr;
                    put8(d, static_cast<std::uint8_t>(e.number));
                    put8(d, e.kind == CellKind::Error ? 1 : 0);
                    break;
                case CellKind::Empty:
                    if (e.blank) id = rt::Blank;
                    break;
                }
                if (id == 0) continue;
                ids.push_back(id);
                cells.push_back(std::move(d));
                if (firstRow < 0) firstRow = r;
                lastRow = r;
                firstCol = std::min(firstCol, c);
                lastCol = std::max(lastCol, c);
            }
        }
        std::vector<std::uint8_t> dim;
        put32(dim, firstRow < 0 ? 0 : static_cast<std::uint32_t>(firstRow));
        put32(dim, firstRow < 0 ? 0 : static_cast<std::uint32_t>(lastRow + 1));
        put16(dim, firstRow < 0 ? 0 : static_cast<std::uint16_t>(firstCol));
        put16(dim, firstRow < 0 ? 0 : static_cast<std::uint16_t>(lastCol + 1));
        put16(dim, 0);
        record(rt::Dimensions, dim);
        for (std::size_t i = 0; i < cells.size(); ++i)
            record(ids[i], cells[i]);
        for (const Record& r : drawing)
            record(r.id, r.data);

        std::vector<std::uint8_t> w2;
        put16(w2, 0x06B6); // gridlines, headers, zeros, automatic grid colour, outline; selected and shown
        put16(w2, 0);      // top row
        put16(w2, 0);      // left column
        put16(w2, 64);     // grid colour index
        put16(w2, 0);
        put16(w2, 0); // zoom levels: default
        put16(w2, 0);
        put32(w2, 0);
        record(rt::Window2, w2);
        record(rt::Eof, {});
        return std::move(out);
    }

    // Widths in 1/256 of the width of '0', about 7 pixels in the default 10-point font.
    void writeColumnWidths() {
        const int n = std::min<int>(data.cols, static_cast<int>(data.columnWidthsPx.size()));
        for (int c = 0; c < n;) {
            const int px = data.columnWidthsPx[static_cast<std::size_t>(c)];
            int last = c;
            while (last + 1 < n && data.columnWidthsPx[static_cast<std::size_t>(last + 1)] == px)
                ++last;
            if (px > 0) {
                const long width = std::lround(std::min(px, 2000) * 256.0 / 7.0);
                std::vector<std::uint8_t> d;
                put16(d, static_cast<std::uint16_t>(c));
                put16(d, static_cast<std::uint16_t>(last));
                put16(d, static_cast<std::uint16_t>(std::min<long>(width, 0xFFFF)));
                put16(d, xfs.at(-1).locked);
                put16(d, 0x0002); // width set by the user
                put16(d, 0);
                record(rt::ColInfo, d);
            }
            c = last + 1;
        }
    }
};

// Adds (or reuses) a cell XF; returns its index.
std::uint16_t cellXf(std::vector<Record>& g, const std::vector<std::uint8_t>& xf) {
    std::size_t index = 0;
    std::size_t last = g.size();
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].id != rt::Xf) continue;
        if (index >= 16 && g[i].data == xf) return static_cast<std::uint16_t>(index);
        ++index;
        last = i;
    }
    if (index + 1 > kMaxXf)
        refuse(kind::LimiteDepassee, "Le classeur compte trop de formats de cellule (plus de 4 050).");
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(last + 1), Record{rt::Xf, xf});
    return static_cast<std::uint16_t>(index);
}

// The index of a FORMAT record with that code: a custom one of the workbook described once, or a
// new one after the last FORMAT (before the XFs when there is none) on an index nothing uses yet.
std::uint16_t customFormat(std::vector<Record>& g, const std::u16string& code) {
    std::map<std::uint16_t, int> described;
    std::map<std::uint16_t, std::u16string> codes;
    std::set<std::uint16_t> used;
    std::size_t last = g.size();
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].id == rt::Xf && g[i].data.size() >= 4) used.insert(get16(g[i].data.data() + 2));
        if (g[i].id != rt::Format) continue;
        last = i;
        if (g[i].data.size() >= 2) used.insert(get16(g[i].data.data()));
        std::uint16_t index = 0;
        std::u16string existing;
        if (biff::readFormat(g[i].data, index, existing)) {
            ++described[index];
            codes.emplace(index, std::move(existing));
        }
    }
    // an index described twice may read either way
    for (const auto& [index, existing] : codes)
        if (index >= kFirstCustomFormat && existing == code && described[index] == 1) return index;
    std::uint32_t index = kFirstCustomFormat;
    while (index <= 0xFFFF && used.count(static_cast<std::uint16_t>(index)))
        ++index;
    if (index > 0xFFFF) refuse(kind::LimiteDepassee, "Le classeur compte trop de formats de nombre.");
    std::vector<std::uint8_t> d;
    put16(d, static_cast<std::uint16_t>(index));
    biff::putString(d, code, false);
    const std::size_t at = last != g.size() ? last + 1 : std::min(findFirst(g, rt::Xf), findLast(g, rt::Eof));
    g.insert(g.begin() + static_cast<std::ptrdiff_t>(at), Record{rt::Format, std::move(d)});
    return static_cast<std::uint16_t>(index);
}

// Clears the selected/shown bits of a foreign sheet's WINDOW2 and moves its INDEX offsets with it.
void patchForeignSheet(std::vector<std::uint8_t>& s, std::int64_t shift) {
    int depth = 0;
    biff::RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(s, pos, r); pos = r.end()) {
        if (r.id == rt::Bof) ++depth;
        if (r.id == rt::Eof) --depth;
        if (depth != 1) continue;
        std::uint8_t* d = s.data() + r.pos + 4;
        if (r.id == rt::Window2 && r.size >= 2)
            bytes::set16(d, static_cast<std::uint16_t>(get16(d) & ~biff::kWindow2Shown));
        if (r.id == rt::Index && shift != 0)
            for (std::size_t k = 12; k + 4 <= r.size; k += 4) {
                const std::uint32_t v = bytes::get32(d + k);
                if (v != 0) bytes::set32(d + k, static_cast<std::uint32_t>(v + shift));
            }
    }
}

} // namespace

BuildResult buildWorkbook(std::span<const std::uint8_t> existing, const std::string& sheetName,
                          const SheetData& data) {
    checkData(data);

    detail::BuildPlan plan;
    plan.isNew = existing.empty();
    const Workbook before = plan.isNew ? templateWorkbook() : readWorkbook(existing);
    if (!plan.isNew) checkUpdatable(before);

    const std::size_t sheetCount = before.sheets.size();
    const SheetChoice choice = chooseSheet(before, sheetName);
    const std::string name = choice.name;
    const std::u16string name16 = text::toUtf16(name);
    plan.target = choice.replaced ? choice.index : sheetCount;
    plan.replaced = choice.replaced;
    const std::vector<Record> drawing =
        plan.replaced ? checkReplaceable(before.sheets[plan.target], data) : std::vector<Record>{};
    const std::size_t newCount = plan.replaced ? sheetCount : sheetCount + 1;

    std::vector<Record> g = before.globals;

    // Cell formats: General for texts and the numbers without decimals given, one format per number of
    // decimals shown; each locked and unlocked. Identical ones already there are reused.
    std::set<int> decimalsUsed{-1};
    for (const Cell& c : data.cells) {
        const detail::Expected e = detail::expectedCell(c, data.protectSheet);
        if (e.kind == CellKind::Number) decimalsUsed.insert(e.decimals);
    }
    std::map<int, CellXfs> xfs;
    for (const int decimals : decimalsUsed) {
        const std::uint16_t format =
            decimals < 0 ? 0 : customFormat(g, text::toUtf16(decimalsFormat(decimals)));
        xfs[decimals] = {cellXf(g, xfData(0x0001, 0xFC, format)), cellXf(g, xfData(0x0000, 0xFC, format))};
    }

    // Shared strings: reuse plain strings already in the table, append the others.
    std::map<std::u16string, std::uint32_t> sstIndex;
    for (std::size_t i = 0; i < before.sst.strings.size(); ++i)
        if (before.sst.plain[i]) sstIndex.emplace(before.sst.strings[i], static_cast<std::uint32_t>(i));
    std::vector<std::u16string> newStrings;
    std::size_t ourRefs = 0;
    for (const Cell& c : data.cells) {
        const detail::Expected e = detail::expectedCell(c, data.protectSheet);
        if (e.kind != CellKind::Text) continue;
        ++ourRefs;
        if (sstIndex
                .emplace(e.text, static_cast<std::uint32_t>(before.sst.strings.size() + newStrings.size()))
                .second)
            newStrings.push_back(e.text);
    }
    std::size_t sstAt = findFirst(g, rt::Sst);
    const bool hadSst = sstAt != g.size();
    if (!hadSst) {
        sstAt = findLast(g, rt::Eof);
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(sstAt),
                 Record{rt::Sst, std::vector<std::uint8_t>(8, 0)});
    }
    std::size_t sstEnd = sstAt + 1;
    while (sstEnd < g.size() && g[sstEnd].id == rt::Continue)
        ++sstEnd;
    std::vector<std::vector<std::uint8_t>> parts;
    for (std::size_t i = sstAt; i < sstEnd; ++i)
        parts.push_back(g[i].data);
    const biff::Position tableEnd{parts.size() - 1, parts.back().size()};
    if (hadSst && !(before.sst.end == tableEnd))
        refuse(kind::FichierEndommage, "Le fichier est endommagé : sa table des textes partagés contient des "
                                       "données après le dernier texte.");
    std::vector<biff::Position> starts = before.sst.starts;
    for (const biff::Position& p : biff::appendSstStrings(parts, newStrings))
        starts.push_back(p);
    {
        std::size_t total = before.sst.totalRefs;
        if (plan.replaced) total -= std::min(total, countLabelSst(before.sheets[plan.target].substream));
        total += ourRefs;
        bytes::set32(parts[0].data(), static_cast<std::uint32_t>(std::min<std::size_t>(total, 0xFFFFFFFF)));
        bytes::set32(parts[0].data() + 4, static_cast<std::uint32_t>(starts.size()));
    }
    g.erase(g.begin() + static_cast<std::ptrdiff_t>(sstAt), g.begin() + static_cast<std::ptrdiff_t>(sstEnd));
    for (std::size_t i = 0; i < parts.size(); ++i)
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(sstAt + i),
                 Record{i == 0 ? rt::Sst : rt::Continue, std::move(parts[i])});
    sstEnd = sstAt + parts.size();
    // EXTSST: one bucket per dsst strings; offsets filled in once the layout is known.
    const std::size_t dsst = std::max<std::size_t>(starts.size() / 128 + 1, 8);
    const std::size_t buckets = (starts.size() + dsst - 1) / dsst;
    {
        std::vector<std::uint8_t> ext;
        put16(ext, static_cast<std::uint16_t>(dsst));
        ext.resize(2 + 8 * buckets, 0);
        // The EXTSST that follows the string table; another one elsewhere is left as it is.
        if (sstEnd == g.size() || g[sstEnd].id != rt::ExtSst)
            g.insert(g.begin() + static_cast<std::ptrdiff_t>(sstEnd), Record{rt::ExtSst, {}});
        g[sstEnd].data = std::move(ext);
    }

    // Sheet list, tab ids and the self-reference's sheet count.
    if (plan.replaced) {
        std::size_t k = 0;
        for (Record& r : g)
            if (r.id == rt::BoundSheet && k++ == plan.target) r.data[4] = 0; // shown, as it becomes active
    } else {
        std::vector<std::uint8_t> bs;
        put32(bs, 0);
        put8(bs, 0); // visible
        put8(bs, 0); // worksheet
        biff::putString(bs, name16, true);
        std::size_t at = findLast(g, rt::BoundSheet);
        if (at == g.size()) {
            at = 0;
            for (std::size_t i = 0; i < g.size(); ++i) {
                const std::uint16_t id = g[i].id;
                if (id == rt::Country || id == rt::SupBook || id == rt::ExternSheet || id == rt::Name ||
                    id == rt::Sst || id == rt::Eof) {
                    at = i;
                    break;
                }
            }
        } else {
            ++at;
        }
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(at), Record{rt::BoundSheet, bs});
        for (Record& r : g) {
            if (r.id == rt::TabId) {
                std::uint16_t next = 0;
                for (std::size_t k = 0; k + 2 <= r.data.size(); k += 2)
                    next = std::max(next, get16(r.data.data() + k));
                put16(r.data, static_cast<std::uint16_t>(next + 1));
            }
        }
    }
    // Our sheet is the active and only selected one.
    if (findFirst(g, rt::Window1) == g.size()) {
        std::size_t at =
            std::min({findFirst(g, rt::Font), findFirst(g, rt::Xf), findFirst(g, rt::BoundSheet)});
        g.insert(g.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(at, 1)),
                 Record{rt::Window1, window1Data()});
    }
    for (Record& r : g) {
        if (r.id == rt::Window1 && r.data.size() >= 16) {
            bytes::set16(r.data.data() + 10, static_cast<std::uint16_t>(plan.target));
            if (get16(r.data.data() + 12) > plan.target)
                bytes::set16(r.data.data() + 12, static_cast<std::uint16_t>(plan.target));
            bytes::set16(r.data.data() + 14, 1);
        }
        // The workbook's reference to itself counts its sheets.
        if (r.id == rt::SupBook && r.data.size() == 4 && get16(r.data.data() + 2) == 0x0401)
            bytes::set16(r.data.data(), static_cast<std::uint16_t>(newCount));
        // Formulas elsewhere may read the replaced sheet: engine build 0 asks Excel to recalculate.
        if (r.id == rt::RecalcId && plan.replaced && r.data.size() >= 8) bytes::set32(r.data.data() + 4, 0);
    }

    // Substreams.
    SheetWriter writer{data, xfs, sstIndex, drawing, choice.header, {}};
    std::vector<std::vector<std::uint8_t>> sheets;
    for (std::size_t i = 0; i < sheetCount; ++i)
        sheets.push_back(i == plan.target ? writer.build() : before.sheets[i].substream);
    if (!plan.replaced) sheets.push_back(writer.build());

    // Layout: sheet offsets follow the globals, whose size no longer changes.
    std::vector<std::size_t> recordPos(g.size());
    std::size_t globalsSize = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        recordPos[i] = globalsSize;
        globalsSize += 4 + g[i].data.size();
    }
    std::vector<std::size_t> offsets(sheets.size());
    std::size_t pos = globalsSize;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        offsets[i] = pos;
        pos += sheets[i].size();
    }
    if (pos > 0xFFFFFFF0u) refuse(kind::LimiteDepassee, "Le classeur deviendrait trop volumineux.");
    plan.shift.assign(sheets.size(), 0);
    {
        std::size_t k = 0;
        for (Record& r : g)
            if (r.id == rt::BoundSheet) bytes::set32(r.data.data(), static_cast<std::uint32_t>(offsets[k++]));
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i == plan.target) continue;
        plan.shift[i] =
            static_cast<std::int64_t>(offsets[i]) - static_cast<std::int64_t>(before.sheets[i].offset);
        patchForeignSheet(sheets[i], plan.shift[i]);
    }
    {
        sstAt = findFirst(g, rt::Sst);
        std::size_t extAt = sstAt + 1;
        while (g[extAt].id == rt::Continue)
            ++extAt;
        Record& ext = g[extAt];
        for (std::size_t b = 0; b < buckets; ++b) {
            const biff::Position& p = starts[b * dsst];
            bytes::set32(ext.data.data() + 2 + 8 * b,
                         static_cast<std::uint32_t>(recordPos[sstAt + p.record] + 4 + p.offset));
            bytes::set16(ext.data.data() + 6 + 8 * b, static_cast<std::uint16_t>(4 + p.offset));
        }
    }

    std::vector<std::uint8_t> stream;
    stream.reserve(pos);
    for (const Record& r : g)
        biff::appendRecord(stream, r.id, r.data);
    for (const auto& s : sheets)
        stream.insert(stream.end(), s.begin(), s.end());
    if (stream.size() < kMinWorkbookStream)
        stream.resize(kMinWorkbookStream, 0); // zeros after EOF are ignored

    cfb::Container container = before.container;
    container.entries[before.workbookEntry].data = std::move(stream);
    BuildResult result;
    result.bytes = cfb::write(container);
    result.sheetIndex = plan.target;
    result.replaced = plan.replaced;
    result.sheetName = plan.replaced ? before.sheets[plan.target].name : name;
    plan.name = plan.replaced ? before.sheets[plan.target].name16 : name16;

    detail::verifyBuilt(result.bytes, before, plan, data);
    return result;
}

} // namespace xls
