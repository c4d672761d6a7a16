// The executor of long computations: a newer run supersedes an older one, a stale result is dropped,
// a fault reaches the error box, a pending run dies with the executor, the progress box stops a run,
// the work writes numbers with the separator of its start.
#include "ui/Fakes.h"
#include "ui/Faults.h"
#include "ui/NumberText.h"
#include "ui/qt/ThreadExecutor.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ui::Executor;

/** A gate a work waits at until the test opens it. */
class Gate {
  public:
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return open_; });
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

/** Runs the event loop until `done` holds (at most two seconds). */
bool settle(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 2000);
}

class ThreadExecutorTest : public ::testing::Test {
  protected:
    ThreadExecutorTest() { testing_qt::application(); }

    /** A work that waits at `gate`, then shows `name` into `shown`. */
    Executor::Work work(const std::string& name, Gate* gate = nullptr) {
        return [this, name, gate]() -> Executor::Show {
            started.fetch_add(1);
            if (gate) gate->wait();
            return [this, name] { shown.push_back(name); };
        };
    }

    ui::FakeDialogs dialogs;
    std::vector<std::string> shown;
    std::atomic<int> started{0};
};

TEST_F(ThreadExecutorTest, ANewerRunSupersedesTheRunningOneAndReplacesTheWaitingOne) {
    ui::qt::ThreadExecutor executor(dialogs);
    Gate gate;
    executor.run(work("first", &gate));
    ASSERT_TRUE(settle([&] { return started.load() == 1; }));
    executor.run(work("second"));
    executor.run(work("third"));
    EXPECT_TRUE(executor.busy());
    gate.open();
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    // the first ran but its result was out of date; the second never started
    EXPECT_EQ(shown, std::vector<std::string>{"third"});
    EXPECT_EQ(started.load(), 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ThreadExecutorTest, AResultAlreadyQueuedWhenANewerInputComesIsDropped) {
    ui::qt::ThreadExecutor executor(dialogs);
    std::atomic<bool> ended{false};
    executor.run([&]() -> Executor::Show {
        ended = true;
        return [this] { shown.push_back("older"); };
    });
    // the work has ended and its show waits in the event queue, not yet run
    while (!ended.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    executor.run(work("newer"));
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"newer"});
}

TEST_F(ThreadExecutorTest, ASupersededRunIsAskedToStop) {
    ui::qt::ThreadExecutor executor(dialogs);
    auto progress = std::make_shared<ui::Progress>();
    std::atomic<bool> sawStop{false};
    executor.start({[&, progress]() -> Executor::Show {
                        started.fetch_add(1);
                        while (progress->step(1, 2))
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        sawStop = true;
                        return [this] { shown.push_back("stopped"); };
                    },
                    progress, "Calcul"});
    ASSERT_TRUE(settle([&] { return started.load() == 1; }));
    executor.run(work("newer"));
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    EXPECT_TRUE(sawStop.load());
    EXPECT_EQ(shown, std::vector<std::string>{"newer"});
}

TEST_F(ThreadExecutorTest, InterrompreStopsTheRunAndItsResultIsNotShown) {
    ui::qt::ThreadExecutor executor(dialogs);
    auto progress = std::make_shared<ui::Progress>();
    executor.start({[&, progress]() -> Executor::Show {
                        while (progress->step(1, 4))
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        return nullptr; // stopped: nothing to show
                    },
                    progress, "Calcul des coefficients"});
    ASSERT_TRUE(settle([&] { return executor.progressBox() != nullptr; }));
    QProgressDialog* box = executor.progressBox();
    EXPECT_EQ(box->labelText(), QStringLiteral("Calcul des coefficients"));
    EXPECT_FALSE(box->isModal()) << "typing goes on while it runs";
    // as the user does: QProgressDialog::cancel() from code only marks the box, without canceled()
    QPushButton* interrompre = box->findChild<QPushButton*>();
    ASSERT_NE(interrompre, nullptr);
    interrompre->click();
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    EXPECT_TRUE(progress->stopped());
    EXPECT_EQ(executor.progressBox(), nullptr);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ThreadExecutorTest, FaultsOfTheWorkAndOfItsShowReachTheErrorBox) {
    struct Case {
        const char* name;
        Executor::Work work;
        std::string message;
    } const cases[] = {
        {"in the work", []() -> Executor::Show { throw std::runtime_error("mémoire"); },
         "Erreur inattendue : mémoire"},
        {"in the show",
         []() -> Executor::Show { return [] { throw ui::ArithmeticFault(ui::ArithmeticFault::Kind::DivisionByZero); }; },
         ui::ArithmeticFault(ui::ArithmeticFault::Kind::DivisionByZero).what()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FakeDialogs d;
        ui::qt::ThreadExecutor executor(d);
        executor.run(c.work);
        ASSERT_TRUE(settle([&] { return !executor.busy(); }));
        ASSERT_EQ(d.messages.size(), 1u);
        EXPECT_EQ(d.messages[0].kind, ui::FakeDialogs::Kind::Error);
        EXPECT_EQ(d.messages[0].text, c.message);
    }
}

TEST_F(ThreadExecutorTest, TheWorkWritesNumbersWithTheSeparatorInForceWhenItStarted) {
    ui::setDecimalSeparator(',');
    ui::qt::ThreadExecutor executor(dialogs);
    Gate gate;
    std::string written;
    executor.run([&]() -> Executor::Show {
        started.fetch_add(1);
        gate.wait();
        written = ui::formatFloat("%.2f", 1.5) + " " + ui::generalText(0.25);
        return nullptr;
    });
    ASSERT_TRUE(settle([&] { return started.load() == 1; }));
    // the window's side changes it while the work runs: the work keeps the one it was handed
    ui::setDecimalSeparator('.');
    gate.open();
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    EXPECT_EQ(written, "1,50 0,25");

    // the next run is handed the new one
    executor.run([&]() -> Executor::Show {
        written = ui::formatFloat("%.2f", 1.5);
        return nullptr;
    });
    ASSERT_TRUE(settle([&] { return !executor.busy(); }));
    EXPECT_EQ(written, "1.50");
    ui::setDecimalSeparator(',');
}

TEST_F(ThreadExecutorTest, DestroyedWhileItsWorkRunsItStopsItAndWaits) {
    auto progress = std::make_shared<ui::Progress>();
    std::atomic<bool> ended{false};
    {
        ui::qt::ThreadExecutor executor(dialogs);
        executor.start({[&, progress]() -> Executor::Show {
                            started.fetch_add(1);
                            while (progress->step(1, 2))
                                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                            ended = true;
                            return [this] { shown.push_back("late"); };
                        },
                        progress, "Calcul"});
        ASSERT_TRUE(settle([&] { return started.load() == 1; }));
    }
    // the destructor asked the work to stop and waited for it: nothing runs on, nothing is shown
    EXPECT_TRUE(progress->stopped());
    EXPECT_TRUE(ended.load());
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ThreadExecutorTest, DestroyedWithARunPendingItWaitsAndShowsNothing) {
    Gate gate;
    {
        ui::qt::ThreadExecutor executor(dialogs);
        executor.run(work("running", &gate));
        executor.run(work("waiting"));
        ASSERT_TRUE(settle([&] { return started.load() == 1; }));
        gate.open();
        // the running work ends; its result, queued to the window, dies with the executor
    }
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(started.load(), 1);
}

} // namespace
