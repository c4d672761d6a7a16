#include "app/MainTab.h"

#include <algorithm>
#include <functional>

namespace app {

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

void MainTab::followDeckLimits() {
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

void MainTab::applyStudy(const study::Document& doc, const StudyPage& page) {
    // fields whose limits the deck sets: given once the deck is in force
    const std::vector<ui::Control*> followDeck = {&LTG,  &LTD,     &GCG,    &GCD,          &EncG,   &EncD,
                                                  &Entraxe, &Fibrey, &excentrement, &eGauche, &eDROITE};
    auto followsDeck = [&](const ui::Control* c) { return std::ranges::find(followDeck, c) != followDeck.end(); };
    // at once: the study opens with its own tables, which the pages checked next may read
    Hold synchronous(calculSynchronous_);
    {
        // one recalculation at the end of the deck, not one per input
        Hold held(calculHeld_);
        for (ui::Control* c : page.inputs)
            if (c != &TabFibres && !followsDeck(c)) study::give(doc, page, *c);
        followDeckLimits();
        for (ui::Control* c : page.inputs)
            if (followsDeck(c)) study::give(doc, page, *c);
    }
    // as after a click on the standard fibres, which opens or fills the fibre grid
    study::run(doc, page, [this] { CALCUL(&Ystandards); });
    if (!Ystandards.checked()) {
        // each fibre checked within the study's deck, as typing it would be; one recalculation after
        Hold held(calculHeld_);
        study::give(doc, page, TabFibres);
    }
    // once more, as the zone headings take the number format of the run before theirs
    study::run(doc, page, [this] { CALCUL(nullptr); });
}

void MainTab::takeStateOf(const MainTab& other) {
    param = other.param;
    deck = other.deck;
    printSettings = other.printSettings;
    // a recalculation still running apart belongs to the study left
    calculRun_.supersede();
    // the tables taken are those of the study's own recalculation: what the other pages read is
    // current as it was there (before, a window whose recalculations run apart kept the state of the
    // study left, and the pages refused to compute on the study opened)
    tablesCurrent_ = other.tablesCurrent_;
    notes_ = other.notes_;
    publishedKey_.clear();
    if (other.tablesCurrent_) {
        passEnded(true);
    } else {
        passEnded(false, other.state_.reason);
    }
}

} // namespace app
