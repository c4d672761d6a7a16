#pragma once

#include "ui/Surface.h"

#include <string>
#include <vector>

namespace ui {

/**
 * A surface that records every drawing call as data, with the pen, brush and font in effect, for
 * tests and for measuring a page without a printer. Page geometry is configurable (an A4 page at
 * 600 dpi without unprintable border by default).
 *
 * Text metric, deterministic: with p = font size × dpiY / 72 (the em in pixels, at least 1),
 * the height of any text is Round(1.2 p) and its width is Round(0.5 p) per character (UTF-8 code
 * point), one more tenth of p per character for bold.
 */
class RecordingSurface : public Surface {
  public:
    struct Geometry {
        int pageWidth = 4960;
        int pageHeight = 7016;
        int offsetX = 0;
        int offsetY = 0;
        /** -1: pageWidth − 2 offsetX (pageHeight − 2 offsetY). */
        int printableWidth = -1;
        int printableHeight = -1;
        int dpiX = 600;
        int dpiY = 600;
    };

    struct Op {
        enum class Kind { BeginDoc, NewPage, EndDoc, Line, Rectangle, Ellipse, Text, TextRect };

        Kind kind;
        int page = 0; ///< 1 for the first page of the document
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string text;
        int flags = 0;
        Pen pen;
        Brush brush;
        Font font;
    };

    RecordingSurface();
    explicit RecordingSurface(const Geometry& geometry);

    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    /** Records the end of the document, and counts it as dropped. */
    void abortDoc() override;

    int pageWidth() const override { return g_.pageWidth; }
    int pageHeight() const override { return g_.pageHeight; }
    int offsetX() const override { return g_.offsetX; }
    int offsetY() const override { return g_.offsetY; }
    int printableWidth() const override;
    int printableHeight() const override;
    int dpiX() const override { return g_.dpiX; }
    int dpiY() const override { return g_.dpiY; }
    PageSelection pageSelection() const override { return selection_; }
    /** What a print dialog would have chosen. */
    void setPageSelection(const PageSelection& selection) { selection_ = selection; }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawText(const Rect& rect, const std::string& text, int flags) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

    const std::vector<Op>& ops() const { return ops_; }
    /** Pages begun in the current (or last) document. */
    int pageCount() const { return page_; }
    bool inDocument() const { return inDoc_; }
    int documentsEnded() const { return docsEnded_; }
    int documentsAborted() const { return docsAborted_; }
    /** The recorded ops of one kind, in order. */
    std::vector<Op> opsOf(Op::Kind kind) const;
    /** Texts drawn (at a point or in a rectangle), in order; of one page when page > 0. */
    std::vector<std::string> texts(int page = 0) const;
    void clear();

  protected:
    void drawLine(int x1, int y1, int x2, int y2) override;

  private:
    void record(Op::Kind kind, int x1, int y1, int x2, int y2, std::string text = {}, int flags = 0);

    Geometry g_;
    PageSelection selection_;
    std::vector<Op> ops_;
    int page_ = 0;
    int docsEnded_ = 0;
    int docsAborted_ = 0;
    bool inDoc_ = false;
};

} // namespace ui
