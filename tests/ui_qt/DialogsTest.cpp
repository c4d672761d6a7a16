// The Qt dialogs: filters, the default extension, cancelling, printing not yet installed.
#include "ui/RecordingSurface.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QFileDialog>

#include <gtest/gtest.h>

using ui::qt::QtDialogs;

// Each case is a filter of description and pattern pairs separated by bars. A description without
// its pattern in parentheses gets it appended, and semicolons between patterns become spaces, so
// "Images|*.png;*.jpg" gives "Images (*.png *.jpg)". An empty filter gives no name filters.
TEST(QtDialogs, FiltersBecomeQtNameFilters) {
    testing_qt::application();
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Classeur Excel (*.xls)|*.xls", {"Classeur Excel (*.xls)"}},
        {"Classeur Excel|*.xls|Tous les fichiers|*.*", {"Classeur Excel (*.xls)", "Tous les fichiers (*.*)"}},
        {"Images|*.png;*.jpg", {"Images (*.png *.jpg)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtDialogs::nameFilters(c.filter), c.expected) << c.filter;
}

TEST(QtDialogs, TheSaveDialogProposesTheNameAndAddsTheDefaultExtension) {
    testing_qt::application();
    QtDialogs dialogs;
    QString proposed;
    QStringList filters;
    // The presenter hands back this value in place of the user's choice; an empty optional stands
    // for a cancelled dialog.
    std::optional<QString> answer = QStringLiteral("/tmp/TABLE GMB");
    // The presenter receives the dialog after saveFile has set it up, so the proposed name and the
    // filters can be read here.
    dialogs.setFilePresenter([&](QFileDialog& d) {
        proposed = d.selectedFiles().value(0);
        filters = d.nameFilters();
        return answer;
    });
    // The chosen "/tmp/TABLE GMB" has no extension, so ".xls" is appended to give "/tmp/TABLE
    // GMB.xls".
    EXPECT_EQ(dialogs.saveFile("Transfert EXCEL", "TABLE GMB.xls", "Classeur Excel|*.xls", "XLS"),
              std::optional<std::string>("/tmp/TABLE GMB.xls"));
    EXPECT_TRUE(proposed.endsWith("TABLE GMB.xls"));
    EXPECT_EQ(filters, QStringList{"Classeur Excel (*.xls)"});

    answer = QStringLiteral("/tmp/coefs.XLS");
    // A chosen path already ending in ".XLS" comes back unchanged, with no second extension added.
    EXPECT_EQ(dialogs.saveFile("", "", "", "XLS"), std::optional<std::string>("/tmp/coefs.XLS"));
    answer.reset();
    // The presenter now returns an empty optional, so saveFile reports nothing chosen.
    EXPECT_EQ(dialogs.saveFile("", "TABLE GMB.xls", "", "XLS"), std::nullopt) << "cancelled";
}

TEST(QtDialogs, OnlyASaveThatReplacesAFileAsksBeforeOverwriting) {
    testing_qt::application();
    QtDialogs dialogs;
    bool confirms = false;
    dialogs.setFilePresenter([&](QFileDialog& d) {
        // The dialog asks before overwriting unless DontConfirmOverwrite is set, so confirms holds
        // whether that flag is clear.
        confirms = !d.testOption(QFileDialog::DontConfirmOverwrite);
        return std::optional<QString>(QStringLiteral("/tmp/classeur.xls"));
    });
    ASSERT_TRUE(dialogs.saveFile("Enregistrer l'étude", "etude.orv", "", "ORV"));
    EXPECT_TRUE(confirms) << "a study replaces the file";
    // saveWorkbookFile must set DontConfirmOverwrite, so the same flag read afterwards turns
    // confirms false.
    ASSERT_TRUE(dialogs.saveWorkbookFile("Transfert EXCEL", "TABLE GMB.xls"));
    EXPECT_FALSE(confirms) << "a sheet is added to the workbook: its other sheets stay";
}

TEST(QtDialogs, PrinterSetupUsesTheInstalledPrinterDialog) {
    testing_qt::application();
    QtDialogs dialogs;
    std::vector<QMessageBox::Icon> shown;
    dialogs.setMessagePresenter([&](QMessageBox& box) { shown.push_back(box.icon()); });
    dialogs.setPrinterSetup([](QWidget*) { return std::unique_ptr<ui::Surface>(); });
    // An installed printer setup that returns no surface gives nullptr and shows no message box.
    EXPECT_EQ(dialogs.printerSetup(), nullptr) << "cancelled: nothing to print on, nothing said";

    dialogs.setPrinterSetup([](QWidget*) { return std::make_unique<ui::RecordingSurface>(); });
    EXPECT_NE(dialogs.printerSetup(), nullptr);
    // Neither the cancelled nor the accepted setup showed a message.
    EXPECT_TRUE(shown.empty());
}

TEST(QtDialogs, QtsOwnTextsFollowAFrenchLocale) {
    testing_qt::application();
    // installQtTranslations returns whether it installed anything: false for English, true once
    // French texts are loaded.
    EXPECT_FALSE(ui::qt::installQtTranslations(QLocale(QLocale::English))) << "English needs none";
    ASSERT_TRUE(ui::qt::installQtTranslations(QLocale(QLocale::French, QLocale::France)));
    // the buttons of every dialog, the fields' context menu, the print dialog
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("Co&ller"));
    // Only checks that the print dialog's title is translated at all, not what the translation
    // says.
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"));
}
