/*
 * Keeps an ordered list of named pages and the index of the one shown. Changes to the pages call
 * notify, while a new active index raises onChange instead. The setters that take a page name find
 * it through indexOf, which returns the first match. addPage does not reject a duplicate name.
 */
#include "ui/PageControl.h"

#include <stdexcept>

namespace ui {

PageControl::PageControl(std::string name, std::vector<Page> pages)
    : Control(std::move(name), colors::BtnFace), pages_(std::move(pages)) {}

void PageControl::addPage(std::string name, std::string caption) {
    pages_.push_back(Page{std::move(name), std::move(caption)});
    notify();
}

void PageControl::setShortCaption(const std::string& pageName, std::string shortCaption) {
    const int i = indexOf(pageName);
    if (i < 0) throw std::out_of_range("PageControl: pas de page " + pageName);
    pages_[static_cast<std::size_t>(i)].shortCaption = std::move(shortCaption);
    notify();
}

void PageControl::setPageHint(const std::string& pageName, std::string hint) {
    const int i = indexOf(pageName);
    if (i < 0) throw std::out_of_range("PageControl: pas de page " + pageName);
    pages_[static_cast<std::size_t>(i)].hint = std::move(hint);
    notify();
}

std::string PageControl::tabHint(int index) const {
    if (index < 0 || index >= count()) return {};
    const Page& p = pages_[static_cast<std::size_t>(index)];
    // The full caption goes into the hint only when a short caption replaces it on the tab. For
    // example, caption "Charges", short "Ch." and hint "Saisie" give "Charges\r\nSaisie".
    std::string hint = p.shortCaption.empty() ? std::string() : p.caption;
    if (!p.hint.empty()) hint += (hint.empty() ? "" : "\r\n") + p.hint;
    return hint;
}

int PageControl::indexOf(const std::string& pageName) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].name == pageName) return static_cast<int>(i);
    return -1;
}

void PageControl::setActiveIndex(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range(name() + " : onglet " + std::to_string(index) + " absent");
    // An unchanged index returns here, so onChange fires only on a real change.
    if (!assign(activeIndex_, index)) return;
    if (onChange) onChange();
}

} // namespace ui
