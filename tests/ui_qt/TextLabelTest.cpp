// A one-line label measured once sizes itself as QLabel does, whatever its text, alignment, margins,
// frame and font, and after any of them changes; labels that wrap or hold rich text are QLabel's.
#include "ui/qt/TextLabel.h"

#include "../common/QtTestApplication.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

using ui::qt::TextLabel;

namespace {

// One row of the table: the name printed on a failure, the text set last, and a set-up applied to
// both labels before the text.
struct Case {
    const char* what;
    QString text;
    std::function<void(QLabel&)> setUp;
};

// Both hints are compared because a layout reads both to size a label; `what` names the case or
// step in any failure.
void expectSameHints(QLabel& qt, TextLabel& ours, const char* what) {
    EXPECT_EQ(ours.sizeHint(), qt.sizeHint()) << what;
    EXPECT_EQ(ours.minimumSizeHint(), qt.minimumSizeHint()) << what;
}

} // namespace

TEST(TextLabel, HintsAsQLabel) {
    testing_qt::application();
    QFont bold;
    bold.setBold(true);
    bold.setPointSize(14);
    const Case cases[] = {
        {"plain caption", QStringLiteral("Coef. de Poisson ν"), [](QLabel&) {}},
        {"empty", QString(), [](QLabel&) {}},
        {"blanks kept", QStringLiteral("Coef. de  Torsion α  "), [](QLabel&) {}},
        {"right, centred", QStringLiteral("abscisse début charge répartie"),
         [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"centred", QStringLiteral("m"), [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"margin and indent", QStringLiteral("Entretoisement θ1"),
         [](QLabel& l) {
             // Margin and indent together, with a left and top alignment, test the spacing QLabel
             // adds around the text on the aligned side.
             l.setMargin(3);
             l.setIndent(5);
             l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
         }},
        {"frame, default indent", QStringLiteral("Fibre étudiée y"),
         [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"contents margins", QStringLiteral("ENCORB G."),
         [](QLabel& l) { l.setContentsMargins(2, 4, 6, 8); }},
        {"minimum size wins", QStringLiteral("x"), [](QLabel& l) { l.setMinimumSize(80, 30); }},
        {"own font", QStringLiteral("Zone à Gauche"), [bold](QLabel& l) { l.setFont(bold); }},
        {"two lines", QStringLiteral("Tablier\nréel"), [](QLabel&) {}},
        {"word wrap (QLabel's)",
         QStringLiteral("un texte assez long pour passer à la ligne une fois ou deux"),
         [](QLabel& l) { l.setWordWrap(true); }},
        {"rich text (QLabel's)", QStringLiteral("<b>gras</b> et maigre"), [](QLabel&) {}},
    };
    for (const Case& c : cases) {
        QLabel qt;
        TextLabel ours;
        // The same set-up and text reach both labels through the QLabel interface and in the same
        // order, set-up first and text last, so any difference in the hints comes from TextLabel's
        // own measuring.
        for (QLabel* l : {&qt, static_cast<QLabel*>(&ours)}) {
            c.setUp(*l);
            l->setText(c.text);
        }
        expectSameHints(qt, ours, c.what);
    }
}

TEST(TextLabel, MeasuredAgainAfterAChange) {
    testing_qt::application();
    // QLabel gets its first text in its constructor and TextLabel through setText, so the first
    // comparison also covers the two ways of setting it.
    QLabel qt(QStringLiteral("0.5"));
    TextLabel ours;
    ours.setText(QStringLiteral("0.5"));
    expectSameHints(qt, ours, "first text");

    // Each change is applied on top of all the earlier ones, so the labels are compared after a
    // growing chain of settings; indent -1 returns to the default, and word wrap is switched on
    // and then off again.
    const std::function<void(QLabel&)> changes[] = {
        [](QLabel& l) { l.setText(QStringLiteral("Coef. de Torsion α")); },
        [](QLabel& l) {
            // The point size grows by four from the label's current font, so the font really
            // changes and the text must be measured again.
            QFont f = l.font();
            f.setPointSize(f.pointSize() + 4);
            l.setFont(f);
        },
        [](QLabel& l) { l.setMargin(4); },
        [](QLabel& l) { l.setIndent(7); },
        [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignBottom); },
        [](QLabel& l) { l.setContentsMargins(1, 1, 9, 9); },
        [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); },
        [](QLabel& l) { l.setIndent(-1); },
        [](QLabel& l) { l.setLayoutDirection(Qt::RightToLeft); },
        [](QLabel& l) { l.setWordWrap(true); },
        [](QLabel& l) { l.setWordWrap(false); },
        [](QLabel& l) { l.setText(QString()); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(qt);
        change(ours);
        // Steps count from 1 in the order of the table, so "after change 3" names the margin of 4.
        const std::string what = "after change " + std::to_string(++step);
        expectSameHints(qt, ours, what.c_str());
    }
}
