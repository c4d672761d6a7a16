/*
 * Relays every call to a shared target surface. Document control and geometry queries go straight
 * through. Each drawing or text-measuring call first runs sync(), which copies this surface's pen,
 * brush and font onto the target. The constructor seeds this surface's state from the target's, so
 * the first sync writes back the values the target already had. The target must be non-null, and
 * shared ownership lets it outlive the wrapper.
 */
#include "ui/ForwardingSurface.h"

#include <stdexcept>

namespace ui {

ForwardingSurface::ForwardingSurface(std::shared_ptr<Surface> target) : target_(std::move(target)) {
    // The null check comes before the first dereference of target_, so a null pointer ends in
    // std::invalid_argument rather than a crash.
    if (!target_) throw std::invalid_argument("ForwardingSurface sans surface cible");
    setPen(target_->pen());
    setBrush(target_->brush());
    setFont(target_->font());
}

// Copies state in one direction only, from this surface to the target. A pen, brush or font set
// directly on target() is overwritten by the next drawing or measuring call.
void ForwardingSurface::sync() {
    target_->setPen(pen());
    target_->setBrush(brush());
    target_->setFont(font());
}

void ForwardingSurface::beginDoc() {
    target_->beginDoc();
}
void ForwardingSurface::newPage() {
    target_->newPage();
}
void ForwardingSurface::abortDoc() {
    target_->abortDoc();
}

void ForwardingSurface::endDoc() {
    target_->endDoc();
}

// Geometry and page-selection queries do not depend on pen, brush or font, so they are relayed
// without a sync.
int ForwardingSurface::pageWidth() const {
    return target_->pageWidth();
}
int ForwardingSurface::pageHeight() const {
    return target_->pageHeight();
}
int ForwardingSurface::offsetX() const {
    return target_->offsetX();
}
int ForwardingSurface::offsetY() const {
    return target_->offsetY();
}
int ForwardingSurface::printableWidth() const {
    return target_->printableWidth();
}
int ForwardingSurface::printableHeight() const {
    return target_->printableHeight();
}
int ForwardingSurface::dpiX() const {
    return target_->dpiX();
}
int ForwardingSurface::dpiY() const {
    return target_->dpiY();
}

PageSelection ForwardingSurface::pageSelection() const {
    return target_->pageSelection();
}

void ForwardingSurface::drawLine(int x1, int y1, int x2, int y2) {
    sync();
    // Goes through the target's public line() because a protected member such as drawLine cannot
    // be called through a Surface pointer from a derived class.
    target_->line(x1, y1, x2, y2);
}

void ForwardingSurface::drawPolyline(std::span<const Point> points) {
    sync();
    target_->polyline(points);
}

void ForwardingSurface::drawSegments(std::span<const Segment> segments) {
    sync();
    target_->segments(segments);
}

void ForwardingSurface::rectangle(int x1, int y1, int x2, int y2) {
    sync();
    target_->rectangle(x1, y1, x2, y2);
}

void ForwardingSurface::ellipse(int x1, int y1, int x2, int y2) {
    sync();
    target_->ellipse(x1, y1, x2, y2);
}

void ForwardingSurface::textOut(int x, int y, const std::string& text) {
    sync();
    target_->textOut(x, y, text);
}

void ForwardingSurface::drawText(const Rect& rect, const std::string& text, int flags) {
    sync();
    target_->drawText(rect, text, flags);
}

// Measuring syncs too, because the target's result can depend on the font; RecordingSurface, for
// one, computes width from font().
int ForwardingSurface::textWidth(const std::string& text) {
    sync();
    return target_->textWidth(text);
}

int ForwardingSurface::textHeight(const std::string& text) {
    sync();
    return target_->textHeight(text);
}

} // namespace ui
