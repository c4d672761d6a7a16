#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"

#include <QApplication>
#include <QStandardPaths>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVANEL"));
    QApplication::setApplicationDisplayName(QStringLiteral("ORVANEL"));
    // after QApplication, which sets the C library's locale: numbers take the user's separator,
    // and the C library is put back to "C" for everything else
    ui::qt::applyUserLocale();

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
