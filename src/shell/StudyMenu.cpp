/*
 * Builds the window's Fichier menu and ties each action to the form. Most entries go through the
 * local `entry` helper, which sets a window-wide shortcut and runs the handler through runEvent.
 * The calculation-note action is connected directly instead, because noteDeCalcul is handed the
 * services itself. The recent-studies submenu is rebuilt by a closure that is both run once here
 * and stored in the form's onStudyChanged. That closure compares against the last list it showed.
 */
#include "shell/StudyMenu.h"

#include "app/TForm1.h"
#include "shell/NoteDialog.h"
#include "shell/PropertiesDialog.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shell {

using namespace ui::qt;

QMenuBar* addStudyMenu(QWidget& window, app::TForm1& form, Services& services) {
    auto* bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("MenuEtudes"));
    QMenu* file = bar->addMenu(QStringLiteral("&Fichier"));
    // The helper captures by reference, but its connected lambda captures only `services` by
    // reference and `handler` by value, so each handler lives on after this function returns.
    auto entry = [&](const QString& text, const QKeySequence& keys, std::function<void()> handler) {
        QAction* a = file->addAction(text);
        a->setShortcut(keys);
        // Window-wide: the shortcut works wherever the focus is in the window, not only while the
        // menu is open.
        a->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(a, &QAction::triggered, &window,
                         [&services, handler] { runEvent(services, handler); });
        return a;
    };
    entry(QStringLiteral("&Nouveau"), QKeySequence::New, [&form] { form.NouveauClick(); });
    entry(QStringLiteral("&Ouvrir…"), QKeySequence::Open, [&form] { form.OuvrirClick(); });
    entry(QStringLiteral("&Enregistrer"), QKeySequence::Save, [&form] { form.EnregistrerClick(); });
    entry(QStringLiteral("Enregistrer &sous…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
          [&form] { form.EnregistrerSousClick(); });
    file->addSeparator();
    // The dialog edits a copy; the form receives it only on confirmation, so cancelling changes
    // nothing.
    entry(QStringLiteral("&Propriétés de l'étude…"), QKeySequence(), [&form, &window] {
        app::StudyProperties properties = form.properties();
        if (editProperties(&window, properties)) form.setProperties(properties);
    });
    // the action runs the dialog itself: its messages go through the services like any event's
    QAction* note = file->addAction(QStringLiteral("Note de &calcul…"));
    note->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    note->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(note, &QAction::triggered, &window,
                     [&window, &form, &services] { noteDeCalcul(&window, form, services); });
    file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("Études &récentes"));
    recent->setObjectName(QStringLiteral("MenuEtudesRecentes"));
    // rebuilt when the list changes, not at each change of the title
    auto shownList = std::make_shared<std::optional<std::vector<std::string>>>();
    auto fillRecent = [recent, &form, &services, shownList] {
        // At first the optional is empty and never equals a list, so the first call always fills
        // the submenu, even with no studies.
        if (*shownList == form.recentStudies()) return;
        *shownList = form.recentStudies();
        recent->clear();
        int n = 0;
        for (const std::string& path : form.recentStudies()) {
            const QString shown = QDir::toNativeSeparators(toQ(path));
            // Numbered from 1 with a mnemonic: with the menu open, typing 3 opens the third study.
            QAction* a = recent->addAction(QStringLiteral("&%1 %2").arg(++n).arg(shown));
            // `path` is captured by value, so each action keeps its own copy. Parented to
            // `recent`, the connection ends when clear() deletes the action.
            QObject::connect(a, &QAction::triggered, recent, [&form, &services, path] {
                runEvent(services, [&] { form.OuvrirEtude(path); });
            });
        }
        // An empty list greys out the submenu rather than showing it empty.
        recent->setEnabled(n > 0);
    };
    fillRecent();
    form.onStudyChanged = fillRecent;
    file->addSeparator();
    entry(QStringLiteral("&Quitter"), QKeySequence::Quit, [&window] { window.close(); });
    // The bar is handed to the layout only when the window has one; otherwise it stays a plain
    // child of the window.
    if (window.layout()) window.layout()->setMenuBar(bar);
    return bar;
}

} // namespace shell
