#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace ui {

/**
 * How far a long computation is, and whether it should stop. Shared between the work, which runs
 * apart from the window and reports into it, the window, which shows it with "Interrompre", and the
 * executor, which stops a run that a newer input supersedes. Every member may be called from any
 * thread.
 */
class Progress {
  public:
    /** The work has done `done` of `total` steps; false when it should stop now, writing nothing. */
    bool step(int done, int total) {
        done_.store(done, std::memory_order_relaxed);
        total_.store(total, std::memory_order_relaxed);
        return !stopped();
    }
    /** Asks the work to stop (the user's "Interrompre", or a newer run). */
    void stop() { stop_.store(true, std::memory_order_relaxed); }
    bool stopped() const { return stop_.load(std::memory_order_relaxed); }
    int done() const { return done_.load(std::memory_order_relaxed); }
    int total() const { return total_.load(std::memory_order_relaxed); }

  private:
    std::atomic<int> done_{0};
    std::atomic<int> total_{0};
    std::atomic<bool> stop_{false};
};

/**
 * Runs a computation apart from the controls, then shows its result with the controls: the one model
 * of every computation that can outlast a frame.
 *
 * `work` reads only the plain data it captured (never a control, which belongs to the window's
 * thread; numbers and dates are written with the formats in force when it was started, which an
 * executor running it apart hands it as a ThreadFormats) and returns the step that
 * writes its result into the controls in one go; that step runs where the controls live, and may
 * be empty (nothing to show: stopped, or superseded). A newer run supersedes an older one: one not
 * started yet is replaced, a running one is asked to stop and its result is dropped. A fault thrown
 * by the work or by its step is shown as the dispatcher shows a handler's fault.
 */
class Executor {
  public:
    using Show = std::function<void()>;
    using Work = std::function<Show()>;

    /** A run with its progress, shown under `caption` while it lasts, with "Interrompre". */
    struct Task {
        Work work;
        std::shared_ptr<Progress> progress; ///< may be null: no progress shown, nothing to stop
        std::string caption;
    };

    Executor() = default;
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;
    virtual ~Executor() = default;

    virtual void run(Work work) = 0;
    /** The same with its progress; by default as run(work), the progress never shown. */
    virtual void start(Task task) { run(std::move(task.work)); }
};

/**
 * The newest of one page's computations apart from the window. Starting a run, or superseding (a newer
 * input), stops the run under way; what a run returns is shown only while it is still the newest, and
 * so is a fault it throws. Its pending step calls into this object: the page unsets or destroys its
 * executor before it goes.
 */
class LatestRun {
  public:
    /** The work, given its progress to report into and to stop on; returns the step that shows it. */
    using Work = std::function<Executor::Show(Progress&)>;

    /** A newer input: the run under way stops and will show nothing. */
    void supersede() {
        ++generation_;
        if (running_) running_->stop();
        running_.reset();
    }
    /** A run was started and has neither shown nor been superseded. */
    bool running() const { return running_ != nullptr; }
    /** `work` through `executor` with its progress shown under `caption`, superseding the run under way. */
    void start(Executor& executor, std::string caption, Work work) {
        supersede();
        const std::uint64_t generation = generation_;
        auto progress = std::make_shared<Progress>();
        running_ = progress;
        executor.start({[this, generation, progress, work = std::move(work)]() -> Executor::Show {
                            Executor::Show show;
                            try {
                                show = work(*progress);
                            } catch (...) {
                                // told on the window's thread, unless a newer run superseded this one
                                return [this, generation, fault = std::current_exception()] {
                                    if (ended(generation)) std::rethrow_exception(fault);
                                };
                            }
                            return [this, generation, show = std::move(show)] {
                                if (ended(generation) && show) show();
                            };
                        },
                        progress, std::move(caption)});
    }

  private:
    /** On the window's thread: the run `generation` ends, and is still the newest. */
    bool ended(std::uint64_t generation) {
        if (generation != generation_) return false;
        running_.reset();
        return true;
    }

    std::uint64_t generation_ = 0;
    std::shared_ptr<Progress> running_;
};

/** Without a window: the work and then its result at once, on the caller's thread. */
class ImmediateExecutor final : public Executor {
  public:
    void run(Work work) override {
        if (Show show = work()) show();
    }
};

} // namespace ui
