/*
 * Renders a calculation note to a PDF at `path` in four steps. First, Qt's printer draws every
 * page into a draft inside a temporary folder. Next, the draft is read back into memory, and
 * note::addOutline adds the outline and the document information to those bytes. Last,
 * ui::replaceFile writes the result to the target. The order is needed: the outline step works on
 * the finished bytes and on the outline that rendering returns, and `path` is touched only by the
 * final call.
 */
#include "shell/NoteOutput.h"

#include "note/PdfOutline.h"
#include "ui/AtomicFile.h"
#include "ui/qt/Binding.h"
#include "ui/qt/PrinterSurface.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace shell {

bool writeNotePdf(const note::CalculationNote& note, const std::string& path, Paper paper,
                  const std::function<bool(int, int)>& pageDone) {
    // Qt writes the pages into a folder of our own; the finished file is then put in place whole
    QTemporaryDir folder;
    // Without a usable temporary folder there is nowhere to draft the pages, so the function
    // throws before anything is drawn.
    if (!folder.isValid())
        throw std::runtime_error("La note de calcul ne peut pas être écrite : aucun dossier temporaire disponible.");
    const QString draft = folder.filePath(QStringLiteral("note.pdf"));
    const note::PdfInfo info = note.info();
    // HighResolution draws at the device's full resolution; the printer is moved into the
    // PrinterSurface below, which holds it from then on.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(draft);
    printer->setPageSize(QPageSize(paper == Paper::A3 ? QPageSize::A3 : QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setDocName(ui::qt::toQ(info.title));
    printer->setCreator(ui::qt::toQ(info.creator));
    ui::qt::PrinterSurface surface(std::move(printer));
    const note::Rendered rendered = note::render(note.document(), surface, pageDone);
    // Zero pages: the draft stays in the temporary folder, which QTemporaryDir removes on leaving,
    // and `path` is never written.
    if (rendered.pages == 0) return false;

    QFile file(draft);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("La note de calcul ne peut pas être écrite : le fichier provisoire est illisible.");
    const QByteArray bytes = file.readAll();
    file.close();
    // Copied by size rather than up to a first zero byte, since a PDF carries binary streams.
    std::string pdf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    try {
        // A PdfStructureError is turned into the same one-sentence runtime_error that callers get
        // for every other failure here.
        pdf = note::addOutline(pdf, rendered.outline, info);
    } catch (const note::PdfStructureError& e) {
        throw std::runtime_error(std::string("La note de calcul ne peut pas être écrite : ") + e.what() + ".");
    }
    // Only at this point is `path` written, with the complete bytes in one call.
    ui::replaceFile(path, pdf, "la note de calcul");
    return true;
}

} // namespace shell
