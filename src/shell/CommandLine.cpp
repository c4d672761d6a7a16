// the program's headers before Qt's, whose "emit" keyword the models' listeners use as a name
#include "app/TForm1.h"
#include "note/CalculationNote.h"

#include "shell/CommandLine.h"
#include "shell/NoteOutput.h"
#include "ui/qt/Binding.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace shell {

namespace {

const char* const kHelp =
    "Usage : ProjectOrvanel [ETUDE.orv]\n"
    "        ProjectOrvanel --note ETUDE.orv SORTIE.pdf [--sections LISTE] [--papier A4|A3]\n"
    "\n"
    "Coefficients de répartition transversale des tabliers de ponts (méthode Guyon-Massonnet-Barès).\n"
    "Sans option, ouvre la fenêtre (et l'étude donnée).\n"
    "\n"
    "Options :\n"
    "  --note ETUDE.orv SORTIE.pdf  écrit la note de calcul de l'étude, sans fenêtre ni écran\n"
    "  --sections LISTE             sections de la note, séparées par des virgules :\n"
    "                               principal, fourier, essieux, rigidites, dalle, rives\n"
    "                               (par défaut : les onglets dont les données diffèrent\n"
    "                               des valeurs de départ)\n"
    "  --papier A4|A3               format du papier de la note (A4 par défaut)\n"
    "  -h, --help                   affiche cette aide\n"
    "  -v, --version                affiche la version du programme\n"
    "\n"
    "Codes de sortie : 0 réussite ; 1 étude refusée ou fichier de sortie impossible à écrire ;\n"
    "2 ligne de commande incorrecte ; 3 note écrite, mais une ou plusieurs sections refusées\n"
    "(leur message figure dans la note).\n";

int fail(int status, const std::string& line) {
    std::fprintf(stderr, "ProjectOrvanel : %s\n", line.c_str());
    return status;
}

// What the handlers of the window without display say: the last error is the refusal of the study.
class Recorder : public ui::Dialogs {
  public:
    std::string last;
    void warning(const std::string& text) override { last = text; }
    void error(const std::string& text) override { last = text; }
    void information(const std::string&) override {}
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    Answer ask(const std::string&, const std::string&) override { return Answer::No; }
    std::unique_ptr<ui::Surface> printerSetup() override { return nullptr; }
    void openFile(const std::string&) override {}
};

struct Nowhere : ui::Clipboard {
    void setText(const std::string&) override {}
};

std::string oneLine(std::string text) {
    for (std::size_t i = 0; (i = text.find("\r\n", i)) != std::string::npos;)
        text.replace(i, 2, " ");
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

} // namespace

bool runsWithoutWindow(int argc, char* argv[]) {
    // the window takes a study's name only: any option is work (or a mistake) for the command line
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') return true;
    return false;
}

void quietQt() {
    // the command line's standard error holds its own French line, not the toolkit's notices
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    });
}

std::optional<int> runCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption noteOption(QStringLiteral("note"));
    const QCommandLineOption sections(QStringLiteral("sections"), QString(), QStringLiteral("liste"));
    const QCommandLineOption papier(QStringLiteral("papier"), QString(), QStringLiteral("format"));
    parser.addOptions({help, showVersion, noteOption, sections, papier});
    parser.addPositionalArgument(QStringLiteral("fichiers"), QString());
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return fail(2, "option inconnue « " + ui::qt::fromQ(parser.unknownOptionNames().first()) +
                               " » (ProjectOrvanel --help donne les options).");
        return fail(2, "ligne de commande incorrecte : une option attend une valeur (ProjectOrvanel --help).");
    }
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (parser.isSet(showVersion)) {
        std::printf("ORVANEL version %s\n", ui::qt::fromQ(version).c_str());
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (!parser.isSet(noteOption)) {
        if (parser.isSet(sections) || parser.isSet(papier))
            return fail(2, "--sections et --papier ne s'emploient qu'avec --note.");
        return std::nullopt;
    }
    if (files.size() != 2)
        return fail(2, "--note attend deux fichiers : l'étude et la note à écrire (ProjectOrvanel --note "
                       "ETUDE.orv SORTIE.pdf).");
    Paper paper = Paper::A4;
    if (parser.isSet(papier)) {
        const QString p = parser.value(papier).toUpper();
        if (p == QStringLiteral("A3"))
            paper = Paper::A3;
        else if (p != QStringLiteral("A4"))
            return fail(2, "format de papier inconnu « " + ui::qt::fromQ(parser.value(papier)) +
                               " » (A4 ou A3).");
    }
    const std::string studyPath = ui::qt::fromQ(files.at(0));
    const std::string output = ui::qt::fromQ(files.at(1));

    note::Choice choice;
    if (parser.isSet(sections)) {
        for (const QString& s : parser.value(sections).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const std::string name = ui::qt::fromQ(s.trimmed().toLower());
            bool known = false;
            for (const char* n : note::kSectionNames)
                known = known || name == n;
            if (!known)
                return fail(2, "section inconnue « " + name +
                                   " » (sections : principal, fourier, essieux, rigidites, dalle, rives).");
            choice.sections.push_back(name);
        }
        if (choice.sections.empty()) return fail(2, "--sections attend au moins une section.");
    }

    Recorder said;
    Nowhere nowhere;
    app::TForm1 form(said, nowhere);
    form.setProgramVersion(ui::qt::fromQ(version));
    if (!form.OuvrirEtude(studyPath)) return fail(1, oneLine(said.last));
    if (choice.sections.empty()) {
        choice.sections = note::changedSections(form);
        // a study at its start values still has its main tab to show
        if (choice.sections.empty()) choice.sections.push_back("principal");
    }
    try {
        const note::CalculationNote calculation(form.studyText(), QFileInfo(files.at(0)).fileName().toStdString(),
                                                ui::qt::fromQ(version), choice);
        writeNotePdf(calculation, output, paper);
        if (!calculation.refusals().empty()) {
            std::string which;
            for (const note::Refusal& r : calculation.refusals())
                which += (which.empty() ? "" : ", ") + ("« " + r.section + " »");
            return fail(3, "note écrite dans « " + output + " », mais sections refusées (voir la note) : " + which + ".");
        }
    } catch (const std::exception& e) {
        return fail(1, oneLine(e.what()));
    }
    return 0;
}

} // namespace shell
