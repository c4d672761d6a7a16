#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace testfiles {

/**
 * The one application of a page-test program, shared by its test files. Never destroyed: the input
 * devices QTest makes are let go at exit after it, and would find it gone. A second QApplication would
 * overwrite the first one's globals (a leak under the sanitizers), so whichever file asks first makes it.
 */
inline QApplication& pageApplication() {
    static int argc = 1;
    static char name[] = "orvanel-page-test";
    static char* argv[] = {name, nullptr};
    if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) return *made;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace testfiles
