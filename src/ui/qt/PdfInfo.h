// The information dictionary of a PDF file: title, author and creator, as a reader's document
// properties show them.
#pragma once

#include <QString>

namespace ui::qt {

struct PdfInfo {
    QString title;
    QString author;
    QString creator;
};

/**
 * Gives the PDF file at `path` (written by Qt's PDF engine, whose information dictionary has no
 * author) this information, by an incremental update: a new dictionary and a trailer that points
 * back to the file's own cross-reference table, appended as the format allows for any later change.
 * False, and the file unchanged, when it is not a PDF of that form.
 */
bool writePdfInfo(const QString& path, const PdfInfo& info);

/** The user as an author: the full name of the account, else its login name. */
QString userFullName();

} // namespace ui::qt
