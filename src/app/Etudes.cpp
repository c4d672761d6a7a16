/*
 * Loads, saves and tracks studies. The inputs of every page are gathered as StudyPage entries,
 * written to text by study::write and restored page by page through study::read and apply. A
 * snapshot of all inputs plus the properties is taken after each new study, open, save or text
 * load. Comparing it with the current snapshot drives the " *" in the caption and the question
 * asked before changes are discarded. Opening first runs the merged study through a hidden trial
 * TForm1 with silent dialogs. connectStudy must run while the inputs still hold their start
 * values, because it records them as the defaults study. A list of at most five recent paths, most
 * recent first, is kept as a JSON array in recentFile_.
 */
#include "app/TForm1.h"

#include "ui/AtomicFile.h"
#include "ui/Dispatch.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

// The same filter serves both the open and the save dialogs, in label|pattern pairs.
const char* const kFilter = "Étude ORVANEL (*.orv)|*.orv|Tous les fichiers (*)|*";
const char* const kExtension = "orv";
// Extra entries found in the recent file are ignored on load, and the list is cut back to this
// size after each insertion.
constexpr std::size_t kRecentCount = 5;
// a study is a few kilobytes; anything far larger is not one
constexpr std::uintmax_t kLargestStudy = 16u << 20;

// Only the last path component is kept, for messages and the caption: "/a/b/pont.orv" gives
// "pont.orv".
std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// The whole file, or a French sentence saying why not.
std::string readStudyFile(const std::string& path) {
    const std::string in = "L'étude « " + fileNameOf(path) + " » ne peut pas être ouverte : ";
    std::error_code ec;
    // The error_code overload turns an unreachable path into ec instead of an exception, and it is
    // reported like a missing file.
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) throw StudyError(in + "le fichier n'existe pas.");
    if (!fs::is_regular_file(st)) throw StudyError(in + "ce n'est pas un fichier ordinaire.");
    // On error, file_size with an error_code returns the largest uintmax_t, which exceeds the 16
    // MiB bound, so a size that cannot be read is reported as too large.
    if (fs::file_size(path, ec) > kLargestStudy)
        throw StudyError(in + "le fichier est trop volumineux pour être une étude.");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw StudyError(in + "le fichier ne peut pas être lu (droits d'accès).");
    // The file is read in binary mode, so line endings reach study::read unchanged. bad() is
    // tested rather than fail(), because reaching the end sets failbit normally.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw StudyError(in + "la lecture du fichier a échoué.");
    return text;
}

} // namespace

// Produces one entry per page in pages() order, each pairing the page's name and caption with its
// input controls.
std::vector<StudyPage> TForm1::studyPages() {
    std::vector<StudyPage> all;
    for (pages::Page* page : pages())
        all.push_back({page->name(), page->caption(), page->inputs()});
    return all;
}

// defaultsStudy_ is written with an empty base from the current inputs. It later fills every key a
// file lacks and is what NouveauClick restores. The close request is refused unless
// FormCloseQuery, run through ui::dispatch, sets CanClose back to true.
void TForm1::connectStudy() {
    baseCaption_ = Form1.caption();
    defaultsStudy_ = study::write(studyPages(), "", programVersion_);
    savedSnapshot_ = currentSnapshot();
    Form1.onCloseQuery = [this](bool& CanClose) {
        CanClose = false;
        ui::dispatch(dialogs_, [&] { FormCloseQuery(CanClose); });
    };
    // any change of an input may change the "*" of the title
    for (const StudyPage& p : studyPages())
        for (ui::Control* c : p.inputs)
            c->changed.connect([this] { studyChanged(); });
    studyChanged();
}

// The guard keeps a repeated call from appending the version to baseCaption_ a second time.
void TForm1::setProgramVersion(const std::string& version) {
    if (programVersion_ == version) return;
    programVersion_ = version;
    baseCaption_ += " - version " + version;
    studyChanged();
}

bool TForm1::studyModified() const {
    // const_cast is needed because currentSnapshot goes through studyPages(), which is not const.
    return const_cast<TForm1*>(this)->currentSnapshot() != savedSnapshot_;
}

void TForm1::studyChanged() {
    const std::string name = studyPath_.empty() ? std::string("Nouvelle étude") : fileNameOf(studyPath_);
    // For example, a modified study saved as pont.orv gives "pont.orv * – " followed by the base
    // caption and version.
    Form1.setCaption(name + (studyModified() ? " *" : "") + " – " + baseCaption_);
    if (onStudyChanged) onStudyChanged();
}

void TForm1::applyStudy(const std::string& text, const std::string& fileName) {
    // the main tab first, recalculated, so that the pages whose limits follow the deck (the edge beams'
    // positions) are checked against the study's deck, not the one shown before
    for (const StudyPage& page : studyPages()) {
        // Each page gets a plan read from the whole text but for that page alone, so each page's
        // plan is applied before the next page is read.
        const std::vector<study::Assignment> plan = study::read(text, {page}, fileName);
        if (page.name != "ONGLETPRINCIPAL") {
            study::apply(plan);
            continue;
        }
        ONGLETPRINCIPAL.applyStudy(plan);
    }
}

namespace {

// The trial run of a study: what the handlers would say goes nowhere.
class SilentDialogs : public ui::Dialogs {
  public:
    void warning(const std::string&) override {}
    void error(const std::string&) override {}
    void information(const std::string&) override {}
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Cancel makes any question raised during the trial take its refusing branch, and the null
    // printer leaves nothing to print to.
    Answer ask(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::unique_ptr<ui::Surface> printerSetup() override { return nullptr; }
    void openFile(const std::string&) override {}
};

// The trial window needs a clipboard, and anything copied to this one is dropped.
class SilentClipboard : public ui::Clipboard {
  public:
    void setText(const std::string&) override {}
};

} // namespace

// Returns true when there is nothing to lose, when the user declines to save, or when the save
// leaves no difference. Cancel returns false.
bool TForm1::mayLoseChanges() {
    if (!studyModified()) return true;
    const std::string name =
        studyPath_.empty() ? std::string("La nouvelle étude") : "L'étude « " + fileNameOf(studyPath_) + " »";
    switch (dialogs_.ask("ORVANEL", name + " a été modifiée.\r\nEnregistrer les modifications ?")) {
    case ui::Dialogs::Answer::Yes:
        EnregistrerClick();
        // The snapshot is compared again because the Save As dialog may have been cancelled or the
        // write may have failed, leaving the study modified.
        return !studyModified();
    case ui::Dialogs::Answer::No:
        return true;
    case ui::Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

// Clearing the path makes the next save ask for one. Clearing the base makes it write from the
// inputs alone, without the former file's text.
void TForm1::NouveauClick() {
    if (!mayLoseChanges()) return;
    applyStudy(defaultsStudy_, "Nouvelle étude");
    properties_ = startProperties();
    studyPath_.clear();
    studyBase_.clear();
    savedSnapshot_ = currentSnapshot();
    studyChanged();
}

void TForm1::OuvrirClick() {
    if (!mayLoseChanges()) return;
    if (const std::optional<std::string> path = dialogs_.openFileName("Ouvrir une étude", kFilter))
        openStudy(*path);
}

// Returns false both when the user keeps the current changes and when the file is refused.
bool TForm1::OuvrirEtude(const std::string& path) {
    return mayLoseChanges() && openStudy(path);
}

bool TForm1::openStudy(const std::string& path) {
    std::string text, effective;
    StudyProperties properties;
    // The study is first given to a window of its own, out of sight: a value refused there (a damaged
    // file, a value outside the limits it has once the study's deck is in force) leaves this one
    // untouched. What the file does not hold takes its start value.
    try {
        text = readStudyFile(path);
        // The text is read with no pages first, so a StudyError from it ends the open before
        // anything is merged.
        study::read(text, {}, fileNameOf(path));
        nlohmann::ordered_json merged = nlohmann::ordered_json::parse(defaultsStudy_);
        // merge_patch follows JSON Merge Patch. With defaults {"A":{"x":1,"y":2}} and a file
        // {"A":{"x":5}}, the result is {"A":{"x":5,"y":2}}. A null in the file removes that key.
        merged.merge_patch(nlohmann::ordered_json::parse(text));
        effective = merged.dump();
        SilentDialogs silent;
        SilentClipboard nowhere;
        TForm1 trial(silent, nowhere);
        trial.applyStudy(effective, fileNameOf(path));
        // The properties are read from the raw file text, not the merged one.
        properties = study::readProperties(text, fileNameOf(path));
    } catch (const StudyError& e) {
        dialogs_.error(std::string(e.what()) + "\r\nL'étude affichée n'a pas été modifiée.");
        return false;
    }
    // This window is changed only after the trial has accepted the same merged text.
    applyStudy(effective, fileNameOf(path));
    properties_ = std::move(properties);
    // The path is stored absolute and normalised, so the same file reached through different
    // relative paths is a single entry in the recent list.
    studyPath_ = fs::absolute(path).lexically_normal().string();
    // The raw file text, not the merged one, becomes the base given to study::write on the next
    // save.
    studyBase_ = std::move(text);
    savedSnapshot_ = currentSnapshot();
    rememberRecent(studyPath_);
    studyChanged();
    return true;
}

void TForm1::EnregistrerClick() {
    if (studyPath_.empty())
        EnregistrerSousClick();
    else
        saveStudy(studyPath_);
}

void TForm1::EnregistrerSousClick() {
    const std::string proposed = studyPath_.empty() ? std::string("etude.orv") : studyPath_;
    const std::optional<std::string> path =
        dialogs_.saveFile("Enregistrer l'étude", proposed, kFilter, kExtension);
    if (path) saveStudy(*path);
}

bool TForm1::saveStudy(const std::string& path) {
    const std::vector<StudyPage> pages = studyPages();
    const std::string text = study::write(pages, studyBase_, programVersion_, properties_);
    try {
        // If the write throws, nothing below runs: the path, base and snapshot stay as they were,
        // so the study still shows as modified.
        ui::replaceFile(path, text, "l'étude");
    } catch (const std::runtime_error& e) {
        dialogs_.error(e.what());
        return false;
    }
    studyPath_ = fs::absolute(path).lexically_normal().string();
    studyBase_ = text;
    savedSnapshot_ = currentSnapshot();
    rememberRecent(studyPath_);
    studyChanged();
    return true;
}

// Any change to an input or to a property changes this string, which is what studyModified
// compares.
std::string TForm1::currentSnapshot() {
    return study::snapshot(studyPages()) + study::snapshot(properties_);
}

// Equal properties return early, so the caption is not refreshed needlessly.
void TForm1::setProperties(const StudyProperties& properties) {
    if (properties == properties_) return;
    properties_ = properties;
    studyChanged();
}

// Produces the same text saveStudy would write, without touching any file or state.
std::string TForm1::studyText() {
    return study::write(studyPages(), studyBase_, programVersion_, properties_);
}

// Unlike openStudy, there is no trial window and no catch: a StudyError from read, readProperties
// or applyStudy reaches the caller. studyPath_ and the recent list are left as they are.
void TForm1::openStudyText(const std::string& text, const std::string& fileName) {
    study::read(text, {}, fileName);
    StudyProperties properties = study::readProperties(text, fileName);
    nlohmann::ordered_json merged = nlohmann::ordered_json::parse(defaultsStudy_);
    merged.merge_patch(nlohmann::ordered_json::parse(text));
    applyStudy(merged.dump(), fileName);
    properties_ = std::move(properties);
    studyBase_ = text;
    savedSnapshot_ = currentSnapshot();
    studyChanged();
}

void TForm1::FormCloseQuery(bool& CanClose) {
    CanClose = mayLoseChanges();
}

void TForm1::setRecentFile(const std::string& path) {
    recentFile_ = path;
    // The list is cleared first, so a missing or unreadable file leaves it empty.
    recentStudies_.clear();
    std::ifstream file(path);
    if (!file) return;
    // a damaged list is started again: it only saves a few clicks
    const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
    if (!list.is_array()) return;
    for (const nlohmann::json& item : list)
        if (item.is_string() && recentStudies_.size() < kRecentCount)
            recentStudies_.push_back(item.get<std::string>());
    // The callback runs only when a list was read, so listeners can show the recent studies.
    if (onStudyChanged) onStudyChanged();
}

void TForm1::rememberRecent(const std::string& path) {
    // The path is moved to the front. With [a,b,c,d,e], remembering c gives [c,a,b,d,e], and
    // remembering f gives [f,a,b,c,d].
    std::erase(recentStudies_, path);
    recentStudies_.insert(recentStudies_.begin(), path);
    if (recentStudies_.size() > kRecentCount) recentStudies_.resize(kRecentCount);
    if (recentFile_.empty()) return;
    std::error_code ec;
    // Directory creation errors are ignored here; a write that then fails is caught below.
    fs::create_directories(fs::path(recentFile_).parent_path(), ec);
    try {
        ui::replaceFile(recentFile_, nlohmann::json(recentStudies_).dump(2) + "\n",
                        "la liste des études récentes");
    } catch (const std::runtime_error&) {
        // the list is a convenience: the study itself was saved or opened
    }
}

} // namespace app
