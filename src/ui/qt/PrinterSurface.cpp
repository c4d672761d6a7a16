/*
 * Draws on Qt printers and PDF files through a QPainter. PainterSurface turns pens, brushes, fonts
 * and text into painter calls, caching resolved fonts, text widths and shaped lines per device;
 * PrinterSurface adds the document lifecycle on a printer. beginDoc must come before any drawing
 * and endDoc or abortDoc after. For a PDF file outside preview, the document is drawn into a
 * hidden part file beside the target, given its information dictionary and renamed over the target
 * only at endDoc. choosePrinter runs the print dialog and turns its choices into a page selection.
 */
#include "ui/qt/PrinterSurface.h"

#include "ui/qt/Binding.h"
#include "ui/qt/PdfInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <QFontMetrics>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ui::qt {

// The unique printer becomes shared, with an empty page selection.
PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer)
    : PrinterSurface(std::shared_ptr<QPrinter>(std::move(printer)), PageSelection{}) {}

PrinterSurface::PrinterSurface(std::shared_ptr<QPrinter> printer, const PageSelection& selection)
    : printer_(std::move(printer)), selection_(selection) {
    setPathTolerance(kPathTolerance);
    // a file takes the office printers' resolution; its printable area is its page layout's, so that
    // the page keeps the margins a printer of the file would need
    if (printer_->outputFormat() == QPrinter::PdfFormat) printer_->setResolution(kPdfDpi);
}

namespace {

// A new empty file beside `target` for its document, with the rights a new file gets (the user's
// umask applies) or those of the file it will replace; empty when the folder refuses it.
QString createPart(const QFileInfo& target) {
    // The name is hidden and carries the target's name and the process id: for "/out/rapport.pdf"
    // the first try is "/out/.rapport.pdf.<pid>-0.part".
    const QString base = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
                         QString::number(QCoreApplication::applicationPid());
    for (int n = 0; n < 100; ++n) {
        const QString name = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".part");
        // O_EXCL makes the create fail when the name exists, so a name already taken by another
        // file or process is never reused.
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) {
            // A taken name moves on to the next suffix; any other error gives up at once, and
            // after 100 taken names the result is empty as well.
            if (errno == EEXIST) continue;
            return {};
        }
        ::close(fd);
        // The part takes the target's permissions, so the rename leaves the file with the rights
        // it had.
        if (target.exists()) QFile::setPermissions(name, target.permissions());
        return name;
    }
    return {};
}

} // namespace

void copyPrinter(const QPrinter& from, QPrinter& to) {
    // A native printer is matched by its name; a file printer by its format and file name.
    if (from.outputFormat() == QPrinter::NativeFormat) {
        to.setPrinterName(from.printerName());
        to.setOutputFormat(QPrinter::NativeFormat);
    } else {
        to.setOutputFormat(from.outputFormat());
        to.setOutputFileName(from.outputFileName());
    }
    to.setPageLayout(from.pageLayout());
    to.setResolution(from.resolution());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
}

std::unique_ptr<PrinterSurface> PrinterSurface::pdf(const QString& path, QPageLayout::Orientation orientation,
                                                    int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    auto surface = std::make_unique<PrinterSurface>(std::move(printer));
    // Set after construction, because the constructor sets a PDF printer to kPdfDpi; the caller's
    // dpi replaces it.
    surface->printer().setResolution(dpi);
    return surface;
}

PrinterSurface::~PrinterSurface() {
    // A document still painting or still holding a part file is aborted, which removes the part
    // and leaves the target as it was.
    if (painting() || !target_.isEmpty()) abortDoc();
}

double PainterSurface::pathTolerance() const {
    // a device drawn at a higher density than its coordinates (a high-resolution screen) tells
    // finer steps apart
    const double ratio = device_ ? device_->devicePixelRatioF() : 1.0;
    // With a device pixel ratio of 2, a tolerance t becomes t / 2; at a ratio of 1 or less it
    // stays t.
    return ratio > 1 ? pathTolerance_ / ratio : pathTolerance_;
}

bool PainterSurface::beginPainting(QPaintDevice* device) {
    // The caches belong to one device: fonts and metrics resolved for the previous device are
    // dropped, and the pen must be set anew on the fresh painter.
    device_ = device;
    fonts_.clear();
    current_ = nullptr;
    appliedPen_.reset();
    // False when QPainter cannot begin on the device; beginDoc turns that into its error.
    if (!painter_.begin(device)) return false;
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    // No background is painted behind text or patterned strokes; filled text boxes come only from
    // the explicit fillRect in textOut and drawText.
    painter_.setBackgroundMode(Qt::TransparentMode);
    return true;
}

void PainterSurface::endPainting() {
    // Does nothing when the painter is not active, so endDoc and abortDoc can both reach it.
    if (painter_.isActive()) painter_.end();
}

void PrinterSurface::beginDoc() {
    const DocumentInfo& info = documentInfo();
    // An empty title leaves the printer's document name as it was.
    if (!info.title.empty()) printer_->setDocName(toQ(info.title));
    printer_->setCreator(QCoreApplication::applicationName());
    const QString file = printer_->outputFileName();
    // Builds the error without throwing it: the printer's name when there is no file, otherwise
    // the file's name followed by `why`.
    auto refus = [&](const QString& why) {
        return std::runtime_error(
            file.isEmpty() ? "Impossible d'ouvrir l'imprimante « " + fromQ(printer_->printerName()) + " »."
                           : "Impossible d'écrire le fichier « " + fromQ(file) + " »" + fromQ(why) + ".");
    };
    // Only a PDF file target outside preview goes through a part file; native printers and
    // previews draw straight to their output.
    if (!preview_ && printer_->outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        const QFileInfo fi(file);
        // a file without a write bit is never replaced, not even by root
        const QFileDevice::Permissions writable =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // Refused when the existing file lacks the user's write bit or has no write bit at all,
        // before anything is created.
        if (fi.exists() && (!(fi.permissions() & QFileDevice::WriteUser) || !(fi.permissions() & writable)))
            throw refus(QStringLiteral(" : lecture seule"));
        // drawn beside the file and renamed over it when whole: a job interrupted or failed leaves the
        // file as it was
        part_ = createPart(fi);
        // An empty part name means the folder refused the create or every name was taken; nothing
        // has changed yet.
        if (part_.isEmpty()) throw refus({});
        target_ = file;
        // From here the printer writes into the part; target_ keeps the real file for endDoc or
        // dropPart.
        printer_->setOutputFileName(part_);
    }
    if (!beginPainting(printer_.get())) {
        // A painter that cannot begin removes the part and gives the printer back its file name
        // before the error is thrown.
        dropPart();
        throw refus({});
    }
}

void PrinterSurface::newPage() {
    if (!printer_->newPage())
        throw std::runtime_error("L'imprimante n'a pas pu commencer une nouvelle page.");
}

void PrinterSurface::endDoc() {
    endPainting();
    // Printer and preview jobs end here; only a part file has more to do.
    if (target_.isEmpty()) return;
    // Part and target are taken out first, so after a throw below the destructor finds no part to
    // act on again.
    const QString part = std::exchange(part_, QString());
    const QString target = std::exchange(target_, QString());
    printer_->setOutputFileName(target);
    // A part that writePdfInfo cannot update keeps the information Qt wrote and is renamed all the
    // same.
    writePdfInfo(part, {toQ(documentInfo().title), userFullName(), QCoreApplication::applicationName()});
    // rename replaces the target in one step, so the file holds either its old content or the
    // whole new document.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        throw std::runtime_error("Impossible d'écrire le fichier « " + fromQ(target) + " ».");
    }
}

void PrinterSurface::abortDoc() {
    // The printer job is aborted only while painting; the painter is then ended and any part file
    // removed.
    if (painting()) printer_->abort();
    endPainting();
    dropPart();
}

void PrinterSurface::dropPart() {
    // Without a part file there is nothing to undo; otherwise the part is deleted and the printer
    // pointed back at the target, ready for another beginDoc.
    if (target_.isEmpty()) return;
    QFile::remove(part_);
    printer_->setOutputFileName(target_);
    part_.clear();
    target_.clear();
}

QRect PrinterSurface::pageRect() const {
    // Both rectangles are in device pixels at the printer's resolution: at 600 dpi an A4 paper is
    // about 4960 by 7016.
    return printer_->pageLayout().paintRectPixels(printer_->resolution());
}

QRect PrinterSurface::paperRect() const {
    return printer_->pageLayout().fullRectPixels(printer_->resolution());
}

int PrinterSurface::pageWidth() const {
    return paperRect().width();
}

int PrinterSurface::pageHeight() const {
    return paperRect().height();
}

int PrinterSurface::offsetX() const {
    // The margin offsets: the printable area's top-left corner measured from the paper's, both in
    // the same pixels.
    return pageRect().left() - paperRect().left();
}

int PrinterSurface::offsetY() const {
    return pageRect().top() - paperRect().top();
}

int PrinterSurface::printableWidth() const {
    return pageRect().width();
}

int PrinterSurface::printableHeight() const {
    return pageRect().height();
}

int PrinterSurface::dpiX() const {
    return printer_->logicalDpiX();
}

int PrinterSurface::dpiY() const {
    return printer_->logicalDpiY();
}

void PainterSurface::applyPen() {
    const Pen& p = pen();
    // The pen is handed to the painter only when it differs from the last one applied; text
    // drawing resets appliedPen_ because it puts the font colour in the painter's pen.
    if (appliedPen_ == p) return;
    appliedPen_ = p;
    Qt::PenStyle style = Qt::SolidLine;
    if (p.style == PenStyle::Dash) style = Qt::DashLine;
    if (p.style == PenStyle::Dot) style = Qt::DotLine;
    // wide pens end round, as the printed sketches and curves expect at their joins
    painter_.setPen(
        QPen(QBrush(toQ(p.color)), p.width < 1 ? 1 : p.width, style, Qt::RoundCap, Qt::RoundJoin));
}

void PainterSurface::applyBrush() {
    const Brush& b = brush();
    // Any brush style other than Solid fills nothing.
    painter_.setBrush(b.style == BrushStyle::Solid ? QBrush(toQ(b.color)) : QBrush(Qt::NoBrush));
}

PainterSurface::ResolvedFont& PainterSurface::resolved() {
    // The last font used is checked first, then every font resolved on this device; only a new key
    // builds a QFont. current_ points into fonts_, whose unique_ptr elements keep it valid while
    // the vector grows.
    if (current_ && current_->key == font()) return *current_;
    for (const auto& f : fonts_) {
        if (f->key == font()) return *(current_ = f.get());
    }
    // An empty name falls back to Arial and a size of 0 or less to 10 points.
    QFont f(toQ(font().name.empty() ? std::string("Arial") : font().name));
    f.setPointSize(font().size > 0 ? font().size : 10);
    f.setBold(font().bold);
    f.setItalic(font().italic);
    f.setUnderline(font().underline);
    f.setStrikeOut(font().strikeOut);
    // the face resolved for the device, so that metrics and drawing agree
    const QFont onDevice(f, device_);
    fonts_.push_back(std::make_unique<ResolvedFont>(
        ResolvedFont{font(), onDevice, QFontMetrics(onDevice, device_), {}, {}}));
    return *(current_ = fonts_.back().get());
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2) {
    applyPen();
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterSurface::drawPolyline(std::span<const Point> points) {
    applyPen();
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    painter_.drawPolyline(polygon);
}

void PainterSurface::drawSegments(std::span<const Segment> segments) {
    applyPen();
    QList<QLine> lines;
    lines.reserve(static_cast<qsizetype>(segments.size()));
    for (const Segment& s : segments)
        lines.append(QLine(s.a.x, s.a.y, s.b.x, s.b.y));
    painter_.drawLines(lines);
}

// the box (x1, y1)–(x2, y2) excludes its right and bottom edges, as the print layouts count it
void PainterSurface::rectangle(int x1, int y1, int x2, int y2) {
    applyPen();
    applyBrush();
    // For (0, 0) to (10, 5) the QRect runs from (0, 0) to (9, 4), ten pixels by five.
    painter_.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void PainterSurface::ellipse(int x1, int y1, int x2, int y2) {
    applyPen();
    applyBrush();
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

const QTextLayout* PainterSurface::shapedLine(ResolvedFont& font, const std::string& text) {
    // A text shaped before in this font returns its cached layout without reshaping.
    if (const auto it = font.lines.find(text); it != font.lines.end()) return it->second.get();
    const QString s = toQ(text);
    // Control characters and line or paragraph separators give null, and textOut then falls back
    // to drawText; null is not cached, so such text is checked again on each call.
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return nullptr;
    auto layout = std::make_unique<QTextLayout>(s, font.font, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter_.layoutDirection());
    layout->setTextOption(option);
    // keeps the shaped glyphs after the layout, for every later draw
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // A width far beyond any page keeps the text on one line.
    if (line.isValid()) line.setLineWidth(1e6);
    layout->endLayout();
    // Null also when the layout did not make exactly one line.
    if (!line.isValid() || layout->lineCount() != 1) return nullptr;
    // The layout belongs to the font's cache and lives until beginPainting clears fonts_.
    return font.lines.emplace(text, std::move(layout)).first->second.get();
}

void PainterSurface::textOut(int x, int y, const std::string& text) {
    ResolvedFont& rf = resolved();
    const QFontMetrics& fm = rf.metrics;
    // A solid brush first fills the text's box at (x, y): textWidth wide and the font's height
    // tall.
    if (brush().style == BrushStyle::Solid)
        painter_.fillRect(QRect(x, y, textWidth(text), fm.height()), toQ(brush().color));
    painter_.setFont(rf.font);
    // The font colour becomes the painter's pen, so the cached pen is marked stale for the next
    // shape.
    painter_.setPen(toQ(font().color));
    appliedPen_.reset();
    // the baseline at the font's whole-pixel ascent below y, as drawText(point) places it
    if (const QTextLayout* layout = shapedLine(rf, text)) {
        const qreal baseline = y + fm.ascent();
        // The line is moved so that its baseline lands on y plus the font's ascent, where the
        // drawText fallback below puts it.
        layout->draw(&painter_, QPointF(x, baseline - layout->lineAt(0).ascent()));
        return;
    }
    painter_.drawText(QPoint(x, y + fm.ascent()), toQ(text));
}

void PainterSurface::drawText(const Rect& rect, const std::string& text, int flags) {
    const QFont& f = qfont();
    int qflags = 0;
    // Horizontally centre wins over right, with left by default; vertically centre wins over
    // bottom, with top by default.
    qflags |= (flags & AlignHCenter) ? Qt::AlignHCenter
              : (flags & AlignRight) ? Qt::AlignRight
                                     : Qt::AlignLeft;
    qflags |= (flags & AlignVCenter)  ? Qt::AlignVCenter
              : (flags & AlignBottom) ? Qt::AlignBottom
                                      : Qt::AlignTop;
    if (flags & SingleLine) qflags |= Qt::TextSingleLine;
    if (flags & WordBreak) qflags |= Qt::TextWordWrap;
    // The same exclusive right and bottom edges as rectangle.
    const QRect box(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    const QString s = toQ(text);
    painter_.setFont(f);
    if (brush().style == BrushStyle::Solid)
        painter_.fillRect(painter_.boundingRect(box, qflags, s), toQ(brush().color));
    painter_.setPen(toQ(font().color));
    appliedPen_.reset();
    painter_.drawText(box, qflags, s);
}

// Widths are cached per resolved font by text, so measuring the same label again costs one lookup.
int PainterSurface::textWidth(const std::string& text) {
    ResolvedFont& f = resolved();
    const auto it = f.widths.find(text);
    if (it != f.widths.end()) return it->second;
    const int w = f.metrics.horizontalAdvance(toQ(text));
    f.widths.emplace(text, w);
    return w;
}

int PainterSurface::textHeight(const std::string&) {
    // The font's line height whatever the text; the text itself is not looked at.
    return resolved().metrics.height();
}

PageSelection selectionOf(const QPrinter& printer) {
    PageSelection out;
    // Only an explicit page range sets from and to; otherwise they stay as PageSelection gives
    // them.
    if (printer.printRange() == QPrinter::PageRange) {
        out.from = printer.fromPage();
        out.to = printer.toPage();
    }
    out.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // a printer that makes the copies itself gets one document; a file needs them drawn
    if (!printer.supportsMultipleCopies()) {
        out.copies = printer.copyCount();
        out.collate = printer.collateCopies();
    }
    return out;
}

std::unique_ptr<Surface> choosePrinter(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                                       int pageCount) {
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Impression des lignes d'influence"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    // The range fields appear only for more than one page; a count of 0 stands for an unknown
    // count and shows none.
    if (pageCount > 1) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(1, pageCount);
    }
    dialog.setOptions(options);
    // a range chosen for the last document is not this one's
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
    // Cancel gives null; otherwise the surface shares the printer the caller keeps, with the
    // dialog's choices.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return std::make_unique<PrinterSurface>(printer, selectionOf(*printer));
}

std::unique_ptr<Surface> choosePrinter(QWidget* parent) {
    // A fresh high-resolution printer on each call, with no page range offered.
    return choosePrinter(parent, std::make_shared<QPrinter>(QPrinter::HighResolution), 0);
}

} // namespace ui::qt
