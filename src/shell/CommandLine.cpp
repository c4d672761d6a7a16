#include "shell/CommandLine.h"

#include "app/TForm1.h"
#include "export/ExcelTransfer.h"
#include "export/XlsWorkbook.h"
#include "loads/AxlesTab.h"
#include "note/CalculationNote.h"
#include "pages/Page.h"
#include "shell/NoteOutput.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/WindowlessDialogs.h"
#include "ui/Workbook.h"

// Qt's keyword macros (emit) after the models' headers
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kVerifier = QStringLiteral("verifier");
const QString kClasseur = QStringLiteral("classeur");
const QString kNote = QStringLiteral("note");
const QString kSections = QStringLiteral("sections");
const QString kPapier = QStringLiteral("papier");
const QString kEnveloppe = QStringLiteral("enveloppe");

std::string utf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// One line per message: the boxes break lines with "\r\n".
std::string oneLine(std::string text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        line += text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

// What the pages would show in boxes, kept in order for the standard error; nothing is ever asked (a
// fresh window has no unsaved changes to lose).
using ConsoleDialogs = ui::WindowlessDialogs;

// The result controls a page writes when it computes: its result grids, and the reports of the pages
// that show their results as text.
std::vector<ui::Control*> resultControls(app::TForm1& form, pages::Page& page) {
    std::vector<ui::Control*> results;
    for (ui::StringGrid* g : page.resultGrids())
        results.push_back(g);
    if (&page == &form.ONGLETRIGIDITES) results.push_back(&form.ONGLETRIGIDITES.MemoRIGIDITE);
    if (&page == &form.ONGLETDALLE) results.push_back(&form.ONGLETDALLE.MemoDAL);
    return results;
}

// The verdict of the pages on a study just opened: each page computed as its button does. A page
// refuses when it writes no result (the main tab says why in its status line, the others in a box);
// what a page said goes to `err` either way (a warning given with results is a notice, not a refusal).
struct Verdict {
    std::vector<const ui::StringGrid*> computed; // the result grids of the pages that accepted
    int refused = 0;
};

Verdict computePages(app::TForm1& form, ConsoleDialogs& dialogs, std::ostream& err) {
    Verdict verdict;
    // what the opening said (the main tab's recalculation ran then)
    const std::vector<std::string> opening = dialogs.take();
    for (pages::Page* page : form.pages()) {
        const std::vector<ui::Control*> results = resultControls(form, *page);
        bool written = false;
        std::vector<std::pair<ui::Control*, ui::Listeners::Id>> listening;
        for (ui::Control* c : results)
            listening.emplace_back(c, c->changed.connect([&written] { written = true; }));
        page->compute();
        for (auto& [c, id] : listening)
            c->changed.disconnect(id);
        std::vector<std::string> said = dialogs.take();
        if (page == &form.ONGLETPRINCIPAL) {
            said.insert(said.begin(), opening.begin(), opening.end());
            // the same tables again change no cell: the main tab's verdict is its status line
            written = form.EtatCalcul.caption().empty();
            if (!written) said.push_back(form.EtatCalcul.caption());
        }
        const std::string caption = page->caption();
        if (written) {
            for (const std::string& m : said)
                err << caption << " : avertissement : " << oneLine(m) << '\n';
            for (ui::StringGrid* g : page->resultGrids())
                verdict.computed.push_back(g);
            continue;
        }
        ++verdict.refused;
        if (said.empty()) err << caption << " : aucun résultat calculé.\n";
        for (const std::string& m : said)
            err << caption << " : " << oneLine(m) << '\n';
    }
    return verdict;
}

// The axles' most unfavourable position of the study, as its button computes it: its sheet joins the
// computed grids, or the page says why not. Returns the refusals (0 or 1).
int computeEnvelope(app::TForm1& form, ConsoleDialogs& dialogs, Verdict& verdict, std::ostream& err) {
    loads::AxlesTab& axles = form.ONGLETDIFFUSION;
    dialogs.take();
    form.guarded([&axles] { axles.BtnEnveloppeClick(); })();
    const std::vector<std::string> said = dialogs.take();
    const std::string caption = axles.caption() + " — " + axles.BoxEnveloppe.caption();
    if (axles.envelopeCurrent()) {
        for (const std::string& m : said)
            err << caption << " : avertissement : " << oneLine(m) << '\n';
        verdict.computed.push_back(&axles.envelopeSheet());
        return 0;
    }
    if (said.empty()) err << caption << " : " << oneLine(axles.envelopeRefusal()) << '\n';
    for (const std::string& m : said)
        err << caption << " : " << oneLine(m) << '\n';
    return 1;
}

// The opened study's file name, for messages.
std::string studyName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens the study as the window does; when refused, says why on `err`: the reason is the first line of
// the box, whose next line adds that the study shown is unchanged.
bool opened(app::TForm1& form, ConsoleDialogs& dialogs, const std::string& study, std::ostream& err) {
    if (form.OuvrirEtude(study)) return true;
    const std::vector<std::string> said = dialogs.take();
    for (const std::string& m : said)
        err << m.substr(0, m.find('\r')) << '\n';
    if (said.empty()) err << "L'étude « " << studyName(study) << " » n'a pas été ouverte.\n";
    return false;
}

int runOnStudy(const Invocation& invocation, const std::string& version, std::ostream& out,
               std::ostream& err) {
    ConsoleDialogs dialogs;
    ui::NoClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    form.setProgramVersion(version);
    const std::string& study = invocation.files.at(0);
    if (!opened(form, dialogs, study, err)) return kExitRefused;
    Verdict verdict = computePages(form, dialogs, err);

    if (invocation.action == Invocation::Action::Verifier) {
        if (verdict.refused > 0) return kExitRefused;
        out << "L'étude « " << studyName(study) << " » est acceptée par chaque onglet.\n";
        return kExitOk;
    }

    if (invocation.envelope) verdict.refused += computeEnvelope(form, dialogs, verdict, err);

    // every export whose grid holds results of this study, under the sheet name of its button
    const std::string& path = invocation.files.at(1);
    xport::XlsWorkbook workbook;
    std::vector<std::string> sheets;
    for (pages::Page* page : form.pages()) {
        for (const pages::PageExport& e : page->exports()) {
            const xport::GridExport& gridExport = e.grid;
            if (std::find(verdict.computed.begin(), verdict.computed.end(), gridExport.grid) ==
                verdict.computed.end())
                continue;
            const std::string sheet = gridExport.sheetName ? gridExport.sheetName() : std::string();
            try {
                workbook.writeGrid(*gridExport.grid, path, sheet);
            } catch (const ui::WorkbookError& error) {
                err << oneLine(xport::errorText(error.typeName(), error.what())) << '\n';
                return kExitWrite;
            }
            sheets.push_back(sheet);
        }
    }
    out << studyName(path) << " :";
    for (const std::string& s : sheets)
        out << " « " << s << " »";
    out << (sheets.empty() ? " aucune feuille écrite.\n" : "\n");
    return verdict.refused > 0 ? kExitRefused : kExitOk;
}

// The calculation note of the study as a PDF file: the sections asked, else the tabs whose inputs
// differ from the start values. A section whose inputs are refused is in the note with its refusal.
int runNote(const Invocation& invocation, const std::string& version, std::ostream& out, std::ostream& err) {
    ConsoleDialogs dialogs;
    ui::NoClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    form.setProgramVersion(version);
    const std::string& study = invocation.files.at(0);
    const std::string& path = invocation.files.at(1);
    if (!opened(form, dialogs, study, err)) return kExitRefused;
    note::Choice choice;
    choice.sections = invocation.sections;
    if (choice.sections.empty()) {
        choice.sections = note::changedSections(form);
        // a study at its start values still has its main tab to show
        if (choice.sections.empty()) choice.sections.push_back("principal");
    }
    if (invocation.envelope) {
        // the envelope is part of the axles' section
        choice.enveloppe = true;
        if (std::find(choice.sections.begin(), choice.sections.end(), "essieux") == choice.sections.end())
            choice.sections.push_back("essieux");
    }
    try {
        const note::CalculationNote calculation(form.studyText(), studyName(study), version, choice);
        writeNotePdf(calculation, path, invocation.a3 ? Paper::A3 : Paper::A4);
        out << studyName(path) << " : note de calcul écrite.\n";
        if (!calculation.refusals().empty()) {
            std::string which;
            for (const note::Refusal& r : calculation.refusals())
                which += (which.empty() ? "" : ", ") + ("« " + r.section + " »");
            err << "Note écrite dans « " << studyName(path) << " », mais sections refusées (voir la note) : "
                << which << ".\n";
            return kExitRefused;
        }
    } catch (const std::exception& e) {
        err << oneLine(e.what()) << '\n';
        return kExitWrite;
    }
    return kExitOk;
}

} // namespace

Invocation parseArguments(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        QCommandLineOption(QStringList{QStringLiteral("h"), kHelp}),
        QCommandLineOption(kVersion),
        QCommandLineOption(kVerifier),
        QCommandLineOption(kClasseur),
        QCommandLineOption(kNote),
        QCommandLineOption(kSections, QString(), QStringLiteral("liste")),
        QCommandLineOption(kPapier, QString(), QStringLiteral("format")),
        QCommandLineOption(kEnveloppe),
    });
    Invocation in;
    if (!parser.parse(list)) {
        const QStringList unknown = parser.unknownOptionNames();
        in.usageError = unknown.isEmpty() ? "une option attend une valeur (" + utf8(parser.errorText()) + ")"
                                          : "option inconnue : " + utf8(unknown.first().size() == 1
                                                                            ? "-" + unknown.first()
                                                                            : "--" + unknown.first());
        return in;
    }
    for (const QString& f : parser.positionalArguments())
        in.files.push_back(utf8(f));
    if (parser.isSet(kHelp)) {
        in.action = Invocation::Action::Help;
        return in;
    }
    if (parser.isSet(kVersion)) {
        in.action = Invocation::Action::Version;
        return in;
    }

    struct Command {
        const QString& option;
        Invocation::Action action;
        const char* files; // what it takes, for the message
        std::size_t count;
    };
    const Command commands[] = {
        {kVerifier, Invocation::Action::Verifier, "ETUDE.orv", 1},
        {kClasseur, Invocation::Action::Classeur, "ETUDE.orv SORTIE.xls", 2},
        {kNote, Invocation::Action::Note, "ETUDE.orv SORTIE.pdf", 2},
    };
    const Command* chosen = nullptr;
    for (const Command& c : commands) {
        if (!parser.isSet(c.option)) continue;
        if (chosen) {
            in.usageError =
                "une seule commande à la fois : --" + utf8(chosen->option) + " ou --" + utf8(c.option);
            return in;
        }
        chosen = &c;
    }
    // the note's options, checked whatever the command: a mistake is said before any work
    if ((parser.isSet(kSections) || parser.isSet(kPapier)) && (!chosen || chosen->action != Invocation::Action::Note)) {
        in.usageError = "--sections et --papier ne s'emploient qu'avec --note";
        return in;
    }
    if (parser.isSet(kEnveloppe)) {
        if (!chosen || (chosen->action != Invocation::Action::Note && chosen->action != Invocation::Action::Classeur)) {
            in.usageError = "--enveloppe ne s'emploie qu'avec --classeur ou --note";
            return in;
        }
        in.envelope = true;
    }
    if (parser.isSet(kSections)) {
        for (const QString& part : parser.value(kSections).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::string name = utf8(part.trimmed().toLower());
            if (std::find_if(std::begin(note::kSectionNames), std::end(note::kSectionNames),
                             [&](const char* n) { return name == n; }) == std::end(note::kSectionNames)) {
                in.usageError = "section inconnue « " + name +
                                " » (sections : principal, fourier, rives, rigidites, dalle, essieux)";
                return in;
            }
            in.sections.push_back(name);
        }
        if (in.sections.empty()) {
            in.usageError = "--sections attend au moins une section";
            return in;
        }
    }
    if (parser.isSet(kPapier)) {
        const QString paper = parser.value(kPapier).toUpper();
        if (paper != QStringLiteral("A4") && paper != QStringLiteral("A3")) {
            in.usageError = "format de papier inconnu « " + utf8(parser.value(kPapier)) + " » (A4 ou A3)";
            return in;
        }
        in.a3 = paper == QStringLiteral("A3");
    }
    if (!chosen) {
        // the window, with the study to open
        if (in.files.size() > 1)
            in.usageError = "une seule étude à ouvrir : « " + in.files[1] + " » est en trop";
        return in;
    }
    in.action = chosen->action;
    if (in.files.size() < chosen->count) {
        in.usageError = "--" + utf8(chosen->option) + " attend " + chosen->files;
    } else if (in.files.size() > chosen->count) {
        in.usageError = "« " + in.files[chosen->count] + " » est en trop après --" + utf8(chosen->option) +
                        " " + chosen->files;
    }
    return in;
}

std::string helpText() {
    return "Usage : orvanel [ETUDE.orv]\n"
           "        orvanel --verifier ETUDE.orv\n"
           "        orvanel --classeur ETUDE.orv SORTIE.xls [--enveloppe]\n"
           "        orvanel --note ETUDE.orv SORTIE.pdf [--sections LISTE] [--papier A4|A3]\n"
           "                [--enveloppe]\n"
           "\n"
           "Coefficients de répartition transversale d'un tablier de pont (méthode\n"
           "Guyon-Massonnet-Barès). Sans commande, ouvre la fenêtre (et l'étude donnée).\n"
           "Les commandes ouvrent l'étude comme la fenêtre l'ouvre, sans fenêtre ni\n"
           "affichage, et font calculer chaque onglet comme son bouton.\n"
           "\n"
           "Commandes :\n"
           "  --verifier ETUDE.orv    dit si chaque onglet accepte les données de l'étude ;\n"
           "                          chaque refus est écrit sur la sortie d'erreur\n"
           "  --classeur ETUDE.orv SORTIE.xls\n"
           "                          écrit chaque tableau de résultats calculé dans le\n"
           "                          classeur, sous le nom de feuille de son bouton\n"
           "                          d'export ; les autres feuilles du classeur sont gardées\n"
           "  --note ETUDE.orv SORTIE.pdf\n"
           "                          écrit la note de calcul de l'étude en PDF\n"
           "  --sections LISTE        sections de la note, séparées par des virgules :\n"
           "                          principal, fourier, rives, rigidites, dalle, essieux\n"
           "                          (par défaut : les onglets dont les données diffèrent\n"
           "                          des valeurs de départ)\n"
           "  --papier A4|A3          format du papier de la note (A4 par défaut)\n"
           "  --enveloppe             avec --classeur ou --note : calcule aussi la position\n"
           "                          la plus défavorable du convoi de l'étude (onglet des\n"
           "                          essieux) et l'écrit dans le classeur ou dans la note\n"
           "  -h, --help              affiche cette aide\n"
           "  --version               affiche la version du programme\n"
           "\n"
           "Les options et les fichiers vont dans n'importe quel ordre : l'étude d'abord,\n"
           "puis le fichier écrit.\n"
           "\n"
           "Statut de sortie :\n"
           "  0  terminé\n"
           "  1  étude refusée : elle ne peut pas être ouverte, ou un onglet refuse ses\n"
           "     données (--classeur écrit alors les tableaux des autres onglets, --note\n"
           "     écrit la note avec le refus dans la section concernée)\n"
           "  2  ligne de commande incorrecte (option inconnue, fichier manquant ou en trop)\n"
           "  3  le fichier de sortie n'a pas pu être écrit ; il reste tel qu'il était\n";
}

void quietQt() {
    // the command line's standard error holds its own French lines, not the toolkit's notices
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}

int runCommand(const Invocation& invocation, const std::string& version, std::ostream& out,
               std::ostream& err) {
    if (!invocation.usageError.empty()) {
        err << "orvanel : " << invocation.usageError << "\n« orvanel --help » donne l'usage.\n";
        return kExitUsage;
    }
    switch (invocation.action) {
    case Invocation::Action::Help:
        out << helpText();
        return kExitOk;
    case Invocation::Action::Version:
        out << "ORVANEL " << version << '\n';
        return kExitOk;
    case Invocation::Action::Verifier:
    case Invocation::Action::Classeur:
        return runOnStudy(invocation, version, out, err);
    case Invocation::Action::Note:
        return runNote(invocation, version, out, err);
    case Invocation::Action::Window:
        break;
    }
    throw std::invalid_argument("runCommand: the window is not a command");
}

} // namespace shell
