#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// The one application of a Qt test program, whatever its test files: a second QApplication would
// overwrite the first one's globals. Everything here is inline, so including this header is all a
// test needs.
namespace testing_qt {

namespace detail {

inline std::unique_ptr<QApplication>& made() {
    static std::unique_ptr<QApplication> app;
    return app;
}

// the application ends before main() returns, while Qt's own statics still exist
class ApplicationEnd : public ::testing::Environment {
  public:
    void TearDown() override { made().reset(); }
};
inline const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnd);

} // namespace detail

/**
 * The one application of the test program (offscreen: QT_QPA_PLATFORM is set by the test run), made
 * at the first test that asks.
 */
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "orvanel-qt-test";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication>& app = detail::made();
    if (!app) app = std::make_unique<QApplication>(argc, argv);
    return *app;
}

} // namespace testing_qt
