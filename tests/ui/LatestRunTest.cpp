// The newest of a page's runs apart from the window: what a superseded run returns, or throws, never
// shows, and the run under way is asked to stop.
#include "ui/Executor.h"

#include "../common/HeldExecutor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Pages {
    test::HeldExecutor executor;
    ui::LatestRun run;
    std::vector<std::string> shown;
    std::vector<const ui::Progress*> progresses;

    /** A run that shows `text`, or throws it when `fails`. */
    void start(const std::string& text, bool fails = false) {
        run.start(executor, "Calcul…", [this, text, fails](ui::Progress& progress) -> ui::Executor::Show {
            progresses.push_back(&progress);
            if (fails) throw std::runtime_error(text);
            return [this, text] { shown.push_back(text); };
        });
    }
};

TEST(LatestRun, TheNewestRunShowsAndAnOlderOneIsStoppedAndDropped) {
    Pages p;
    p.start("premier");
    EXPECT_TRUE(p.run.running());
    ASSERT_EQ(p.executor.tasks.size(), 1U);
    EXPECT_EQ(p.executor.tasks[0].caption, "Calcul…");
    ASSERT_NE(p.executor.tasks[0].progress, nullptr);
    p.start("second");
    // the first run was asked to stop when the second started
    EXPECT_TRUE(p.executor.tasks[0].progress->stopped());
    EXPECT_FALSE(p.executor.tasks[1].progress->stopped());
    p.executor.finish(0);
    EXPECT_TRUE(p.shown.empty());
    EXPECT_TRUE(p.run.running());
    p.executor.finish(1);
    EXPECT_EQ(p.shown, std::vector<std::string>{"second"});
    EXPECT_FALSE(p.run.running());
}

TEST(LatestRun, ASupersededRunShowsNothingAndItsFaultIsNotTold) {
    struct Case {
        const char* what;
        bool fails;
    };
    for (const Case c : {Case{"a result", false}, Case{"a fault", true}}) {
        Pages p;
        p.start("ancien", c.fails);
        p.run.supersede();
        EXPECT_FALSE(p.run.running()) << c.what;
        EXPECT_TRUE(p.executor.tasks[0].progress->stopped()) << c.what;
        EXPECT_NO_THROW(p.executor.finish(0)) << c.what;
        EXPECT_TRUE(p.shown.empty()) << c.what;
    }
}

TEST(LatestRun, AFaultOfTheNewestRunIsToldOnTheWindowsThread) {
    Pages p;
    p.start("division par zéro", true);
    ASSERT_EQ(p.executor.tasks.size(), 1U);
    // the work itself does not throw out of the executor: its step does, where the controls live
    ui::Executor::Show show;
    ASSERT_NO_THROW(show = p.executor.tasks[0].work());
    ASSERT_TRUE(show);
    EXPECT_THROW(show(), std::runtime_error);
    EXPECT_FALSE(p.run.running());
}

} // namespace
