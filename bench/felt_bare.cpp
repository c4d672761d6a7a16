// A bare Qt window with the program's eight tabs, to its first painted window (for bench_felt).
#include "FirstPaint.h"

#include <QApplication>
#include <QTabWidget>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    auto* tabs = new QTabWidget;
    for (const char* caption : {"CALCULS GMB", "TABLE GMB", "SERIES DE FOURIER", "POUTRES DE RIVE", "RIGIDITES",
                                "DALLE BIAISE", "CHARGES D'ESSIEUX", "AIDE"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    (new QVBoxLayout(&window))->addWidget(tabs);
    bench::FirstPaint end(window);
    window.showMaximized();
    return application.exec();
}
