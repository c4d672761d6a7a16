// The value-changed event: what the control holds changed, not its looks. Studies and the currency
// of results follow it, so a repaint-only change must not raise it, and a batch raises it once.
#include "ui/CheckBox.h"
#include "ui/Locale.h"
#include "ui/NumEdit.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/StringGrid.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/** Counts a control's value-changed events for its life. */
struct Counted {
    // The listener Id returned by connect is kept so the destructor can remove exactly this
    // listener.
    explicit Counted(ui::Control& c) : control(c), id(c.valueChanged.connect([this] { ++values; })) {}
    // Disconnecting here stops the control from calling a lambda that captures a destroyed
    // Counted.
    ~Counted() { control.valueChanged.disconnect(id); }
    // Copying is deleted because the connected lambda captures this, and a copy would count into
    // the wrong object.
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    ui::Control& control;
    ui::Listeners::Id id;
    int values = 0;
};

TEST(ValueChanged, FollowsValuesNotLooks) {
    ui::setDecimalSeparator(',');
    ui::NumEdit field("CoefTheta", ui::NumEdit::Kind::Real, 5);
    ui::SpinEdit spin("EcartCamions", ui::SpinEdit::Kind::Real, 2);
    ui::CheckBox box("TCHEB", "TCHEBYCHEV", true);
    ui::Toggle toggle("BasculV", "V Droite", "V Gauche", true);
    ui::RadioGroup choice("Coef", "CHOIX", {"K", "μ"}, 0);
    ui::StringGrid grid("TabFibres", 2, 3);

    struct Case {
        const char* what;
        ui::Control& control;
        std::function<void()> act;
        int values; ///< value-changed events expected
    };
    // The cases run in order on shared controls. "The same text again" writes the text that the
    // first case just set, so it must raise nothing.
    const Case cases[] = {
        {"a field's text", field, [&] { field.setText("0,5"); }, 1},
        {"the same text again", field, [&] { field.setText("0,5"); }, 0},
        {"a field's colour, hint, font and limits", field,
         [&] {
             field.setColor(ui::colors::Red);
             field.setHint("hors limites");
             field.setBold(true);
             field.setMaxValue(3);
         },
         0},
        {"a spin edit's value", spin, [&] { spin.setValue(0.75); }, 1},
        {"a check box", box, [&] { box.setChecked(false); }, 1},
        {"a toggle", toggle, [&] { toggle.setOn(false); }, 1},
        {"a choice", choice, [&] { choice.setItemIndex(1); }, 1},
        {"an item's text (the symbol of a choice)", choice, [&] { choice.setItemText(1, "υ"); }, 0},
        {"a cell", grid, [&] { grid.setCell(1, 2, "1,5"); }, 1},
        {"a cell's colour", grid, [&] { grid.setCellColor(1, 2, ui::colors::Cream); }, 0},
        {"many cells in one batch", grid,
         [&] {
             // Three setFloat calls happen under the guard, but only one value-changed event is
             // raised when it ends.
             ui::UpdateGuard batch(grid);
             for (int r = 0; r < 3; ++r)
                 grid.setFloat(1, r, r);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh counter per case counts only the events of that case's action.
        Counted seen(c.control);
        c.act();
        EXPECT_EQ(seen.values, c.values);
    }
}

} // namespace
