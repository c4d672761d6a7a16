#pragma once

#include <functional>

namespace ui {

/**
 * Runs a computation apart from the controls, then shows its result with the controls.
 *
 * `work` reads only the plain data it captured (never a control, which belongs to the window's
 * thread) and returns the step that writes its result into the controls; that step runs where the
 * controls live. A run handed over while an earlier one has not started yet replaces it: only the
 * newest input is worth computing.
 */
class Executor {
  public:
    using Show = std::function<void()>;
    using Work = std::function<Show()>;

    Executor() = default;
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;
    virtual ~Executor() = default;

    virtual void run(Work work) = 0;
};

/** Without a window: the work and then its result at once, on the caller's thread. */
class ImmediateExecutor final : public Executor {
  public:
    void run(Work work) override {
        if (Show show = work()) show();
    }
};

} // namespace ui
