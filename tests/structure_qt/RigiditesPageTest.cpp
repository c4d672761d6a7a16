/*
 * Tests the rigidities page of a started window, laid out and shown offscreen. The fixture makes
 * the page the active window so that clicks and typing reach the grid's cell editor. The tests
 * check that the page fits a 1366 by 768 screen, that the button fills the result fields and the
 * detail memo, and that the torsion options change both. They also check that the section sketch
 * redraws when a GEOM cell changes, and that a refused computation gives a single warning while
 * leaving earlier results shown.
 */
#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "../common/PageTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

/** The rigidities page of a started window, shown offscreen as the active window. */
class RigiditesPageTest : public testfiles::PageTest {
  protected:
    RigiditesPageTest() {
        showPage(shell::layoutRigiditesPage(form->ONGLETRIGIDITES, services));
        page->activateWindow();
        // Without an active window, the editor opened by a double click does not become the focus
        // widget that type looks for.
        QApplication::setActiveWindow(page);
        (void)QTest::qWaitForWindowActive(page);
    }

    QString field(const char* name) const { return view<ui::qt::NumEditView>(name)->lineEdit()->text(); }
    void press() { QTest::mouseClick(view<ui::qt::ButtonView>("BtnRIGIDITES"), Qt::LeftButton); }

    /** Types a value into a cell of GEOM column 1 through its editor. */
    void type(int row, const char* text) {
        auto* grid = view<ui::qt::GridView>("GEOM");
        const QPoint at = grid->cellRect(1, row).center();
        // The first click selects the cell and the double click opens its editor.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        // The editor is found as the focused widget. If it did not open, the test stops here
        // rather than typing into nothing.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(1); // the editor commits once back in the event loop
    }
};

TEST_F(RigiditesPageTest, ThePageFitsTheScreenAndShowsItsPicture) {
    // a 1366 × 768 screen leaves about 1340 × 660 to a page under the menu and the tabs
    const QSize size = page->minimumSizeHint();
    EXPECT_LE(size.width(), 1340);
    EXPECT_LE(size.height(), 660) << size.width() << " x " << size.height();
    EXPECT_FALSE(view<ui::qt::PictureView>("ImageRIGIDITES")->pixmap().isNull());
}

TEST_F(RigiditesPageTest, TheButtonAndTheOptionsFillTheFieldsAndTheDetail) {
    press();
    // These are the default geometry's results, shown with a comma as the decimal separator.
    EXPECT_EQ(field("RIGTORSDAL"), QString::fromUtf8("26,22179445"));
    EXPECT_EQ(field("RIGTORSPOUT"), QString::fromUtf8("94,98475815"));
    auto* memo = view<ui::qt::MemoView>("MemoRIGIDITE");
    EXPECT_TRUE(
        memo->toPlainText().startsWith(QString::fromUtf8("***** Rectangle base 0,1037 x hauteur 3,0000m")));

    QTest::mouseClick(view<ui::qt::ToggleView>("TORSIONSETRA"), Qt::LeftButton);
    // Button 2 is the option the memo names as the ASTER formula.
    QTest::mouseClick(view<ui::qt::RadioGroupView>("FormulALPHA")->button(2), Qt::LeftButton);
    press();
    EXPECT_TRUE(form->ONGLETRIGIDITES.TORSIONSETRA.on());
    EXPECT_EQ(form->ONGLETRIGIDITES.FormulALPHA.itemIndex(), 2);
    EXPECT_TRUE(memo->toPlainText().contains(QString::fromUtf8("par la Formule Code numérique ASTER")));
    // the SETRA mode (37.6 with VIPP67), a little lower with ASTER's smaller coefficients
    EXPECT_NEAR(form->ONGLETRIGIDITES.RIGTORSPOUT.value(), 37.0, 0.05);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RigiditesPageTest, TheSketchFollowsTheGridAndARefusalKeepsTheResults) {
    press();
    const QString before = field("RIGFLEXPD");
    auto* sketch = view<ui::qt::DrawingView>("DessinSECTION");
    const QImage start = sketch->grab().toImage();

    type(3, "6");
    EXPECT_EQ(form->ONGLETRIGIDITES.GEOM.cell(1, 3), "6,0000") << "in its column's format once left";
    QTest::qWait(1);
    EXPECT_NE(sketch->grab().toImage(), start);

    // A zero in row 3 makes the computation refuse with a warning naming LDAL. The flexural
    // rigidity keeps the value from the first press.
    type(3, "0");
    press();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
    EXPECT_NE(dialogs.messages[0].text.find("LDAL"), std::string::npos);
    EXPECT_EQ(field("RIGFLEXPD"), before);
}

} // namespace
