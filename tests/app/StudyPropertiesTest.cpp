// The study's properties: saved with the inputs, given back on opening, counted as unsaved changes,
// absent from older studies.
#include "FormFixture.h"

#include "../common/TestFiles.h"

#include <nlohmann/json.hpp>

namespace app::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the bytes given to the JSON parser are exactly those
// written.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every property is set, including non-ASCII text and a line break in the comment, so the round
// trip covers these.
StudyProperties sample() {
    StudyProperties p;
    p.ouvrage = "PS 12 « Les Aulnes »";
    p.affaire = "AFF-017";
    p.auteur = "Jeanne Martin";
    p.verificateur = "Paul Durand";
    p.indice = "C";
    p.date = "01/02/2027";
    p.commentaire = "Première ligne\nseconde ligne";
    return p;
}

class StudyPropertiesTest : public FormTest {
  protected:
    testfiles::TempDir dir{"orvanel_props"};
};

TEST_F(StudyPropertiesTest, SavedAndGivenBackWithTheStudy) {
    // A new form starts with today's date as its date property.
    EXPECT_EQ(form.properties().date, todayText());
    form.setProperties(sample());
    EXPECT_TRUE(form.studyModified());
    EXPECT_NE(form.Form1.caption().find(" *"), std::string::npos);
    dialogs.saveFileAnswer = (dir / "pont.orv").string();
    // EnregistrerSousClick saves under the path the fake dialog answers with.
    form.EnregistrerSousClick();
    EXPECT_FALSE(form.studyModified());
    const nlohmann::json saved = nlohmann::json::parse(slurp(dir / "pont.orv"));
    EXPECT_EQ(saved["version"], "1.1");
    EXPECT_EQ(saved["proprietes"]["verificateur"], "Paul Durand");

    // A second window shares the fake dialogs, and its opening must give the properties back equal
    // and unmodified.
    TForm1 other(dialogs, clipboard);
    ASSERT_TRUE(other.OuvrirEtude((dir / "pont.orv").string()));
    EXPECT_EQ(other.properties(), sample());
    EXPECT_FALSE(other.studyModified());
    // the same properties again change nothing; another one is an unsaved change
    other.setProperties(sample());
    EXPECT_FALSE(other.studyModified());
    StudyProperties changed = sample();
    changed.indice = "D";
    other.setProperties(changed);
    EXPECT_TRUE(other.studyModified());
}

TEST_F(StudyPropertiesTest, OlderStudiesOpenWithTheStartProperties) {
    form.setProperties(sample());
    // A 1.0 study has no "proprietes" member. The properties set just before are replaced by the
    // start ones, not kept.
    const std::string older = R"({"format": "ORVANEL étude", "version": "1.0", "onglets": {"ONGLETPRINCIPAL": {"CoefTheta": "0,5"}}})";
    std::ofstream(dir / "ancienne.orv") << older;
    // The form was modified by setProperties, so opening asks first, and No gives those changes
    // up.
    dialogs.askAnswer = ui::Dialogs::Answer::No;
    ASSERT_TRUE(form.OuvrirEtude((dir / "ancienne.orv").string()));
    EXPECT_EQ(form.properties(), startProperties());
    EXPECT_EQ(form.CoefTheta.text(), "0,5");
    EXPECT_FALSE(form.studyModified());
    // A new study also resets the properties to the start ones.
    form.NouveauClick();
    EXPECT_EQ(form.properties(), startProperties());
}

TEST_F(StudyPropertiesTest, PropertiesThatAreNotTextsAreRefused) {
    struct Case {
        const char* what;
        const char* properties;
    } cases[] = {
        {"not an object", R"("PS 12")"},
        {"a number", R"({"ouvrage": 12})"},
        {"a list", R"({"commentaire": ["a", "b"]})"},
    };
    form.setProperties(sample());
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"format": "ORVANEL étude", "version": "1.1", "onglets": {}, "proprietes": )") +
                                 c.properties + "}";
        std::ofstream(dir / "mauvaise.orv") << text;
        // Messages are cleared on each pass so that errors() counts only this opening. The form
        // stays modified, so No is answered again each time.
        dialogs.messages.clear();
        dialogs.askAnswer = ui::Dialogs::Answer::No;
        EXPECT_FALSE(form.OuvrirEtude((dir / "mauvaise.orv").string())) << c.what;
        ASSERT_EQ(errors().size(), 1u) << c.what;
        EXPECT_NE(errors()[0].find("propri"), std::string::npos) << errors()[0];
        // A refused file leaves the properties shown as they were.
        EXPECT_EQ(form.properties(), sample()) << c.what;
    }
}

} // namespace
} // namespace app::test
