#pragma once

#include "ui/Listeners.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {
class Button;
class Control;
class Label;
} // namespace ui

namespace pages {

/**
 * Where the main tab's recalculation stands, as the other pages read it. `generation` changes when a
 * recalculation changes what the pages read (the engine parameters, the deck, the main-tab values of
 * the shared view); `current` is false while the inputs on screen are not those of that
 * recalculation (a refused or running pass), `reason` then says why in French.
 */
struct MainState {
    std::uint64_t generation = 0;
    bool current = true;
    std::string reason;
    /** Told after any of the three changed; the pages subscribe through their read-only view. */
    mutable ui::Listeners changed;
};

/**
 * What a page's results came from. They are current while the page's inputs (their value-changed
 * events) and the main tab's state they read are as they were when the results were computed; a
 * page that shows no results (never computed, or emptied) has nothing stale. When they are stale,
 * the page's status line says what changed and which button to press; an export or a print of
 * stale results is refused with the same words.
 */
class Results {
  public:
    /** `line`: the page's status line (may be null); `button`: the caption of the button that
     *  computes the results ("" for results recomputed at each change, whose staleness is only
     *  what outdated() says); `main`: the main tab's state they read (null for a page that reads
     *  nothing of it). All outlive this object. */
    Results(ui::Label* line, const ui::Button* button, const MainState* main);
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;

    /** A change of any of these controls' values makes the results shown stale. */
    void watch(const std::vector<ui::Control*>& inputs);

    /**
     * A computation of the page, for its scope: the inputs it writes itself (a total, a corrected
     * length) do not make its results stale, also when their events come at the end of a batch.
     * done() at its successful end makes the results current when the scope ends; a computation
     * that returns early (refused, interrupted) leaves the results as they were.
     */
    class Computation {
      public:
        explicit Computation(Results& results) : results_(results) { ++results_.computing_; }
        ~Computation() {
            --results_.computing_;
            if (done_) results_.computed();
        }
        Computation(const Computation&) = delete;
        Computation& operator=(const Computation&) = delete;
        void done() { done_ = true; }

      private:
        Results& results_;
        bool done_ = false;
    };

    /** The results shown now come from the inputs shown. */
    void computed();
    /** The page shows no results. */
    void cleared();
    /** The results shown no longer come from the inputs shown, for the reason given (French). */
    void outdated(const std::string& reason);

    bool shown() const { return shown_; }
    /** Results are shown and their inputs changed since. */
    bool stale() const;
    /** Why the results are stale, with the button to press; "" when they are not. */
    std::string staleText() const;
    /** The message refusing an action on stale results, after `refused` ("Transfert refusé",
     *  "Impression refusée"); "" when the results are not stale. */
    std::string refusal(const std::string& refused) const;

  private:
    void update();

    ui::Label* line_;
    const ui::Button* button_;
    const MainState* main_;
    bool shown_ = false;
    bool inputChanged_ = false;
    int computing_ = 0;
    std::string changedInput_;
    std::string reason_;
    std::uint64_t generation_ = 0;
};

/** The name of an input as the user reads it: its label or caption, else its name. */
std::string inputName(const ui::Control& control);

} // namespace pages
