/*
 * Tests the skew-slab page, laid out offscreen with the started window's defaults. The button
 * fills the result fields from the default outline and spans and redraws the plan. The toggle
 * chooses which of depth and width is typed and which is read-only. A coordinate edited through
 * the grid's model is stored in the column's format and redraws the outline, while text that is
 * not a number is not stored. The last test checks that the page's preferred size leaves every
 * input visible on a 1366 by 768 screen.
 */
#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "../common/PageTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/** The skew-slab page of a started window, shown offscreen. */
class SkewSlabPageTest : public testfiles::PageTest {
  protected:
    SkewSlabPageTest() {
        showPage(shell::layoutSkewSlabPage(form->ONGLETDALLE, services));
        // The pending layout and paint events run here so that the first grab shows the page as
        // settled.
        QApplication::processEvents();
    }

    QString field(const char* name) const { return view<ui::qt::NumEditView>(name)->lineEdit()->text(); }
    QImage picture(const char* drawing) const { return view<ui::qt::DrawingView>(drawing)->grab().toImage(); }
};

TEST_F(SkewSlabPageTest, ThePressedButtonFillsTheResultsAndDrawsThePlan) {
    const QImage before = picture("DessinPlan");
    QTest::mouseClick(view<ui::qt::ButtonView>("BtnDALLE"), Qt::LeftButton);
    // These match the default spans and section tests: θ = 0.37416, the width with the same
    // inertia at depth 1.25, and kDeck's inertia.
    EXPECT_EQ(field("ENTRETOISEMENT"), QString::fromUtf8("0,37416"));
    EXPECT_EQ(field("LARGDALEQ"), QString::fromUtf8("9,809456"));
    EXPECT_EQ(field("INERTIEDAL"), QString::fromUtf8("1,59659110"));
    // A press with the defaults gives exactly one warning and still shows its results.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
    EXPECT_NE(picture("DessinPlan"), before);
}

TEST_F(SkewSlabPageTest, TheSwitchChoosesWhichDimensionTheUserTypes) {
    QLineEdit* depth = view<ui::qt::NumEditView>("HDALEQ")->lineEdit();
    QLineEdit* width = view<ui::qt::NumEditView>("LARGDALEQ")->lineEdit();
    EXPECT_FALSE(depth->isReadOnly());
    EXPECT_TRUE(width->isReadOnly());
    // Switching the toggle reverses which field is read-only and raises no message.
    QTest::mouseClick(view<ui::qt::ToggleView>("ToggleDal"), Qt::LeftButton);
    EXPECT_FALSE(form->ONGLETDALLE.ToggleDal.on());
    EXPECT_TRUE(depth->isReadOnly());
    EXPECT_FALSE(width->isReadOnly());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SkewSlabPageTest, TypingACoordinateRedrawsTheOutline) {
    const QImage before = picture("DessinContour");
    auto* grid = view<ui::qt::GridView>("GEOMDAL");
    // The model index is (row 3, column 2), while the form's cell takes column first, then row.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(3, 2), QString::fromUtf8("2,5"), Qt::EditRole));
    EXPECT_EQ(form->ONGLETDALLE.GEOMDAL.cell(2, 3), "2,50000") << "in its column's format once left";
    QApplication::processEvents();
    EXPECT_NE(picture("DessinContour"), before);

    // a text that is not a coordinate is refused: never stored, so the sketch and the computation keep
    // the coordinate the cell held
    const QImage outline = picture("DessinContour");
    // The model refuses text that is not a number, so the cell, the readable flag and the drawing
    // all stay as before.
    grid->model()->setData(grid->model()->index(3, 2), QString::fromUtf8("haut"), Qt::EditRole);
    EXPECT_EQ(form->ONGLETDALLE.GEOMDAL.cell(2, 3), "2,50000");
    EXPECT_TRUE(form->ONGLETDALLE.outlineSketch().readable);
    QApplication::processEvents();
    EXPECT_EQ(picture("DessinContour"), outline);
}

TEST_F(SkewSlabPageTest, EveryInputFitsA1366By768Screen) {
    // the window's frame and tabs take about 80 pixels of the height and 20 of the width
    const QSize size = page->sizeHint();
    EXPECT_LE(size.width(), 1346);
    EXPECT_LE(size.height(), 688);
    page->resize(size);
    QApplication::processEvents();
    for (ui::Control* c : form->ONGLETDALLE.inputs()) {
        auto* w = page->findChild<QWidget*>(QString::fromStdString(c->name()));
        ASSERT_NE(w, nullptr) << c->name();
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        EXPECT_TRUE(page->rect().contains(r)) << c->name();
    }
}

} // namespace
