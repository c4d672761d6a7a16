/*
 * Adds bookmarks and a document information dictionary to a finished PDF as an incremental update.
 * The original bytes are kept, and new objects, a new cross-reference section and a trailer
 * pointing back to the old one are appended. readXref follows the chain of classic cross-reference
 * tables from the last startxref, and objectText fetches an object's dictionary through it.
 * collectPages walks the page tree to map outline page numbers to page objects. Anything the text
 * scanning cannot follow, a cross-reference stream included, throws PdfStructureError with a
 * French reason.
 */
#include "note/PdfOutline.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

namespace note {

namespace {

[[noreturn]] void fail(const std::string& why) {
    throw PdfStructureError("structure du PDF non reconnue : " + why);
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// the integer at `pos` after blanks; `pos` moves past it
std::optional<long long> integerAt(const std::string& s, std::size_t& pos) {
    // std::from_chars does not skip blanks, so they are skipped first; pos stays after them when
    // no number follows.
    while (pos < s.size() && isSpace(s[pos]))
        ++pos;
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data() + pos, s.data() + s.size(), v);
    if (ec != std::errc()) return std::nullopt;
    pos = static_cast<std::size_t>(p - s.data());
    return v;
}

// "/Key 12 0 R" in a dictionary's text: 12
std::optional<int> referenceOf(const std::string& dict, const std::string& key) {
    std::size_t at = 0;
    // Only the first occurrence followed by a blank is parsed; if it is not "n g R" the result is
    // empty, with no further search.
    while ((at = dict.find(key, at)) != std::string::npos) {
        std::size_t pos = at + key.size();
        // the key, not a longer name starting with it
        if (pos < dict.size() && !isSpace(dict[pos])) {
            at = pos;
            continue;
        }
        const auto number = integerAt(dict, pos);
        const auto generation = integerAt(dict, pos);
        while (pos < dict.size() && isSpace(dict[pos]))
            ++pos;
        if (number && generation && pos < dict.size() && dict[pos] == 'R') return static_cast<int>(*number);
        return std::nullopt;
    }
    return std::nullopt;
}

// The objects of every cross-reference section (the newest wins), following /Prev.
struct Xref {
    std::map<int, std::size_t> offsets;
    std::string trailer; ///< the newest trailer's dictionary
    std::size_t start = 0;
    int size = 0;
};

Xref readXref(const std::string& pdf) {
    Xref x;
    const std::size_t sx = pdf.rfind("startxref");
    if (sx == std::string::npos) fail("pas de « startxref »");
    // 9 is the length of "startxref"; the number after it is the byte offset of the newest table,
    // which must lie inside the file.
    std::size_t pos = sx + 9;
    const auto first = integerAt(pdf, pos);
    if (!first || *first < 0 || static_cast<std::size_t>(*first) >= pdf.size()) fail("position de la table illisible");
    x.start = static_cast<std::size_t>(*first);
    std::optional<std::size_t> section = x.start;
    int guard = 0;
    // Each round reads one table and moves to the one its trailer names by /Prev; at most 63
    // tables are read, which stops a loop of /Prev offsets.
    while (section && ++guard < 64) {
        pos = *section;
        // Only a table starting with the keyword "xref" is read; a cross-reference stream at that
        // offset is refused.
        if (pdf.compare(pos, 4, "xref") != 0) fail("table de références en flux");
        pos += 4;
        for (;;) {
            std::size_t save = pos;
            // A subsection is "start count" followed by count entries; when no number follows, the
            // subsections are over and pos goes back to before the attempt, for the "trailer"
            // check.
            const auto start = integerAt(pdf, pos);
            if (!start) {
                pos = save;
                break;
            }
            const auto count = integerAt(pdf, pos);
            if (!count || *count < 0) fail("sous-section illisible");
            for (long long i = 0; i < *count; ++i) {
                const auto offset = integerAt(pdf, pos);
                const auto gen = integerAt(pdf, pos);
                while (pos < pdf.size() && isSpace(pdf[pos]))
                    ++pos;
                if (!offset || !gen || pos >= pdf.size()) fail("entrée de table illisible");
                const char kind = pdf[pos++];
                const int number = static_cast<int>(*start + i);
                // The newest table is read first, so an object already known keeps its newest
                // entry; a free entry is stored as offset 0, which objectText refuses as absent.
                if (kind == 'n' && !x.offsets.count(number))
                    x.offsets[number] = static_cast<std::size_t>(*offset);
                else if (kind == 'f' && !x.offsets.count(number))
                    x.offsets[number] = 0;
            }
        }
        while (pos < pdf.size() && isSpace(pdf[pos]))
            ++pos;
        if (pdf.compare(pos, 7, "trailer") != 0) fail("pas de « trailer »");
        // The trailer's text runs from its "<<" up to the next "startxref", which covers the whole
        // dictionary.
        const std::size_t open = pdf.find("<<", pos);
        const std::size_t close = pdf.find("startxref", pos);
        if (open == std::string::npos || close == std::string::npos) fail("dictionnaire de fin illisible");
        const std::string trailer = pdf.substr(open, close - open);
        // Only the newest trailer is kept, with its /Size: the first number free for the objects
        // this update adds.
        if (x.trailer.empty()) {
            x.trailer = trailer;
            std::size_t p = trailer.find("/Size");
            if (p == std::string::npos) fail("pas de /Size");
            p += 5;
            const auto size = integerAt(trailer, p);
            if (!size || *size <= 0) fail("/Size illisible");
            x.size = static_cast<int>(*size);
        }
        section.reset();
        // Without a /Prev that is readable and inside the file, the chain ends.
        if (std::size_t p = trailer.find("/Prev"); p != std::string::npos) {
            p += 5;
            if (const auto prev = integerAt(trailer, p); prev && *prev >= 0 && static_cast<std::size_t>(*prev) < pdf.size())
                section = static_cast<std::size_t>(*prev);
        }
    }
    return x;
}

// the dictionary of object `number`: the text between "obj" and "endobj" (streams excluded)
std::string objectText(const std::string& pdf, const Xref& x, int number) {
    const auto it = x.offsets.find(number);
    if (it == x.offsets.end() || it->second == 0) fail("objet " + std::to_string(number) + " absent");
    // The offset points at "n g obj"; the text taken is what follows "obj" up to "endobj", cut at
    // "stream" so a stream's data never enters the dictionary searches.
    const std::size_t obj = pdf.find("obj", it->second);
    const std::size_t end = pdf.find("endobj", it->second);
    if (obj == std::string::npos || end == std::string::npos || end < obj) fail("objet " + std::to_string(number) + " illisible");
    std::string text = pdf.substr(obj + 3, end - obj - 3);
    if (const std::size_t stream = text.find("stream"); stream != std::string::npos) text.resize(stream);
    return text;
}

// the page objects in order, through the page tree
void collectPages(const std::string& pdf, const Xref& x, int node, std::vector<int>& pages, int depth) {
    // The depth limit of 32 stops a tree that refers back to itself.
    if (depth > 32) fail("arbre des pages trop profond");
    const std::string dict = objectText(pdf, x, node);
    const std::size_t kids = dict.find("/Kids");
    // A node with /Kids and the word /Pages but no "/Type /Page " is an inner node; with its
    // blank, "/Type /Page " is not found in "/Type /Pages". Any other node is a page, appended in
    // the order the kids give.
    if (dict.find("/Pages") != std::string::npos && kids != std::string::npos &&
        dict.find("/Type /Page ") == std::string::npos) {
        const std::size_t open = dict.find('[', kids);
        const std::size_t close = dict.find(']', kids);
        if (open == std::string::npos || close == std::string::npos) fail("/Kids illisible");
        std::size_t pos = open + 1;
        for (;;) {
            const auto number = integerAt(dict, pos);
            // The kids are "n g R" triples, read until no number follows or one lies past the
            // closing bracket.
            if (!number || pos > close) break;
            const auto gen = integerAt(dict, pos);
            while (pos < dict.size() && isSpace(dict[pos]))
                ++pos;
            if (!gen || pos >= dict.size() || dict[pos] != 'R') fail("/Kids illisible");
            ++pos;
            collectPages(pdf, x, static_cast<int>(*number), pages, depth + 1);
        }
    } else {
        pages.push_back(node);
    }
}

// the catalogue's dictionary without the members this update sets
std::string catalogueBody(const std::string& dict) {
    // The text between the outer "<<" and the last ">>", so nested dictionaries stay inside.
    const std::size_t open = dict.find("<<");
    const std::size_t close = dict.rfind(">>");
    if (open == std::string::npos || close == std::string::npos || close < open) fail("catalogue illisible");
    std::string body = dict.substr(open + 2, close - open - 2);
    // Removes the first /Outlines and /PageMode found, which the new catalogue sets again:
    // "/Outlines 12 0 R" takes three tokens after the key, "/PageMode /UseNone" one.
    for (const char* key : {"/Outlines", "/PageMode"}) {
        const std::size_t at = body.find(key);
        if (at == std::string::npos) continue;
        // "/Outlines n 0 R" or "/PageMode /Name"
        std::size_t end = at + std::char_traits<char>::length(key);
        int tokens = key == std::string("/Outlines") ? 3 : 1;
        while (tokens-- > 0) {
            while (end < body.size() && isSpace(body[end]))
                ++end;
            if (end < body.size() && body[end] == '/') ++end;
            while (end < body.size() && !isSpace(body[end]) && body[end] != '/' && body[end] != '>')
                ++end;
        }
        body.erase(at, end - at);
    }
    return body;
}

// The current time in UTC as a PDF date string, parentheses included, in the form
// (D:YYYYMMDDHHmmSSZ).
std::string pdfDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "(D:%Y%m%d%H%M%SZ)", &utc);
    return text;
}

} // namespace

// Returns a PDF hex string in UTF-16 big-endian with its byte order mark: é (bytes C3 A9) gives
// <FEFF00E9>.
std::string pdfText(const std::string& utf8) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out = "<FEFF";
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += hex[(u >> shift) & 0xF];
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = 0xFFFD;
        int extra = 0;
        // The lead byte gives the count of continuation bytes to read; a byte that cannot lead a
        // character becomes U+FFFD with none.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // A missing or wrong continuation byte ends the character as U+FFFD; since the break
            // skips ++i, that byte is read again as a lead byte.
            if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                cp = 0xFFFD;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        }
        // Code points above U+FFFF become a surrogate pair: U+10000 gives D800 DC00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out + ">";
}

std::string addOutline(const std::string& pdf, const std::vector<OutlineEntry>& outline, const PdfInfo& info) {
    const Xref x = readXref(pdf);
    const auto root = referenceOf(x.trailer, "/Root");
    if (!root) fail("pas de /Root");
    const std::string catalogue = objectText(pdf, x, *root);
    const auto pagesRoot = referenceOf(catalogue, "/Pages");
    if (!pagesRoot) fail("pas de /Pages");
    std::vector<int> pages;
    collectPages(pdf, x, *pagesRoot, pages, 0);

    // numbers of the new objects: the outline's root, its items, then the information
    int next = x.size;
    const int outlinesNumber = next++;
    std::vector<int> numbers;
    for (std::size_t i = 0; i < outline.size(); ++i)
        numbers.push_back(next++);
    const auto oldInfo = referenceOf(x.trailer, "/Info");
    const int infoNumber = oldInfo ? *oldInfo : next++;

    // the tree: parents, first and last children, neighbours
    const int n = static_cast<int>(outline.size());
    std::vector<int> parent(n, -1), prev(n, -1), nextSibling(n, -1), firstChild(n, -1), lastChild(n, -1),
        children(n, 0);
    int firstTop = -1, lastTop = -1, lastTopSeen = -1;
    for (int i = 0; i < n; ++i) {
        // Each entry's page, counted from 1, must be a page of the tree, or nothing is written.
        if (outline[i].page < 1 || outline[i].page > static_cast<int>(pages.size()))
            fail("le signet « " + outline[i].title + " » renvoie à une page absente");
        // An entry of level above 1 becomes a child of the last section seen, and one met before
        // any section is a top-level item, so the tree has at most two levels.
        const bool child = outline[i].level > 1 && lastTopSeen >= 0;
        if (child) {
            parent[i] = lastTopSeen;
            if (lastChild[lastTopSeen] >= 0) {
                prev[i] = lastChild[lastTopSeen];
                nextSibling[lastChild[lastTopSeen]] = i;
            } else {
                firstChild[lastTopSeen] = i;
            }
            lastChild[lastTopSeen] = i;
            ++children[lastTopSeen];
        } else {
            if (lastTop >= 0) {
                prev[i] = lastTop;
                nextSibling[lastTop] = i;
            } else {
                firstTop = i;
            }
            lastTop = i;
            lastTopSeen = i;
        }
    }

    std::string out = pdf;
    // The appended objects must start on a line of their own.
    if (!out.empty() && out.back() != '\n') out += '\n';
    std::map<int, std::size_t> written;
    // Records each new object's byte offset for the new table as it is appended.
    auto object = [&](int number, const std::string& body) {
        written[number] = out.size();
        out += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    auto ref = [](int number) { return std::to_string(number) + " 0 R"; };

    // The root's /Count is every item, children included; a section's /Count is its children's
    // count, positive so it opens expanded.
    std::string rootBody = "<< /Type /Outlines";
    if (firstTop >= 0)
        rootBody += " /First " + ref(numbers[firstTop]) + " /Last " + ref(numbers[lastTop]) + " /Count " +
                    std::to_string(n);
    object(outlinesNumber, rootBody + " >>");
    for (int i = 0; i < n; ++i) {
        std::string b = "<< /Title " + pdfText(outline[i].title) + " /Parent " +
                        ref(parent[i] >= 0 ? numbers[parent[i]] : outlinesNumber);
        if (prev[i] >= 0) b += " /Prev " + ref(numbers[prev[i]]);
        if (nextSibling[i] >= 0) b += " /Next " + ref(numbers[nextSibling[i]]);
        if (firstChild[i] >= 0)
            b += " /First " + ref(numbers[firstChild[i]]) + " /Last " + ref(numbers[lastChild[i]]) + " /Count " +
                 std::to_string(children[i]);
        // Each bookmark goes to its page object, with the whole page fitted in the window.
        b += " /Dest [" + ref(pages[static_cast<std::size_t>(outline[i].page - 1)]) + " /Fit] >>";
        object(numbers[i], b);
    }
    // The catalogue is written again under its own number, keeping its other members and adding
    // the outline and /PageMode /UseOutlines so a viewer opens with the bookmarks shown.
    object(*root, "<<" + catalogueBody(catalogue) + " /Outlines " + ref(outlinesNumber) +
                      " /PageMode /UseOutlines >>");
    object(infoNumber, "<< /Title " + pdfText(info.title) + " /Author " + pdfText(info.author) + " /Subject " +
                           pdfText(info.subject) + " /Creator " + pdfText(info.creator) +
                           " /CreationDate " + pdfDate() + " >>");

    const std::size_t xrefAt = out.size();
    out += "xref\n";
    // Each written object gets a subsection of its own, "number 1" then a 20-byte entry: a
    // 10-digit offset, generation 0 and "n"; the map lists them by number.
    for (const auto& [number, offset] : written) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += std::to_string(number) + " 1\n" + line;
    }
    // The new /Size covers the added numbers, and /Prev links back to the old table so readers
    // still find the objects this update does not replace.
    const int size = std::max(x.size, next);
    out += "trailer\n<< /Size " + std::to_string(size) + " /Root " + ref(*root) + " /Info " + ref(infoNumber) +
           " /Prev " + std::to_string(x.start) + " >>\nstartxref\n" + std::to_string(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace note
