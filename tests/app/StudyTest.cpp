// Studies: every input of every tab saved to a file and given back in a fresh window; bad files are
// refused with a French message that says what and where, and the study shown stays as it was.
#include "StudyFixture.h"

#include "../common/HeldExecutor.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using ui::Dialogs;

TEST_F(StudyTest, ASavedStudyReopensInAFreshWindowToTheSameScreens) {
    // Every kind of input is changed. With no path yet, EnregistrerClick asks for a name and takes
    // saveFileAnswer.
    changeEverything(form);
    dialogs.saveFileAnswer = file("pont.orv").string();
    form.EnregistrerClick();
    ASSERT_TRUE(errors().empty()) << errors().front();
    EXPECT_EQ(form.studyPath(), file("pont.orv").string());
    EXPECT_FALSE(form.studyModified());
    // The caption starts with the file name followed by an en dash.
    EXPECT_EQ(form.Form1.caption().rfind("pont.orv – ", 0), 0u) << form.Form1.caption();

    ui::FakeDialogs dialogs2;
    ui::FakeClipboard clipboard2;
    TForm1 fresh(dialogs2, clipboard2);
    // The two windows must differ before opening, or the comparison after opening would prove
    // nothing.
    ASSERT_NE(shown(fresh), shown(form));
    ASSERT_TRUE(fresh.OuvrirEtude(file("pont.orv").string()));
    EXPECT_TRUE(dialogs2.messages.empty());
    expectSameScreens(shown(fresh), shown(form));
    // the recalculation ran once the inputs were back: the tables are those of the study
    EXPECT_EQ(cells(fresh.K), cells(form.K));
    EXPECT_EQ(cells(fresh.T1), cells(form.T1));
    EXPECT_FALSE(fresh.studyModified());

    // a change marks the title; saving clears it
    fresh.CoefAlpha.setValue(0.5);
    EXPECT_TRUE(fresh.studyModified());
    EXPECT_NE(fresh.Form1.caption().find("pont.orv *"), std::string::npos) << fresh.Form1.caption();
    fresh.EnregistrerClick();
    EXPECT_FALSE(fresh.studyModified());
    // With a path already set, saving asks no name, so the fresh window's dialogs record no save
    // request.
    EXPECT_TRUE(dialogs2.saveRequests.empty()) << "Enregistrer asks no name for a study that has one";
}

TEST_F(StudyTest, AStudyOpensWithItsTablesEvenWhenLongRecalculationsRunApart) {
    form.CoefTheta.setValue(0.5);
    form.TCHEB.setChecked(false);
    // A 60 m deck gives recalculations long enough to be run apart through the executor.
    form.Largeur.setValue(60);
    form.Leq.setValue(60);
    dialogs.saveFileAnswer = file("large.orv").string();
    form.EnregistrerClick();
    ASSERT_TRUE(errors().empty()) << errors().front();

    ui::FakeDialogs dialogs2;
    ui::FakeClipboard clipboard2;
    TForm1 fresh(dialogs2, clipboard2);
    ::test::HeldExecutor executor;
    fresh.setExecutor(&executor);
    ASSERT_TRUE(fresh.OuvrirEtude(file("large.orv").string()));
    // Opening queues no work on the held executor: the tables below are already filled when
    // OuvrirEtude returns, and the status caption is empty.
    EXPECT_TRUE(executor.tasks.empty());
    EXPECT_EQ(cells(fresh.K), cells(form.K));
    EXPECT_EQ(cells(fresh.T1), cells(form.T1));
    EXPECT_EQ(fresh.EtatCalcul.caption(), "");
    // the other pages read the study's deck as current
    EXPECT_TRUE(fresh.pagesView.state.current) << fresh.pagesView.state.reason;
}

TEST_F(StudyTest, TheFileIsReadableTextUnderTheControlsNamesWithoutResults) {
    changeEverything(form);
    dialogs.saveFileAnswer = file("lisible.orv").string();
    form.EnregistrerSousClick();
    const nlohmann::json doc = nlohmann::json::parse(slurp(file("lisible.orv")));
    EXPECT_EQ(doc["format"], "ORVANEL étude");
    EXPECT_EQ(doc["version"], "1.1");
    const nlohmann::json& main = doc["onglets"]["ONGLETPRINCIPAL"];
    EXPECT_EQ(main["CoefTheta"], "0,65");
    EXPECT_EQ(main["TCHEB"], false);
    EXPECT_EQ(main["Harmonique"], 2);
    // The cell committed at column 1, row 16 is saved as [14][0]. Fibre n sits on row n + 1, so
    // row 16 is fibre 15, at index 14 from fibre 1. "3,2" comes back reformatted to four decimals.
    EXPECT_EQ(main["TabFibres"][14][0], "3,2000"); // as the cell shows it once left
    EXPECT_FALSE(main.contains("K"));
    EXPECT_FALSE(main.contains("T1"));
    // the convoy keeps its loads and distances, not the intensities computed from them
    const nlohmann::json& convoy = doc["onglets"]["ONGLETFOURIER"]["ConvFourier"];
    // Convoy row index 1 holds the two cells committed at columns 1 and 2 of row 2. The load 120
    // is written with six decimals.
    EXPECT_EQ(convoy[1].size(), 2u);
    EXPECT_EQ(convoy[1][0], "120,000000");
}

TEST_F(StudyTest, ABadFileIsRefusedSayingWhatAndWhereAndTheStudyShownStays) {
    // `good` is the default study as first saved to base.orv. The study is changed and saved over
    // base.orv further down, and every bad case is built from this earlier text.
    const std::string good = [&] {
        dialogs.saveFileAnswer = file("base.orv").string();
        form.EnregistrerClick();
        return slurp(file("base.orv"));
    }();
    auto with = [&](const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json doc = nlohmann::json::parse(good);
        edit(doc);
        return doc.dump(2);
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"damaged", good.substr(0, good.size() / 2), {"endommagé", "ligne "}},
        {"another kind", R"({"nom": "tableur"})", {"n'est pas une étude ORVANEL"}},
        {"not JSON at all", "PK\x03\x04 binaire", {"endommagé"}},
        {"newer major", with([](auto& d) { d["version"] = "2.0"; }), {"version plus récente", "format 2.0"}},
        {"out of limits",
         with([](auto& d) { d["onglets"]["ONGLETPRINCIPAL"]["NPoutres"] = "300"; }),
         {"« NPoutres »", "CALCULS COEFFICIENTS GMB", "« 300 »", "hors de ses limites"}},
        {"not a number",
         with([](auto& d) { d["onglets"]["ONGLETFOURIER"]["PORTEE"] = "douze"; }),
         {"« PORTEE »", "« douze » n'est pas un nombre"}},
        {"wrong kind of value",
         with([](auto& d) { d["onglets"]["ONGLETPRINCIPAL"]["TCHEB"] = "oui"; }),
         {"« TCHEB »", "vrai ou faux"}},
        {"choice out of range",
         with([](auto& d) { d["onglets"]["ONGLETPRINCIPAL"]["Coef"] = 9; }),
         {"« Coef »", "choix de 0 à 4"}},
    };
    // With a path already set, saving asks no name and rewrites base.orv. The screens and K cells
    // are snapshotted so that each refused opening can be compared to them.
    changeEverything(form);
    form.EnregistrerClick();
    const std::vector<std::string> before = shown(form);
    const std::vector<std::string> k = cells(form.K);
    for (const Case& c : cases) {
        spit(file("mauvais.orv"), c.text);
        dialogs.messages.clear();
        EXPECT_FALSE(form.OuvrirEtude(file("mauvais.orv").string())) << c.what;
        ASSERT_EQ(errors().size(), 1u) << c.what;
        // Every message quotes the file name between guillemets, along with each expected
        // fragment.
        EXPECT_NE(errors()[0].find("« mauvais.orv »"), std::string::npos) << c.what << ": " << errors()[0];
        for (const std::string& s : c.said)
            EXPECT_NE(errors()[0].find(s), std::string::npos) << c.what << ": " << errors()[0];
        EXPECT_EQ(shown(form), before) << c.what;
        EXPECT_EQ(cells(form.K), k) << c.what;
        // A refused opening keeps the current study's path.
        EXPECT_EQ(form.studyPath(), file("base.orv").string()) << c.what;
    }
    dialogs.messages.clear();
    // A file that does not exist gets its own message.
    EXPECT_FALSE(form.OuvrirEtude(file("absente.orv").string()));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("n'existe pas"), std::string::npos);
}

TEST_F(StudyTest, ANewerMinorVersionOpensAndItsUnknownMembersAreWrittenBack) {
    dialogs.saveFileAnswer = file("futur.orv").string();
    form.EnregistrerClick();
    nlohmann::json doc = nlohmann::json::parse(slurp(file("futur.orv")));
    // 1.4 is a newer minor version. The extra top-level member, the unknown field and the unknown
    // tab must all survive an open-and-save, and the version string is written back unchanged.
    doc["version"] = "1.4";
    doc["auteur"] = "B. Ingénieur";
    doc["onglets"]["ONGLETPRINCIPAL"]["ChampFutur"] = "7";
    doc["onglets"]["ONGLETFUTUR"] = {{"X", "1"}};
    doc["onglets"]["ONGLETPRINCIPAL"]["CoefAlpha"] = "0,45000";
    spit(file("futur.orv"), doc.dump(2));

    ASSERT_TRUE(form.OuvrirEtude(file("futur.orv").string()));
    // The text is shown exactly as read from the file.
    EXPECT_EQ(form.CoefAlpha.text(), "0,45000");
    form.CoefAlpha.setValue(0.55);
    form.EnregistrerClick();
    const nlohmann::json again = nlohmann::json::parse(slurp(file("futur.orv")));
    EXPECT_EQ(again["version"], "1.4");
    EXPECT_EQ(again["auteur"], "B. Ingénieur");
    EXPECT_EQ(again["onglets"]["ONGLETPRINCIPAL"]["ChampFutur"], "7");
    EXPECT_EQ(again["onglets"]["ONGLETFUTUR"]["X"], "1");
    // The new value is written with five decimals.
    EXPECT_EQ(again["onglets"]["ONGLETPRINCIPAL"]["CoefAlpha"], "0,55000");
}

TEST_F(StudyTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    dialogs.saveFileAnswer = file("a.orv").string();
    form.EnregistrerClick();
    form.CoefAlpha.setValue(0.4);
    spit(file("b.orv"), slurp(file("a.orv")));

    // Cancel stops the opening: one question names the modified study, and the change is kept.
    // While askAnswer is still Cancel, closing is refused as well.
    dialogs.askAnswer = Dialogs::Answer::Cancel;
    EXPECT_FALSE(form.OuvrirEtude(file("b.orv").string()));
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_NE(dialogs.questions[0].find("« a.orv » a été modifiée"), std::string::npos);
    EXPECT_EQ(form.CoefAlpha.value(), 0.4);
    bool canClose = true;
    form.FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);

    // Oui saves first, then goes on
    dialogs.askAnswer = Dialogs::Answer::Yes;
    // Yes saves a.orv first, which is why the changed CoefAlpha is now found in it, and then the
    // opening goes on.
    EXPECT_TRUE(form.OuvrirEtude(file("b.orv").string()));
    EXPECT_NE(slurp(file("a.orv")).find("0,40000"), std::string::npos);

    // Non gives the changes up
    form.CoefAlpha.setValue(0.7);
    dialogs.askAnswer = Dialogs::Answer::No;
    // No drops the changes: the form returns to an unnamed study whose screens and K cells equal
    // those of a freshly built window.
    form.NouveauClick();
    EXPECT_EQ(form.studyPath(), "");
    EXPECT_FALSE(form.studyModified());
    EXPECT_EQ(form.Form1.caption().rfind("Nouvelle étude – ", 0), 0u);
    ui::FakeDialogs d2;
    ui::FakeClipboard c2;
    TForm1 pristine(d2, c2);
    expectSameScreens(shown(form), shown(pristine));
    EXPECT_EQ(cells(form.K), cells(pristine.K));

    // nothing changed: no question
    dialogs.questions.clear();
    // canClose was false from before, so a true value proves this call set it while asking
    // nothing.
    form.FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(dialogs.questions.empty());
}

TEST_F(StudyTest, ASaveThatFailsLeavesTheOldFileAndNoTemporaryFile) {
    dialogs.saveFileAnswer = file("garde.orv").string();
    form.EnregistrerClick();
    const std::string old = slurp(file("garde.orv"));
    ::chmod(file("garde.orv").c_str(), 0444);
    form.CoefAlpha.setValue(0.3);
    dialogs.messages.clear();
    form.EnregistrerClick();
    // root included: a file nobody may write is not replaced
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("lecture seule"), std::string::npos) << errors()[0];
    EXPECT_EQ(slurp(file("garde.orv")), old);
    EXPECT_TRUE(form.studyModified());
    ::chmod(file("garde.orv").c_str(), 0644);

    dialogs.messages.clear();
    // The target directory does not exist, so the save fails, and the path stays on the last saved
    // study.
    dialogs.saveFileAnswer = (dir.path() / "absent" / "x.orv").string();
    form.EnregistrerSousClick();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("n'existe pas"), std::string::npos) << errors()[0];
    EXPECT_EQ(form.studyPath(), file("garde.orv").string());
    // Only .orv files remain in the directory, so no temporary file is left behind by either
    // failed save.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().extension(), ".orv") << entry.path();

    // through a link to a file not yet made: the link stays, the study lands where it points
    fs::create_symlink(file("cible.orv"), file("lien.orv"));
    dialogs.saveFileAnswer = file("lien.orv").string();
    form.EnregistrerSousClick();
    EXPECT_TRUE(fs::is_symlink(file("lien.orv")));
    EXPECT_TRUE(fs::is_regular_file(file("cible.orv")));
}

TEST_F(StudyTest, TheFiveMostRecentStudiesAreKeptBetweenRuns) {
    form.setRecentFile(file("recentes.json").string());
    // Seven saves from e1 to e7, then e4 is reopened. The list runs newest first, e4 moves to the
    // front and only five entries are kept, so e1 and e2 are dropped.
    for (int i = 1; i <= 7; ++i) {
        dialogs.saveFileAnswer = file("e" + std::to_string(i) + ".orv").string();
        form.EnregistrerSousClick();
    }
    ASSERT_TRUE(form.OuvrirEtude(file("e4.orv").string()));
    const std::vector<std::string> expected = {file("e4.orv").string(), file("e7.orv").string(),
                                               file("e6.orv").string(), file("e5.orv").string(),
                                               file("e3.orv").string()};
    EXPECT_EQ(form.recentStudies(), expected);
    ui::FakeDialogs d2;
    ui::FakeClipboard c2;
    TForm1 next(d2, c2);
    // A new window reading the same recent file gets the same list.
    next.setRecentFile(file("recentes.json").string());
    EXPECT_EQ(next.recentStudies(), expected);
}

} // namespace
} // namespace app::test
