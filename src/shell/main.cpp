#include "app/TForm1.h"
#include "shell/ApplicationIcon.h"
#include "shell/CommandLine.h"
#include "shell/Memory.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"

#include <QApplication>
#include <QStandardPaths>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    shell::keepFreedMemory();
    // The arguments are read before Qt starts: a command runs without a window system, and the help,
    // the version and a wrong command line need no Qt at all.
    const shell::Invocation invocation = shell::parseArguments(std::vector<std::string>(argv, argv + argc));
    using Action = shell::Invocation::Action;
    if (!invocation.usageError.empty() || invocation.action == Action::Help ||
        invocation.action == Action::Version)
        return shell::runCommand(invocation, ORVANEL_VERSION, std::cout, std::cerr);
    // a platform the user chose stays his
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (invocation.headless()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            shell::quietQt();
        } else if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            std::cerr << "orvanel : aucun affichage pour ouvrir la fenêtre (ni DISPLAY ni WAYLAND_DISPLAY) ; "
                         "--verifier et --classeur fonctionnent sans affichage.\n";
            return shell::kExitUsage;
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVANEL"));
    // no display name: Qt would append it to the caption, which already ends the title with ORVANEL
    // after QApplication, which sets the C library's locale: numbers take the user's separator,
    // and the C library is put back to "C" for everything else
    ui::qt::applyUserLocale();
    if (invocation.headless()) return shell::runCommand(invocation, ORVANEL_VERSION, std::cout, std::cerr);

    ui::qt::installQtTranslations(QLocale::system());
    // the installed desktop entry, and the icon of the window and of the task bar
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanel"));
    QApplication::setWindowIcon(shell::applicationIcon());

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
    // "orvanel etude.orv" opens the study (a double-click in the file manager does that)
    if (!invocation.files.empty())
        ui::qt::runEvent(services, [&] { form.OuvrirEtude(invocation.files.front()); });
    return application.exec();
}
