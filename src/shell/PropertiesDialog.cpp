/*
 * Builds the study-properties dialog, reads it back, and runs it. A table of six line fields
 * drives both the building and the reading. Each entry pairs an object name, a label and a pointer
 * to a string member of StudyProperties, so an entry added to the table is both shown and read
 * back. The comment is handled apart, in a multi-line editor. editProperties chains the two steps:
 * it builds the dialog, runs it modally, and reads the fields only when the user confirms.
 */
#include "shell/PropertiesDialog.h"

#include "ui/qt/Binding.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace shell {

using ui::qt::fromQ;
using ui::qt::toQ;

namespace {

// `member` is a pointer to member: `x.*member` reaches the same string in any StudyProperties, so
// one entry serves filling and reading alike.
struct Field {
    const char* name;
    const char* label;
    std::string app::StudyProperties::*member;
};
constexpr Field kLines[] = {
    {"ouvrage", "&Ouvrage :", &app::StudyProperties::ouvrage},
    {"affaire", "&Affaire / référence :", &app::StudyProperties::affaire},
    {"auteur", "A&uteur :", &app::StudyProperties::auteur},
    {"verificateur", "&Vérificateur :", &app::StudyProperties::verificateur},
    {"indice", "&Indice :", &app::StudyProperties::indice},
    {"date", "&Date :", &app::StudyProperties::date},
};

} // namespace

QDialog* propertiesDialog(QWidget* parent, const app::StudyProperties& properties) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("ProprietesEtude"));
    dialog->setWindowTitle(QStringLiteral("Propriétés de l'étude"));
    auto* form = new QFormLayout;
    for (const Field& f : kLines) {
        // Parented to the dialog, so each edit is deleted with it.
        auto* edit = new QLineEdit(toQ(properties.*f.member), dialog);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->setMinimumWidth(320);
        // The & in each label marks its mnemonic; a text label given to addRow becomes a QLabel
        // whose buddy is the edit, so Alt with that letter moves the focus there.
        form->addRow(QString::fromUtf8(f.label), edit);
    }
    auto* comment = new QPlainTextEdit(toQ(properties.commentaire), dialog);
    comment->setObjectName(QStringLiteral("commentaire"));
    // Tab leaves the comment for the next control instead of typing a tab into the text.
    comment->setTabChangesFocus(true);
    form->addRow(QStringLiteral("&Commentaire :"), comment);
    auto* buttons = new QDialogButtonBox(dialog);
    // As the default button, OK is what Enter in a line field triggers.
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* box = new QVBoxLayout(dialog);
    box->addLayout(form);
    box->addWidget(buttons);
    return dialog;
}

app::StudyProperties propertiesOf(const QDialog& dialog) {
    app::StudyProperties out;
    for (const Field& f : kLines)
        if (auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(f.name)))
            out.*f.member = fromQ(edit->text().trimmed());
    if (auto* comment = dialog.findChild<QPlainTextEdit*>(QStringLiteral("commentaire")))
        out.commentaire = fromQ(comment->toPlainText());
    return out;
}

bool editProperties(QWidget* parent, app::StudyProperties& properties) {
    // The unique_ptr deletes the dialog on return whatever the answer, which also removes it from
    // the parent's children, so repeated use leaves no hidden dialogs behind.
    const std::unique_ptr<QDialog> dialog(propertiesDialog(parent, properties));
    // On cancel or close, `properties` is left exactly as the caller passed it.
    if (dialog->exec() != QDialog::Accepted) return false;
    properties = propertiesOf(*dialog);
    return true;
}

} // namespace shell
