#pragma once

#include "ui/Executor.h"

#include <QObject>

#include <exception>
#include <thread>

namespace ui::qt {

/**
 * Runs each work on a thread of its own, one at a time, and its result's show in the event loop of
 * the window's thread, so that typing goes on while a long computation runs. A work handed over
 * while another runs waits for it; a newer one replaces it before it starts, and the result of a
 * run that has a successor waiting is dropped. The destructor waits for the running work; a result
 * not yet shown is then dropped.
 */
class ThreadExecutor final : public QObject, public ui::Executor {
  public:
    ThreadExecutor() = default;
    ~ThreadExecutor() override;

    void run(Work work) override;
    /** A work is running or waiting. */
    bool busy() const { return busy_; }

  private:
    void start(Work work);
    void finished(Show show, std::exception_ptr error);

    std::thread worker_;
    bool busy_ = false;
    Work next_;
};

} // namespace ui::qt
