/*
 * Builds the "Note de calcul" dialog, reads the user's choice back from it, and makes the note in
 * two long works: first computing the sections from the study's text, then drawing the result to a
 * PDF file or a printer. Widgets are found again by their object names, so each name set in
 * noteDialog must match the one read in choiceOf and noteDeCalcul. noteDeCalcul reopens the dialog
 * until the choice is usable or cancelled. The "Aperçu" button computes, previews and may print
 * without closing the dialog.
 */
#include "shell/NoteDialog.h"

#include "app/TForm1.h"
#include "note/CalculationNote.h"
#include "shell/NoteOutput.h"
#include "ui/qt/PrinterSurface.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace shell {

using ui::qt::fromQ;
using ui::qt::toQ;

namespace {

// An unsaved study gives the home folder's "note-de-calcul.pdf". Otherwise the note goes beside
// the study, and completeBaseName drops only the last suffix, so "/x/pont.v2.etude" gives
// "/x/pont.v2 - note de calcul.pdf".
QString defaultPdfName(app::TForm1& form) {
    if (form.studyPath().empty()) return QDir::home().filePath(QStringLiteral("note-de-calcul.pdf"));
    const QFileInfo study(toQ(form.studyPath()));
    return study.dir().filePath(study.completeBaseName() + QStringLiteral(" - note de calcul.pdf"));
}

// Ties a check box's object name and caption to a bool of note::Choice, so the dialog's defaults
// and the reading of the ticks come from one table.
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

// Sections come out in kSectionNames order, not in the order they were ticked. The main tab's
// parts are read even while their group is disabled. The envelope counts only when its box is both
// enabled and ticked.
note::Choice choiceOf(const QDialog& d) {
    note::Choice c;
    for (const char* name : note::kSectionNames)
        if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("section_") + QLatin1String(name)); box && box->isChecked())
            c.sections.emplace_back(name);
    for (const Parts& p : kParts)
        if (auto* box = d.findChild<QCheckBox*>(QLatin1String(p.name))) c.*p.member = box->isChecked();
    if (auto* box = d.findChild<QCheckBox*>(QStringLiteral("partieEnveloppe")))
        c.enveloppe = box->isEnabled() && box->isChecked();
    return c;
}

// the note computed apart from the window, with progress; nothing when the user stopped it (or it
// failed: said)
std::unique_ptr<note::CalculationNote> compute(app::TForm1& form, const note::Choice& choice, ui::Dialogs& dialogs) {
    // what the work reads is taken here, on the window's side
    const std::string text = form.studyText();
    const std::string version = form.programVersion();
    const std::string name = form.studyPath().empty() ? std::string("Nouvelle étude")
                                                      : fromQ(QFileInfo(toQ(form.studyPath())).fileName());
    std::unique_ptr<note::CalculationNote> out;
    // The progress total is the number of sections. An Interrupted from the note is caught inside
    // the work and only empties `out`, so stopping returns nullptr without a message. Any other
    // exception reaches the outer catch and is reported.
    try {
        dialogs.runLong("Note de calcul : calcul des sections", static_cast<int>(choice.sections.size()),
                        [&](const ui::Dialogs::Progress& progress) {
                            try {
                                out = std::make_unique<note::CalculationNote>(
                                    text, name, version, choice, [&](int done, int) { return progress(done); });
                            } catch (const note::CalculationNote::Interrupted&) {
                                out.reset();
                            }
                        });
    } catch (const std::exception& e) {
        dialogs.error(std::string("La note de calcul n'a pas pu être calculée :\r\n") + e.what());
        return nullptr;
    }
    return out;
}

// the refused sections named; true when the user still wants the note
bool acceptRefusals(const note::CalculationNote& n, ui::Dialogs& dialogs) {
    // Without refusals, the note goes on without a question.
    if (n.refusals().empty()) return true;
    std::string text = "Ces sections n'ont pas pu être calculées avec leurs données ; la note présentera leurs "
                       "données et le motif du refus, sans résultat :\r\n";
    // One bullet per refused section, with its name and the reason it was refused.
    for (const note::Refusal& r : n.refusals())
        text += "\r\n• " + r.section + " : " + r.message;
    text += "\r\n\r\nÉcrire la note quand même ?";
    return dialogs.ask("Note de calcul", text) == ui::Dialogs::Answer::Yes;
}

// the steps of a drawing in hundredths, the page count being known once the note is laid out
constexpr int kSteps = 100;

} // namespace

QDialog* noteDialog(QWidget* parent, app::TForm1& form) {
    auto* d = new QDialog(parent);
    d->setObjectName(QStringLiteral("NoteDeCalcul"));
    d->setWindowTitle(QStringLiteral("Note de calcul"));
    auto* layout = new QVBoxLayout(d);

    auto* sections = new QGroupBox(QStringLiteral("Sections (onglets)"), d);
    auto* sectionsLayout = new QVBoxLayout(sections);
    // A section is ticked when its tab changed. When no tab changed, only "principal" is ticked,
    // so the dialog never opens with nothing chosen.
    const std::vector<std::string> changed = note::changedSections(form);
    for (const char* name : note::kSectionNames) {
        auto* box = new QCheckBox(toQ(note::sectionCaption(form, name)), sections);
        box->setObjectName(QStringLiteral("section_") + QLatin1String(name));
        box->setChecked(std::find(changed.begin(), changed.end(), name) != changed.end() ||
                        (changed.empty() && std::string(name) == "principal"));
        sectionsLayout->addWidget(box);
        // The envelope box sits indented under "essieux". When it is not current, it starts
        // unticked and disabled, its tooltip gives the reason, and no connection is made, so
        // ticking "essieux" never enables it.
        if (std::string(name) == "essieux") {
            // the envelope when the window shows one of its current inputs: the note computes it anew
            const bool current = form.ONGLETDIFFUSION.envelopeCurrent();
            auto* envelope = new QCheckBox(current ? QStringLiteral("Position la plus défavorable (enveloppe)")
                                                   : QStringLiteral("Position la plus défavorable (non calculée)"),
                                           sections);
            envelope->setObjectName(QStringLiteral("partieEnveloppe"));
            envelope->setToolTip(QString::fromStdString(current ? std::string() : form.ONGLETDIFFUSION.envelopeRefusal()));
            envelope->setChecked(current);
            envelope->setEnabled(current && box->isChecked());
            if (current) QObject::connect(box, &QCheckBox::toggled, envelope, &QWidget::setEnabled);
            auto* indent = new QHBoxLayout;
            indent->setContentsMargins(24, 0, 0, 0);
            indent->addWidget(envelope);
            sectionsLayout->addLayout(indent);
        }
        // The part boxes appear only under the "principal" section.
        if (std::string(name) != "principal") continue;
        auto* parts = new QWidget(sections);
        auto* partsLayout = new QVBoxLayout(parts);
        partsLayout->setContentsMargins(24, 0, 0, 0);
        // A default-built Choice gives the starting ticks, so the dialog opens with the same parts
        // a Choice holds by default.
        const note::Choice defaults;
        for (const Parts& p : kParts) {
            auto* part = new QCheckBox(QString::fromUtf8(p.caption), parts);
            part->setObjectName(QLatin1String(p.name));
            part->setChecked(defaults.*p.member);
            partsLayout->addWidget(part);
        }
        // The parts follow their section's box: disabled while "principal" is unticked.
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
    // The path and its browse button are usable only while the PDF radio is chosen. Both radios
    // share the `output` parent, so choosing the printer unchecks the PDF radio.
    QObject::connect(toPdf, &QRadioButton::toggled, path, &QWidget::setEnabled);
    QObject::connect(toPdf, &QRadioButton::toggled, browse, &QWidget::setEnabled);
    QObject::connect(browse, &QPushButton::clicked, d, [d, path] {
        const QString chosen = QFileDialog::getSaveFileName(d, QStringLiteral("Note de calcul"), path->text(),
                                                            QStringLiteral("Document PDF (*.pdf)"));
        // A cancelled file dialog keeps the old path. "note" becomes "note.pdf", while "Note.PDF"
        // is kept as it is.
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
    // Only the accept and reject roles close the dialog. "Aperçu" has the action role, so it runs
    // its own handler and leaves the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    layout->addWidget(buttons);
    return d;
}

// An empty pdfPath means the printer. If the printer setup gives no surface, false is returned
// before anything is drawn.
bool writeNote(app::TForm1& form, const note::Choice& choice, const NoteTarget& target, ui::Dialogs& dialogs) {
    const auto n = compute(form, choice, dialogs);
    if (!n || !acceptRefusals(*n, dialogs)) return false;
    std::unique_ptr<ui::Surface> printer;
    if (target.pdfPath.empty() && !(printer = dialogs.printerSetup())) return false;
    bool written = false;
    try {
        dialogs.runLong("Note de calcul : mise en page", kSteps, [&](const ui::Dialogs::Progress& progress) {
            // Progress is scaled to hundredths, so 7 pages done out of 21 gives 7*100/21 = 33. The
            // max guards against a total of zero.
            const auto step = [&](int done, int total) { return progress(done * kSteps / std::max(total, 1)); };
            // For the printer, the note counts as written once at least one page was drawn.
            written = printer ? note::render(n->document(), *printer, step).pages > 0
                              : writeNotePdf(*n, target.pdfPath, target.paper, step);
        });
    } catch (const std::exception& e) {
        dialogs.error(e.what());
        return false;
    }
    // Only a PDF gets a confirmation naming the file that was written.
    if (written && !printer) dialogs.information("La note de calcul a été écrite :\r\n" + target.pdfPath);
    return written;
}

void noteDeCalcul(QWidget* parent, app::TForm1& form, ui::qt::Services& services) {
    // The dialog is owned here and deleted on return. The preview handler captures d, form and
    // dialogs by reference, which is valid only because exec runs inside this function.
    const std::unique_ptr<QDialog> d(noteDialog(parent, form));
    ui::Dialogs& dialogs = services.dialogs;
    auto* preview = d->findChild<QPushButton*>(QStringLiteral("apercu"));
    QObject::connect(preview, &QPushButton::clicked, d.get(), [&] {
        const note::Choice choice = choiceOf(*d);
        // A preview needs at least one section. The warning is returned as the lambda's void
        // result.
        if (choice.sections.empty()) return dialogs.warning("Choisir au moins une section de la note.");
        const auto n = compute(form, choice, dialogs);
        if (!n) return;
        // A closed preview stops here. Otherwise the note already computed is printed without
        // computing it again.
        if (!dialogs.printPreview(0, [&](ui::Surface& s) { note::render(n->document(), s); })) return;
        if (const auto printer = dialogs.printerSetup()) {
            try {
                dialogs.runLong("Note de calcul : impression", kSteps, [&](const ui::Dialogs::Progress& progress) {
                    note::render(n->document(), *printer, [&](int done, int total) {
                        return progress(done * kSteps / std::max(total, 1));
                    });
                });
            } catch (const std::exception& e) {
                dialogs.error(e.what());
            }
        }
    });
    // Each refusal below shows a warning and reopens the same dialog, so the user's ticks and path
    // are kept.
    for (;;) {
        if (d->exec() != QDialog::Accepted) return;
        const note::Choice choice = choiceOf(*d);
        if (choice.sections.empty()) {
            dialogs.warning("Choisir au moins une section de la note.");
            continue;
        }
        const bool pdf = d->findChild<QRadioButton*>(QStringLiteral("versPdf"))->isChecked();
        NoteTarget target;
        // Index 1 is A3, following the order of addItems in noteDialog.
        target.paper = d->findChild<QComboBox*>(QStringLiteral("papier"))->currentIndex() == 1 ? Paper::A3 : Paper::A4;
        if (pdf) {
            // The path is trimmed, so a path of spaces counts as empty and is refused.
            target.pdfPath = fromQ(d->findChild<QLineEdit*>(QStringLiteral("fichierPdf"))->text().trimmed());
            if (target.pdfPath.empty()) {
                dialogs.warning("Indiquer le fichier PDF de la note.");
                continue;
            }
        }
        // writeNote reports its own failures, and the dialog is not reopened whatever it returns.
        writeNote(form, choice, target, dialogs);
        return;
    }
}

} // namespace shell
