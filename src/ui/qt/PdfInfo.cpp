/*
 * Appends an incremental update to an existing PDF. It reads the last trailer's size and root,
 * then writes a new information object numbered with the old size, a one-entry cross-reference
 * section for it, and a trailer whose Prev holds the previous cross-reference offset. userFullName
 * picks an author from the account database, falling back to the USER variable.
 */
#include "ui/qt/PdfInfo.h"

#include <QDateTime>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace ui::qt {

namespace {

// a text string of the format: UTF-16BE behind its byte-order mark, in hexadecimal
QByteArray pdfText(const QString& s) {
    // Each UTF-16 code unit becomes four uppercase hex digits, so a character outside the basic
    // plane passes as its surrogate pair.
    QByteArray out = "<FEFF";
    for (const QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// the value of `key` in a trailer dictionary, up to the next key or the dictionary's end
QByteArray entry(const QByteArray& trailer, const QByteArray& key) {
    const qsizetype k = trailer.indexOf(key);
    // An absent key gives an empty array, which the caller treats as not a PDF of the expected
    // form.
    if (k < 0) return {};
    qsizetype end = k + key.size();
    // The value runs to the next '/' or '>': in "/Root 1 0 R/Info" the value of "/Root" is "1 0
    // R".
    while (end < trailer.size() && trailer[end] != '/' && trailer[end] != '>')
        ++end;
    return trailer.mid(k + key.size(), end - k - key.size()).trimmed();
}

} // namespace

bool writePdfInfo(const QString& path, const PdfInfo& info) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    const QByteArray data = file.readAll();
    // The last trailer and startxref belong to the newest revision, the one the update must
    // follow.
    const qsizetype trailerAt = data.lastIndexOf("trailer");
    const qsizetype startxrefAt = data.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt) return false;
    const QByteArray trailer = data.mid(trailerAt, startxrefAt - trailerAt);
    bool ok = false;
    const qint64 size = entry(trailer, "/Size").toLongLong(&ok);
    const QByteArray root = entry(trailer, "/Root");
    // Skips the 9 bytes of "startxref"; the first line after it is the offset of the previous
    // cross-reference table, copied as text into Prev.
    const QByteArray previous = data.mid(startxrefAt + 9).trimmed().split('\n').value(0).trimmed();
    if (!ok || size <= 0 || root.isEmpty() || previous.isEmpty()) return false;

    // A newline goes first when the file does not end with one, and objectAt counts it, so the
    // recorded offset points exactly at the object.
    QByteArray update = data.endsWith('\n') ? QByteArray() : QByteArray("\n");
    const qint64 objectAt = data.size() + update.size();
    const QByteArray date =
        "D:" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    update += QByteArray::number(size) + " 0 obj\n<<\n/Title " + pdfText(info.title) + "\n/Author " +
              pdfText(info.author) + "\n/Creator " + pdfText(info.creator) + "\n/Producer " +
              pdfText(QStringLiteral("Qt " QT_VERSION_STR)) + "\n/CreationDate (" + date + ")\n>>\nendobj\n";
    // xrefAt is the byte where the new "xref" keyword starts; the new startxref records it.
    const qint64 xrefAt = data.size() + update.size();
    // one entry of exactly 20 bytes for the new object
    update += "xref\n" + QByteArray::number(size) + " 1\n" +
              QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Root " + root + "\n/Info " +
              QByteArray::number(size) + " 0 R\n/Prev " + previous + "\n>>\nstartxref\n" +
              QByteArray::number(xrefAt) + "\n%%EOF\n";
    // The update goes after the old bytes, which are never rewritten; the result is true only when
    // every byte was written and flushed.
    if (!file.seek(data.size())) return false;
    return file.write(update) == update.size() && file.flush();
}

QString userFullName() {
    // Without an account entry for the user, the USER variable is the answer.
    if (const passwd* pw = getpwuid(getuid())) {
        // the account's full name is the first field of its comment
        const QString gecos =
            QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(QLatin1Char(','), 0, 0);
        // A blank first comment field falls through to the login name.
        if (!gecos.trimmed().isEmpty()) return gecos.trimmed();
        if (pw->pw_name && *pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

} // namespace ui::qt
