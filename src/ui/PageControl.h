#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

/** A page control: tabs by name and caption, one of them shown. */
class PageControl : public Control {
  public:
    struct Page {
        std::string name;
        std::string caption;
    };

    explicit PageControl(std::string name, std::vector<Page> pages = {});

    const std::vector<Page>& pages() const { return pages_; }
    int count() const { return static_cast<int>(pages_.size()); }
    void addPage(std::string name, std::string caption);
    /** Index of the page of that name, -1 when none. */
    int indexOf(const std::string& pageName) const;

    int activeIndex() const { return activeIndex_; }
    /** Throws std::out_of_range unless 0 <= index < count(); raises onChange on a change. */
    void setActiveIndex(int index);

    std::function<void()> onChange;

  private:
    std::vector<Page> pages_;
    int activeIndex_ = 0;
};

} // namespace ui
