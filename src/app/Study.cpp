/*
 * Turns a study, meaning the inputs of every tab page plus its properties, into JSON text and
 * back. On saving, write() merges the current inputs into the last opened file so that unknown
 * members survive, then puts its own members first and pretty-prints the result. On opening,
 * Document first bounds the text's shape without recursion, then parses it and checks its kind,
 * version and tabs. Each control is then given its value by give(), which checks it as typing
 * would. refuseFaults() turns any handler failure into a StudyError naming the value or page.
 * Compact snapshots of the inputs and properties are compared to detect changes.
 */
#include "app/Study.h"

#include "ui/CheckBox.h"
#include "ui/NumEdit.h"
#include "ui/NumberText.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <cmath>
#include <optional>

namespace app {

StudyError::StudyError(const std::string& fileName, const std::string& reason)
    : std::runtime_error("L'étude « " + fileName + " » ne peut pas être ouverte : " + reason), reason_(reason) {}

// Renders today's local date as day/month/year; the 16-byte buffer holds the 10 characters plus
// the terminator. localtime_r is the reentrant POSIX form.
std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

namespace study {

// insertion order: the file reads in the order of the tabs and of their controls
using json = nlohmann::ordered_json;

namespace {

// The input columns of a grid: right of the fixed ones, and editable (the others hold results).
std::vector<int> inputColumns(const ui::StringGrid& g) {
    std::vector<int> cols;
    // A grid that is not editable yields no columns, so gridCells writes one empty array per row
    // and giveChecked accepts only empty rows.
    if (!g.editable()) return cols;
    // Both the fixed columns on the left and those on the right are skipped. With 6 columns, 1
    // fixed left and 1 fixed right, only columns 1 to 4 are looked at.
    for (int c = g.fixedCols(); c < g.colCount() - g.fixedRightCols(); ++c)
        if (g.colEditable(c)) cols.push_back(c);
    return cols;
}

// The input cells of a grid, row by row below the fixed rows.
json gridCells(const ui::StringGrid& g) {
    const std::vector<int> cols = inputColumns(g);
    json rows = json::array();
    // Every row below the fixed ones gets an array, even when no column of the grid is an input.
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        json row = json::array();
        for (int c : cols)
            row.push_back(g.cell(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The kinds are tried in turn. A control of any other kind is a programming error, reported as
// logic_error and not as StudyError.
json valueOf(const ui::Control& c) {
    if (auto* e = dynamic_cast<const ui::NumEdit*>(&c)) return e->text();
    if (auto* s = dynamic_cast<const ui::SpinEdit*>(&c)) return s->text();
    if (auto* b = dynamic_cast<const ui::CheckBox*>(&c)) return b->checked();
    if (auto* t = dynamic_cast<const ui::Toggle*>(&c)) return t->on();
    if (auto* r = dynamic_cast<const ui::RadioGroup*>(&c)) return r->itemIndex();
    if (auto* g = dynamic_cast<const ui::StringGrid*>(&c)) return gridCells(*g);
    throw std::logic_error("étude : contrôle « " + c.name() + " » d'un genre non enregistrable");
}

// Values are keyed by page name, then by control name. A second control with the same name on a
// page overwrites the first.
json inputsOf(const std::vector<StudyPage>& pages) {
    json out = json::object();
    for (const StudyPage& p : pages) {
        json page = json::object();
        for (const ui::Control* c : p.inputs) {
            // a grid the user cannot reach holds no input of theirs (the standard fibres in force)
            if (dynamic_cast<const ui::StringGrid*>(c) && !c->enabled()) continue;
            page[c->name()] = valueOf(*c);
        }
        out[p.name] = std::move(page);
    }
    return out;
}

std::string versionText(int major, int minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

// "1.0" → {1, 0}; anything else → nothing.
bool parseVersion(const std::string& text, int& major, int& minor) {
    // from_chars accepts no sign or space, and every byte must be used. "1.0" gives {1, 0}, while
    // "1.", "1.0x" and "v1.0" are refused, and "-1.0" parses but fails the non-negative test.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [p, ec] = std::from_chars(first, last, major);
    if (ec != std::errc() || p == last || *p != '.') return false;
    auto [q, ec2] = std::from_chars(p + 1, last, minor);
    return ec2 == std::errc() && q == last && major >= 0 && minor >= 0;
}

// Line and column of a byte offset, for the message of a damaged file.
std::string whereIn(const std::string& text, std::size_t offset) {
    // A parse error may point at the end of the input, so the offset is clamped to the text.
    offset = std::min(offset, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "ligne " + std::to_string(line) + ", colonne " + std::to_string(column);
}

// Indented objects, each value on one line (a grid: one line per row), so the file reads as a form.
void pretty(const json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    // Empty objects and arrays fall through to the compact dump, so they print as "{}" and "[]".
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        std::size_t i = 0;
        for (const auto& [key, value] : v.items()) {
            out += pad + "  " + json(key).dump() + ": ";
            pretty(value, indent + 2, out);
            // The counter puts a comma after every member but the last.
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else if (v.is_array() && !v.empty() && v.front().is_array()) {
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i)
            out += pad + "  " + v[i].dump(-1, ' ', false) + (i + 1 < v.size() ? ",\n" : "\n");
        out += pad + "]";
    } else {
        // Compact dump without ASCII escaping, so accented texts stay readable in the file.
        out += v.dump(-1, ' ', false);
    }
}

// the members of the properties object, in the order of the dialog
constexpr const char* kPropertiesKey = "proprietes";
// Links each JSON key to the StudyProperties string it fills, so reading and writing walk the same
// table.
struct PropertyMember {
    const char* key;
    std::string StudyProperties::*field;
};
constexpr PropertyMember kPropertyMembers[] = {
    {"ouvrage", &StudyProperties::ouvrage},
    {"affaire", &StudyProperties::affaire},
    {"auteur", &StudyProperties::auteur},
    {"verificateur", &StudyProperties::verificateur},
    {"indice", &StudyProperties::indice},
    {"date", &StudyProperties::date},
    {"commentaire", &StudyProperties::commentaire},
};

json propertiesJson(const StudyProperties& p) {
    json out = json::object();
    for (const PropertyMember& m : kPropertyMembers)
        out[m.key] = p.*m.field;
    return out;
}

} // namespace

StudyProperties readProperties(const std::string& text, const std::string& fileName) {
    StudyProperties out = startProperties();
    // Parsing without exceptions means a damaged text just yields the start values here. The
    // damage is reported by Document, which parses the same text.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains(kPropertiesKey)) return out;
    const json& props = doc[kPropertiesKey];
    // A present but non-object member is refused, while an absent one is not: 1.0 files have none.
    if (!props.is_object()) throw StudyError(fileName, "ses propriétés sont illisibles.");
    for (const PropertyMember& m : kPropertyMembers) {
        // A missing key keeps its start value, so the date stays today's when the file does not
        // hold one.
        if (!props.contains(m.key)) continue;
        const json& v = props[m.key];
        if (!v.is_string())
            throw StudyError(fileName, "la propriété « " + std::string(m.key) + " » n'est pas un texte.");
        out.*m.field = v.get<std::string>();
    }
    return out;
}

std::string snapshot(const StudyProperties& properties) {
    // ordered_json keeps the table's order, so equal properties always give equal text.
    return propertiesJson(properties).dump();
}

std::string write(const std::vector<StudyPage>& pages, const std::string& base,
                  const std::string& programVersion, const StudyProperties& properties) {
    json doc = json::object();
    if (!base.empty()) {
        // the study opened last was checked when it was read
        doc = json::parse(base, nullptr, false);
        if (!doc.is_object()) doc = json::object();
    }
    doc["format"] = kFormat;
    // a newer minor version's file keeps its number: its members are all written back
    int major = 0, minor = 0;
    // The version is kept only for the same major and a higher minor. With kMajor 1 and kMinor 1,
    // "1.3" stays "1.3", while "1.0", an unreadable version or a missing one becomes "1.1".
    if (!(doc.contains("version") && doc["version"].is_string() &&
          parseVersion(doc["version"].get<std::string>(), major, minor) && major == kMajor && minor > kMinor))
        doc["version"] = versionText(kMajor, kMinor);
    doc["programme"] = "ORVANEL " + programVersion;
    if (!doc.contains("onglets") || !doc["onglets"].is_object()) doc["onglets"] = json::object();
    const json inputs = inputsOf(pages);
    // Values are merged control by control, not page by page. A control in the base that inputsOf
    // left out, such as a disabled grid, keeps the value it had in the base file.
    for (const auto& [page, values] : inputs.items()) {
        json& target = doc["onglets"][page];
        if (!target.is_object()) target = json::object();
        for (const auto& [name, value] : values.items())
            target[name] = value;
    }
    // The properties are always rewritten whole from the current ones.
    doc[kPropertiesKey] = propertiesJson(properties);
    // the file's own members first, in a fixed order
    json ordered = json::object();
    for (const char* key : {"format", "version", "programme", kPropertiesKey})
        ordered[key] = doc[key];
    // The remaining members, "onglets" and any unknown ones, follow in the order the document
    // holds them.
    for (const auto& [key, value] : doc.items())
        if (!ordered.contains(key)) ordered[key] = value;
    std::string out;
    pretty(ordered, 0, out);
    return out + "\n";
}

std::string snapshot(const std::vector<StudyPage>& pages) {
    // Compact and in control order, so the text only changes when a shown value changes.
    return inputsOf(pages).dump();
}

namespace {

// The shape of the text before it is parsed: nesting, members per object or array and values in all,
// counted in one pass without recursion (a parser's recursion or a map's linear lookups would otherwise
// be at the mercy of the file). Strings are skipped; the parser judges the rest.
void checkShape(const std::string& text, const std::string& fileName) {
    // members counts the elements of one open object or array. empty lets the first token inside
    // it count as member 1, so "[]" stays at 0.
    struct Level {
        int members = 0;
        bool empty = true;
    };
    std::vector<Level> levels;
    long values = 0;
    bool inString = false, escaped = false;
    const auto tooMuch = [&] {
        return StudyError(fileName, "elle contient plus de données qu'une étude n'en peut tenir "
                                    "(plus de " + ui::intText(kMaxMembers) + " membres dans un objet ou un "
                                    "tableau, ou plus de " + ui::intText(kMaxValues) +
                                    " valeurs) : ce n'est pas une étude ORVANEL, ou elle a été modifiée hors "
                                    "du programme.");
    };
    // Inside a string every byte is skipped. A backslash escapes the next byte, so \" does not end
    // the string.
    for (const char ch : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
            continue;
        }
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '}' || ch == ']') {
            // An unmatched closing bracket is ignored here; the parser reports it.
            if (!levels.empty()) levels.pop_back();
            continue;
        }
        if (!levels.empty()) {
            Level& l = levels.back();
            if (ch == ',') {
                // With kMaxMembers at 500, an array of 500 elements (499 commas) passes, and the
                // comma before element 501 throws.
                if (++l.members > kMaxMembers) throw tooMuch();
            } else if (l.empty) {
                l.empty = false;
                l.members = 1;
            }
        }
        // Values in the whole file are counted by the commas that separate them. Colons only
        // separate keys from values and are not counted.
        if (ch == ',' || ch == ':') {
            if (ch == ',' && ++values > kMaxValues) throw tooMuch();
            continue;
        }
        // The opening quote has already counted as a member above, so a string opens both a member
        // and the skipped text.
        if (ch == '"') inString = true;
        if (ch == '{' || ch == '[') {
            // The depth is checked before pushing. Up to 64 levels of nesting pass and the 65th is
            // refused, before the parser can recurse that deep.
            if (static_cast<int>(levels.size()) >= kMaxDepth)
                throw StudyError(fileName, "ses données sont imbriquées sur plus de " + ui::intText(kMaxDepth) +
                                               " niveaux : ce n'est pas une étude ORVANEL.");
            levels.emplace_back();
        }
    }
}

// Every comma and point becomes the user's separator: "2.5" shows as "2,5" where the separator is
// a comma.
std::string localSeparator(std::string s) {
    // a field shows the user's decimal separator whatever the file's
    const char sep = ui::decimalSeparator();
    for (char& ch : s)
        if (ch == ',' || ch == '.') ch = sep;
    return s;
}

} // namespace

Document::Document(const std::string& text, const std::string& fileName) : fileName_(fileName) {
    // The shape is bounded before parsing, so the parser never sees an oversized or overly nested
    // text.
    checkShape(text, fileName);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw StudyError(fileName, "le fichier est endommagé ou n'est pas un fichier d'étude (" +
                                       whereIn(text, e.byte == 0 ? 0 : e.byte - 1) + ").");
    }
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
        throw StudyError(fileName, "ce n'est pas une étude ORVANEL.");
    int major = 0, minor = 0;
    if (!doc.contains("version") || !doc["version"].is_string() ||
        !parseVersion(doc["version"].get<std::string>(), major, minor))
        throw StudyError(fileName, "sa version de format est illisible.");
    // Any minor of the same major opens. A higher major is refused with advice to use a newer
    // version, and a lower one is refused as unknown.
    if (major > kMajor)
        throw StudyError(fileName, "elle a été enregistrée par une version plus récente d'ORVANEL (format " +
                                       doc["version"].get<std::string>() + ", ce programme lit le format " +
                                       versionText(kMajor, kMinor) + "). Ouvrez-la avec cette version plus récente.");
    if (major < kMajor)
        throw StudyError(fileName, "son format " + doc["version"].get<std::string>() + " est inconnu.");
    if (!doc.contains("onglets") || !doc["onglets"].is_object())
        throw StudyError(fileName, "elle ne contient aucune donnée d'onglet.");
    // The document is held on the heap, so the header only needs the json forward declaration.
    doc_ = std::make_unique<json>(std::move(doc));
}

Document::~Document() = default;
Document::Document(Document&&) noexcept = default;

const json* Document::find(const StudyPage& page, const std::string& control) const {
    // at() cannot fail here: the constructor refused any file without an "onglets" object.
    const json& tabs = doc_->at("onglets");
    const auto p = tabs.find(page.name);
    // An absent or null page gives no value, and its controls keep their start values.
    if (p == tabs.end() || p->is_null()) return nullptr;
    if (!p->is_object()) throw StudyError(fileName_, "l'onglet « " + page.caption + " » est illisible.");
    const auto c = p->find(control);
    if (c == p->end() || c->is_null()) return nullptr;
    return &*c;
}

namespace {

// A handler that fails on a study's value (a fault it raises, or the error it would show) refuses the
// study as a value outside its limits does.
void refuseFaults(const Document& doc, const std::string& subject, const std::function<void()>& step) {
    try {
        step();
    } catch (const StudyError&) {
        throw;
    } catch (const std::exception& e) {
        std::string why = e.what();
        why = why.substr(0, why.find_first_of("\r\n"));
        throw StudyError(doc.fileName(), subject + " (" + why + ").");
    }
}

void giveChecked(const Document& doc, const StudyPage& page, ui::Control& control, const json& v);

} // namespace

void run(const Document& doc, const StudyPage& page, const std::function<void()>& step) {
    refuseFaults(doc, "les données de l'onglet « " + page.caption + " » ne peuvent pas être calculées", step);
}

void give(const Document& doc, const StudyPage& page, ui::Control& control) {
    // A control the file does not name is left as it is.
    const json* found = doc.find(page, control.name());
    if (!found) return;
    refuseFaults(doc,
                 "la valeur de « " + control.name() + " » de l'onglet « " + page.caption +
                     " » ne peut pas être calculée",
                 [&] { giveChecked(doc, page, control, *found); });
}

namespace {

void giveChecked(const Document& doc, const StudyPage& page, ui::Control& control, const json& v) {
    const std::string where = "« " + control.name() + " » de l'onglet « " + page.caption + " »";
    auto bad = [&](const std::string& why) {
        return StudyError(doc.fileName(), "la valeur de " + where + " " + why + ".");
    };
    ui::Control* c = &control;
    if (auto* e = dynamic_cast<ui::NumEdit*>(c)) {
        if (!v.is_string()) throw bad("n'est pas un texte");
        const std::string s = v.get<std::string>();
        // An empty field is checked as 0 against the limits but is given as empty text. A SpinEdit
        // gets no such allowance.
        const std::optional<double> x = s.empty() ? std::optional<double>(0.0) : ui::tryParse(s);
        // isfinite refuses infinities and NaN, which could otherwise pass a limit test.
        if (!x || !std::isfinite(*x)) throw bad("« " + s + " » n'est pas un nombre");
        if (!e->limits().contains(*x))
            throw bad("« " + s + " » est hors de ses limites (" + e->rangeText() + ")");
        e->setText(localSeparator(s));
    } else if (auto* sp = dynamic_cast<ui::SpinEdit*>(c)) {
        if (!v.is_string()) throw bad("n'est pas un texte");
        const std::string s = v.get<std::string>();
        const std::optional<double> x = ui::tryParse(s);
        if (!x || !std::isfinite(*x)) throw bad("« " + s + " » n'est pas un nombre");
        if (!sp->limits().contains(*x))
            throw bad("« " + s + " » est hors de ses limites (" + sp->limits().text(sp->decimals()) + ")");
        sp->setText(s);
    } else if (auto* b = dynamic_cast<ui::CheckBox*>(c)) {
        if (!v.is_boolean()) throw bad("n'est pas vrai ou faux");
        b->setChecked(v.get<bool>());
    } else if (auto* t = dynamic_cast<ui::Toggle*>(c)) {
        if (!v.is_boolean()) throw bad("n'est pas vrai ou faux");
        t->setOn(v.get<bool>());
    } else if (auto* r = dynamic_cast<ui::RadioGroup*>(c)) {
        // Only a JSON integer from 0 to count-1 is taken. With 3 items, 0, 1 and 2 pass, while 3
        // and 1.0 (a float) are refused.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() >= r->count())
            throw bad("n'est pas un choix de 0 à " + std::to_string(r->count() - 1));
        r->setItemIndex(static_cast<int>(v.get<long long>()));
    } else if (auto* g = dynamic_cast<ui::StringGrid*>(c)) {
        // The whole array's structure is checked before any cell is written, so a badly shaped
        // value leaves the grid unchanged.
        if (!v.is_array()) throw bad("n'est pas un tableau");
        const std::vector<int> cols = inputColumns(*g);
        // Guarded against a grid with no rows below the fixed ones. Missing rows and short rows
        // leave the remaining cells as they were: 3 rows in the file for 10 in the grid leave rows
        // 4 to 10 untouched.
        const std::size_t rows = static_cast<std::size_t>(std::max(g->rowCount() - g->fixedRows(), 0));
        if (v.size() > rows)
            throw bad("a " + std::to_string(v.size()) + " lignes, le tableau n'en a que " + std::to_string(rows));
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& row = v[i];
            if (!row.is_array()) throw bad("n'est pas un tableau de lignes");
            if (row.size() > cols.size())
                throw bad("a " + std::to_string(row.size()) + " cellules en ligne " + std::to_string(i + 1) +
                          ", le tableau n'en a que " + std::to_string(cols.size()) + " à saisir");
            for (std::size_t j = 0; j < row.size(); ++j)
                if (!row[j].is_string()) throw bad("contient une cellule qui n'est pas un texte");
        }
        ui::UpdateGuard batch(*g);
        // Cell j of a file row goes to the j-th input column, in the row just below the fixed rows
        // offset by i. A cell refused here leaves the cells before it already committed.
        for (std::size_t i = 0; i < v.size(); ++i)
            for (std::size_t j = 0; j < v[i].size(); ++j) {
                const std::string text = v[i][j].get<std::string>();
                // as the user's typing: the grid's validation judges the text, and a refused one is refused
                if (!g->commitEdit(cols[j], g->fixedRows() + static_cast<int>(i),
                                   ui::tryParse(text) ? localSeparator(text) : text))
                    throw bad("« " + text + " » en ligne " + std::to_string(i + 1) + ", colonne " +
                              std::to_string(j + 1) + " n'est pas une valeur que le tableau accepte");
            }
    }
}

} // namespace

} // namespace study

} // namespace app
