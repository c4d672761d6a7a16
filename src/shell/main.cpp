#include "app/TForm1.h"
#include "shell/CommandLine.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

int main(int argc, char* argv[]) {
    // work without a window needs no display: the program chooses the platform that has none
    if (shell::runsWithoutWindow(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        shell::quietQt();
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVANEL"));
    // no display name: Qt would append it to the caption, which already ends the title with ORVANEL
    // after QApplication, which sets the C library's locale: numbers take the user's separator,
    // and the C library is put back to "C" for everything else
    ui::qt::applyUserLocale();
    ui::qt::installQtTranslations(QLocale::system());

    if (const std::optional<int> status =
            shell::runCommandLine(QApplication::arguments(), QStringLiteral(ORVANEL_VERSION)))
        return *status;

    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    form.setProgramVersion(ORVANEL_VERSION);
    form.setRecentFile(ui::qt::fromQ(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                     QStringLiteral("/etudes-recentes.json")));

    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window(form, services);
    dialogs.setParent(&window.view());
    window.view().showFitted();
    // "ProjectOrvanel etude.orv" opens the study (a double-click in the file manager does that)
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        ui::qt::runEvent(services, [&] { form.OuvrirEtude(ui::qt::fromQ(arguments.at(1))); });
    return application.exec();
}
