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
        /** Shown on the tab when the full caption would not leave room for the others (the caption
         *  then is the tab's hint); empty: the caption. */
        std::string shortCaption = {};
        /** The page's own hint, shown on its tab after the full caption. */
        std::string hint = {};
    };

    explicit PageControl(std::string name, std::vector<Page> pages = {});

    const std::vector<Page>& pages() const { return pages_; }
    int count() const { return static_cast<int>(pages_.size()); }
    void addPage(std::string name, std::string caption);
    /** Sets the short caption of the page of that name; throws std::out_of_range when none. */
    void setShortCaption(const std::string& pageName, std::string shortCaption);
    /** Sets the hint of the page of that name; throws std::out_of_range when none. */
    void setPageHint(const std::string& pageName, std::string hint);
    /** What the tab's hint shows: the full caption when the tab shows a short one, then the page's
     *  hint, one per line ("" when neither). */
    std::string tabHint(int index) const;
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
