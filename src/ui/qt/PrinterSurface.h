#pragma once

#include "ui/Surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class QPrinter;
class QWidget;

namespace ui::qt {

/**
 * The drawing primitives of a Surface on a QPainter, for any paint device: a printer, a PDF file or a
 * widget on screen. Fonts are resolved for the device, so text widths match what is drawn. The page
 * geometry and the document steps belong to the device and are left to the subclass.
 */
class PainterSurface : public Surface {
  public:
    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawText(const Rect& rect, const std::string& text, int flags) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    /** The tolerance set for the device, in its coordinates. */
    double pathTolerance() const override;

  protected:
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawPolyline(std::span<const Point> points) override;
    void drawSegments(std::span<const Segment> segments) override;

    /** Starts painting on `device` (which must outlive the painting); false when it cannot. */
    bool beginPainting(QPaintDevice* device);
    void endPainting();
    bool painting() const { return painter_.isActive(); }
    /** Paths leave out the points whose removal moves them by less than `pixels` of the device (0:
     *  every point drawn). */
    void setPathTolerance(double pixels) { pathTolerance_ = pixels; }

  private:
    void applyPen();
    void applyBrush();
    /** The current model font resolved for the device, with its metrics and the widths of the texts
     *  measured in it: the pages switch between a few fonts and measure the same labels page after page. */
    struct ResolvedFont {
        Font key;
        QFont font;
        QFontMetrics metrics;
        std::unordered_map<std::string, int> widths;
        // each label shaped once: the ticks' numbers recur on every page
        std::unordered_map<std::string, std::unique_ptr<QTextLayout>> lines;
    };
    ResolvedFont& resolved();
    const QFont& qfont() { return resolved().font; }
    /** One line of `text` in the font, shaped and laid out once; nullptr for a text Qt lays out
     *  otherwise on one line (control characters). */
    const QTextLayout* shapedLine(ResolvedFont& font, const std::string& text);

    QPaintDevice* device_ = nullptr;
    QPainter painter_;
    std::vector<std::unique_ptr<ResolvedFont>> fonts_; // for device_; the last one used first
    ResolvedFont* current_ = nullptr;
    // the pen last set on the painter, so that consecutive lines with the same pen set it once
    std::optional<Pen> appliedPen_;
    double pathTolerance_ = 0;
};

/**
 * The print surface on a QPainter over a QPrinter: a real printer or a PDF file. Coordinates are
 * device pixels from the top-left corner of the printable area, as QPainter has them on a printer.
 * Fonts resolve through the system's font configuration ("Arial" finds its metric-compatible face),
 * so text widths match the page layout.
 */
class PrinterSurface : public PainterSurface {
  public:
    /** Draws on `printer`, set up as the user chose (printer, paper, orientation or a file). */
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    /** Draws on a printer the program keeps between jobs (or borrows: a preview's), with the pages
     *  and copies chosen in the print dialog. */
    PrinterSurface(std::shared_ptr<QPrinter> printer, const PageSelection& selection);
    /** A PDF file on A4 paper, with the margins of Qt's page layout for PDF. */
    static std::unique_ptr<PrinterSurface>
    pdf(const QString& path, QPageLayout::Orientation orientation = QPageLayout::Portrait, int dpi = kPdfDpi);
    /** Drops a document left open (a job that failed before it ended). */
    ~PrinterSurface() override;
    /** Draws the pages of a print preview: no file is written whatever the printer's output. */
    void setPreview(bool preview) { preview_ = preview; }

    /** Resolution of PDF output: that of common office printers, for which the pages' fixed pixel
     *  sizes (ticks, pens) were chosen. */
    static constexpr int kPdfDpi = 600;
    /** How far a printed path may move when its points are thinned, device dots: one dot (0.04 mm at
     *  600 dpi, an eighth of the curves' pen). The points drawn are positions truncated to whole dots,
     *  each up to a dot from the curve it samples: a path within a dot of every one of them is as
     *  true to the curve as they are. A curve sampled every dot or two, whose truncated samples step
     *  by a dot from side to side of it, is written without those steps; its file is smaller and
     *  quicker to write. */
    static constexpr double kPathTolerance = 1.0;

    /** Throws std::runtime_error (French message) when the printer or the file cannot be opened, or the
     *  file is read-only. A PDF file is drawn beside its target and renamed over it when whole; the
     *  document's title, its author (the user) and the program as its creator go into its properties. */
    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    /** A PDF file: removes what was drawn, the target stays as it was. A printer: Qt cancels what it
     *  can of the job. */
    void abortDoc() override;

    int pageWidth() const override;
    int pageHeight() const override;
    int offsetX() const override;
    int offsetY() const override;
    int printableWidth() const override;
    int printableHeight() const override;
    int dpiX() const override;
    int dpiY() const override;
    PageSelection pageSelection() const override { return selection_; }

    QPrinter& printer() { return *printer_; }

  private:
    QRect pageRect() const;
    QRect paperRect() const;

    void dropPart();

    std::shared_ptr<QPrinter> printer_;
    PageSelection selection_;
    bool preview_ = false;
    QString target_; // the PDF file asked for, while its document is drawn beside it
    QString part_;   // that file being drawn
};

/** Gives `to` the printer or file, the paper, orientation, margins, resolution and copies of `from`. */
void copyPrinter(const QPrinter& from, QPrinter& to);

/**
 * The printer set-up: Qt's print dialog, where the user chooses a printer, the paper and the
 * orientation, or a PDF file, and the pages among 1 to `pageCount` (0: no range offered), the copies
 * and their order. The choices stay in `printer` for the next job. Nothing when the user cancels.
 */
std::unique_ptr<Surface> choosePrinter(QWidget* parent, const std::shared_ptr<QPrinter>& printer,
                                       int pageCount);
/** The same on a fresh printer. */
std::unique_ptr<Surface> choosePrinter(QWidget* parent);

/** What the print dialog left in `printer`: its page range, and the copies and order a printer
 *  that cannot make copies leaves to the program. */
PageSelection selectionOf(const QPrinter& printer);

} // namespace ui::qt
