/*
 * Holds a caption, a list of item texts, the selected index (-1 for none) and a column count.
 * Every entry point that can leave the index out of range either resets it to -1 or throws. Only
 * setItemIndex reports a selection change, through notifyValue and then onClick; the other setters
 * only notify.
 */
#include "ui/RadioGroup.h"

#include <stdexcept>

namespace ui {

RadioGroup::RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int itemIndex)
    : Control(std::move(name), colors::BtnFace), caption_(std::move(caption)), items_(std::move(items)),
      itemIndex_(itemIndex >= 0 && itemIndex < static_cast<int>(items_.size()) ? itemIndex : -1) {}

void RadioGroup::setCaption(const std::string& caption) {
    assign(caption_, caption);
}

void RadioGroup::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // The index is reset without any selection event. Index 3 with two new items becomes -1; index
    // 1 is kept.
    if (itemIndex_ >= count()) itemIndex_ = -1;
    notify();
}

const std::string& RadioGroup::itemText(int index) const {
    if (index < 0 || index >= count())
        throw std::out_of_range(name() + " : élément " + std::to_string(index) + " absent");
    return items_[static_cast<std::size_t>(index)];
}

void RadioGroup::setItemText(int index, const std::string& text) {
    // itemText does the bounds check, so a bad index throws before anything is written.
    if (itemText(index) == text) return;
    items_[static_cast<std::size_t>(index)] = text;
    notify();
}

std::string RadioGroup::selectedText() const {
    return itemIndex_ >= 0 ? items_[static_cast<std::size_t>(itemIndex_)] : std::string();
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count())
        throw std::out_of_range(name() + " : élément " + std::to_string(index) + " absent");
    // -1 is accepted and clears the selection; an unchanged index raises nothing.
    if (!assign(itemIndex_, index)) return;
    notifyValue();
    if (onClick) onClick();
}

void RadioGroup::setColumns(int columns) {
    // 0 or a negative count becomes 1.
    if (columns < 1) columns = 1;
    assign(columns_, columns);
}

void RadioGroup::copyState(const Control& from) {
    Control::copyState(from);
    const auto& other = dynamic_cast<const RadioGroup&>(from);
    caption_ = other.caption_;
    items_ = other.items_;
    itemIndex_ = other.itemIndex_;
    columns_ = other.columns_;
}

} // namespace ui
