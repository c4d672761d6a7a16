#pragma once

#include <QApplication>

namespace testing_qt {

/**
 * The one application of the test program (offscreen: QT_QPA_PLATFORM is set by the test run).
 * Made at the first test that asks, gone before the program's own statics (QtTestApplication.cpp).
 */
QApplication& application();

} // namespace testing_qt
