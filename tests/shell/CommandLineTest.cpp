// The command line: options in any order, refused command lines, and the commands run on real studies
// without a window — the exit status, what goes to the standard error, the workbook written.
#include "shell/CommandLine.h"
#include "app/TForm1.h"
#include "export/XlsWorkbook.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "xls/Workbook.h"

#include "../common/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shell::Invocation;
using Action = shell::Invocation::Action;

// Prepends "orvanel" as the program name, so each case lists only the user's arguments while
// parseArguments still receives a whole argv.
Invocation parse(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"orvanel"};
    argv.insert(argv.end(), args.begin(), args.end());
    return shell::parseArguments(argv);
}

TEST(CommandLine, OptionsAndFilesInAnyOrderOrARefusalThatSaysWhy) {
    // For an accepted row the action and the files must match exactly. For a refused row only the
    // error fragment is checked, so its action and files columns are not compared.
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> files;
        std::string error; // a part of the usage error; empty: accepted
    };
    // The rows cover options placed before, after or around the files. They show that --help wins
    // over another command given with it, and that "--" ends the options so a file name may start
    // with a dash.
    const Case cases[] = {
        {{}, Action::Window, {}, ""},
        {{"pont.orv"}, Action::Window, {"pont.orv"}, ""},
        {{"--verifier", "pont.orv"}, Action::Verifier, {"pont.orv"}, ""},
        {{"pont.orv", "--verifier"}, Action::Verifier, {"pont.orv"}, ""},
        {{"--classeur", "pont.orv", "sortie.xls"}, Action::Classeur, {"pont.orv", "sortie.xls"}, ""},
        {{"pont.orv", "--classeur", "sortie.xls"}, Action::Classeur, {"pont.orv", "sortie.xls"}, ""},
        {{"pont.orv", "sortie.xls", "--classeur"}, Action::Classeur, {"pont.orv", "sortie.xls"}, ""},
        {{"--help"}, Action::Help, {}, ""},
        {{"-h"}, Action::Help, {}, ""},
        {{"--verifier", "pont.orv", "--help"}, Action::Help, {"pont.orv"}, ""},
        {{"--version"}, Action::Version, {}, ""},
        // a file whose name starts like an option, after "--"
        {{"--verifier", "--", "-pont.orv"}, Action::Verifier, {"-pont.orv"}, ""},
        {{"--calculer"}, Action::Window, {}, "option inconnue : --calculer"},
        {{"-x", "pont.orv"}, Action::Window, {"pont.orv"}, "option inconnue : -x"},
        {{"--verifier"}, Action::Verifier, {}, "--verifier attend ETUDE.orv"},
        {{"--classeur", "pont.orv"},
         Action::Classeur,
         {"pont.orv"},
         "--classeur attend ETUDE.orv SORTIE.xls"},
        {{"--verifier", "a.orv", "b.orv"}, Action::Verifier, {"a.orv", "b.orv"}, "« b.orv » est en trop"},
        {{"--verifier", "--classeur", "a.orv", "b.xls"},
         Action::Verifier,
         {"a.orv", "b.xls"},
         "une seule commande à la fois"},
        {{"a.orv", "b.orv"}, Action::Window, {"a.orv", "b.orv"}, "une seule étude à ouvrir"},
        {{"--sections", "fourier,rives", "--note", "a.orv", "n.pdf", "--papier", "a3"}, Action::Note, {"a.orv", "n.pdf"}, ""},
        {{"--note", "a.orv"}, Action::Note, {"a.orv"}, "--note attend ETUDE.orv SORTIE.pdf"},
        {{"--enveloppe", "--classeur", "a.orv", "b.xls"}, Action::Classeur, {"a.orv", "b.xls"}, ""},
        {{"a.orv", "--enveloppe"}, Action::Window, {"a.orv"}, "qu'avec --classeur ou --note"},
        {{"--verifier", "a.orv", "--enveloppe"}, Action::Verifier, {"a.orv"}, "qu'avec --classeur ou --note"},
        {{"--verifier", "a.orv", "--sections", "fourier"}, Action::Verifier, {"a.orv"}, "qu'avec --note"},
        {{"--note", "a.orv", "n.pdf", "--sections", "toit"}, Action::Note, {"a.orv", "n.pdf"}, "section inconnue « toit »"},
        {{"--note", "a.orv", "n.pdf", "--papier", "A5"}, Action::Note, {"a.orv", "n.pdf"}, "format de papier inconnu"},
        {{"--note", "a.orv", "n.pdf", "--papier"}, Action::Note, {}, "une option attend une valeur"},
    };
    for (const Case& c : cases) {
        // The arguments joined with a trailing space label each failure; for example
        // {"--verifier", "pont.orv"} gives "--verifier pont.orv ".
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        const Invocation in = parse(c.args);
        // An accepted line must leave usageError empty, not merely short. A refused one only has
        // to contain the fragment, so the message may carry more around it.
        if (c.error.empty()) {
            EXPECT_EQ(in.usageError, "") << line;
            EXPECT_EQ(in.action, c.action) << line;
            EXPECT_EQ(in.files, c.files) << line;
        } else {
            EXPECT_NE(in.usageError.find(c.error), std::string::npos) << line << "→ " << in.usageError;
        }
        // everything but the window runs without one
        EXPECT_EQ(in.headless(), !(c.error.empty() && c.action == Action::Window)) << line;
    }
}

// What one command produced: its exit status and everything it wrote to each stream.
struct Outcome {
    int status;
    std::string out, err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    // The version is passed in as "9.8.7", which --version must echo. The string streams capture
    // the output, so nothing reaches the terminal.
    const int status = shell::runCommand(parse(args), "9.8.7", out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpVersionAndUsageErrorsGiveTheirTextsAndStatuses) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, shell::kExitOk);
    // The help goes to the standard output and must name each command with its arguments and list
    // the exit statuses; "  2  ligne..." pins the usage status's line in that list.
    for (const char* part : {"--verifier ETUDE.orv", "--classeur ETUDE.orv SORTIE.xls", "--version",
                             "Statut de sortie", "  2  ligne de commande incorrecte"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(run({"--version"}).out, "ORVANEL 9.8.7\n");
    // A usage error writes nothing to the standard output. Its error text is the program name, the
    // reason, then a line pointing to --help.
    const Outcome bad = run({"--calculer"});
    EXPECT_EQ(bad.status, shell::kExitUsage);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "orvanel : option inconnue : --calculer\n« orvanel --help » donne l'usage.\n");
}

// Studies made the way the user makes them: a window's inputs set, then saved.
class CommandOnStudy : public testing::Test {
  protected:
    // The expected sheet names below, such as "K v0 α1 θ 0,5", are written with this comma.
    void SetUp() override { ui::setDecimalSeparator(','); }

    // One temporary folder for each test; every study and workbook path is built under it.
    testfiles::TempDir dir{"orvanel_cli"};

    // The file is saved as the user would save it. The fake save dialog must hold the path before
    // EnregistrerSousClick runs, because the click asks for it.
    std::string study(const std::string& name, const std::function<void(app::TForm1&)>& inputs) {
        ui::FakeDialogs dialogs;
        ui::FakeClipboard clipboard;
        app::TForm1 form(dialogs, clipboard);
        inputs(form);
        const std::string path = (dir / name).string();
        dialogs.saveFileAnswer = path;
        form.EnregistrerSousClick();
        EXPECT_TRUE(fs::exists(path)) << name;
        return path;
    }

    // every tab with inputs it accepts
    static void complete(app::TForm1& f) {
        f.CoefTheta.setValue(0.5);
        f.ONGLETFOURIER.NatCharge.setItemIndex(0);
        // This span is the value that withoutSpan sets back to zero.
        f.ONGLETFOURIER.PORTEE.setValue(24);
        f.ONGLETDIFFUSION.NatES.setItemIndex(2);
    }

    // The same inputs with a span of zero; in the tests below it is the Fourier tab that refuses.
    static void withoutSpan(app::TForm1& f) {
        complete(f);
        f.ONGLETFOURIER.PORTEE.setValue(0);
    }

    // The file is read back, and the names come in the workbook's order; the tests only look them
    // up, so that order is never relied on.
    std::vector<std::string> sheets(const std::string& path) {
        std::vector<std::string> names;
        for (const xls::SheetEntry& s : xls::readWorkbook(fs::path(path)).sheets)
            names.push_back(s.name);
        return names;
    }
};

TEST_F(CommandOnStudy, VerifierAcceptsAStudyEveryTabComputesAndNamesEachTabThatRefuses) {
    const std::string good = study("bon.orv", complete);
    const Outcome ok = run({"--verifier", good});
    EXPECT_EQ(ok.status, shell::kExitOk) << ok.err;
    // The message quotes the file name alone, not the full temporary path given on the command
    // line.
    EXPECT_EQ(ok.out, "L'étude « bon.orv » est acceptée par chaque onglet.\n");

    // a span of nothing: the Fourier tab refuses, the others compute
    const Outcome refused = run({"--verifier", study("sans-portee.orv", withoutSpan)});
    // A refusal writes nothing to the standard output, only to the standard error.
    EXPECT_EQ(refused.status, shell::kExitRefused);
    EXPECT_EQ(refused.out, "");
    // rfind from position 0 tests that the error text starts with the Fourier tab's caption.
    EXPECT_EQ(refused.err.rfind("DECOMPOSITION DES CHARGES EN SERIES DE FOURIER : ", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find(" : La portée L de la travée doit être strictement positive."),
              std::string::npos)
        << refused.err;
    // one line per refusal, after the tab's caption; the notices a tab gives with its results (the skew
    // slab's two θ) are marked as such
    std::istringstream lines(refused.err);
    // Lines carrying " : avertissement : " are notices that come with results, not refusals, so
    // only the other lines are counted.
    int refusals = 0;
    for (std::string line; std::getline(lines, line);)
        refusals += line.find(" : avertissement : ") == std::string::npos;
    EXPECT_EQ(refusals, 1) << refused.err;
}

TEST_F(CommandOnStudy, AStudyThatCannotBeOpenedIsRefusedWithTheWindowsReason) {
    const std::string notJson = (dir / "texte.orv").string();
    // Plain text written under a study's extension makes the opening fail on the content rather
    // than on the path.
    std::ofstream(notJson) << "ceci n'est pas une étude";
    struct Case {
        std::string path;
        std::string reason;
    };
    // A missing file, a folder, and a file that is not a study; for the last case only its quoted
    // name is looked for.
    const Case cases[] = {
        {(dir / "absente.orv").string(), "le fichier n'existe pas."},
        {dir.path().string(), "ce n'est pas un fichier ordinaire."},
        {notJson, "« texte.orv »"},
    };
    for (const Case& c : cases) {
        // Each case is run with both commands; --classeur also needs an output path, added below.
        for (const char* command : {"--verifier", "--classeur"}) {
            std::vector<std::string> args{command, c.path};
            if (std::string(command) == "--classeur") args.push_back((dir / "sortie.xls").string());
            const Outcome r = run(args);
            EXPECT_EQ(r.status, shell::kExitRefused) << command << " " << c.path;
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            // the window's box adds that the study shown is unchanged: there is none here
            EXPECT_EQ(r.err.find("L'étude affichée"), std::string::npos) << r.err;
            // The workbook is never created when the study cannot be opened.
            EXPECT_FALSE(fs::exists(dir / "sortie.xls"));
        }
    }
}

TEST_F(CommandOnStudy, ClasseurWritesEveryComputedGridUnderItsButtonsSheetAndKeepsTheOtherSheets) {
    const std::string good = study("bon.orv", complete);
    const std::string book = (dir / "pont.xls").string();
    // a workbook the engineer already keeps notes in
    ui::StringGrid notes("Notes", 1, 1);
    notes.setCell(0, 0, "à garder");
    xport::XlsWorkbook().writeGrid(notes, book, "Notes");

    const Outcome r = run({"--classeur", good, book});
    EXPECT_EQ(r.status, shell::kExitOk) << r.err;
    // The expected names are the kept "Notes" plus five computed grids, each named after its
    // button.
    const std::vector<std::string> expected = {"Notes", "K v0 α1 θ 0,5", "K v0 α1 θ 0,5 PART",
                                               "Charge ponctuelle Q",
                                               // ':' is not allowed in a sheet name; the writer puts '∶'
                                               "θ∶0,50000 α∶1,00000 e∶0,000", "Tandem Bt 16t"};
    const std::vector<std::string> got = sheets(book);
    // Equal sizes together with each expected name being found means there is no extra sheet. The
    // order of the sheets is not checked.
    EXPECT_EQ(got.size(), expected.size());
    for (const std::string& s : expected)
        EXPECT_NE(std::find(got.begin(), got.end(), s), got.end())
            << s << " in " << ::testing::PrintToString(got);
    // The standard output names the workbook written, followed by a colon.
    EXPECT_NE(r.out.find("pont.xls :"), std::string::npos) << r.out;

    // a tab that refuses: its grid is not written, the others are, and the status says it
    const std::string book2 = (dir / "partiel.xls").string();
    // The output is a new file, so it has no Notes sheet. Its four sheets are the five computed
    // grids less the refused Fourier one.
    const Outcome partial = run({"--classeur", study("sans-portee.orv", withoutSpan), book2});
    EXPECT_EQ(partial.status, shell::kExitRefused);
    const std::vector<std::string> written = sheets(book2);
    EXPECT_EQ(written.size(), 4u) << ::testing::PrintToString(written);
    EXPECT_EQ(std::find(written.begin(), written.end(), "Charge ponctuelle Q"), written.end());
}

// --enveloppe: the axles' most unfavourable position joins the workbook under its button's sheet name;
// limits it cannot use refuse it alone, the other sheets are written
TEST_F(CommandOnStudy, ClasseurWritesTheEnvelopeWhenAsked) {
    // The envelope step is typed as text, with the comma that SetUp chose.
    const auto coarse = [](app::TForm1& f) {
        complete(f);
        f.ONGLETDIFFUSION.PasEnveloppe.setText("0,1");
    };
    const std::string good = study("bon.orv", coarse);
    const std::string book = (dir / "pont.xls").string();
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form(dialogs, clipboard);
    coarse(form);
    // A second form built from the same inputs gives the envelope's sheet name, so the test need
    // not spell it out.
    const std::string envelopeSheet = form.ONGLETDIFFUSION.envelopeSheetName();

    const Outcome plain = run({"--classeur", good, book});
    EXPECT_EQ(plain.status, shell::kExitOk) << plain.err;
    const std::vector<std::string> without = sheets(book);
    EXPECT_EQ(std::find(without.begin(), without.end(), envelopeSheet), without.end());

    // The same workbook is written again with --enveloppe: the earlier sheets stay and exactly one
    // is added.
    const Outcome r = run({"--classeur", good, book, "--enveloppe"});
    EXPECT_EQ(r.status, shell::kExitOk) << r.err;
    const std::vector<std::string> with = sheets(book);
    EXPECT_EQ(with.size(), without.size() + 1) << ::testing::PrintToString(with);
    EXPECT_NE(std::find(with.begin(), with.end(), envelopeSheet), with.end()) << envelopeSheet;

    // Index 2 of LimitesEnveloppe is chosen, with a left limit of 2 and a right limit of -2.
    const auto crossed = [&](app::TForm1& f) {
        coarse(f);
        f.ONGLETDIFFUSION.LimitesEnveloppe.setItemIndex(2);
        f.ONGLETDIFFUSION.LimiteGauche.setText("2");
        f.ONGLETDIFFUSION.LimiteDroite.setText("-2");
    };
    const std::string book2 = (dir / "croise.xls").string();
    const Outcome refused = run({"--classeur", study("croise.orv", crossed), book2, "--enveloppe"});
    EXPECT_EQ(refused.status, shell::kExitRefused);
    // The refusal is prefixed by the envelope box's caption rather than by a tab's caption.
    EXPECT_NE(refused.err.find(form.ONGLETDIFFUSION.BoxEnveloppe.caption() + " : Les limites saisies"),
              std::string::npos)
        << refused.err;
    // Only the envelope is dropped: the workbook holds as many sheets as the plain run wrote.
    EXPECT_EQ(sheets(book2).size(), without.size());
}

TEST_F(CommandOnStudy, ClasseurThatCannotWriteSaysWhyAndLeavesNoFile) {
    const std::string good = study("bon.orv", complete);
    // The "absent" folder is never created, so the workbook cannot be written there.
    const fs::path target = dir / "absent" / "pont.xls";
    const Outcome r = run({"--classeur", good, target.string()});
    // A write failure has its own status, distinct from a refused study.
    EXPECT_EQ(r.status, shell::kExitWrite);
    EXPECT_NE(r.err.find("Nature Erreur:"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(target));
}

// The program itself, with no display at all: it chooses the offscreen platform for its commands and
// refuses to open a window it cannot show.
TEST_F(CommandOnStudy, TheProgramRunsItsCommandsWithoutADisplay) {
    const std::string good = study("bon.orv", complete);
    const std::string program = ORVANEL_PROGRAM;
    // env -u unsets every variable that could point the program at a display or a Qt platform.
    const std::string bare = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const auto status = [&](const std::string& args) {
        // The output is discarded, and only the exit status is kept. WIFEXITED filters out a run
        // ended by a signal, which is reported as -1.
        const int s = std::system((bare + program + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(status("--version"), shell::kExitOk);
    // Paths are wrapped in single quotes so that the shell keeps each one as a single argument.
    EXPECT_EQ(status("--verifier '" + good + "'"), shell::kExitOk);
    EXPECT_EQ(status("--classeur '" + good + "' '" + (dir / "p.xls").string() + "'"), shell::kExitOk);
    EXPECT_TRUE(fs::exists(dir / "p.xls"));
    EXPECT_EQ(status("--verifier"), shell::kExitUsage);
    // A study with no command asks for the window, which cannot be shown without a display, so it
    // ends as a usage error.
    EXPECT_EQ(status("'" + good + "'"), shell::kExitUsage);
}

} // namespace
