// The whole note of a study written as a PDF and read back with the poppler tools, and the command
// line that writes it without a window.
#include "app/TForm1.h"
#include "note/CalculationNote.h"
#include "shell/NoteDialog.h"
#include "shell/NoteOutput.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/qt/QtDialogs.h"

#include "QtTestApplication.h"
#include "TestFiles.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QProgressDialog>
#include <QDialog>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

using testfiles::quote;
using testfiles::run;
using testfiles::TempDir;

// Index of the LDAL entry in the geometry grid, passed as the second coordinate of GEOM.setCell.
// The fixture sets it to "1,2"; the tests that need a refused rigidities section set it to "0" and
// expect "LDAL" in the refusal message.
enum GeomRow { LDAL = 3 };

// Splits with std::getline, so consecutive separators give empty parts and a trailing separator
// adds no empty last part. For example, "a\fb\f" gives {"a", "b"}, and an empty text gives no part
// at all.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        out.push_back(part);
    return out;
}

// the words of a text, as pdftotext separates them
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // operator>> skips any run of whitespace. The wide gaps pdftotext -layout puts between columns
    // and the line ends all vanish, so "1,2   3\n4" gives {"1,2", "3", "4"}.
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Compares whole words rather than substrings, so a screen value such as "1,2" is not found by
// accident inside "11,23" or "1,25".
bool hasWord(const std::string& text, const std::string& word) {
    const std::vector<std::string> w = words(text);
    return std::find(w.begin(), w.end(), word) != w.end();
}

// Binary mode writes the bytes unchanged, with no newline translation. The temporary stream is
// closed at the end of the statement, so the file is complete before the next line reads it or
// writes over it.
void save(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A study with inputs changed on every tab, the particular values of beams, the millimetre rule for
// the zones, and its properties.
class NotePdf : public ::testing::Test {
  protected:
    // The Qt application must exist before any widget of the form is built. The decimal separator
    // is set to ',' before the values typed below ("0,8", "1,2") are read.
    NotePdf() {
        testing_qt::application();
        ui::setDecimalSeparator(',');
        form = std::make_unique<app::TForm1>(dialogs, clipboard);
        // The same "1.2.3" is passed to every CalculationNote below, and the footer is checked for
        // "ORVANEL version 1.2.3".
        form->setProgramVersion("1.2.3");
        form->CoefTheta.setText("0,8");
        form->CoefAlpha.setText("0,3");
        form->TCHEB.setChecked(false);
        // From here each tab gets an input away from its start value, so every section counts as
        // changed; the command-line test relies on this when it expects all six sections by
        // default.
        form->ONGLETFOURIER.PORTEE.setText("25");
        form->ONGLETRIVES.We.setText("1");
        form->ONGLETRIGIDITES.GEOM.setCell(1, LDAL, "1,2");
        form->ONGLETDALLE.PORTEEDAL.setText("18");
        form->ONGLETDIFFUSION.NatES.setItemIndex(1);
        // Starting from the form's own properties keeps every field not set here, such as the
        // date, at its current value.
        app::StudyProperties p = form->properties();
        p.ouvrage = "PS 12 sur la RD 45";
        p.affaire = "AFF-2026-017";
        p.auteur = "Jeanne Martin";
        p.verificateur = "Paul Durand";
        p.indice = "B";
        p.commentaire = "Vérification de la répartition transversale.\nTablier à poutres.";
        form->setProperties(p);
    }

    /** The screen's results: each page's button pressed in the window itself. */
    void pressEveryButton() {
        // Called only after the note is written in the first test. The note must therefore compute
        // its results from the study text, and the screen's values, computed afterwards, are what
        // the PDF is compared against.
        form->ONGLETFOURIER.BtnFourier.click();
        form->ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
        form->ONGLETRIGIDITES.BtnRIGIDITES.click();
        form->ONGLETDALLE.BtnDALLE.click();
        form->ONGLETDIFFUSION.BtnEffetCONVOI.click();
    }

    // Every section name in kSectionNames, plus the particular line of beams.
    note::Choice everything() const {
        note::Choice c;
        for (const char* n : note::kSectionNames)
            c.sections.emplace_back(n);
        c.ligneParticuliere = true;
        return c;
    }

    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    std::unique_ptr<app::TForm1> form;
    // Each test writes into this directory. Several tests require it to hold exactly one file
    // afterwards, so no temporary or partial file may be left next to the PDF.
    TempDir dir{"orvanel_note"};
};

TEST_F(NotePdf, TheNoteReadsBackWithTheScreensNumbers) {
    // The note is built from the study's text alone, with the file name and version given here,
    // before any button is pressed.
    const note::CalculationNote n(form->studyText(), "pont.orv", "1.2.3", everything());
    EXPECT_TRUE(n.refusals().empty());
    const std::string pdf = (dir / "note.pdf").string();
    ASSERT_TRUE(shell::writeNotePdf(n, pdf, shell::Paper::A4));
    pressEveryButton();

    const testfiles::Run info = run("pdfinfo " + quote(pdf));
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_EQ(info.output.find("Syntax Error"), std::string::npos) << info.output;
    const std::size_t at = info.output.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    // std::stoi skips the padding after "Pages:" and stops at the line end, so "Pages:
    // 12\n" gives 12.
    const int pages = std::stoi(info.output.substr(at + 6));
    // pdfinfo pads each field name to a fixed column, hence the exact run of spaces in the
    // expected lines.
    EXPECT_NE(info.output.find("Title:           Note de calcul — PS 12 sur la RD 45 (indice B)"), std::string::npos)
        << info.output;
    EXPECT_NE(info.output.find("Author:          Jeanne Martin"), std::string::npos) << info.output;
    // 2u << 20 is 2 MiB.
    EXPECT_LT(std::filesystem::file_size(pdf), 2u << 20);

    const testfiles::Run text = run("pdftotext -layout " + quote(pdf) + " -");
    ASSERT_EQ(text.status, 0);
    // pdftotext ends each page with a form feed. Splitting on it gives one string a page, and no
    // empty part follows the last page.
    std::vector<std::string> page = split(text.output, '\f');
    page.insert(page.begin(), ""); // page[1] is the first page
    ASSERT_GE(static_cast<int>(page.size()), pages + 1);
    for (int p = 1; p <= pages; ++p) {
        EXPECT_NE(page[p].find("Page " + std::to_string(p) + " / " + std::to_string(pages)), std::string::npos) << p;
        EXPECT_NE(page[p].find("Ouvrage : PS 12 sur la RD 45"), std::string::npos) << p;
        EXPECT_NE(page[p].find("Affaire : AFF-2026-017"), std::string::npos) << p;
        EXPECT_NE(page[p].find("Indice : B"), std::string::npos) << p;
        EXPECT_NE(page[p].find("ORVANEL version 1.2.3"), std::string::npos) << p;
    }
    // Page 1 carries the study's properties: author, checker, study file name and the comment's
    // last line.
    for (const char* property : {"Jeanne Martin", "Paul Durand", "pont.orv", "Tablier à poutres."})
        EXPECT_NE(page[1].find(property), std::string::npos) << property;

    // every section in the contents with the page it starts on; its pages run to the next one's
    std::vector<std::pair<std::string, int>> starts;
    // This order is the note's own. The section lambda ends each section at the next entry's start
    // page, so the list must be in ascending page order.
    for (const char* name : {"principal", "fourier", "rives", "rigidites", "dalle", "essieux"}) {
        const std::string caption = note::sectionCaption(*form, name);
        // The contents are on page 2. The text is taken from the caption to the end of its line,
        // and with -layout that line ends with the section's start page, read as the last word.
        const std::string line = page[2].substr(page[2].find(caption));
        const std::vector<std::string> w = words(line.substr(0, line.find('\n')));
        ASSERT_FALSE(w.empty());
        const int start = std::stoi(w.back());
        EXPECT_NE(page[start].find(caption), std::string::npos) << caption << " page " << start;
        starts.emplace_back(name, start);
    }
    // For example, if rives starts on page 7 and rigidites on page 9, section("rives") is the text
    // of pages 7 and 8. The last section runs through the last page.
    auto section = [&](const std::string& name) {
        std::string all;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (starts[i].first != name) continue;
            const int end = i + 1 < starts.size() ? starts[i + 1].second : pages + 1;
            for (int p = starts[i].second; p < end; ++p)
                all += page[p];
        }
        return all;
    };

    // the numbers of the screen, in their section
    const std::string main = section("principal");
    // Cells spread over the K grid, as (col, row) pairs, each looked for as a whole word in the
    // main section's pages.
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 3}, {11, 13}, {21, 23}, {7, 24}})
        EXPECT_TRUE(hasWord(main, form->K.cell(col, row))) << "K " << form->K.cell(col, row);
    for (int row : {2, 12, 22, 23})
        for (int col : {1, 13, 19})
            EXPECT_TRUE(hasWord(main, form->T1.cell(col, row))) << "T1 " << form->T1.cell(col, row);
    const std::string essieux = section("essieux");
    const ui::StringGrid& es = form->ONGLETDIFFUSION.TabEs;
    // Every column of rows spaced fifty apart, up to row 201, so the long axles' table is checked
    // across its page breaks.
    for (int row : {1, 51, 101, 151, 201})
        for (int col = 0; col < es.colCount(); ++col)
            EXPECT_TRUE(hasWord(essieux, es.cell(col, row))) << "TabEs " << row << "," << col << " " << es.cell(col, row);
    const auto& rig = form->ONGLETRIGIDITES;
    for (const ui::NumEdit* f : {&rig.RIGFLEXDAL, &rig.RIGTORSDAL, &rig.RIGFLEXPD, &rig.RIGTORSPD, &rig.RIGFLEXPOUT,
                                 &rig.RIGTORSPOUT})
        EXPECT_TRUE(hasWord(section("rigidites"), f->text())) << f->name() << " " << f->text();
    EXPECT_TRUE(hasWord(section("dalle"), form->ONGLETDALLE.ENTRETOISEMENT.text()));
    EXPECT_TRUE(hasWord(section("rives"), form->ONGLETRIVES.WT1.text()));
    EXPECT_TRUE(hasWord(section("rives"), form->ONGLETRIVES.WT2.text()));
    EXPECT_TRUE(hasWord(section("fourier"), form->ONGLETFOURIER.TabFourier.cell(1, 1)));

    // fonts embedded; the outline lists the sections at the pages of the contents
    const testfiles::Run fonts = run("pdffonts " + quote(pdf));
    // pdffonts prints two heading lines, the column names and a rule, before one line a font. Each
    // font line must read " yes ", as the embedded column does.
    const std::vector<std::string> lines = split(fonts.output, '\n');
    ASSERT_GT(lines.size(), 2u);
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (!lines[i].empty()) {
            EXPECT_NE(lines[i].find(" yes "), std::string::npos) << lines[i];
        }
    // With -xml -i, pdftohtml writes the outline as <item page="N"> elements. Each expected item
    // numbers its section from 1 in the order of starts, followed by the caption.
    const testfiles::Run outline = run("pdftohtml -xml -i -stdout " + quote(pdf));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::string item = "<item page=\"" + std::to_string(starts[i].second) + "\">" + std::to_string(i + 1) +
                                 ". " + note::sectionCaption(*form, starts[i].first) + "</item>";
        EXPECT_NE(outline.output.find(item), std::string::npos) << item;
    }
}

TEST_F(NotePdf, ARefusedSectionShowsItsInputsAndMessageAndNoResult) {
    // A zero LDAL makes the rigidities' calculation refused, while the Fourier section still
    // computes.
    form->ONGLETRIGIDITES.GEOM.setCell(1, LDAL, "0");
    note::Choice c;
    // Listed out of order on purpose: the note sets them in tab order, Fourier first. rfind below
    // therefore takes the last occurrence of the rigidities' caption, past the contents, and keeps
    // everything after it as that section's body.
    c.sections = {"rigidites", "fourier"};
    const note::CalculationNote n(form->studyText(), "pont.orv", "1.2.3", c);
    ASSERT_EQ(n.refusals().size(), 1u);
    EXPECT_EQ(n.refusals()[0].section, note::sectionCaption(*form, "rigidites"));
    EXPECT_NE(n.refusals()[0].message.find("LDAL"), std::string::npos) << n.refusals()[0].message;
    const std::string pdf = (dir / "refus.pdf").string();
    ASSERT_TRUE(shell::writeNotePdf(n, pdf, shell::Paper::A3));
    const std::string text = run("pdftotext -layout " + quote(pdf) + " -").output;
    // the sections follow the tabs: Fourier, then the rigidities to the end
    const std::string body = text.substr(text.rfind(note::sectionCaption(*form, "rigidites")));
    EXPECT_NE(body.find("Calcul refusé"), std::string::npos);
    EXPECT_NE(body.find("LDAL"), std::string::npos);
    // Neither a result field's label nor its unit appears after the refused section's caption, so
    // no result was drawn for it.
    EXPECT_EQ(body.find(form->ONGLETRIGIDITES.RIGFLEXDAL.label()), std::string::npos);
    EXPECT_EQ(body.find("MNm²/m"), std::string::npos);
    // the other section computed
    EXPECT_TRUE(hasWord(text, "Intensités"));
    // Written on A3, and pdfinfo names the paper size in its page size line.
    EXPECT_NE(run("pdfinfo " + quote(pdf)).output.find("(A3)"), std::string::npos);
}

TEST_F(NotePdf, TheWindowShownIsNotChanged) {
    const std::string before = form->studyText();
    // Revision counters catch any write to these grids, even one that leaves the same text in
    // them.
    const std::uint64_t k = form->K.revision(), es = form->ONGLETDIFFUSION.TabEs.revision();
    const note::CalculationNote n(form->studyText(), "pont.orv", "1.2.3", everything());
    EXPECT_EQ(form->studyText(), before);
    EXPECT_EQ(form->K.revision(), k);
    EXPECT_EQ(form->ONGLETDIFFUSION.TabEs.revision(), es);
    // Building the note showed no message through the form's dialogs.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(NotePdf, AnInterruptedNoteWritesNothing) {
    const std::string pdf = (dir / "note.pdf").string();
    // A known old content; the interrupted write must leave these very bytes.
    save(pdf, "ancienne note");
    note::Choice c;
    c.sections = {"fourier"};
    const note::CalculationNote n(form->studyText(), "pont.orv", "1.2.3", c);
    // The callback returns false once done reaches 3, which stops the drawing. writeNotePdf then
    // returns false, keeps the old file and leaves no other file in the directory.
    EXPECT_FALSE(shell::writeNotePdf(n, pdf, shell::Paper::A4, [](int done, int) { return done < 3; }));
    EXPECT_EQ(testfiles::readBytes(pdf), std::vector<std::uint8_t>({'a', 'n', 'c', 'i', 'e', 'n', 'n', 'e', ' ', 'n',
                                                                     'o', 't', 'e'}));
    EXPECT_EQ(dir.files().size(), 1u);
    // A callback that refuses from its first call interrupts the computing itself, which the
    // constructor reports by throwing Interrupted.
    EXPECT_THROW(note::CalculationNote(form->studyText(), "pont.orv", "1.2.3", c, [](int, int) { return false; }),
                 note::CalculationNote::Interrupted);
}

// "Écrire la note" of the dialog: computed and drawn as long works (progress with "Interrompre"),
// the refused sections named in a question before anything is written; nothing written when the
// user interrupts or declines.
TEST_F(NotePdf, TheDialogsNoteIsLongWorkAndNamesTheRefusedSectionsFirst) {
    const std::string pdf = (dir / "note.pdf").string();
    const std::vector<std::uint8_t> old{'a', 'n', 'c', 'i', 'e', 'n', 'n', 'e'};
    struct Case {
        const char* what;
        bool refused;             // rigidities with LDAL = 0
        int interruptAt;          // "Interrompre" after so many steps of a long work (-1: never)
        ui::Dialogs::Answer answer; // to "write the note anyway?"
        bool written;
        // works counts the long works started: computing, then drawing. An interruption while
        // computing, or a refusal question declined or cancelled, leaves only the first.
        std::size_t works, questions;
    } cases[] = {
        {"written", false, -1, ui::Dialogs::Answer::No, true, 2, 0},
        {"interrupted while computing", false, 1, ui::Dialogs::Answer::Yes, false, 1, 0},
        {"interrupted while drawing", false, 50, ui::Dialogs::Answer::Yes, false, 2, 0},
        {"refused section, declined", true, -1, ui::Dialogs::Answer::No, false, 1, 1},
        {"refused section, cancelled", true, -1, ui::Dialogs::Answer::Cancel, false, 1, 1},
        {"refused section, accepted", true, -1, ui::Dialogs::Answer::Yes, true, 2, 1},
    };
    note::Choice choice;
    choice.sections = {"principal", "rigidites", "fourier"};
    choice.lignesStandard = false;
    for (const Case& c : cases) {
        // Each case starts from the old file and empty fake dialogs, so the counts and the file
        // check below belong to this case alone.
        save(pdf, std::string(old.begin(), old.end()));
        form->ONGLETRIGIDITES.GEOM.setCell(1, LDAL, c.refused ? "0" : "1,2");
        dialogs.longWorks.clear();
        dialogs.questions.clear();
        dialogs.messages.clear();
        dialogs.interruptAt = c.interruptAt;
        dialogs.askAnswer = c.answer;
        EXPECT_EQ(shell::writeNote(*form, choice, {pdf, shell::Paper::A4}, dialogs), c.written) << c.what;
        EXPECT_EQ(dialogs.longWorks.size(), c.works) << c.what;
        if (!dialogs.longWorks.empty()) {
            // The computing work has three steps, one for each of the three chosen sections.
            EXPECT_EQ(dialogs.longWorks[0].second, 3) << c.what; // one step a section
        }
        ASSERT_EQ(dialogs.questions.size(), c.questions) << c.what;
        if (c.questions) {
            EXPECT_NE(dialogs.questions[0].find(note::sectionCaption(*form, "rigidites")), std::string::npos);
            EXPECT_NE(dialogs.questions[0].find("LDAL"), std::string::npos) << dialogs.questions[0];
        }
        if (c.written) {
            EXPECT_EQ(run("pdfinfo " + quote(pdf)).status, 0) << c.what;
            EXPECT_EQ(dialogs.textsOf(ui::FakeDialogs::Kind::Information).size(), 1u) << c.what;
        } else {
            EXPECT_EQ(testfiles::readBytes(pdf), old) << c.what;
            // The streamed message text is evaluated only when the expectation fails, which is
            // exactly when messages holds an element to index.
            EXPECT_TRUE(dialogs.messages.empty()) << c.what << ": " << dialogs.messages[0].text;
        }
        // Whether written or not, no temporary file is left beside the note.
        EXPECT_EQ(dir.files().size(), 1u) << c.what;
    }
}

// The same with the program's Qt dialogs: the note computed and drawn to its PDF on the long work's
// own thread, and "Interrompre" pressed at once leaving the old file.
TEST_F(NotePdf, TheDialogsNoteRunsApartWithTheQtDialogs) {
    ui::qt::QtDialogs qt;
    std::vector<QString> said;
    // The presenter records the box's text instead of showing it, so the information that the note
    // was written is counted without a user.
    qt.setMessagePresenter([&](QMessageBox& box) { said.push_back(box.text()); });
    const std::string pdf = (dir / "note.pdf").string();
    note::Choice choice;
    choice.sections = {"principal", "fourier", "rives"};
    ASSERT_TRUE(shell::writeNote(*form, choice, {pdf, shell::Paper::A4}, qt));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].contains(QStringLiteral("écrite")));
    const std::string text = run("pdftotext " + quote(pdf) + " -").output;
    EXPECT_NE(text.find(note::sectionCaption(*form, "rives")), std::string::npos);

    save(pdf, "ancienne note");
    // The progress box is cancelled as soon as it is presented. writeNote returns false, the old
    // file keeps its size, and no further message is shown.
    qt.setProgressPresenter([](QProgressDialog& box) { box.cancel(); });
    EXPECT_FALSE(shell::writeNote(*form, choice, {pdf, shell::Paper::A4}, qt));
    EXPECT_EQ(testfiles::readBytes(pdf).size(), std::string("ancienne note").size());
    EXPECT_EQ(said.size(), 1u);
}

// The axles' most unfavourable position is offered, and set in the note, when the window shows one
// computed from its inputs; the note computes it anew on its own window, to the same numbers.
TEST_F(NotePdf, TheAxlesEnvelopeIsInTheNoteWhenItWasComputed) {
    loads::AxlesTab& axles = form->ONGLETDIFFUSION;
    // Offered means the envelope box exists, is enabled and is checked. Before any envelope is
    // computed it must not be.
    auto offered = [&] {
        const std::unique_ptr<QDialog> d(shell::noteDialog(nullptr, *form));
        auto* box = d->findChild<QCheckBox*>(QStringLiteral("partieEnveloppe"));
        EXPECT_NE(box, nullptr);
        return box && box->isEnabled() && box->isChecked();
    };
    EXPECT_FALSE(offered());
    axles.PasEnveloppe.setText("0,1");
    axles.BtnEffetCONVOI.click();
    axles.BtnEnveloppe.click();
    // On failure the first message shown by the fake dialogs explains why the envelope was not
    // computed.
    ASSERT_TRUE(axles.envelopeCurrent()) << (dialogs.messages.empty() ? "" : dialogs.messages[0].text);
    EXPECT_TRUE(offered());

    note::Choice choice;
    choice.sections = {"essieux"};
    // The same PDF path is written twice, once without the envelope and once with it.
    for (const bool withEnvelope : {false, true}) {
        choice.enveloppe = withEnvelope;
        const note::CalculationNote n(form->studyText(), "pont.orv", "1.2.3", choice);
        EXPECT_TRUE(n.refusals().empty());
        const std::string pdf = (dir / "enveloppe.pdf").string();
        ASSERT_TRUE(shell::writeNotePdf(n, pdf, shell::Paper::A4));
        const std::string text = run("pdftotext -layout " + quote(pdf) + " -").output;
        // The envelope's caption and "e au max" must both appear when the envelope is chosen, and
        // must not both appear otherwise.
        EXPECT_EQ(text.find(axles.BoxEnveloppe.caption()) != std::string::npos &&
                      text.find("e au max") != std::string::npos,
                  withEnvelope);
        if (!withEnvelope) continue;
        // Rows of the window's own envelope table. The note computes the envelope anew, so finding
        // these cells shows it reaches the same numbers.
        for (int row : {1, 61, 101, 201})
            for (int col = 0; col < 5; ++col)
                EXPECT_TRUE(hasWord(text, axles.TabEnveloppe.cell(col, row)))
                    << row << "," << col << " " << axles.TabEnveloppe.cell(col, row);
    }
    // inputs changed since: the envelope shown is not current, and not offered
    axles.PasEnveloppe.setText("0,05");
    // Changing the step makes the shown envelope no longer current, and the dialog stops offering
    // it.
    EXPECT_FALSE(offered());
}

TEST_F(NotePdf, TheCommandLineWritesTheNoteWithoutADisplay) {
    const std::string study = (dir / "pont.orv").string();
    // pont.orv is saved before LDAL is set to zero and refus.orv after it, so only the second has
    // a refused rigidities section.
    save(study, form->studyText());
    form->ONGLETRIGIDITES.GEOM.setCell(1, LDAL, "0");
    const std::string refused = (dir / "refus.orv").string();
    save(refused, form->studyText());
    const std::string damaged = (dir / "abime.orv").string();
    // A truncated JSON text, which the program must report as damaged with status 1.
    save(damaged, "{\"format\": \"ORVANEL étude\", ");
    const std::string out = (dir / "sortie.pdf").string();
    // env -u removes the display variables, so the program must write the note without any
    // display.
    const std::string program = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + ORVANEL_PROGRAM;

    struct Case {
        const char* what;
        std::string args;
        int status;
        const char* says;
        bool written;
    } cases[] = {
        {"help", "--help", 0, "Statut de sortie", false},
        {"version", "--version", 0, "ORVANEL ", false},
        {"unknown option", "--bidule", 2, "option inconnue : --bidule", false},
        {"one file", "--note " + quote(study), 2, "--note attend ETUDE.orv SORTIE.pdf", false},
        {"unknown section", "--note " + quote(study) + " " + quote(out) + " --sections principal,toit", 2,
         "section inconnue « toit »", false},
        {"bad paper", "--papier A5 --note " + quote(study) + " " + quote(out), 2, "format de papier", false},
        {"sections without a note", "--sections fourier", 2, "qu'avec --note", false},
        {"missing study", "--note " + quote((dir / "absente.orv").string()) + " " + quote(out), 1, "n'existe pas",
         false},
        {"damaged study", "--note " + quote(damaged) + " " + quote(out), 1, "endommagé", false},
        {"folder missing", "--note " + quote(study) + " " + quote((dir / "absent" / "n.pdf").string()), 3, "note de calcul",
         false},
        {"sections before the files", "--sections fourier,rives --note " + quote(study) + " " + quote(out), 0, "", true},
        {"every changed tab", "--note " + quote(study) + " " + quote(out), 0, "", true},
        {"refused section", "--note " + quote(refused) + " " + quote(out) + " --sections rigidites", 1,
         "sections refusées", true},
        {"envelope without a note", "--verifier " + quote(study) + " --enveloppe", 2,
         "--enveloppe ne s'emploie qu'avec --classeur ou --note", false},
    };
    for (const Case& c : cases) {
        // Removed before each case, so exists(out) below shows what this case alone wrote.
        std::filesystem::remove(out);
        const testfiles::Run r = run(program + " " + c.args);
        // Guards WEXITSTATUS against a run ended by a signal.
        ASSERT_TRUE(WIFEXITED(r.status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(r.status), c.status) << c.what << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << "\n" << r.output;
        EXPECT_EQ(std::filesystem::exists(out), c.written) << c.what;
        // a failure says why in French on standard error: one line, and the hint to --help for a usage error
        if (c.status != 0) {
            // A usage error, status 2, prints two lines: the reason and the hint to --help. Other
            // failures print one line, plus one more when the note was still written, as with the
            // refused section.
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), c.status == 2 ? 2 : 1 + c.written)
                << c.what << "\n" << r.output;
        }
    }
    // the default sections are the tabs whose inputs changed: all six here
    run(program + " --note " + quote(study) + " " + quote(out));
    const std::string text = run("pdftotext " + quote(out) + " -").output;
    for (const char* name : note::kSectionNames)
        EXPECT_NE(text.find(note::sectionCaption(*form, name)), std::string::npos) << name;

    // --enveloppe adds the axles' most unfavourable position, and the axles' section that holds it
    const std::string withEnvelope =
        run(program + " --note " + quote(study) + " " + quote(out) + " --sections fourier --enveloppe").output;
    // With --enveloppe the run succeeds and prints only the output file's name and that the note
    // was written.
    EXPECT_EQ(withEnvelope, "sortie.pdf : note de calcul écrite.\n");
    const std::string envelopeText = run("pdftotext " + quote(out) + " -").output;
    EXPECT_NE(envelopeText.find(form->ONGLETDIFFUSION.BoxEnveloppe.caption()), std::string::npos);
    EXPECT_NE(envelopeText.find("e au max"), std::string::npos);
    // text comes from the run without --enveloppe, so the envelope's column must not appear in it.
    EXPECT_EQ(text.find("e au max"), std::string::npos);
}

} // namespace
