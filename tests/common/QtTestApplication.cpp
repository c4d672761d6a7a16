#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_qt {

namespace {
int argc = 1;
char name[] = "orvanel-qt-test";
char* argv[] = {name, nullptr};
std::unique_ptr<QApplication> app;

// the application must end before main() returns, while Qt's own statics still exist
class ApplicationEnd : public ::testing::Environment {
  public:
    void TearDown() override { app.reset(); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnd);
} // namespace

QApplication& application() {
    if (!app) app = std::make_unique<QApplication>(argc, argv);
    return *app;
}

} // namespace testing_qt
