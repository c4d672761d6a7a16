#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ORVANEL"));
    // no display name: Qt would append it to the caption, which already ends the title with ORVANEL
    // after QApplication, which sets the C library's locale: numbers take the user's separator,
    // and the C library is put back to "C" for everything else
    ui::qt::applyUserLocale();
    ui::qt::installQtTranslations(QLocale::system());

    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    form.Form1.setCaption(form.Form1.caption() + " - version " ORVANEL_VERSION);

    ui::qt::Services services{dialogs, clipboard};
    shell::OrvanelWindow window(form, services);
    dialogs.setParent(&window.view());
    window.view().showFitted();
    return application.exec();
}
