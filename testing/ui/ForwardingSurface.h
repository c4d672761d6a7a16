#pragma once

#include "ui/Surface.h"

#include <memory>

namespace ui {

/**
 * A surface that draws on another one it shares: the target keeps what was drawn after this one
 * is gone (a test keeps its recording surface after the print job has released the surface it was
 * handed). Pen, brush and font are passed on with every call.
 */
class ForwardingSurface : public Surface {
  public:
    explicit ForwardingSurface(std::shared_ptr<Surface> target);

    void beginDoc() override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;

    int pageWidth() const override;
    int pageHeight() const override;
    int offsetX() const override;
    int offsetY() const override;
    int printableWidth() const override;
    int printableHeight() const override;
    int dpiX() const override;
    int dpiY() const override;
    PageSelection pageSelection() const override;

    void rectangle(int x1, int y1, int x2, int y2) override;
    void ellipse(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawText(const Rect& rect, const std::string& text, int flags) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;

    Surface& target() { return *target_; }

  protected:
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawPolyline(std::span<const Point> points) override;
    void drawSegments(std::span<const Segment> segments) override;

  private:
    void sync();

    std::shared_ptr<Surface> target_;
};

} // namespace ui
