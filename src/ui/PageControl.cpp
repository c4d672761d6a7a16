#include "ui/PageControl.h"

#include <stdexcept>

namespace ui {

PageControl::PageControl(std::string name, std::vector<Page> pages)
    : Control(std::move(name), colors::BtnFace), pages_(std::move(pages)) {}

void PageControl::addPage(std::string name, std::string caption) {
    pages_.push_back(Page{std::move(name), std::move(caption)});
    notify();
}

int PageControl::indexOf(const std::string& pageName) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].name == pageName) return static_cast<int>(i);
    return -1;
}

void PageControl::setActiveIndex(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range(name() + " : onglet " + std::to_string(index) + " absent");
    if (!assign(activeIndex_, index)) return;
    if (onChange) onChange();
}

} // namespace ui
