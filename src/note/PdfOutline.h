// The outline (bookmarks) and the document information of a PDF, added to a finished file by an
// incremental update: the file's bytes stay as written and new objects, a new catalogue and a new
// cross-reference section follow them, as PDF readers expect of an edited file.
#pragma once

#include "note/Document.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace note {

/** The document information dictionary's texts (UTF-8). */
struct PdfInfo {
    std::string title;
    std::string author;
    std::string subject;
    std::string creator;
};

/** A PDF whose structure this update cannot follow (a cross-reference stream, a damaged file). */
class PdfStructureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/**
 * `pdf` with `outline` as its bookmarks (level 1 at the top, level 2 under the level 1 before it; each
 * opens its page, counted from 1) and `info` as its information, shown open in the reader's bookmark
 * panel. Throws PdfStructureError when the file's trailer, catalogue or page tree cannot be read, or
 * an entry names a page the file does not have.
 */
std::string addOutline(const std::string& pdf, const std::vector<OutlineEntry>& outline, const PdfInfo& info);

/** A text as a PDF string: UTF-16BE with its byte-order mark, in hexadecimal. */
std::string pdfText(const std::string& utf8);

} // namespace note
