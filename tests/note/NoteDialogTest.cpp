// The note's dialog: the tabs whose inputs changed ticked, the main tab's parts with it, the PDF named
// after the study; the properties' dialog gives back what it was given.
#include "app/TForm1.h"
#include "note/CalculationNote.h"
#include "shell/NoteDialog.h"
#include "shell/PropertiesDialog.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"

#include "QtTestApplication.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool ticked(const QDialog& d, const char* name) {
    auto* box = d.findChild<QCheckBox*>(QString::fromLatin1(name));
    EXPECT_NE(box, nullptr) << name;
    return box && box->isChecked();
}

TEST(NoteDialog, TheChangedTabsAreTickedAndThePdfIsNamedAfterTheStudy) {
    testing_qt::application();
    ui::setDecimalSeparator(',');
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    {
        // a study at its start values: the main tab alone
        const std::unique_ptr<QDialog> d(shell::noteDialog(nullptr, form));
        EXPECT_TRUE(ticked(*d, "section_principal"));
        for (const char* name : {"section_fourier", "section_essieux", "section_rigidites", "section_dalle", "section_rives"})
            EXPECT_FALSE(ticked(*d, name)) << name;
        EXPECT_TRUE(d->findChild<QLineEdit*>(QStringLiteral("fichierPdf"))->text().endsWith(QStringLiteral(".pdf")));
    }
    form.ONGLETDALLE.PORTEEDAL.setText("18");
    form.ONGLETFOURIER.PORTEE.setText("25");
    const std::unique_ptr<QDialog> d(shell::noteDialog(nullptr, form));
    EXPECT_FALSE(ticked(*d, "section_principal"));
    EXPECT_TRUE(ticked(*d, "section_dalle"));
    EXPECT_TRUE(ticked(*d, "section_fourier"));
    EXPECT_FALSE(ticked(*d, "section_rives"));
    // one box a tab, in the order of the window's tabs (the note's order)
    std::vector<std::string> boxes, tabs;
    for (const QCheckBox* box : d->findChildren<QCheckBox*>())
        if (box->objectName().startsWith(QStringLiteral("section_"))) boxes.push_back(box->text().toStdString());
    for (const auto& page : form.ONGLETS.pages())
        for (const char* name : note::kSectionNames)
            if (page.caption == note::sectionCaption(form, name)) tabs.push_back(page.caption);
    EXPECT_EQ(boxes, tabs);
    EXPECT_EQ(boxes.size(), note::kSectionNames.size());
    // the main tab's parts follow its box
    auto* k = d->findChild<QCheckBox*>(QStringLiteral("partieK"));
    ASSERT_NE(k, nullptr);
    EXPECT_FALSE(k->isEnabled());
    d->findChild<QCheckBox*>(QStringLiteral("section_principal"))->setChecked(true);
    EXPECT_TRUE(k->isEnabled());
}

TEST(PropertiesDialog, GivesBackWhatItWasGiven) {
    testing_qt::application();
    app::StudyProperties p;
    p.ouvrage = "PS 12";
    p.affaire = "AFF";
    p.auteur = "J. Martin";
    p.verificateur = "P. Durand";
    p.indice = "B";
    p.date = "02/03/2027";
    p.commentaire = "ligne 1\nligne 2";
    const std::unique_ptr<QDialog> d(shell::propertiesDialog(nullptr, p));
    EXPECT_EQ(shell::propertiesOf(*d), p);
    d->findChild<QLineEdit*>(QStringLiteral("indice"))->setText(QStringLiteral("  C "));
    d->findChild<QPlainTextEdit*>(QStringLiteral("commentaire"))->setPlainText(QStringLiteral("révisé"));
    p.indice = "C";
    p.commentaire = "révisé";
    EXPECT_EQ(shell::propertiesOf(*d), p);
}

} // namespace
