/*
 * Checks the UI controls: numeric edit and spin fields that read, limit and rewrite their text,
 * state controls and buttons with their click events, shared limits, batched view notifications,
 * memo lines and picture loading. Each test builds controls directly, attaches lambdas to their
 * onChange, onClick or changed hooks, and counts or logs the calls, so the number and order of
 * events are part of what is checked. The fixture sets a comma as the decimal separator before
 * each test, and every expected text here relies on it.
 */
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Faults.h"
#include "ui/Limits.h"
#include "ui/Locale.h"
#include "ui/Memo.h"
#include "ui/NumEdit.h"
#include "ui/Picture.h"
#include "ui/RadioGroup.h"
#include "ui/SpinEdit.h"
#include "ui/Toggle.h"

#include "../common/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

class Controls : public ::testing::Test {
  protected:
    // The separator is process-wide, so it is set again for each test rather than left as an
    // earlier test or the process locale set it.
    void SetUp() override { ui::setDecimalSeparator(','); }
};

TEST_F(Controls, NumEditReadsTheTextShownWithinItsLimits) {
    struct Case {
        const char* what;
        const char* text;
        double min, max;
        ui::NumEdit::Kind kind;
        double expected;
    };
    using K = ui::NumEdit::Kind;
    // Limits of 0 and 0 mean none. A value outside the limits reads clamped, so "1,5" under a
    // maximum of 1 reads 1. Text that is not a number reads 0 and is then clamped, so "x" under
    // 0.1..0.3 reads 0.1. An integer field reads "2,7" as 2.
    const Case cases[] = {
        {"empty field", "", 0, 0, K::Real, 0},
        {"not a number", "abc", 0, 0, K::Real, 0},
        {"comma", "1,5", 0, 0, K::Real, 1.5},
        {"point", "1.5", 0, 0, K::Real, 1.5},
        {"no limits, negative", "-2,25", 0, 0, K::Real, -2.25},
        {"alpha above its maximum", "1,5", 0, 1, K::Real, 1},
        {"nu above its maximum", "0,5", 0, 0.3, K::Real, 0.3},
        {"below the minimum", "-2", 0, 0.3, K::Real, 0},
        {"not a number, with limits", "x", 0.1, 0.3, K::Real, 0.1},
        {"maximum below minimum: no limits", "7", 0, -2, K::Real, 7},
        {"integer", "12", 0, 0, K::Integer, 12},
        {"fraction in an integer field", "2,7", 0, 0, K::Integer, 2},
        {"empty integer field", "", 0, 0, K::Integer, 0},
    };
    for (const Case& c : cases) {
        // A fresh field for each case, with three decimals, so no limits or text carry over from
        // the case before.
        ui::NumEdit f("Champ", c.kind, 3);
        f.setMinValue(c.min);
        f.setMaxValue(c.max);
        f.setText(c.text);
        EXPECT_EQ(f.value(), c.expected) << c.what;
        EXPECT_EQ(f.text(), c.text) << c.what; // reading never rewrites the text
    }
}

TEST_F(Controls, NumEditOutsideItsLimitsIsFlaggedThenLeftAtTheNearestLimit) {
    struct Case {
        const char* what;
        const char* text;
        double min, max;
        ui::NumEdit::Kind kind;
        bool outOfRange;
        const char* afterLeaving;
    };
    using K = ui::NumEdit::Kind;
    // On leaving, an out-of-range value is rewritten at the nearest end with the field's decimals,
    // so "7" under -5..5 becomes "5,000". A text within range is only reformatted, so "2,7" in an
    // integer field becomes "2". Empty or unreadable text is kept as typed.
    const Case cases[] = {
        {"within, typed short", "0,5", 0, 56, K::Real, false, "0,500"},
        {"nu above its maximum", "0,5", 0, 0.3, K::Real, true, "0,300"},
        {"y off a 10 m deck", "7", -5, 5, K::Real, true, "5,000"},
        {"e off a 10 m deck", "-8", -5, 5, K::Real, true, "-5,000"},
        {"300 beams", "300", 0, 255, K::Integer, true, "255"},
        {"fraction in an integer field", "2,7", 0, 255, K::Integer, false, "2"},
        {"no limits", "1e3", 0, 0, K::Real, false, "1000,000"},
        {"empty stays empty", "", 0, 1, K::Real, false, ""},
        {"not a number stays as typed", "-", -1, 1, K::Real, false, "-"},
    };
    for (const Case& c : cases) {
        ui::NumEdit f("Champ", c.kind, 3);
        f.setMinValue(c.min);
        f.setMaxValue(c.max);
        f.setText(c.text);
        EXPECT_EQ(f.outOfRange(), c.outOfRange) << c.what;
        int changes = 0;
        // The handler is attached after setText, so only an event raised by finishEditing is
        // counted.
        f.onChange = [&] { ++changes; };
        f.finishEditing();
        EXPECT_EQ(f.text(), c.afterLeaving) << c.what;
        // Reformatting alone counts as a change: "0,5" becoming "0,500" raises one event even
        // though the value stays 0.5.
        EXPECT_EQ(changes, f.text() != c.text ? 1 : 0)
            << c.what << ": one change event when the text changes";
        EXPECT_FALSE(f.outOfRange()) << c.what;
    }
    // With only a maximum set, the minimum is taken as 0, and both ends are written with the
    // field's three decimals.
    ui::NumEdit nu("CoefPoisson", ui::NumEdit::Kind::Real, 3);
    nu.setMaxValue(0.3);
    EXPECT_EQ(nu.rangeText(), "entre 0,000 et 0,300");
}

TEST_F(Controls, NumEditWritesWithItsDecimals) {
    struct Case {
        ui::NumEdit::Kind kind;
        int decimals;
        double v;
        const char* expected;
    };
    using K = ui::NumEdit::Kind;
    // An integer field ignores its decimals and writes 2.5 as 2. The tie 0.125 at two decimals
    // goes to the even "0,12". When every shown digit is zero the minus is dropped, so -0.0001
    // shows as "0,000".
    const Case cases[] = {
        {K::Real, 5, 0, "0,00000"},     {K::Real, 3, 10, "10,000"}, {K::Real, 4, -1.75, "-1,7500"},
        {K::Real, 2, 0.125, "0,12"},    {K::Integer, 0, 4, "4"},    {K::Integer, 5, 2.5, "2"},
        {K::Real, 3, -0.0001, "0,000"},
    };
    for (const Case& c : cases) {
        ui::NumEdit f("Champ", c.kind, c.decimals);
        f.setValue(c.v);
        EXPECT_EQ(f.text(), c.expected) << c.v;
    }
}

TEST_F(Controls, NumEditRefusesNonFiniteNumbers) {
    // Both setValue and setMaxValue must throw before touching the field: the text stays "10,000"
    // and no event is raised.
    ui::NumEdit f("Leq", ui::NumEdit::Kind::Real, 3);
    f.setText("10,000");
    int events = 0;
    f.onChange = [&] { ++events; };
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(f.setValue(v), ui::ArithmeticFault);
        EXPECT_THROW(f.setMaxValue(v), ui::ArithmeticFault);
    }
    EXPECT_EQ(f.text(), "10,000");
    EXPECT_EQ(events, 0);
}

TEST_F(Controls, NumEditRaisesItsChangeEventOnlyWhenTheTextChanges) {
    ui::NumEdit f("CoefTheta", ui::NumEdit::Kind::Real, 5);
    std::vector<std::string> seen; // the text as the handler sees it
    // The handler reads text() while it runs, so each entry shows the text already in place when
    // the event is raised.
    f.onChange = [&] { seen.push_back(f.text()); };

    f.setValue(0);        // "" → "0,00000"
    f.setText("0,00000"); // same text
    f.setValue(0.000001); // still shows "0,00000"
    f.setText("0,4");
    f.setValue(0.4); // "0,40000": another text, same value
    // Three events for five calls. setText("0,00000") and setValue(0.000001) leave the text
    // unchanged, while setValue(0.4) turns "0,4" into "0,40000".
    EXPECT_EQ(seen, (std::vector<std::string>{"0,00000", "0,4", "0,40000"}));
}

TEST_F(Controls, NestedChangeEventsRunInsideTheOuterOne) {
    // Like the recalculation that corrects its own input: the correction runs the handler again,
    // inside the first run, which then goes on with what the inner run left.
    ui::NumEdit beams("NPoutres", ui::NumEdit::Kind::Integer);
    ui::NumEdit spacing("Entraxe", ui::NumEdit::Kind::Real, 3);
    std::vector<std::string> log;
    beams.onChange = [&] {
        log.push_back("start " + beams.text());
        if (beams.value() > 10) beams.setValue(10);
        spacing.setValue(30.0 / beams.value());
        log.push_back("end " + beams.text() + " " + spacing.text());
    };
    spacing.onChange = [&] { log.push_back("spacing " + spacing.text()); };

    beams.setText("12");
    // Trace: setText("12") logs "start 12". The value 12 is above 10, so setValue(10) runs the
    // handler inside the first run, which logs "start 10". That inner run sets spacing to 3,
    // logging "spacing 3,000", then logs "end 10 3,000". The outer run then reads 10, sets spacing
    // to the same text (no event) and logs its own "end 10 3,000".
    const std::vector<std::string> expected = {
        "start 12", "start 10", "spacing 3,000", "end 10 3,000", "end 10 3,000",
    };
    EXPECT_EQ(log, expected);
}

TEST_F(Controls, StateControlsRaiseTheirEventOnAChangeOfState) {
    ui::CheckBox check("TANGENTE", "TANGENTE", true);
    ui::Toggle toggle("BasculV", "V Droite", "V Gauche", true);
    // The toggle's caption follows its state: "V Droite" when on and "V Gauche" when off, as the
    // expected log shows.
    ui::RadioGroup radio("Harmonique", "Harmonique", {"m = 1", "m = 3", "m = 5"}, 0);
    ui::SpinEdit spin("Precision");
    spin.setValue(4);
    std::vector<std::string> log;
    check.onClick = [&] { log.push_back(check.checked() ? "check on" : "check off"); };
    toggle.onClick = [&] { log.push_back(toggle.caption()); };
    radio.onClick = [&] { log.push_back(radio.selectedText()); };
    spin.onChange = [&] { log.push_back(spin.text()); };

    check.setChecked(true); // same state: nothing
    toggle.setOn(true);
    radio.setItemIndex(0);
    spin.setValue(4);
    // Each of the four setters matched the current state, so no event was raised.
    EXPECT_TRUE(log.empty());

    check.setChecked(false);
    toggle.setOn(false);
    radio.setItemIndex(1);
    spin.setValue(5);
    // click() flips the state: the check box goes from off to on, and the toggle from off back to
    // on.
    check.click();
    toggle.click();
    // Setting a state in code raises the same event as a click.
    EXPECT_EQ(log, (std::vector<std::string>{"check off", "V Gauche", "m = 3", "5", "check on", "V Droite"}));
}

TEST_F(Controls, DisabledControlsIgnoreTheUsersClick) {
    ui::Button button("BtnFourier", "CALCUL");
    ui::CheckBox check("TCHEB");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    check.onClick = [&] { ++clicks; };
    button.setEnabled(false);
    check.setEnabled(false);
    button.click();
    check.click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(check.checked());
    check.setChecked(true); // code still sets it, with its event
    button.setEnabled(true);
    button.click();
    // Two events: the setChecked on the still-disabled check box, and the click on the re-enabled
    // button.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, RadioGroupItems) {
    ui::RadioGroup coef("Coef", "CHOIX TABLE GMB", {"K", "μ", "τ", "ε", "Σ"}, 0);
    coef.setItemText(3, "υ tranchant");
    EXPECT_EQ(coef.itemText(3), "υ tranchant");
    // Index 5 is one past the five items, and -1 is refused the same way by itemText.
    EXPECT_THROW(coef.setItemIndex(5), std::out_of_range);
    EXPECT_THROW(coef.itemText(-1), std::out_of_range);
    coef.setItemIndex(4);
    coef.setItems({"a", "b"}); // the index no longer exists
    // An index of -1 means nothing is selected, and selectedText then returns an empty string.
    EXPECT_EQ(coef.itemIndex(), -1);
    EXPECT_EQ(coef.selectedText(), "");
}

TEST_F(Controls, SpinEditKeepsItsValueWithinLimitsAndDecimals) {
    ui::SpinEdit lanes("Nes");
    lanes.setMinValue(1);
    lanes.setMaxValue(3);
    int events = 0;
    lanes.onChange = [&] { ++events; };
    lanes.setValue(3);
    lanes.setValue(7); // refused above 3: stays 3, no change
    EXPECT_EQ(lanes.value(), 3);
    // The one event comes from setValue(3); the refused 7 raises none.
    EXPECT_EQ(events, 1);
    lanes.setMaxValue(2); // a lower maximum pulls the value down, as a change
    EXPECT_EQ(lanes.intValue(), 2);
    EXPECT_EQ(events, 2);
    lanes.setValue(2.6); // integers only
    // 2.6 is also above the maximum of 2, so the text stays "2".
    EXPECT_EQ(lanes.text(), "2");

    ui::SpinEdit gap("EcartBordure", ui::SpinEdit::Kind::Real, 2);
    gap.setStep(0.05);
    gap.setValue(0.25);
    gap.stepUp(); // 0.25 + 0.05 is 0.30000000000000004 before rounding
    // The value is rounded to the two decimals, so it compares exactly equal to 0.3.
    EXPECT_EQ(gap.value(), 0.3);
    EXPECT_EQ(gap.text(), "0,30");
    // setText reports failure on unreadable text instead of throwing.
    EXPECT_FALSE(gap.setText("abc"));
    // gap has no limits, so a negative value is accepted as typed.
    EXPECT_TRUE(gap.setText("-0,1"));
    EXPECT_EQ(gap.value(), -0.1);
    EXPECT_THROW(gap.setValue(std::nan("")), ui::ArithmeticFault);
}

// One representation of limits for both numeric fields: an open side, both sides, none, and a maximum
// set below the minimum (it wins when pulling a value in, and then nothing lies within).
TEST_F(Controls, LimitsPullInTellAndHoldTheirEnds) {
    struct Case {
        const char* what;
        ui::Limits limits;
        double v, clamped;
        bool contains;
        const char* text;
    };
    // With limits 5..3, clamping to the maximum wins (4 becomes 3), and contains is false for
    // every value. With no sides set, the text is empty and clamping returns the value unchanged.
    const Case cases[] = {
        {"none", {}, -1e9, -1e9, true, ""},
        {"both, inside", {0.0, 56.0}, 3, 3, true, "entre 0,00 et 56,00"},
        {"both, at an end", {0.0, 56.0}, 56, 56, true, "entre 0,00 et 56,00"},
        {"both, below", {0.0, 56.0}, -0.5, 0, false, "entre 0,00 et 56,00"},
        {"both, above", {0.0, 56.0}, 60, 56, false, "entre 0,00 et 56,00"},
        {"minimum only", {1.0, std::nullopt}, 1e6, 1e6, true, "au moins 1,00"},
        {"minimum only, below", {1.0, std::nullopt}, 0, 1, false, "au moins 1,00"},
        {"maximum only, above", {std::nullopt, 3.0}, 4, 3, false, "au plus 3,00"},
        {"maximum below the minimum", {5.0, 3.0}, 4, 3, false, "entre 5,00 et 3,00"},
    };
    for (const Case& c : cases) {
        // hasLimits is true exactly when at least one side is set.
        EXPECT_EQ(c.limits.hasLimits(), c.limits.min || c.limits.max) << c.what;
        EXPECT_EQ(c.limits.clamp(c.v), c.clamped) << c.what;
        EXPECT_EQ(c.limits.contains(c.v), c.contains) << c.what;
        EXPECT_EQ(c.limits.text(2), c.text) << c.what;
    }
}

// The edit field keeps its two ends but has limits only when the maximum lies above the minimum: the
// recalculation lifts the limits of a field from 0 with setMaxValue(0). The spin edit has each side alone.
TEST_F(Controls, NumEditAndSpinEditGiveTheirLimitsAlike) {
    struct Case {
        double min, max;
        ui::Limits expected;
    };
    // The field has limits only when the maximum is strictly above the minimum, so 2..2 and 3..1
    // give none, like 0..0.
    const Case cases[] = {
        {0, 0, {}}, {0, 6, {0.0, 6.0}}, {-5, 5, {-5.0, 5.0}}, {2, 2, {}}, {3, 1, {}},
    };
    for (const Case& c : cases) {
        ui::NumEdit f("Entraxe", ui::NumEdit::Kind::Real, 2);
        f.setMinValue(c.min);
        f.setMaxValue(c.max);
        EXPECT_EQ(f.limits(), c.expected) << c.min << " " << c.max;
        EXPECT_EQ(f.hasLimits(), c.expected.hasLimits());
        f.setText("9");
        // Reading "9" gives 9 with no limits, 6 under 0..6 and 5 under -5..5.
        EXPECT_EQ(f.value(), c.expected.clamp(9));
        EXPECT_EQ(f.rangeText(), c.expected.text(2));
    }
    ui::NumEdit entraxe("Entraxe", ui::NumEdit::Kind::Real, 2);
    entraxe.setMaxValue(4);
    entraxe.setText("9");
    EXPECT_TRUE(entraxe.outOfRange());
    entraxe.setMaxValue(0); // lifted
    EXPECT_FALSE(entraxe.outOfRange());
    // With the limits lifted, the same text reads 9 unclamped.
    EXPECT_EQ(entraxe.value(), 9);

    ui::SpinEdit lanes("Nes");
    EXPECT_EQ(lanes.limits(), ui::Limits{});
    lanes.setMaxValue(3);
    EXPECT_EQ(lanes.limits(), (ui::Limits{std::nullopt, 3.0}));
    lanes.setMinValue(1);
    EXPECT_EQ(lanes.limits(), (ui::Limits{1.0, 3.0}));
    int notified = 0;
    lanes.changed.connect([&] { ++notified; });
    lanes.clearLimits();
    lanes.clearLimits(); // already none
    EXPECT_EQ(lanes.limits(), ui::Limits{});
    // Only the first clearLimits changes anything, so the view is told once.
    EXPECT_EQ(notified, 1);
}

TEST_F(Controls, ViewIsToldOfChangesOncePerBatch) {
    ui::NumEdit f("Largeur", ui::NumEdit::Kind::Real, 3);
    int notified = 0;
    f.changed.connect([&] { ++notified; });
    f.setValue(10);
    f.setColor(ui::colors::Red);
    f.setColor(ui::colors::Red); // no change
    // Two notifications: setValue and the first setColor. The repeated colour changes nothing.
    EXPECT_EQ(notified, 2);
    {
        ui::UpdateGuard batch(f);
        f.setLabel("Tablier réel");
        f.setSuffix("m");
        f.setHint("Largeur");
    }
    // The three setters inside the guard give one notification when the guard ends.
    EXPECT_EQ(notified, 3);
    const auto before = f.revision();
    { ui::UpdateGuard nothing(f); }
    EXPECT_EQ(notified, 3);
    // A guard with no change inside neither notifies nor moves the revision.
    EXPECT_EQ(f.revision(), before);
}

TEST_F(Controls, MemoLines) {
    ui::Memo memo("MemoConvoi");
    memo.add("ligne 1");
    memo.add("ligne 2\r\nligne 3\nligne 4");
    memo.add("");
    // add splits on both "\r\n" and "\n", and the empty add is a line of its own: 1 + 3 + 1 gives
    // 5 lines.
    EXPECT_EQ(memo.lineCount(), 5);
    // Lines are joined with "\n", so the empty fifth line yields the trailing newline.
    EXPECT_EQ(memo.text(), "ligne 1\nligne 2\nligne 3\nligne 4\n");
    memo.setText("");
    EXPECT_EQ(memo.lineCount(), 0);
    memo.setText("a\r\rb");
    // A lone "\r" also ends a line, so two in a row leave an empty line between a and b.
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(Controls, PictureLoadsAPngOrShowsNothing) {
    const testfiles::TempDir dir("orvanel_ui_picture");
    const std::string png = (dir / "Fourier1.png").string();
    const std::string text = (dir / "notes.png").string();
    {
        // The written header and 16 zero bytes give the 24 bytes checked below.
        std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\n" << std::string(16, '\0');
        // This file has a png name but text content, so loading is expected to fail on its content
        // rather than its name.
        std::ofstream(text) << "pas une image";
    }
    ui::Picture picture("ImageFourier");
    picture.showResource("Fourier0");
    EXPECT_EQ(picture.image().kind, ui::Image::Kind::Resource);

    EXPECT_TRUE(picture.loadFile(png));
    EXPECT_EQ(picture.image().kind, ui::Image::Kind::Png);
    EXPECT_EQ(picture.image().png.size(), 24u);
    EXPECT_EQ(picture.image().path, png);

    for (const std::string& bad : {text, (dir / "absent.png").string()}) {
        EXPECT_FALSE(picture.loadFile(bad));
        EXPECT_EQ(picture.image().kind, ui::Image::Kind::None);
        // A failed load clears the image to None and puts the failing path in the error text.
        EXPECT_NE(picture.lastError().find(bad), std::string::npos);
    }
}

} // namespace
