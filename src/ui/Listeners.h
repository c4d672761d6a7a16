#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace ui {

/**
 * A list of callbacks a view subscribes to, to learn that a model changed. Emitting allocates
 * nothing; a callback may connect or disconnect others while it runs.
 */
class Listeners {
  public:
    using Id = std::size_t;

    Id connect(std::function<void()> fn);
    void disconnect(Id id);
    void emit() const;
    bool empty() const { return count_ == 0; }

  private:
    struct Slot {
        std::function<void()> fn;
        bool active = true;
    };
    // a deque keeps a running callback in place while another is connected
    std::deque<Slot> slots_;
    std::size_t count_ = 0;
};

} // namespace ui
