#pragma once

#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include <memory>
#include <vector>

namespace testing_qt {

/** A message box as the user would have seen it. */
struct ShownBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

/**
 * The program as main() builds it — real Qt dialogs, the desktop clipboard, the form and its
 * window — with the message boxes recorded instead of shown, so nothing blocks.
 */
struct Program {
    explicit Program(const QLocale& locale = QLocale(QLocale::French)) {
        application();
        ui::qt::applyLocale(locale);
        dialogs.setMessagePresenter([this](QMessageBox& box) {
            shown.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
        });
        form = std::make_unique<app::TForm1>(dialogs, clipboard);
        window = std::make_unique<shell::OrvanelWindow>(*form, services);
        dialogs.setParent(&window->view());
        window->view().resize(1366, 740);
        window->view().show();
        // the user works in the active window: focus and editors need it
        window->view().activateWindow();
        QApplication::setActiveWindow(&window->view());
        (void)QTest::qWaitForWindowActive(&window->view());
    }
    ~Program() {
        window.reset();
        form.reset();
    }

    /** A widget of the window by name; a page not shown yet is laid out first, as when the user
     *  shows its tab. */
    template <class W> W* find(const char* name) const {
        if (W* w = window->view().findChild<W*>(QLatin1String(name))) return w;
        window->view().layOutAllPages();
        return window->view().findChild<W*>(QLatin1String(name));
    }

    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    ui::qt::Services services{dialogs, clipboard};
    std::vector<ShownBox> shown;
    std::unique_ptr<app::TForm1> form;
    std::unique_ptr<shell::OrvanelWindow> window;
};

} // namespace testing_qt
