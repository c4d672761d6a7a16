/*
 * Tracks whether a page's shown results still match its inputs and the main tab's data, and shows
 * why they don't on a red status label. The page calls watch() once with its inputs, computed()
 * after each computation, cleared() when results go, and outdated() for other causes. Main-tab
 * changes arrive through MainState's changed signal and are detected by its generation number.
 * staleText() is the one source of the message, used by the label, stale() and refusal().
 */
#include "pages/Results.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Color.h"
#include "ui/Label.h"
#include "ui/NumEdit.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"

namespace pages {

namespace {

// labels keep the blanks of their captions ("Coef. de  Torsion α "): quoted, they read folded
std::string folded(const std::string& text) {
    // Repeated and leading blanks are dropped, then trailing ones: "Coef. de  Torsion α " becomes
    // "Coef. de Torsion α".
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

} // namespace

std::string inputName(const ui::Control& control) {
    std::string name;
    if (const auto* f = dynamic_cast<const ui::NumEdit*>(&control))
        name = f->label();
    else if (const auto* s = dynamic_cast<const ui::SpinEdit*>(&control))
        name = s->label();
    else if (const auto* b = dynamic_cast<const ui::CheckBox*>(&control))
        name = b->caption();
    else if (const auto* r = dynamic_cast<const ui::RadioGroup*>(&control))
        name = r->caption();
    // Kinds not tested above, and empty captions, fall back to the control's name.
    name = folded(name);
    return name.empty() ? control.name() : name;
}

Results::Results(ui::Label* line, const ui::Button* button, const MainState* main)
    : line_(line), button_(button), main_(main) {
    if (line_) {
        line_->setFontColor(ui::colors::Red);
        line_->setBold(true);
        line_->setWordWrap(true);
        line_->setVisible(false);
    }
    // The label starts hidden. A main-tab change re-evaluates it at once.
    if (main_) main_->changed.connect([this] { update(); });
}

void Results::watch(const std::vector<ui::Control*>& inputs) {
    for (ui::Control* c : inputs)
        c->valueChanged.connect([this, c] {
            // Only the first change after a computation is named. Changes are ignored while
            // nothing is shown or while computing_ is positive, so values set during a computation
            // do not mark it stale.
            if (!shown_ || inputChanged_ || computing_ > 0) return;
            inputChanged_ = true;
            changedInput_ = inputName(*c);
            update();
        });
}

void Results::computed() {
    shown_ = true;
    inputChanged_ = false;
    changedInput_.clear();
    reason_.clear();
    // The main data's generation is snapshotted here; staleText() compares against it.
    generation_ = main_ ? main_->generation : 0;
    update();
}

void Results::cleared() {
    shown_ = false;
    inputChanged_ = false;
    reason_.clear();
    update();
}

void Results::outdated(const std::string& reason) {
    if (!shown_) return;
    reason_ = reason;
    update();
}

bool Results::stale() const {
    return !staleText().empty();
}

std::string Results::staleText() const {
    if (!shown_) return {};
    // the main tab's tables: the status line's own words say why and what to correct
    if (!button_) return reason_;
    std::string why;
    // Priority: explicit reason, then a changed input, then main data not recomputed, then main
    // data changed since.
    if (!reason_.empty())
        why = reason_;
    else if (inputChanged_)
        why = "« " + changedInput_ + " » a changé depuis le calcul";
    else if (main_ && !main_->current)
        why = "les données de l'onglet principal ne sont pas recalculées (corrigez-les d'abord)";
    else if (main_ && main_->generation != generation_)
        why = "les données de l'onglet principal ont changé depuis le calcul";
    if (why.empty()) return {};
    return "Résultats à recalculer : " + why + " ; appuyez sur « " + folded(button_->caption()) + " ».";
}

std::string Results::refusal(const std::string& refused) const {
    const std::string text = staleText();
    // Empty while results are current, meaning the refused action may go ahead.
    if (text.empty()) return {};
    return refused + " : les résultats affichés ne correspondent plus aux données.\r\n" + text;
}

void Results::update() {
    if (!line_) return;
    // the line takes room on its page only while it has something to say
    const std::string text = staleText();
    line_->setCaption(text);
    line_->setVisible(!text.empty());
}

} // namespace pages
