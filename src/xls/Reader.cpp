#include "xls/Workbook.h"

#include "xls/Bytes.h"
#include "xls/Text.h"

#include <algorithm>
#include <fstream>

namespace xls {

using biff::RecordRef;
using bytes::get16;
using bytes::get32;
namespace rt = biff::rt;

namespace {

constexpr std::uintmax_t kMaxFileSize = 512u << 20;

[[noreturn]] void damaged(const std::string& what) {
    throw Error(kind::FichierEndommage, "Le fichier est endommagé : " + what + ".");
}

[[noreturn]] void notWorkbook() {
    throw Error(kind::FormatInconnu,
                "Le fichier n'est pas un classeur Excel 97-2003 (.xls) : son contenu n'est pas reconnu.");
}

// A ZIP archive: an OpenDocument file names its type in its first entry ("mimetype"), an Office Open
// XML file holds "[Content_Types].xml".
[[noreturn]] void zipFormat(std::span<const std::uint8_t> bytes) {
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                                std::min<std::size_t>(bytes.size(), 4096));
    std::string what;
    if (head.find("application/vnd.oasis.opendocument.spreadsheet") != std::string_view::npos)
        what = "un classeur OpenDocument (.ods)";
    else if (head.find("application/vnd.oasis.opendocument") != std::string_view::npos)
        what = "un document OpenDocument";
    else if (head.find("[Content_Types].xml") != std::string_view::npos ||
             head.find("xl/") != std::string_view::npos)
        what = "un classeur au format .xlsx (Excel 2007 ou plus récent)";
    else
        what = "une archive ZIP";
    throw Error(kind::FormatInconnu,
                "Le fichier est " + what +
                    " dont l'extension a été changée en .xls ; ce programme écrit seulement "
                    "le format Excel 97-2003. Choisissez un autre nom de fichier.");
}

[[noreturn]] void oldFormat() {
    throw Error(kind::FormatAncien,
                "Le classeur est enregistré dans un ancien format Excel (version 95 ou antérieure), que "
                "ce programme ne sait pas compléter. Enregistrez-le au format Excel 97-2003 ou choisissez "
                "un autre fichier.");
}

void parseGlobals(Workbook& wb, std::span<const std::uint8_t> s, std::size_t& globalsEnd) {
    RecordRef r;
    if (!biff::recordAt(s, 0, r) || r.id != rt::Bof || r.size < 4) notWorkbook();
    const std::uint16_t version = get16(s.data() + 4);
    if (version != biff::kBiff8) {
        if (version == 0x0500 || version == 0x0400 || version == 0x0300 || version == 0x0200) oldFormat();
        notWorkbook();
    }
    if (get16(s.data() + 6) != biff::kBofGlobals) notWorkbook();
    std::size_t pos = 0;
    for (;;) {
        if (!biff::recordAt(s, pos, r)) damaged("la partie commune du classeur est tronquée");
        if (r.id == rt::FilePass)
            throw Error(kind::ClasseurChiffre,
                        "Le classeur est protégé par un mot de passe (chiffré) : il ne peut pas être "
                        "complété. Choisissez un autre fichier.");
        wb.globals.push_back({r.id, {s.begin() + r.pos + 4, s.begin() + r.end()}});
        pos = r.end();
        if (r.id == rt::Eof) break;
        if (r.id == rt::Bof && wb.globals.size() > 1) damaged("la partie commune du classeur est mal formée");
    }
    globalsEnd = pos;
}

void parseSharedStrings(Workbook& wb) {
    auto& g = wb.globals;
    auto it = std::find_if(g.begin(), g.end(), [](const biff::Record& r) { return r.id == rt::Sst; });
    if (it == g.end()) return;
    std::vector<std::span<const std::uint8_t>> parts{it->data};
    for (auto c = it + 1; c != g.end() && c->id == rt::Continue; ++c)
        parts.emplace_back(c->data);
    wb.sst = biff::readSst(parts);
    wb.strings.reserve(wb.sst.strings.size());
    for (const auto& s : wb.sst.strings)
        wb.strings.push_back(text::toUtf8(s));
    wb.sharedStrings = wb.strings.size();
}

std::u16string boundSheetName(const biff::Record& r) {
    biff::ContinuedReader in({r.data}, 6);
    return in.string(true);
}

void addCell(std::vector<ReadCell>& cells, const std::uint8_t* d, CellKind kind, double number,
             std::uint32_t textIndex = 0) {
    ReadCell c;
    c.row = get16(d);
    c.col = get16(d + 2);
    c.xf = get16(d + 4);
    if (c.col > 255) return;
    c.kind = kind;
    c.number = number;
    c.text = textIndex;
    cells.push_back(c);
}

// The cached value of a FORMULA: a number, or a marker in the top bytes for text (in the next STRING
// record), boolean, error or empty text.
void parseFormula(Workbook& wb, SheetEntry& sh, std::span<const std::uint8_t> d, bool& pendingString) {
    if (d.size() < 20) return;
    if (get16(d.data() + 12) != 0xFFFF) {
        addCell(sh.cells, d.data(), CellKind::Number, bytes::getDouble(d.data() + 6));
        return;
    }
    switch (d[6]) {
    case 0:
        // Empty until the STRING record brings the text.
        wb.strings.emplace_back();
        addCell(sh.cells, d.data(), CellKind::Text, 0, static_cast<std::uint32_t>(wb.strings.size() - 1));
        pendingString = true;
        break;
    case 1:
        addCell(sh.cells, d.data(), CellKind::Boolean, d[8] ? 1 : 0);
        break;
    case 2:
        addCell(sh.cells, d.data(), CellKind::Error, d[8]);
        break;
    case 3:
        wb.strings.emplace_back();
        addCell(sh.cells, d.data(), CellKind::Text, 0, static_cast<std::uint32_t>(wb.strings.size() - 1));
        break;
    default:
        break;
    }
}

void parseSheet(Workbook& wb, SheetEntry& sh) {
    std::span<const std::uint8_t> s = sh.substream;
    int depth = 0;
    bool pendingString = false; // a FORMULA with a text result waits for its STRING record
    RecordRef r;
    for (std::size_t pos = 0; biff::recordAt(s, pos, r); pos = r.end()) {
        if (r.id == rt::Bof) ++depth;
        if (r.id == rt::Eof) --depth;
        if (depth != 1 || r.id == rt::Bof) continue;
        const std::span<const std::uint8_t> d = s.subspan(r.pos + 4, r.size);
        const std::uint8_t* p = d.data();
        try {
            switch (r.id) {
            case rt::Window2:
                if (d.size() >= 2) sh.window2Flags = get16(p);
                break;
            case rt::LabelSst:
                if (d.size() >= 10 && get32(p + 6) < wb.sharedStrings)
                    addCell(sh.cells, p, CellKind::Text, 0, get32(p + 6));
                break;
            case rt::Label:
            case rt::RString:
                if (d.size() >= 9) {
                    biff::ContinuedReader in({d}, 6);
                    wb.strings.push_back(text::toUtf8(in.string(false)));
                    addCell(sh.cells, p, CellKind::Text, 0,
                            static_cast<std::uint32_t>(wb.strings.size() - 1));
                }
                break;
            case rt::Number:
                if (d.size() >= 14) addCell(sh.cells, p, CellKind::Number, bytes::getDouble(p + 6));
                break;
            case rt::Rk:
                if (d.size() >= 10) addCell(sh.cells, p, CellKind::Number, biff::fromRk(get32(p + 6)));
                break;
            case rt::MulRk:
                for (std::size_t k = 0; d.size() >= 6 && 6 * k + 12 <= d.size(); ++k) {
                    std::uint8_t cellBytes[6];
                    bytes::set16(cellBytes, get16(p));
                    bytes::set16(cellBytes + 2, static_cast<std::uint16_t>(get16(p + 2) + k));
                    bytes::set16(cellBytes + 4, get16(p + 4 + 6 * k));
                    if (get16(p + 2) + k > 255) break;
                    addCell(sh.cells, cellBytes, CellKind::Number, biff::fromRk(get32(p + 6 + 6 * k)));
                }
                break;
            case rt::BoolErr:
                if (d.size() >= 8)
                    addCell(sh.cells, p, p[7] ? CellKind::Error : CellKind::Boolean,
                            p[7] ? p[6] : (p[6] ? 1 : 0));
                break;
            case rt::Formula:
                parseFormula(wb, sh, d, pendingString);
                continue;
            case rt::String:
                if (pendingString && !sh.cells.empty()) {
                    std::vector<std::span<const std::uint8_t>> parts{d};
                    RecordRef c;
                    for (std::size_t q = r.end(); biff::recordAt(s, q, c) && c.id == rt::Continue;
                         q = c.end())
                        parts.push_back(s.subspan(c.pos + 4, c.size));
                    biff::ContinuedReader in(parts);
                    wb.strings.back() = text::toUtf8(in.string(false));
                }
                break;
            default:
                break;
            }
        } catch (const Error&) {
            // A malformed text in one cell: the cell is skipped, the rest of the sheet still reads.
        }
        // Shared formulas, arrays and tables may sit between a FORMULA and its STRING.
        if (r.id != rt::Continue && r.id != 0x04BC && r.id != 0x0221 && r.id != 0x0236) pendingString = false;
    }
    std::stable_sort(sh.cells.begin(), sh.cells.end(), [](const ReadCell& a, const ReadCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    std::vector<ReadCell> unique;
    unique.reserve(sh.cells.size());
    for (std::size_t i = 0; i < sh.cells.size(); ++i) {
        const bool lastOfCell = i + 1 == sh.cells.size() || sh.cells[i + 1].row != sh.cells[i].row ||
                                sh.cells[i + 1].col != sh.cells[i].col;
        if (lastOfCell && sh.cells[i].kind != CellKind::Empty) unique.push_back(sh.cells[i]);
    }
    sh.cells = std::move(unique);
}

} // namespace

Workbook readWorkbook(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4)
        zipFormat(bytes);
    if (!cfb::hasSignature(bytes)) {
        // Excel 2, 3 and 4 wrote the BIFF stream directly, without a compound file.
        if (bytes.size() >= 4 && bytes[1] <= 0x04 && bytes[0] == 0x09 && (bytes[1] % 2 == 0)) oldFormat();
        notWorkbook();
    }

    Workbook wb;
    wb.container = cfb::read(bytes);
    const long id = cfb::findChild(wb.container, 0, u"Workbook");
    if (id < 0 || wb.container.entries[id].type != cfb::kStream) {
        if (cfb::findChild(wb.container, 0, u"Book") >= 0) oldFormat();
        notWorkbook();
    }
    wb.workbookEntry = static_cast<std::size_t>(id);
    const std::vector<std::uint8_t>& s = wb.container.entries[wb.workbookEntry].data;

    std::size_t globalsEnd = 0;
    parseGlobals(wb, s, globalsEnd);
    parseSharedStrings(wb);

    for (std::size_t i = 0; i < wb.globals.size(); ++i) {
        const biff::Record& r = wb.globals[i];
        if (r.id == rt::Xf) {
            wb.xfLocked.push_back(r.data.size() < 6 || (r.data[4] & 1) != 0);
            wb.xfFormat.push_back(r.data.size() < 4 ? 0 : get16(r.data.data() + 2));
        }
        std::uint16_t formatIndex = 0;
        std::u16string code;
        // a repeated index keeps its first code
        if (r.id == rt::Format && biff::readFormat(r.data, formatIndex, code))
            wb.formats.emplace(formatIndex, text::toUtf8(code));
        if (r.id == rt::Window1 && r.data.size() >= 12 && wb.activeSheet == 0)
            wb.activeSheet = get16(r.data.data() + 10);
        if (r.id != rt::BoundSheet) continue;
        if (r.data.size() < 8) damaged("une feuille est mal déclarée");
        SheetEntry sh;
        sh.offset = get32(r.data.data());
        sh.visibility = r.data[4];
        sh.type = r.data[5];
        sh.boundSheet = i;
        sh.name16 = boundSheetName(r);
        sh.name = text::toUtf8(sh.name16);
        RecordRef b;
        if (sh.offset < globalsEnd || !biff::recordAt(s, sh.offset, b) || b.id != rt::Bof || b.size < 4)
            damaged("la feuille « " + sh.name + " » est introuvable");
        sh.bofType = get16(s.data() + sh.offset + 6);
        wb.sheets.push_back(std::move(sh));
    }

    // In offset order, each sheet must end before the next begins: sheets never share bytes, and the
    // walks together cover the stream once.
    std::vector<std::size_t> order(wb.sheets.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return wb.sheets[a].offset < wb.sheets[b].offset; });
    for (std::size_t k = 0; k < order.size(); ++k) {
        SheetEntry& sh = wb.sheets[order[k]];
        const std::size_t limit = k + 1 < order.size() ? wb.sheets[order[k + 1]].offset : s.size();
        const std::size_t end = biff::substreamEnd(std::span(s).first(limit), sh.offset);
        if (end == 0) damaged("la feuille « " + sh.name + " » est tronquée ou chevauche une autre feuille");
        sh.substream.assign(s.begin() + sh.offset, s.begin() + static_cast<std::ptrdiff_t>(end));
    }

    for (SheetEntry& sh : wb.sheets)
        if (sh.bofType == biff::kBofWorksheet) parseSheet(wb, sh);
    return wb;
}

Workbook readWorkbook(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        throw Error(kind::Lecture,
                    "Le fichier « " + path.string() + " » ne peut pas être lu : " + ec.message() + ".");
    if (size > kMaxFileSize)
        throw Error(kind::LimiteDepassee,
                    "Le fichier « " + path.string() + " » est trop volumineux (plus de 512 Mo).");
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        throw Error(kind::Lecture, "Le fichier « " + path.string() + " » ne peut pas être lu.");
    return readWorkbook(data);
}

const ReadCell* Workbook::cell(std::size_t sheet, int row, int col) const {
    if (sheet >= sheets.size()) return nullptr;
    const auto& cells = sheets[sheet].cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(row, col),
                               [](const ReadCell& c, const std::pair<int, int>& k) {
                                   return c.row != k.first ? c.row < k.first : c.col < k.second;
                               });
    return it != cells.end() && it->row == row && it->col == col ? &*it : nullptr;
}

std::string_view Workbook::text(const ReadCell& c) const {
    return c.kind == CellKind::Text && c.text < strings.size() ? std::string_view(strings[c.text])
                                                               : std::string_view();
}

bool Workbook::locked(const ReadCell& c) const {
    return c.xf < xfLocked.size() ? xfLocked[c.xf] : true;
}

std::string Workbook::format(const ReadCell& c) const {
    const std::uint16_t index = c.xf < xfFormat.size() ? xfFormat[c.xf] : 0;
    const auto it = formats.find(index);
    if (it != formats.end()) return it->second;
    return index == 0 ? "General" : std::string();
}

} // namespace xls
