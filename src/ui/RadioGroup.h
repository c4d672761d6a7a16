#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

/**
 * A captioned group of radio items in one or more columns. Item index -1 selects nothing.
 * setItemIndex raises onClick when the index changes, as the user's click does.
 */
class RadioGroup : public Control {
  public:
    explicit RadioGroup(std::string name, std::string caption = {}, std::vector<std::string> items = {},
                        int itemIndex = -1);

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    const std::vector<std::string>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    /** Replaces the items; the index is kept when still valid, else -1 (no event). */
    void setItems(std::vector<std::string> items);
    /** Throws std::out_of_range for a missing item. */
    const std::string& itemText(int index) const;
    void setItemText(int index, const std::string& text);
    /** Text of the selected item; empty when none is. */
    std::string selectedText() const;

    int itemIndex() const { return itemIndex_; }
    /** Throws std::out_of_range unless -1 <= index < count(). */
    void setItemIndex(int index);

    int columns() const { return columns_; }
    void setColumns(int columns);

    std::function<void()> onClick;

  protected:
    void copyState(const Control& from) override;

  private:
    std::string caption_;
    std::vector<std::string> items_;
    int itemIndex_;
    int columns_ = 1;
};

} // namespace ui
