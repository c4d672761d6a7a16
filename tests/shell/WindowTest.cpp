// The window driven through its real widgets, as a user would: typing, clicking, dragging.
#include "QtTestApp.h"

#include "app/Fibres.h"
#include "shell/ApplicationIcon.h"
#include "engine/CalculCoefsGUYON.h"
#include "ui/NumberText.h"
#include "ui/qt/ChoiceViews.h"
#include "ui/qt/GridView.h"
#include "ui/qt/NumEditView.h"
#include "ui/qt/SimpleViews.h"
#include "ui/qt/SpinEditView.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_qt::Program;
using ui::qt::GridView;
using ui::qt::NumEditView;

namespace {

std::string str(const QString& s) {
    return s.toStdString();
}

QLineEdit* field(const Program& p, const char* name) {
    auto* view = p.find<NumEditView>(name);
    EXPECT_NE(view, nullptr) << name;
    return view ? view->lineEdit() : nullptr;
}

/** The user selects what a field shows and types over it, key by key. */
void typeInto(const Program& p, const char* name, const QString& keys) {
    QLineEdit* edit = field(p, name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
}

/** The user leaves the field for the next one. */
void leave(const Program& p, const char* name) {
    QTest::keyClick(field(p, name), Qt::Key_Tab);
}

std::string shown(GridView* grid, int col, int row) {
    return str(grid->model()->index(row, col).data().toString());
}

QPoint centre(GridView* grid, int col, int row) {
    return grid->cellRect(col, row).center();
}

void click(GridView* grid, int col, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(grid, col, row));
}

/** A press on one cell, the mouse dragged with the button held, released on another. */
void drag(GridView* grid, int col0, int row0, int col1, int row1) {
    QWidget* vp = grid->viewport();
    const QPoint from = centre(grid, col0, row0);
    const QPoint to = centre(grid, col1, row1);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
}

/** Press, release, then the second press that the system reports as a double click, and its release. */
void doubleClick(GridView* grid, int col, int row) {
    const QPoint at = centre(grid, col, row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

std::string clipboardText() {
    return str(QGuiApplication::clipboard()->text());
}

} // namespace

TEST(Window, ShowsTheEightTabsInOrderWithTheFirstOneActive) {
    Program p;
    QTabWidget* tabs = p.window->view().tabs();
    const char* const captions[] = {"CALCULS COEFFICIENTS GMB",
                                    "TABLE COEFFICIENTS",
                                    "DECOMPOSITION DES CHARGES EN SERIES DE FOURIER",
                                    "IMPACT POUTRES RENFORCEES EN RIVE",
                                    "DETERMINATION DES RIGIDITES DALLE ET POUTRES",
                                    "DETERMINATION ENTRETOISEMENT DALLE BIAISE CONTINUE",
                                    "IMPACTS CHARGES FIBRE MOYENNE DALLE",
                                    "AIDE"};
    // short captions on the tabs, so that all eight show on a laptop screen; the full ones as hints
    const char* const shown[] = {"CALCULS GMB", "TABLE GMB",    "SERIES DE FOURIER", "POUTRES DE RIVE",
                                 "RIGIDITES",   "DALLE BIAISE", "CHARGES D'ESSIEUX", "AIDE"};
    ASSERT_EQ(tabs->count(), 8);
    int bar = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(str(tabs->tabText(i)), shown[i]) << i;
        // the edge-beam page has a hint of its own, after its full caption
        const std::string hint = i == 7   ? ""
                                 : i == 3 ? std::string(captions[i]) + "\nTableau des résultats intermédiaires"
                                          : captions[i];
        EXPECT_EQ(str(tabs->tabToolTip(i)), hint) << i;
        bar += tabs->tabBar()->tabRect(i).width();
    }
    EXPECT_LT(bar, 1366 - 20) << "every tab in reach at 1366 pixels";
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->objectName(), "ONGLETS");
    // the study's name, then the window's caption
    EXPECT_TRUE(p.window->view().windowTitle().startsWith(
        "Nouvelle étude – CALCUL DES COEFFICIENTS DE REPARTITION TRANSVERSALE selon méthode Guyon Massonnet "
        "Barès"));

    // the tab shown and the page control follow each other
    tabs->setCurrentIndex(7);
    EXPECT_EQ(p.form->ONGLETS.activeIndex(), 7);
    p.form->ONGLETS.setActiveIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST(Window, APageLaidOutWhenFirstShownLooksAsOneLaidOutAtStartUp) {
    // the same work in two windows: the one that laid every page out at start-up, and the one that
    // lays each out when the user first shows it, after the recalculation filled its grids
    auto pagesShown = [](bool everyPageAtStartUp) {
        Program p;
        if (everyPageAtStartUp) p.window->view().layOutAllPages();
        typeInto(p, "CoefTheta", "0,8");
        leave(p, "CoefTheta");
        std::vector<QImage> pages;
        QTabWidget* tabs = p.window->view().tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(1);
            pages.push_back(tabs->currentWidget()->grab().toImage());
        }
        return pages;
    };
    const std::vector<QImage> atStartUp = pagesShown(true);
    const std::vector<QImage> whenShown = pagesShown(false);
    ASSERT_EQ(whenShown.size(), atStartUp.size());
    for (std::size_t i = 0; i < atStartUp.size(); ++i)
        EXPECT_TRUE(whenShown[i] == atStartUp[i]) << "tab " << i;
}

TEST(Window, EveryControlOfTheFirstTwoTabsHasItsWidgetOnItsPage) {
    Program p;
    QWidget* first = p.window->view().pageContent("ONGLETPRINCIPAL");
    QWidget* second = p.window->view().pageContent("ONGLETTABLE");
    for (ui::Control* c : p.form->controls()) {
        if (c == &p.form->ONGLETS) continue;
        const QString name = QString::fromStdString(c->name());
        QWidget* onPage = (c == &p.form->BOXTABLE || c == &p.form->K) ? second : first;
        EXPECT_NE(onPage->findChild<QWidget*>(name), nullptr) << c->name() << " is not laid out";
    }
}

TEST(Window, TypingThetaFillsTheCoefficientTableWithTheEngineValues) {
    Program p;
    auto* K = p.find<GridView>("K");
    ASSERT_NE(K, nullptr);
    EXPECT_EQ(shown(K, 1, 3), "") << "nothing is computed while θ1 is 0";

    typeInto(p, "CoefTheta", "0");
    EXPECT_EQ(shown(K, 1, 3), "");
    QTest::keyClicks(field(p, "CoefTheta"), ",5");
    EXPECT_EQ(str(field(p, "CoefTheta")->text()), "0,5");

    const gmb::ParamGMB& param = p.form->param;
    ASSERT_DOUBLE_EQ(param.Theta, 0.5);
    ASSERT_DOUBLE_EQ(param.b, 5);
    for (int r = 1; r <= app::kFibres; ++r)
        for (int c = 1; c <= app::kFibres; ++c) {
            const double k =
                gmb::CoefGMB(param, param.b * app::fibre[r], param.b * app::fibre[c], gmb::CoefK);
            ASSERT_EQ(shown(K, c, r + 2), ui::fixedText(k, 4)) << "K(" << c << ", " << r + 2 << ")";
        }
    EXPECT_EQ(shown(K, 6, 0), "0,5");
    EXPECT_EQ(shown(K, 3, 2), "-3,7500m");
}

TEST(Window, TypingAWideDeckWithoutChebyshevLeavesTheWindowResponsive) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    p.form->TCHEB.setChecked(false);
    auto* etat = p.find<QLabel>("EtatCalcul");
    ASSERT_NE(etat, nullptr);

    // the event loop goes on while the tables are computed apart: a timer fires meanwhile
    int ticksWhilePending = 0;
    bool labelShown = false;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (p.form->EtatCalcul.caption() != app::TForm1::kCalculEnCours) return;
        ++ticksWhilePending;
        labelShown = labelShown || etat->text().contains(QStringLiteral("calcul en cours"));
    });
    timer.start();
    typeInto(p, "Largeur", "100");
    leave(p, "Largeur");
    typeInto(p, "Leq", "100");
    leave(p, "Leq");
    EXPECT_EQ(p.form->EtatCalcul.caption(), app::TForm1::kCalculEnCours);
    QTRY_COMPARE_WITH_TIMEOUT(p.form->EtatCalcul.caption(), std::string(), 60000);
    timer.stop();
    EXPECT_GT(ticksWhilePending, 0);
    EXPECT_TRUE(labelShown);
    ASSERT_DOUBLE_EQ(p.form->param.Ltab, 100);
    ASSERT_DOUBLE_EQ(p.form->param.LDal, 100);

    // the tables shown are those of a recalculation run at once
    auto* K = p.find<GridView>("K");
    auto* T1 = p.find<GridView>("T1");
    const auto contents = [&] {
        std::vector<std::string> out;
        for (GridView* g : {K, T1})
            for (int r = 0; r < g->model()->rowCount(); ++r)
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    out.push_back(shown(g, c, r));
        return out;
    };
    const std::vector<std::string> apart = contents();
    p.form->setExecutor(nullptr);
    p.form->CALCUL(nullptr);
    EXPECT_EQ(contents(), apart);
    EXPECT_EQ(shown(T1, 1, 2).find_first_not_of("-0123456789,"), std::string::npos) << shown(T1, 1, 2);
}

TEST(Window, ARecalculationTellsTheTableViewOnceForAllItsCells) {
    Program p;
    auto* K = p.find<GridView>("K");
    typeInto(p, "CoefTheta", "0,");
    QSignalSpy repaints(K->model(), &QAbstractItemModel::dataChanged);
    QTest::keyClicks(field(p, "CoefTheta"), "5");
    // the keystroke computes K's 550 values and writes its headings in one batch: the view hears of it
    // once, one change spanning the whole table, not once per cell
    ASSERT_EQ(repaints.count(), 1);
    const QAbstractItemModel* m = K->model();
    EXPECT_EQ(repaints[0][0].toModelIndex(), m->index(0, 0));
    EXPECT_EQ(repaints[0][1].toModelIndex(), m->index(m->rowCount() - 1, m->columnCount() - 1));
}

TEST(Window, AClickOnACellCopiesItsText) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    auto* K = p.find<GridView>("K");
    p.window->view().tabs()->setCurrentIndex(1);
    QTest::qWait(1);
    struct Case {
        int col, row;
    };
    for (const Case c : {Case{2, 5}, Case{1, 0}, Case{0, 24}, Case{21, 23}}) {
        QGuiApplication::clipboard()->clear();
        click(K, c.col, c.row);
        EXPECT_EQ(clipboardText(), shown(K, c.col, c.row)) << c.col << ", " << c.row;
        EXPECT_FALSE(clipboardText().empty());
    }
}

TEST(Window, ADragOverABlockCopiesItAsTabSeparatedLines) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    auto* K = p.find<GridView>("K");
    p.window->view().tabs()->setCurrentIndex(1);
    QTest::qWait(1);

    std::string expected;
    for (int r = 3; r <= 5; ++r) {
        for (int c = 1; c <= 3; ++c)
            expected += shown(K, c, r) + (c < 3 ? "\t" : "");
        if (r < 5) expected += "\n";
    }
    // dragged from either corner, the block is the same
    drag(K, 1, 3, 3, 5);
    EXPECT_EQ(clipboardText(), expected);
    QGuiApplication::clipboard()->clear();
    drag(K, 3, 5, 1, 3);
    EXPECT_EQ(clipboardText(), expected);

    // Ctrl+C copies the block selected with the keyboard
    QGuiApplication::clipboard()->clear();
    click(K, 1, 3);
    QTest::keyClick(K, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(K, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(K, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(K, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(K, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), expected);
}

TEST(Window, CellHintsOfTheCoefficientTable) {
    Program p;
    auto* K = p.find<GridView>("K");
    const auto hint = [&](int col, int row) {
        const QString tip = K->model()->index(row, col).data(Qt::ToolTipRole).toString();
        return str(QTextDocumentFragment::fromHtml(tip).toPlainText());
    };
    // each ends with the help line of the F1 key
    EXPECT_EQ(hint(2, 5), "fibre standard sollicitée y=-3b/4\nabscisse charge unitaire  e=-4b/5\nValeur du "
                          "coefficient\nAppuyez sur F1 pour plus d'aide.");
    EXPECT_EQ(hint(0, 1), "TABLE DES COEFFICIENTS GMB\nAppuyez sur F1 pour plus d'aide.");

    auto* T1 = p.find<GridView>("T1");
    EXPECT_TRUE(T1->model()->index(0, 3).data(Qt::ToolTipRole).toString().isEmpty()) << "row 0 has no hint";
}

TEST(Window, TheTruckWarningIsAWarningBoxWithOneOkButton) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    ASSERT_TRUE(p.shown.empty()) << "the default trucks stand on the carriageway";

    // the second truck's right wheel at 3,75 m passes the right kerb at 3,5 m
    auto* ecart = p.find<ui::qt::SpinEditView>("EcartCamions");
    ASSERT_NE(ecart, nullptr);
    ecart->spinBox()->setValue(3);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(p.shown[0].text, "ATTENTION\n1 camion du convoi hors chaussée !");
    EXPECT_EQ(p.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // the recalculation went on after the box
    EXPECT_EQ(shown(p.find<GridView>("T1"), 9, 1), "3,7500");
}

TEST(Window, AutomaticBeamRowsOfTheFibreGridRefuseEditing) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    typeInto(p, "CoefAlpha", "0,5");
    typeInto(p, "NPoutres", "4");
    p.find<ui::qt::CheckBoxView>("Ystandards")->click();
    auto* fibres = p.find<GridView>("TabFibres");
    ASSERT_TRUE(fibres->isEnabled()) << "unchecking the standard fibres opens the grid";

    struct Case {
        int row;
        bool editable;
        const char* text;
    };
    const Case beams[] = {{2, true, "-5,0000"}, {3, false, "-4,5000"}, {4, false, "-1,5000"},
                          {5, false, "1,5000"}, {6, false, "4,5000"},  {7, true, nullptr}};
    for (const Case& c : beams) {
        const QModelIndex cell = fibres->model()->index(c.row, 1);
        EXPECT_EQ(bool(cell.flags() & Qt::ItemIsEditable), c.editable) << "row " << c.row;
        if (c.text) {
            EXPECT_EQ(shown(fibres, 1, c.row), c.text) << "row " << c.row;
        }
        doubleClick(fibres, 1, c.row);
        EXPECT_EQ(fibres->isEditing(), c.editable) << "row " << c.row;
        if (fibres->isEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // typed abscissae: the beam rows open again
    p.find<ui::qt::CheckBoxView>("CheckAbsPoutre")->click();
    EXPECT_TRUE(fibres->model()->index(3, 1).flags() & Qt::ItemIsEditable);
}

TEST(Window, AnEditedFibreIsValidatedAndAFibreOffTheDeckKeepsTheUserInTheCell) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    p.find<ui::qt::CheckBoxView>("Ystandards")->click();
    auto* fibres = p.find<GridView>("TabFibres");
    auto* T1 = p.find<GridView>("T1");

    doubleClick(fibres, 1, 8);
    ASSERT_TRUE(fibres->isEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "2x.5");
    EXPECT_EQ(str(editor->text()), "2,5") << "the editor takes only a number";
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(1); // the editor commits once back in the event loop
    EXPECT_FALSE(fibres->isEditing());
    EXPECT_EQ(shown(T1, 0, 8), "2,5000");

    // 7 m lies off the 10 m deck: refused, and the editor opens again on the cell
    doubleClick(fibres, 1, 9);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fibres->isEditing(); }, 1000));
    EXPECT_EQ(fibres->currentIndex(), fibres->model()->index(9, 1));
    EXPECT_NE(shown(T1, 0, 9), "7,0000");
}

TEST(Window, ShearChoicesShowTheTogglesAndAlphaEnablesTheBeamBox) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    auto* entretoises = p.find<ui::qt::ToggleView>("BasculENTRETOISES");
    auto* v = p.find<ui::qt::ToggleView>("BasculV");
    auto* coef = p.find<ui::qt::RadioGroupView>("Coef");
    EXPECT_TRUE(entretoises->isHidden());
    EXPECT_TRUE(v->isHidden());

    coef->button(3)->click();
    EXPECT_FALSE(entretoises->isHidden());
    EXPECT_TRUE(v->isHidden()) << "the beams' shear has no left or right";
    entretoises->click();
    EXPECT_FALSE(v->isHidden());
    EXPECT_EQ(str(coef->button(3)->text()), "υ tranchant");
    coef->button(0)->click();
    EXPECT_TRUE(entretoises->isHidden());

    auto* poutres = p.find<ui::qt::GroupBoxView>("BoxPoutres");
    EXPECT_FALSE(poutres->isEnabled()) << "α = 1 is a slab deck";
    typeInto(p, "CoefAlpha", "0,5");
    EXPECT_TRUE(poutres->isEnabled());
    EXPECT_TRUE(field(p, "NPoutres")->isEnabled());
}

TEST(Window, FieldsTakeOnlyNumbersAndLeavingShowsTheValueWithItsDecimalsWithinItsLimits) {
    Program p;
    struct Typing {
        const char* field;
        const char* keys;
        const char* shownWhileTyping;
        const char* shownAfterLeaving;
    };
    const Typing cases[] = {
        {"NPoutres", "4,5", "45", "45"},           // an integer has no separator (θ1 = 0: kept)
        {"CoefTheta", "-0,5", "0,5", "0,50000"},   // θ1 is not signed
        {"CoefTheta", "0a,5b", "0,5", "0,50000"},  // letters are refused
        {"CoefTheta", "0.25", "0,25", "0,25000"},  // either separator becomes the locale's
        {"CoefTheta", "0,5,2", "0,52", "0,52000"}, // one separator only
        {"Fibrey", "-1,5", "-1,5", "-1,5000"},     // a position is signed
        {"CoefPoisson", "0,5", "0,5", "0,300"},    // above its maximum 0,3
        {"CoefAlpha", "1,5", "1,5", "1,00000"},    // above its maximum 1
        {"Fibrey", "-9", "-9", "-5,0000"},         // off the 10 m deck
        {"CoefPoisson", "", "", ""},               // may be left empty
    };
    // beams on a deck that is not a slab
    typeInto(p, "CoefAlpha", "0,5");
    leave(p, "CoefAlpha");
    for (const Typing& t : cases) {
        typeInto(p, t.field, t.keys);
        EXPECT_EQ(str(field(p, t.field)->text()), t.shownWhileTyping) << t.field << " " << t.keys;
        leave(p, t.field);
        EXPECT_EQ(str(field(p, t.field)->text()), t.shownAfterLeaving) << t.field << " " << t.keys;
    }
}

TEST(Window, AWarningWhileTypingWaitsForTheCompleteValueAndStealsNoKey) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    leave(p, "CoefTheta");
    ASSERT_TRUE(p.shown.empty());

    // at "1" the trucks leave a 1 m deck: the box would take the "0"
    typeInto(p, "Largeur", "10");
    EXPECT_EQ(str(field(p, "Largeur")->text()), "10") << "every key reached the field";
    EXPECT_TRUE(p.shown.empty()) << "no box while typing";
    leave(p, "Largeur");
    EXPECT_EQ(str(field(p, "Largeur")->text()), "10,000");
    EXPECT_TRUE(p.shown.empty()) << "10 m carries both trucks: the warning of \"1\" is gone";
    EXPECT_EQ(shown(p.find<GridView>("K"), 8, 0), "10,000m") << "the heading follows the field";

    // a complete value that does put a truck off the deck is warned of when the user leaves
    typeInto(p, "Largeur", "6");
    EXPECT_TRUE(p.shown.empty());
    leave(p, "Largeur");
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, "ATTENTION\n1 camion du convoi hors chaussée !");
}

TEST(Window, EveryRealSpinEditTakesADecimalNumberTypedKeyByKey) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    leave(p, "CoefTheta");
    p.window->view().layOutAllPages();
    const QList<ui::qt::SpinEditView*> views = p.window->view().findChildren<ui::qt::SpinEditView*>();
    int reals = 0;
    for (ui::qt::SpinEditView* view : views) {
        if (view->model().kind() != ui::SpinEdit::Kind::Real) continue;
        ++reals;
        const std::string name = view->model().name();
        const bool isSigned = !view->model().minValue() || *view->model().minValue() < 0;
        struct Typing {
            const char* keys;
            std::vector<const char*> shownKeyByKey; // the text after each key
            const char* shownAfterEnter;
            double value;
            bool needsSign;
        };
        const Typing cases[] = {
            {"1,25", {"1", "1,", "1,2", "1,25"}, "1,25", 1.25, false},
            {"0,4", {"0", "0,", "0,4"}, "0,40", 0.4, false},
            {"0.5", {"0", "0,", "0,5"}, "0,50", 0.5, false},
            {"-0,3", {"-", "-0", "-0,", "-0,3"}, "-0,30", -0.3, true},
        };
        for (const Typing& t : cases) {
            if (t.needsSign && !isSigned) continue;
            QDoubleSpinBox* spin = view->spinBox();
            spin->setFocus();
            spin->selectAll();
            QTest::keyClick(spin, Qt::Key_Backspace);
            auto* edit = spin->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            const std::string keys = t.keys;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                QTest::keyClick(spin, keys[k]);
                EXPECT_EQ(str(edit->text()), t.shownKeyByKey[k]) << name << " typing " << t.keys;
                EXPECT_EQ(edit->cursorPosition(), static_cast<int>(edit->text().size()))
                    << name << " typing " << t.keys << ": the cursor stays after the last key";
            }
            QTest::keyClick(spin, Qt::Key_Return);
            EXPECT_EQ(str(edit->text()), t.shownAfterEnter) << name << " " << t.keys;
            EXPECT_DOUBLE_EQ(view->model().value(), t.value) << name << " " << t.keys;
        }
    }
    EXPECT_GE(reals, 2) << "EcartCamions and EcartBordure at least";
}

TEST(Window, AWarningWhileTypingASpinEditWaitsForTheValueAndShowsOnce) {
    Program p;
    typeInto(p, "CoefTheta", "0,5");
    leave(p, "CoefTheta");
    ASSERT_TRUE(p.shown.empty());
    auto* ecart = p.find<ui::qt::SpinEditView>("EcartCamions");
    QDoubleSpinBox* spin = ecart->spinBox();
    auto* edit = spin->findChild<QLineEdit*>();
    spin->setFocus();
    spin->selectAll();
    // at "5" a truck leaves the carriageway: a box then would take ",25"
    QTest::keyClicks(spin, "5,25");
    EXPECT_EQ(str(edit->text()), "5,25") << "every key reached the box";
    EXPECT_TRUE(p.shown.empty()) << "no box while typing";
    QTest::keyClick(spin, Qt::Key_Tab);
    EXPECT_EQ(str(edit->text()), "5,25");
    EXPECT_DOUBLE_EQ(p.form->EcartCamions.value(), 5.25);
    ASSERT_EQ(p.shown.size(), 1u) << "one box for one cause";
    EXPECT_EQ(p.shown[0].text, "ATTENTION\n1 camion du convoi hors chaussée !");
    // the wheel positions are those typed
    EXPECT_EQ(shown(p.find<GridView>("T1"), 8, 1), "4,0000");
}

TEST(Window, NumbersTakeTheSeparatorOfTheLocale) {
    struct Case {
        QLocale locale;
        const char* theta;
        char separator;
        char other;
    };
    const Case cases[] = {{QLocale(QLocale::French, QLocale::France), "0,5", ',', '.'},
                          {QLocale::c(), "0.5", '.', ','}};
    for (const Case& c : cases) {
        Program p(c.locale);
        typeInto(p, "CoefTheta", "0.5");
        EXPECT_EQ(str(field(p, "CoefTheta")->text()), c.theta);
        auto* K = p.find<GridView>("K");
        const std::string value = shown(K, 1, 3);
        EXPECT_NE(value.find(c.separator), std::string::npos) << value;
        EXPECT_EQ(value.find(c.other), std::string::npos) << value;
        EXPECT_EQ(shown(K, 3, 2), std::string("-3") + c.separator + "7500m");
    }
    ui::qt::applyLocale(QLocale(QLocale::French));
}

TEST(Window, HelpTabShowsTheNotesOnAnInfoTipBackground) {
    Program p;
    QWidget* page = p.window->view().pageContent("ONGLETAIDE");
    auto* box = page->findChild<ui::qt::GroupBoxView*>("BOXNOTES");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(str(box->title()), "INFORMATIONS DIVERSES POUR UNE UTILISATION CORRECTE DU LOGICIEL");
    auto* memo = box->findChild<ui::qt::MemoView*>();
    ASSERT_NE(memo, nullptr);
    const QString text = memo->toPlainText();
    EXPECT_TRUE(text.startsWith("ASTUCES"));
    EXPECT_TRUE(text.contains("IMPACTS CHARGES FIBRE MOYENNE DALLE"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(memo->font().pointSize(), 10);
}

TEST(Window, PagesScrollInsteadOfLosingControlsOnASmallScreen) {
    Program p;
    p.window->view().resize(1366 / 2, 768 / 2); // a 1366 × 768 screen at 200 %
    QTest::qWait(1);
    for (const char* name : {"ONGLETPRINCIPAL", "ONGLETTABLE"}) {
        // each page as the user shows it: laid out on this small screen if not shown yet
        p.form->ONGLETS.setActiveIndex(p.form->ONGLETS.indexOf(name));
        QTest::qWait(1);
        QScrollArea* area = p.window->view().pageScrollArea(name);
        ASSERT_NE(area, nullptr);
        QWidget* content = area->widget();
        ASSERT_NE(content->layout(), nullptr) << name << " is not laid out";
        EXPECT_GE(content->width(), content->minimumSizeHint().width()) << name << " squeezed";
        EXPECT_GE(content->height(), content->minimumSizeHint().height()) << name << " squeezed";
    }
    p.form->ONGLETS.setActiveIndex(0);
    QTest::qWait(1);
    // the grid scrolls inside its room, its columns at their stated widths
    auto* T1 = p.find<GridView>("T1");
    for (int c = 0; c < 20; ++c)
        EXPECT_EQ(T1->columnWidth(c), 84) << c;
    EXPECT_LT(T1->width(), 20 * 84);
    EXPECT_GT(T1->horizontalScrollBar()->maximum(), 0);
}

namespace {
/** The pixels of a rectangle of a widget as it shows on screen, its child panes included. */
QImage shot(QWidget* w, const QRect& r) {
    return w->grab(r).toImage();
}
} // namespace

TEST(Window, WideGridsScrollInsideALaptopScreenWithTheirHeadingsKept) {
    struct Case {
        const char* page;
        const char* grid;
        int tab;
        int frozenCols;
        int frozenRows;
    };
    // the first tab's particular values and the coefficient table, at 1366 × 768 less the title bar
    for (const Case& c : {Case{"ONGLETPRINCIPAL", "T1", 0, 1, 2}, Case{"ONGLETTABLE", "K", 1, 1, 3}}) {
        SCOPED_TRACE(c.grid);
        Program p;
        typeInto(p, "CoefTheta", "0,8"); // cells filled, so that scrolling changes what shows
        p.window->view().tabs()->setCurrentIndex(c.tab);
        p.window->view().resize(1366, 740);
        QTest::qWait(1);
        QScrollArea* area = p.window->view().pageScrollArea(c.page);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the page scrolls down";

        auto* grid = p.find<GridView>(c.grid);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->frozenCols(), c.frozenCols);
        EXPECT_EQ(grid->frozenRows(), c.frozenRows);
        QScrollBar* across = grid->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0) << "the grid is wider than its room and scrolls inside";
        EXPECT_TRUE(grid->visibleRegion().boundingRect().contains(grid->rect().adjusted(1, 1, -1, -1)))
            << "the grid shows whole on its page";

        // the heading column and rows as they show before and after scrolling to the last column
        const QRect vp = grid->viewport()->geometry();
        int fw = 0;
        for (int i = 0; i < c.frozenCols; ++i)
            fw += grid->columnWidth(i);
        int fh = 0;
        for (int i = 0; i < c.frozenRows; ++i)
            fh += grid->rowHeight(i);
        const QRect column(vp.left(), vp.top(), fw, vp.height());
        const QRect headings(vp.left() + fw, vp.top(), 200, fh);
        const QRect cells(vp.left() + fw, vp.top() + fh, 200, 60);
        const QImage columnBefore = shot(grid, column);
        const QImage headingsBefore = shot(grid, headings);
        const QImage cellsBefore = shot(grid, cells);
        across->setValue(across->maximum());
        QTest::qWait(1);
        EXPECT_EQ(shot(grid, column), columnBefore) << "the heading column moved with the cells";
        EXPECT_NE(shot(grid, cells), cellsBefore) << "the cells did not scroll";
        // the heading rows stay on top and follow the cells sideways
        EXPECT_NE(shot(grid, headings), headingsBefore) << "the heading rows did not follow the cells";
        for (auto* pane : grid->findChildren<QTableView*>(QString(c.grid) + "_frozen"))
            if (pane->width() > fw) {
                EXPECT_EQ(pane->horizontalScrollBar()->value(), across->value());
            }
        // the first scrolled cell, made current, comes out from under the heading column
        grid->setCurrentIndex(grid->model()->index(c.frozenRows, c.frozenCols));
        EXPECT_GE(grid->cellRect(c.frozenCols, c.frozenRows).left(), fw);
        EXPECT_LT(across->value(), across->maximum());
        // a click on a frozen cell is the grid's click: it copies that cell
        QWidget* under = grid->childAt(vp.left() + fw / 2, vp.top() + fh + 5);
        ASSERT_NE(under, nullptr);
        const QPoint at = under->mapFrom(grid, QPoint(vp.left() + fw / 2, vp.top() + fh + 5));
        QTest::mouseClick(under, Qt::LeftButton, {}, at);
        EXPECT_EQ(clipboardText(), shown(grid, 0, c.frozenRows));
    }
}

namespace {

// On screens where the particular values scroll down, their last row (the particular fibre, which the
// fibre grid has not) comes into view, and the fibres beside them stay row for row at every scroll
// position, though only the particular values carry a horizontal scroll bar.
TEST(Window, TheFibresStayBesideTheirRowsDownToTheLastOne) {
    for (QSize size : {QSize(1366, 740), QSize(1280, 690), QSize(1024, 740), QSize(1600, 860)}) {
        SCOPED_TRACE(size.width());
        Program p;
        typeInto(p, "CoefTheta", "0,8");
        p.window->view().resize(size);
        QTest::qWait(1);
        auto* T1 = p.find<GridView>("T1");
        auto* fibres = p.find<GridView>("TabFibres");
        // the last row of the particular values (the particular fibre) comes into view
        QScrollBar* down = T1->verticalScrollBar();
        ASSERT_GT(down->maximum(), 0) << "the case needs the rows to scroll";
        ASSERT_GT(T1->horizontalScrollBar()->maximum(), 0) << "and a horizontal scroll bar";
        down->setValue(down->maximum());
        QTest::qWait(1);
        EXPECT_EQ(down->value(), down->maximum());
        const int lastRow = T1->model()->rowCount() - 1;
        EXPECT_TRUE(T1->viewport()->rect().contains(T1->visualRect(T1->model()->index(lastRow, 1))));
        const auto top = [](GridView* grid, int row) {
            return grid->viewport()->mapToGlobal(QPoint(0, grid->rowViewportPosition(row))).y();
        };
        for (QScrollBar* bar : {T1->verticalScrollBar(), fibres->verticalScrollBar()}) {
            for (int value : {0, bar->maximum() / 2, bar->maximum()}) {
                bar->setValue(value);
                QTest::qWait(1);
                const int last = std::min(T1->model()->rowCount(), fibres->model()->rowCount()) - 1;
                for (int row : {T1->frozenRows(), last / 2, last})
                    EXPECT_EQ(top(fibres, row), top(T1, row)) << "row " << row << " at " << value;
            }
        }
    }
}

} // namespace
namespace {

// On a large screen the fibre grid and the particular values show whole: no empty strip where a
// scroll bar would go.
TEST(Window, GridsShownWholeKeepNoRoomForAScrollBar) {
    Program p;
    p.window->view().resize(1900, 1040);
    QTest::qWait(1);
    for (const char* name : {"TabFibres", "T1"}) {
        SCOPED_TRACE(name);
        auto* grid = p.find<GridView>(name);
        ASSERT_FALSE(grid->verticalScrollBar()->isVisible());
        ASSERT_FALSE(grid->horizontalScrollBar()->isVisible());
        int columns = 0;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            columns += grid->columnWidth(c);
        EXPECT_EQ(grid->viewport()->width(), columns);
    }
}

} // namespace

TEST(Window, ViewsAreBornInTheWindowsFontAndTheStatusLineFitsIt) {
    Program p;
    // the red status line keeps one line of its own font: measured in another font it took a
    // pixel of the grids' room
    auto* etat = p.find<ui::qt::LabelView>("EtatCalcul");
    ASSERT_NE(etat, nullptr);
    EXPECT_EQ(etat->height(), etat->fontMetrics().lineSpacing() + 2);
    const QFont windowFont = p.window->view().font();
    EXPECT_EQ(QApplication::font().pointSize(), windowFont.pointSize());
    QLineEdit* theta = field(p, "CoefTheta");
    ASSERT_NE(theta, nullptr);
    EXPECT_EQ(theta->font().pointSize(), windowFont.pointSize());
    EXPECT_TRUE(theta->font().bold());
}

TEST(Window, TheProgramIconHasEverySizeItCarriesAndDrawsTheOneAsked) {
    testing_qt::application();
    const QIcon icon = shell::applicationIcon();
    QList<QSize> sizes;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
        sizes.append(QSize(side, side));
    EXPECT_EQ(icon.availableSizes(), sizes);
    struct Case {
        int asked;
        int drawn;
    };
    // a carried size as it is, another from the next larger one, a larger one from the largest
    for (const Case c : {Case{32, 32}, Case{40, 40}, Case{16, 16}, Case{512, 256}}) {
        const QPixmap pixmap = icon.pixmap(QSize(c.asked, c.asked));
        EXPECT_FALSE(pixmap.isNull()) << c.asked;
        EXPECT_EQ(pixmap.size(), QSize(c.drawn, c.drawn)) << c.asked;
    }
}
