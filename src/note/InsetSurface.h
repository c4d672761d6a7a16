#pragma once

#include "ui/Surface.h"

namespace note {

/**
 * A rectangle of another surface's page seen as a page of its own: what is drawn at (x, y) lands at
 * (left + x, top + y) of the target, and the page, its printable area and its offsets are the
 * rectangle's. The same drawing code then fills a chart's box or the body of a note's page between
 * its header and footer. The document steps belong to the target's owner: here they do nothing.
 */
class InsetSurface : public ui::Surface {
  public:
    InsetSurface(ui::Surface& target, const ui::Rect& box);

    void beginDoc() override {}
    void newPage() override {}
    void endDoc() override {}

    int pageWidth() const override { return box_.right - box_.left; }
    int pageHeight() const override { return box_.bottom - box_.top; }
    int offsetX() const override { return 0; }
    int offsetY() const override { return 0; }
    int printableWidth() const override { return pageWidth(); }
    int printableHeight() const override { return pageHeight(); }
    int dpiX() const override { return target_.dpiX(); }
    int dpiY() const override { return target_.dpiY(); }

    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawText(const ui::Rect& rect, const std::string& text, int flags) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

  protected:
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawPolyline(std::span<const ui::Point> points) override;
    void drawSegments(std::span<const ui::Segment> segments) override;

  private:
    // the pen, brush and font set here, passed on before each call
    void sync();

    ui::Surface& target_;
    ui::Rect box_;
};

} // namespace note
