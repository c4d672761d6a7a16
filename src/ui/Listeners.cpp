#include "ui/Listeners.h"

namespace ui {

Listeners::Id Listeners::connect(std::function<void()> fn) {
    slots_.push_back(Slot{std::move(fn), true});
    ++count_;
    return slots_.size() - 1;
}

void Listeners::disconnect(Id id) {
    // the callable is kept (inactive): it may be the one running now
    if (id < slots_.size() && slots_[id].active) {
        slots_[id].active = false;
        --count_;
    }
}

void Listeners::emit() const {
    if (count_ == 0) return;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].active) slots_[i].fn();
}

} // namespace ui
