#include "Window.h"

namespace ui {

Window::Window(std::string name, std::string caption)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)) {}

void Window::setCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    notify();
}

void Window::setAutoSize(bool autoSize) {
    if (autoSize_ == autoSize) return;
    autoSize_ = autoSize;
    notify();
}

bool Window::closeQuery() {
    bool canClose = true;
    if (onCloseQuery) onCloseQuery(canClose);
    return canClose;
}

} // namespace ui
