// The Fichier menu of the window: its entries and shortcuts run the form's study handlers, and
// closing over unsaved changes asks first.
#include "QtTestApp.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_qt::Program;

namespace {

// Returns the first action of the menu whose text equals the given text exactly, the "&" mnemonic
// and any ellipsis included, or null when no action matches.
QAction* actionOf(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

TEST(StudyMenu, TheEntriesCarryTheUsualShortcutsAndSaveThroughTheDialog) {
    Program p;
    auto* bar = p.find<QMenuBar>("MenuEtudes");
    ASSERT_NE(bar, nullptr);
    // The first action of the menu bar carries the Fichier menu; value(0) yields null on an empty
    // bar, so the ASSERT below stops the test instead of dereferencing it.
    QMenu* file = bar->actions().value(0) ? bar->actions().value(0)->menu() : nullptr;
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&Fichier");
    struct Entry {
        const char* text;
        QKeySequence keys;
    };
    // Each text must match the action's text character for character, since actionOf compares
    // whole strings; a changed mnemonic or "..." in place of "…" fails the lookup.
    const Entry entries[] = {{"&Nouveau", QKeySequence(QStringLiteral("Ctrl+N"))},
                             {"&Ouvrir…", QKeySequence(QStringLiteral("Ctrl+O"))},
                             {"&Enregistrer", QKeySequence(QStringLiteral("Ctrl+S"))},
                             {"Enregistrer &sous…", QKeySequence(QStringLiteral("Ctrl+Shift+S"))}};
    for (const Entry& e : entries) {
        QAction* a = actionOf(file, QString::fromUtf8(e.text));
        ASSERT_NE(a, nullptr) << e.text;
        EXPECT_EQ(a->shortcut(), e.keys) << e.text;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.orv"));
    // Every file dialog is answered with the temporary path, so Enregistrer on a new study goes
    // through the dialog without a user, and the recent menu then holds that one file.
    p.dialogs.setFilePresenter([&](QFileDialog&) -> std::optional<QString> { return path; });
    actionOf(file, QStringLiteral("&Enregistrer"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(p.window->view().windowTitle().startsWith(QStringLiteral("menu.orv – ")));
    auto* recent = p.find<QMenu>("MenuEtudesRecentes");
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(QStringLiteral("menu.orv")));

    // a change shows in the title; closing asks, and Annuler keeps the window
    p.form->CoefAlpha.setValue(0.25);
    EXPECT_TRUE(p.window->view().windowTitle().startsWith(QStringLiteral("menu.orv * – ")));
    p.dialogs.setMessagePresenter([&](QMessageBox& box) {
        p.shown.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
        box.button(QMessageBox::Cancel)->click();
    });
    // A QCloseEvent is built accepted; the view must ignore it when Annuler is clicked, which is
    // what isAccepted reads after the event is sent.
    QCloseEvent close;
    QApplication::sendEvent(&p.window->view(), &close);
    EXPECT_FALSE(close.isAccepted());
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].icon, QMessageBox::Question);
    EXPECT_TRUE(p.shown[0].text.contains(QStringLiteral("Enregistrer les modifications ?")));
}

} // namespace
