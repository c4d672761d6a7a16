// The program's start-up as main() makes it, to its first painted window (for bench_felt).
#include "app/TForm1.h"
#include "shell/ApplicationIcon.h"
#include "shell/Memory.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/WindowView.h"

#include "FirstPaint.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    shell::keepFreedMemory();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVANEL"));
    ui::qt::applyUserLocale();
    ui::qt::installQtTranslations(QLocale::system());
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanel"));
    QApplication::setWindowIcon(shell::applicationIcon());
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    // QStandardPaths builds the config location from the application name set above, so the
    // recent-studies file lands in this program's own folder only because that name is set first.
    form.setRecentFile(ui::qt::fromQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                     QStringLiteral("/etudes-recentes.json")));
    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window(form, services);
    // The dialogs get their parent only now, since the view they attach to exists only once the
    // window is built.
    dialogs.setParent(&window.view());
    // Built on the view before showFitted, so it is already in place when the first paint comes.
    bench::FirstPaint end(window.view());
    window.view().showFitted();
    return application.exec();
}
