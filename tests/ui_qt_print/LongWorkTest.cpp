// A long work run by the Qt dialogs: on a thread of its own, the window's events going on, its
// failure passed on, "Interrompre" heard by the work, and the separator of its start kept.
#include "ui/NumberText.h"
#include "ui/qt/QtDialogs.h"

#include "../common/QtTestApplication.h"

#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(LongWork, RunsApartWhileTheWindowsEventsGoOn) {
    testing_qt::application();
    ui::qt::QtDialogs dialogs;
    ui::setDecimalSeparator(',');
    std::atomic<bool> timerFired{false};
    QTimer::singleShot(0, [&] {
        // the window's side changes the separator while the work runs
        ui::setDecimalSeparator('.');
        timerFired = true;
    });
    std::thread::id worker;
    int lastAnswer = -1;
    std::string written;
    dialogs.runLong("Travail", 3, [&](const ui::Dialogs::Progress& progress) {
        worker = std::this_thread::get_id();
        // the caller's timer fires while the work runs (bounded wait)
        for (int i = 0; i < 400 && !timerFired; ++i)
            std::this_thread::sleep_for(5ms);
        lastAnswer = progress(3);
        written = ui::formatFloat("%.2f", 1.5);
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(lastAnswer, 1);
    EXPECT_EQ(written, "1,50") << "the work writes with the separator of its start";
    ui::setDecimalSeparator(',');
}

TEST(LongWork, InterrompreStopsTheWorkAndAFailureReachesTheCaller) {
    testing_qt::application();
    ui::qt::QtDialogs dialogs;
    dialogs.setProgressPresenter(
        [](QProgressDialog& box) { QTimer::singleShot(20, &box, &QProgressDialog::cancel); });
    int steps = 0;
    dialogs.runLong("Travail", 1000, [&](const ui::Dialogs::Progress& progress) {
        while (steps < 20000 && progress(steps)) {
            ++steps;
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_LT(steps, 20000) << "the work heard Interrompre";

    dialogs.setProgressPresenter({});
    EXPECT_THROW(
        dialogs.runLong("Travail", 1, [](const ui::Dialogs::Progress&) { throw std::runtime_error("x"); }),
        std::runtime_error);
}

} // namespace
