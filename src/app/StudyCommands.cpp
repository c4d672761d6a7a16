#include "app/TForm1.h"

#include "ui/AtomicFile.h"
#include "ui/Dispatch.h"
#include "ui/WindowlessDialogs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

const char* const kFilter = "Étude ORVANEL (*.orv)|*.orv|Tous les fichiers (*)|*";
const char* const kExtension = "orv";
constexpr std::size_t kRecentCount = 5;
// a study is a few kilobytes (its longest grid, 500 points, about 15 kB); a larger file is not one, and
// reading it would hold the window
constexpr std::uintmax_t kLargestStudy = 1u << 20;

std::string fileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

// The whole file, or a French sentence saying why not.
std::string readStudyFile(const std::string& path) {
    const std::string in = fileNameOf(path);
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) throw StudyError(in, "le fichier n'existe pas.");
    if (!fs::is_regular_file(st)) throw StudyError(in, "ce n'est pas un fichier ordinaire.");
    if (fs::file_size(path, ec) > kLargestStudy)
        throw StudyError(in, "le fichier est trop volumineux pour être une étude (plus de 1 Mo).");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw StudyError(in, "le fichier ne peut pas être lu (droits d'accès).");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw StudyError(in, "la lecture du fichier a échoué.");
    return text;
}

} // namespace

std::vector<StudyPage> TForm1::studyPages() {
    std::vector<StudyPage> all;
    for (pages::Page* page : pages())
        all.push_back({page->name(), page->caption(), page->inputs()});
    return all;
}

void TForm1::connectStudy() {
    baseCaption_ = Form1.caption();
    savedSnapshot_ = currentSnapshot();
    Form1.onCloseQuery = [this](bool& CanClose) {
        CanClose = false;
        ui::dispatch(dialogs_, [&] { FormCloseQuery(CanClose); });
    };
    // a change of an input's value (not of its looks) may change the "*" of the title
    for (const StudyPage& p : studyPages())
        for (ui::Control* c : p.inputs)
            c->valueChanged.connect([this] { studyChanged(); });
    studyChanged();
}

void TForm1::setProgramVersion(const std::string& version) {
    if (programVersion_ == version) return;
    programVersion_ = version;
    baseCaption_ += " - version " + version;
    studyChanged();
}

bool TForm1::studyModified() const {
    return const_cast<TForm1*>(this)->currentSnapshot() != savedSnapshot_;
}

void TForm1::studyChanged() {
    const std::string name = studyPath_.empty() ? std::string("Nouvelle étude") : fileNameOf(studyPath_);
    Form1.setCaption(name + (studyModified() ? " *" : "") + " – " + baseCaption_);
    if (onStudyChanged) onStudyChanged();
}

void TForm1::applyStudy(const study::Document& doc) {
    // the main tab first, recalculated, so that the pages whose limits follow the deck (the edge beams'
    // positions) are checked against the study's deck
    const std::vector<StudyPage> all = studyPages();
    ONGLETPRINCIPAL.applyStudy(doc, all.front());
    for (std::size_t i = 1; i < all.size(); ++i)
        for (ui::Control* c : all[i].inputs)
            study::give(doc, all[i], *c);
}

void TForm1::adopt(const TForm1& other) {
    const std::vector<ui::Control*>& mine = registered();
    const std::vector<ui::Control*>& theirs = other.registered();
    if (mine.size() != theirs.size())
        throw std::logic_error("étude : les deux fenêtres n'ont pas les mêmes contrôles");
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i]->name() != theirs[i]->name())
            throw std::logic_error("étude : contrôle « " + mine[i]->name() + " » face à « " + theirs[i]->name() +
                                   " »");
        // the window keeps its title, size and the tab shown
        if (mine[i] == &Form1 || mine[i] == &ONGLETS) continue;
        mine[i]->assignState(*theirs[i]);
    }
    ONGLETPRINCIPAL.takeStateOf(other.ONGLETPRINCIPAL);
    ONGLETDIFFUSION.takeResultsOf(other.ONGLETDIFFUSION);
    ONGLETRIVES.takeResultsOf(other.ONGLETRIVES);
    ONGLETDALLE.takeResultsOf(other.ONGLETDALLE);
}

namespace {

// The trial of a study: what the handlers would say is kept, to be said once the study is taken.
class TrialDialogs : public ui::WindowlessDialogs {
  public:
    TrialDialogs() : WindowlessDialogs(Answer::Cancel) {}
    std::vector<std::string> warnings;
    void warning(const std::string& text) override {
        if (std::ranges::find(warnings, text) == warnings.end()) warnings.push_back(text);
    }
    // a handler that fails on the study's values ends the trial: the value is named by the caller
    void error(const std::string& text) override { throw std::runtime_error(text); }
};

} // namespace

std::optional<StudyError> TForm1::takeStudy(const std::string* text, const std::string& fileName, bool take) {
    // a window of its own, from the start values: what was shown before never decides what a study
    // opens to, and a refusal leaves this window untouched
    TrialDialogs said;
    ui::NoClipboard nowhere;
    std::optional<study::Document> doc;
    try {
        if (text) doc.emplace(*text, fileName);
    } catch (const StudyError& e) {
        return e;
    }
    TForm1 trial(said, nowhere);
    try {
        if (doc) trial.applyStudy(*doc);
    } catch (const StudyError& e) {
        return e;
    }
    if (!take) return std::nullopt;
    adopt(trial);
    for (const std::string& w : said.warnings)
        dialogs_.warning(w);
    return std::nullopt;
}

bool TForm1::mayLoseChanges() {
    if (!studyModified()) return true;
    const std::string name =
        studyPath_.empty() ? std::string("La nouvelle étude") : "L'étude « " + fileNameOf(studyPath_) + " »";
    switch (dialogs_.ask("ORVANEL", name + " a été modifiée.\r\nEnregistrer les modifications ?")) {
    case ui::Dialogs::Answer::Yes:
        EnregistrerClick();
        return !studyModified();
    case ui::Dialogs::Answer::No:
        return true;
    case ui::Dialogs::Answer::Cancel:
        break;
    }
    return false;
}

void TForm1::NouveauClick() {
    if (!mayLoseChanges()) return;
    // a fresh program's window: every input, grid and result at its start
    takeStudy(nullptr, "Nouvelle étude", true);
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

bool TForm1::OuvrirEtude(const std::string& path) {
    return mayLoseChanges() && openStudy(path);
}

bool TForm1::openStudy(const std::string& path) {
    // all of the study or nothing: it is given to a window built apart, which this one takes whole
    std::string text;
    StudyProperties properties;
    std::optional<StudyError> refused;
    try {
        text = readStudyFile(path);
        properties = study::readProperties(text, fileNameOf(path));
    } catch (const StudyError& e) {
        refused = e;
    }
    if (!refused) refused = takeStudy(&text, fileNameOf(path), true);
    if (refused) {
        dialogs_.error(std::string(refused->what()) + "\r\nL'étude affichée n'a pas été modifiée.");
        return false;
    }
    properties_ = std::move(properties);
    studyPath_ = fs::absolute(path).lexically_normal().string();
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
    // a study that would not open again is not written: the user corrects the value named
    if (const std::optional<StudyError> refused = takeStudy(&text, fileNameOf(path), false)) {
        std::error_code ec;
        dialogs_.error("L'étude n'a pas été enregistrée : " + refused->reason() +
                       "\r\nCorrigez cette donnée puis enregistrez de nouveau" +
                       (fs::exists(path, ec) ? " ; le fichier « " + fileNameOf(path) + " » n'a pas été modifié."
                                             : "."));
        return false;
    }
    try {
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

std::string TForm1::currentSnapshot() {
    return study::snapshot(studyPages()) + study::snapshot(properties_);
}

void TForm1::setProperties(const StudyProperties& properties) {
    if (properties == properties_) return;
    properties_ = properties;
    studyChanged();
}

std::string TForm1::studyText() {
    return study::write(studyPages(), studyBase_, programVersion_, properties_);
}

void TForm1::openStudyText(const std::string& text, const std::string& fileName) {
    const study::Document doc(text, fileName);
    StudyProperties properties = study::readProperties(text, fileName);
    applyStudy(doc);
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
    recentStudies_.clear();
    std::ifstream file(path);
    if (!file) return;
    // a damaged list is started again: it only saves a few clicks
    const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
    if (!list.is_array()) return;
    for (const nlohmann::json& item : list)
        if (item.is_string() && recentStudies_.size() < kRecentCount)
            recentStudies_.push_back(item.get<std::string>());
    if (onStudyChanged) onStudyChanged();
}

void TForm1::rememberRecent(const std::string& path) {
    std::erase(recentStudies_, path);
    recentStudies_.insert(recentStudies_.begin(), path);
    if (recentStudies_.size() > kRecentCount) recentStudies_.resize(kRecentCount);
    if (recentFile_.empty()) return;
    std::error_code ec;
    fs::create_directories(fs::path(recentFile_).parent_path(), ec);
    try {
        ui::replaceFile(recentFile_, nlohmann::json(recentStudies_).dump(2) + "\n",
                        "la liste des études récentes");
    } catch (const std::runtime_error&) {
        // the list is a convenience: the study itself was saved or opened
    }
}

} // namespace app
