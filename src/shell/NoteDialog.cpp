#include "shell/NoteDialog.h"

#include "app/TForm1.h"
#include "note/CalculationNote.h"
#include "shell/NoteOutput.h"
#include "ui/qt/PrinterSurface.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace shell {

using ui::qt::fromQ;
using ui::qt::toQ;

namespace {

QString defaultPdfName(app::TForm1& form) {
    if (form.studyPath().empty()) return QDir::home().filePath(QStringLiteral("note-de-calcul.pdf"));
    const QFileInfo study(toQ(form.studyPath()));
    return study.dir().filePath(study.completeBaseName() + QStringLiteral(" - note de calcul.pdf"));
}

struct Parts {
    const char* name;
    const char* caption;
    bool note::Choice::*member;
};
constexpr Parts kParts[] = {
    {"partieK", "Table des coefficients K", &note::Choice::tableK},
    {"partieT1", "Valeurs particulières T1", &note::Choice::valeursT1},
    {"partieLignes", "Lignes d'influence des fibres standards (21 pages)", &note::Choice::lignesStandard},
    {"partieFibre", "Ligne d'influence de la fibre étudiée", &note::Choice::ligneParticuliere},
};

note::Choice choiceOf(const QDialog& d) {
    note::Choice c;
    for (const char* name : note::kSectionNames)
        if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("section_") + QLatin1String(name)); box && box->isChecked())
            c.sections.emplace_back(name);
    for (const Parts& p : kParts)
        if (auto* box = d.findChild<QCheckBox*>(QLatin1String(p.name))) c.*p.member = box->isChecked();
    return c;
}

// the note computed with progress; nothing when the user stopped it (or it failed: said)
std::unique_ptr<note::CalculationNote> compute(QWidget* parent, app::TForm1& form, const note::Choice& choice,
                                               ui::Dialogs& dialogs) {
    QProgressDialog progress(QStringLiteral("Calcul des sections de la note…"), QStringLiteral("Interrompre"), 0, 1,
                             parent);
    progress.setWindowTitle(QStringLiteral("Note de calcul"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    auto step = [&](int done, int total) {
        progress.setMaximum(std::max(total, 1));
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    const std::string name = form.studyPath().empty() ? std::string("Nouvelle étude")
                                                      : fromQ(QFileInfo(toQ(form.studyPath())).fileName());
    try {
        return std::make_unique<note::CalculationNote>(form.studyText(), name, form.programVersion(), choice, step);
    } catch (const note::CalculationNote::Interrupted&) {
        return nullptr;
    } catch (const std::exception& e) {
        dialogs.error(std::string("La note de calcul n'a pas pu être calculée :\r\n") + e.what());
        return nullptr;
    }
}

// the refused sections named; true when the user still wants the note
bool acceptRefusals(QWidget* parent, const note::CalculationNote& n) {
    if (n.refusals().empty()) return true;
    QString text = QStringLiteral("Ces sections n'ont pas pu être calculées avec leurs données ; la note "
                                  "présentera leurs données et le motif du refus, sans résultat :\n");
    for (const note::Refusal& r : n.refusals())
        text += QStringLiteral("\n• %1 : %2").arg(toQ(r.section), toQ(r.message));
    text += QStringLiteral("\n\nÉcrire la note quand même ?");
    return QMessageBox::question(parent, QStringLiteral("Note de calcul"), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

QDialog* noteDialog(QWidget* parent, app::TForm1& form) {
    auto* d = new QDialog(parent);
    d->setObjectName(QStringLiteral("NoteDeCalcul"));
    d->setWindowTitle(QStringLiteral("Note de calcul"));
    auto* layout = new QVBoxLayout(d);

    auto* sections = new QGroupBox(QStringLiteral("Sections (onglets)"), d);
    auto* sectionsLayout = new QVBoxLayout(sections);
    const std::vector<std::string> changed = note::changedSections(form);
    for (const char* name : note::kSectionNames) {
        auto* box = new QCheckBox(toQ(note::sectionCaption(form, name)), sections);
        box->setObjectName(QStringLiteral("section_") + QLatin1String(name));
        box->setChecked(std::find(changed.begin(), changed.end(), name) != changed.end() ||
                        (changed.empty() && std::string(name) == "principal"));
        sectionsLayout->addWidget(box);
        if (std::string(name) != "principal") continue;
        auto* parts = new QWidget(sections);
        auto* partsLayout = new QVBoxLayout(parts);
        partsLayout->setContentsMargins(24, 0, 0, 0);
        const note::Choice defaults;
        for (const Parts& p : kParts) {
            auto* part = new QCheckBox(QString::fromUtf8(p.caption), parts);
            part->setObjectName(QLatin1String(p.name));
            part->setChecked(defaults.*p.member);
            partsLayout->addWidget(part);
        }
        QObject::connect(box, &QCheckBox::toggled, parts, &QWidget::setEnabled);
        parts->setEnabled(box->isChecked());
        sectionsLayout->addWidget(parts);
    }
    layout->addWidget(sections);

    auto* output = new QGroupBox(QStringLiteral("Sortie"), d);
    auto* form2 = new QFormLayout(output);
    auto* paper = new QComboBox(output);
    paper->setObjectName(QStringLiteral("papier"));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("A3")});
    form2->addRow(QStringLiteral("&Papier :"), paper);
    auto* toPdf = new QRadioButton(QStringLiteral("Fichier &PDF :"), output);
    toPdf->setObjectName(QStringLiteral("versPdf"));
    toPdf->setChecked(true);
    auto* path = new QLineEdit(defaultPdfName(form), output);
    path->setObjectName(QStringLiteral("fichierPdf"));
    path->setMinimumWidth(380);
    auto* browse = new QPushButton(QStringLiteral("Parcourir…"), output);
    auto* row = new QHBoxLayout;
    row->addWidget(path);
    row->addWidget(browse);
    form2->addRow(toPdf, row);
    auto* toPrinter = new QRadioButton(QStringLiteral("&Imprimante"), output);
    toPrinter->setObjectName(QStringLiteral("versImprimante"));
    form2->addRow(toPrinter);
    QObject::connect(toPdf, &QRadioButton::toggled, path, &QWidget::setEnabled);
    QObject::connect(toPdf, &QRadioButton::toggled, browse, &QWidget::setEnabled);
    QObject::connect(browse, &QPushButton::clicked, d, [d, path] {
        const QString chosen = QFileDialog::getSaveFileName(d, QStringLiteral("Note de calcul"), path->text(),
                                                            QStringLiteral("Document PDF (*.pdf)"));
        if (!chosen.isEmpty()) path->setText(chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                                                 ? chosen
                                                 : chosen + QStringLiteral(".pdf"));
    });
    layout->addWidget(output);

    auto* buttons = new QDialogButtonBox(d);
    QPushButton* write = buttons->addButton(QStringLiteral("Écrire la note"), QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("ecrire"));
    QPushButton* preview = buttons->addButton(QStringLiteral("Aperçu…"), QDialogButtonBox::ActionRole);
    preview->setObjectName(QStringLiteral("apercu"));
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    layout->addWidget(buttons);
    return d;
}

void noteDeCalcul(QWidget* parent, app::TForm1& form, ui::qt::Services& services) {
    const std::unique_ptr<QDialog> d(noteDialog(parent, form));
    ui::Dialogs& dialogs = services.dialogs;
    auto* preview = d->findChild<QPushButton*>(QStringLiteral("apercu"));
    QObject::connect(preview, &QPushButton::clicked, d.get(), [&] {
        const note::Choice choice = choiceOf(*d);
        if (choice.sections.empty()) return dialogs.warning("Choisir au moins une section de la note.");
        const auto n = compute(d.get(), form, choice, dialogs);
        if (!n) return;
        if (dialogs.printPreview(0, [&](ui::Surface& s) { note::render(n->document(), s); }))
            if (auto surface = dialogs.printerSetup()) note::render(n->document(), *surface);
    });
    for (;;) {
        if (d->exec() != QDialog::Accepted) return;
        const note::Choice choice = choiceOf(*d);
        if (choice.sections.empty()) {
            dialogs.warning("Choisir au moins une section de la note.");
            continue;
        }
        break;
    }
    const note::Choice choice = choiceOf(*d);
    const auto n = compute(parent, form, choice, dialogs);
    if (!n || !acceptRefusals(parent, *n)) return;
    const bool pdf = d->findChild<QRadioButton*>(QStringLiteral("versPdf"))->isChecked();
    const Paper paper = d->findChild<QComboBox*>(QStringLiteral("papier"))->currentIndex() == 1 ? Paper::A3 : Paper::A4;
    QProgressDialog progress(QStringLiteral("Mise en page de la note…"), QStringLiteral("Interrompre"), 0, 1, parent);
    progress.setWindowTitle(QStringLiteral("Note de calcul"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    auto step = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    if (!pdf) {
        if (auto surface = dialogs.printerSetup()) note::render(n->document(), *surface, step);
        return;
    }
    const std::string path = fromQ(d->findChild<QLineEdit*>(QStringLiteral("fichierPdf"))->text().trimmed());
    if (path.empty()) return dialogs.warning("Indiquer le fichier PDF de la note.");
    try {
        if (!writeNotePdf(*n, path, paper, step)) return; // interrupted: nothing written
    } catch (const std::exception& e) {
        return dialogs.error(e.what());
    }
    dialogs.information("La note de calcul a été écrite :\r\n" + path);
}

} // namespace shell
