#include "app/TForm1.h"

#include "ui/AtomicFile.h"
#include "ui/Dispatch.h"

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
// a study is a few kilobytes; anything far larger is not one
constexpr std::uintmax_t kLargestStudy = 16u << 20;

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
        throw StudyError(in, "le fichier est trop volumineux pour être une étude.");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw StudyError(in, "le fichier ne peut pas être lu (droits d'accès).");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw StudyError(in, "la lecture du fichier a échoué.");
    return text;
}

} // namespace

std::vector<StudyPage> TForm1::studyPages() {
    StudyPage main{"ONGLETPRINCIPAL",
                   ONGLETS.pages()[0].caption,
                   {&CoefTheta,
                    &CoefPoisson,
                    &CoefAlpha,
                    &Largeur,
                    &Leq,
                    &LTG,
                    &LTD,
                    &GCG,
                    &GCD,
                    &EncG,
                    &EncD,
                    &Fibrey,
                    &excentrement,
                    &eGauche,
                    &eDROITE,
                    &Coef,
                    &BasculENTRETOISES,
                    &BasculV,
                    &TCHEB,
                    &SATTLERALPHA,
                    &TANGENTE,
                    &Precision,
                    &Harmonique,
                    &Entraxe,
                    &NPoutres,
                    &CheckAbsPoutre,
                    &CheckDessinPoutres,
                    &EntraxeConvoi,
                    &EcartBordure,
                    &EcartCamions,
                    &CommentairesGraphe,
                    &Ystandards,
                    &TabFibres}};
    auto captionOf = [this](const std::string& name) {
        return ONGLETS.pages()[ONGLETS.indexOf(name)].caption;
    };
    return {std::move(main),
            {"ONGLETFOURIER", captionOf("ONGLETFOURIER"), ONGLETFOURIER.inputs()},
            {"ONGLETRIVES", captionOf("ONGLETRIVES"), ONGLETRIVES.inputs()},
            {"ONGLETRIGIDITES", captionOf("ONGLETRIGIDITES"), ONGLETRIGIDITES.inputs()},
            {"ONGLETDALLE", captionOf("ONGLETDALLE"), ONGLETDALLE.inputs()},
            {"ONGLETDIFFUSION", captionOf("ONGLETDIFFUSION"), ONGLETDIFFUSION.inputs()}};
}

void TForm1::connectStudy() {
    baseCaption_ = Form1.caption();
    savedSnapshot_ = study::snapshot(studyPages());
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

void TForm1::setProgramVersion(const std::string& version) {
    if (programVersion_ == version) return;
    programVersion_ = version;
    baseCaption_ += " - version " + version;
    studyChanged();
}

bool TForm1::studyModified() const {
    return study::snapshot(const_cast<TForm1*>(this)->studyPages()) != savedSnapshot_;
}

void TForm1::studyChanged() {
    const std::string name = studyPath_.empty() ? std::string("Nouvelle étude") : fileNameOf(studyPath_);
    Form1.setCaption(name + (studyModified() ? " *" : "") + " – " + baseCaption_);
    if (onStudyChanged) onStudyChanged();
}

void TForm1::followDeckLimits() {
    const double btab = Largeur.value() / 2;
    // the side zones up to a third of the equivalent slab (2b/3)
    LTG.setMaxValue(Leq.value() / 3);
    LTD.setMaxValue(Leq.value() / 3);
    for (ui::NumEdit* f : {&Fibrey, &excentrement, &eGauche, &eDROITE}) {
        f->setMinValue(-btab);
        f->setMaxValue(btab);
    }
    // a cantilever or a guard rail lies within its half of the deck
    for (ui::NumEdit* f : {&EncG, &EncD, &GCG, &GCD})
        f->setMaxValue(btab);
    // no upper limit for a slab deck or a single beam
    const auto Poutres = NPoutres.intValue();
    Entraxe.setMaxValue(Poutres >= 2 ? Largeur.value() / static_cast<double>(Poutres - 1) : 0);
}

namespace {

/** Sets a flag for a scope, however it ends. */
class Hold {
  public:
    explicit Hold(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Hold() { flag_ = was_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

  private:
    bool& flag_;
    bool was_;
};

} // namespace

void TForm1::applyStudy(const study::Document& doc) {
    const std::vector<StudyPage> pages = studyPages();
    const StudyPage& main = pages.front();
    // A value that makes a handler fail is refused as one outside its limits, naming it (the others
    // are named by give).
    auto step = [&doc](const StudyPage& page, const ui::Control* c, const std::function<void()>& fn) {
        try {
            fn();
        } catch (const StudyError&) {
            throw;
        } catch (const std::exception& e) {
            std::string why = e.what();
            why = why.substr(0, why.find_first_of("\r\n"));
            throw StudyError(doc.fileName(), (c ? "la valeur de « " + c->name() + " » de l'onglet « " +
                                                      page.caption + " » ne peut pas être calculée ("
                                                : "les données de l'onglet « " + page.caption +
                                                      " » ne peuvent pas être calculées (") +
                                                 why + ").");
        }
    };
    auto give = [&](const StudyPage& page, ui::Control* c) { step(page, c, [&] { study::give(doc, page, *c); }); };
    // fields whose limits the deck sets: given once the deck is in force
    const std::vector<ui::Control*> followDeck = {&LTG,     &LTD, &GCG,          &GCD,     &EncG,
                                                  &EncD,    &Entraxe, &Fibrey, &excentrement, &eGauche,
                                                  &eDROITE};
    auto followsDeck = [&](const ui::Control* c) { return std::ranges::find(followDeck, c) != followDeck.end(); };
    // at once: the study opens with its own tables, which the pages checked next may read
    Hold synchronous(calculSynchronous_);
    {
        // one recalculation at the end of the deck, not one per input
        Hold held(calculHeld_);
        for (ui::Control* c : main.inputs)
            if (c != &TabFibres && !followsDeck(c)) give(main, c);
        followDeckLimits();
        for (ui::Control* c : main.inputs)
            if (followsDeck(c)) give(main, c);
    }
    // as after a click on the standard fibres, which opens or fills the fibre grid
    step(main, nullptr, [this] { CALCUL(&Ystandards); });
    if (!Ystandards.checked()) {
        // each fibre checked within the study's deck, as typing it would be; one recalculation after
        Hold held(calculHeld_);
        give(main, &TabFibres);
    }
    // once more, as the zone headings take the number format of the run before theirs
    step(main, nullptr, [this] { CALCUL(nullptr); });
    for (std::size_t i = 1; i < pages.size(); ++i)
        for (ui::Control* c : pages[i].inputs)
            give(pages[i], c);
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
    param = other.param;
    deck = other.deck;
    printSettings = other.printSettings;
    ONGLETDIFFUSION.takeResultsOf(other.ONGLETDIFFUSION);
    ONGLETRIVES.takeResultsOf(other.ONGLETRIVES);
    ONGLETDALLE.takeResultsOf(other.ONGLETDALLE);
    // a recalculation still running apart belongs to the study left
    ++calculGeneration_;
}

namespace {

// The trial of a study: what the handlers would say is kept, to be said once the study is taken.
class TrialDialogs : public ui::Dialogs {
  public:
    std::vector<std::string> warnings;
    void warning(const std::string& text) override {
        if (std::ranges::find(warnings, text) == warnings.end()) warnings.push_back(text);
    }
    // a handler that fails on the study's values ends the trial: the value is named by the caller
    void error(const std::string& text) override { throw std::runtime_error(text); }
    void information(const std::string&) override {}
    std::optional<std::string> saveFile(const std::string&, const std::string&, const std::string&,
                                        const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFileName(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    Answer ask(const std::string&, const std::string&) override { return Answer::Cancel; }
    std::unique_ptr<ui::Surface> printerSetup() override { return nullptr; }
    void openFile(const std::string&) override {}
};

class SilentClipboard : public ui::Clipboard {
  public:
    void setText(const std::string&) override {}
};

} // namespace

std::optional<StudyError> TForm1::takeStudy(const std::string* text, const std::string& fileName, bool take) {
    // a window of its own, from the start values: what was shown before never decides what a study
    // opens to, and a refusal leaves this window untouched
    TrialDialogs said;
    SilentClipboard nowhere;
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
    studyPath_.clear();
    studyBase_.clear();
    savedSnapshot_ = study::snapshot(studyPages());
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
    std::optional<StudyError> refused;
    try {
        text = readStudyFile(path);
    } catch (const StudyError& e) {
        refused = e;
    }
    if (!refused) refused = takeStudy(&text, fileNameOf(path), true);
    if (refused) {
        dialogs_.error(std::string(refused->what()) + "\r\nL'étude affichée n'a pas été modifiée.");
        return false;
    }
    studyPath_ = fs::absolute(path).lexically_normal().string();
    studyBase_ = std::move(text);
    savedSnapshot_ = study::snapshot(studyPages());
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
    const std::string text = study::write(pages, studyBase_, programVersion_);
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
    savedSnapshot_ = study::snapshot(pages);
    rememberRecent(studyPath_);
    studyChanged();
    return true;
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
