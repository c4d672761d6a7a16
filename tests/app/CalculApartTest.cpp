/*
 * Tests the window's deferred recalculation. With an Executor injected, a change on a wide deck
 * hands the computation to the executor instead of filling the tables, and the status caption
 * shows kCalculEnCours until a result is shown. DeferredExecutor only stores the works. A test
 * calls a work to compute; it returns a Show callable that writes the tables when called. Results
 * are checked against a window built without an executor, which computes at once, and against the
 * rule that only the newest input's result reaches the tables.
 */
#include "FormFixture.h"

#include "ui/Executor.h"

#include <cstddef>
#include <utility>

namespace app::test {
namespace {

/** Keeps the works handed over; the test runs them, and their results, when it chooses. */
class DeferredExecutor final : public ui::Executor {
  public:
    // Nothing runs here. Calling a stored Work later computes and returns the Show that applies
    // its result.
    void run(Work work) override { works.push_back(std::move(work)); }
    std::vector<Work> works;
};

// Flattens row by row; cell takes the column first.
std::vector<std::string> cells(const ui::StringGrid& g) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            out.push_back(g.cell(c, r));
    return out;
}

struct Tables {
    std::vector<std::string> k, t1, fibres;
    // The defaulted equality compares all three lists element by element, so one differing cell or
    // a size change fails the comparison.
    bool operator==(const Tables&) const = default;
};

Tables tablesOf(const TForm1& f) {
    return {cells(f.K), cells(f.T1), cells(f.TabFibres)};
}

/** The real deck and the equivalent slab, in that order as a user types them. */
void wideDeck(TForm1& f, double largeur, double leq) {
    f.Largeur.setValue(largeur);
    f.Leq.setValue(leq);
}

class CalculApartTest : public FormTest {
  protected:
    void SetUp() override {
        // Same settings as synchronous(), so both windows compute from equal inputs. With TCHEB
        // unchecked the zones use the millimetre rule, and a wide deck is then handed to the
        // executor.
        form.CoefTheta.setValue(0.5);
        form.TCHEB.setChecked(false);
        form.setExecutor(&executor);
    }

    /** The tables a window without an executor shows for the same inputs. */
    Tables synchronous(double largeur, double leq) {
        // This window never gets an executor, so each change computes and fills its tables within
        // the setter call.
        ui::FakeDialogs d;
        ui::FakeClipboard c;
        TForm1 f(d, c);
        f.CoefTheta.setValue(0.5);
        f.TCHEB.setChecked(false);
        wideDeck(f, largeur, leq);
        // A message would mean an input was refused, and the returned tables would not be a
        // computed result.
        EXPECT_TRUE(d.messages.empty());
        return tablesOf(f);
    }

    DeferredExecutor executor;
};

TEST_F(CalculApartTest, ANewerInputSupersedesAnOlderResultAndTheTablesWaitForTheShow) {
    const Tables before = tablesOf(form);
    // The first change stores one work and leaves every cell as before, headings included.
    form.Largeur.setValue(60);
    ASSERT_EQ(executor.works.size(), 1u);
    EXPECT_EQ(tablesOf(form), before) << "the headings wait with the values";
    EXPECT_EQ(form.EtatCalcul.caption(), TForm1::kCalculEnCours);

    // A second change while the first work is pending stores a second work instead of replacing
    // the first.
    form.Leq.setValue(60);
    ASSERT_EQ(executor.works.size(), 2u);
    EXPECT_EQ(tablesOf(form), before);
    EXPECT_EQ(form.EtatCalcul.caption(), TForm1::kCalculEnCours);

    // both finish, the older last: its result is dropped whatever the order
    ui::Executor::Show newer = executor.works[1]();
    // Calling a work computes but shows nothing; only the returned Show writes.
    ui::Executor::Show older = executor.works[0]();
    EXPECT_EQ(tablesOf(form), before) << "computing writes nothing";
    // The newer Show writes tables equal to those of a synchronous window given both 60 m inputs,
    // and clears the caption.
    newer();
    const Tables expected = synchronous(60, 60);
    EXPECT_EQ(tablesOf(form), expected);
    EXPECT_EQ(form.EtatCalcul.caption(), "");
    // The older Show, called after the newer one, changes nothing.
    older();
    EXPECT_EQ(tablesOf(form), expected);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CalculApartTest, ARefusedOrShortRunSupersedesAPendingOne) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> change;
        std::string caption; ///< "" when the run computed at once
    };
    const Case cases[] = {
        {"distributed load reversed",
         [](TForm1& f) {
             f.eGauche.setValue(2);
             f.eDROITE.setValue(1);
         },
         "Tableaux non recalculés : la limite gauche de la charge répartie doit être à gauche de sa "
         "limite droite."},
        {"Chebyshev's nine values: short enough to run at once", [](TForm1& f) { f.TCHEB.setChecked(true); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from a 10 m deck, which computes at once, and empties the stored works
        // so the counts below belong to this case.
        wideDeck(form, 10, 10);
        executor.works.clear();
        form.Largeur.setValue(60);
        ASSERT_EQ(executor.works.size(), 1u);
        // The pending result is computed but not yet shown when the change arrives.
        ui::Executor::Show pending = executor.works[0]();
        c.change(form);
        EXPECT_EQ(executor.works.size(), 1u) << "nothing more to run apart";
        const Tables now = tablesOf(form);
        // Showing the pending result after a refusal or an immediate run must leave the tables as
        // they are.
        pending();
        EXPECT_EQ(tablesOf(form), now) << "the superseded result is dropped";
        EXPECT_EQ(form.EtatCalcul.caption(), c.caption);
        // Puts back TCHEB and a valid load span so the next case starts from accepted inputs.
        form.TCHEB.setChecked(false);
        form.eGauche.setValue(-1.75);
        form.eDROITE.setValue(1.75);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CalculApartTest, TheStandardDeckComputesAtOnce) {
    // 10 m: about 20 m of zones sampled every millimetre, a few milliseconds
    form.Largeur.setValue(12);
    // No work is stored: the 12 m deck runs inside the setter and the caption stays empty.
    EXPECT_TRUE(executor.works.empty());
    EXPECT_EQ(form.EtatCalcul.caption(), "");
    EXPECT_EQ(tablesOf(form), synchronous(12, 10));
}

} // namespace
} // namespace app::test
