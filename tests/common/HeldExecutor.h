// An executor that holds each run until the test runs its work and then its show: the window's
// model of long work, step by step.
#pragma once

#include "ui/Executor.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace test {

class HeldExecutor final : public ui::Executor {
  public:
    void run(Work work) override { start({std::move(work), nullptr, {}}); }
    void start(Task task) override { tasks.push_back(std::move(task)); }
    /** The work of run i, then its show (the result it returns is shown at once). */
    void finish(std::size_t i) {
        if (Show show = tasks.at(i).work()) show();
    }
    std::vector<Task> tasks;
};

} // namespace test
