/*
 * Window properties stored through assign, plus a close query that defers to an optional handler.
 */
#include "ui/Window.h"

namespace ui {

Window::Window(std::string name, std::string caption)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)) {}

void Window::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void Window::setStatus(const std::string& status) {
    assign(status_, status);
}

void Window::setAutoSize(bool autoSize) {
    assign(autoSize_, autoSize);
}

bool Window::closeQuery() {
    // Starts true, so with no handler, or one that leaves it alone, closing is allowed.
    bool canClose = true;
    if (onCloseQuery) onCloseQuery(canClose);
    return canClose;
}

} // namespace ui
