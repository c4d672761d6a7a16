/*
 * Drives the Fourier page through its real Qt widgets, shown offscreen, with a fake dialog service
 * recording any message box. The fixture lays the page out from the form's ONGLETFOURIER, and each
 * test gets a working folder created in SetUp and dropped in TearDown. The tests change the kind
 * of load by clicking a NatCharge radio button, then press BtnFourier. They check which fields
 * show or are enabled, that the buttons keep their place, that the picture follows the kind, what
 * the grids read, and that a span of zero brings one warning.
 */
#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "../common/PageTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

/** The Fourier page of a started window, shown offscreen, in a working directory without pictures. */
class FourierPageTest : public testfiles::PageTest {
  protected:
    // The page is laid out in the constructor, which gtest runs before SetUp creates the folder.
    FourierPageTest() { showPage(shell::layoutFourierPage(form->ONGLETFOURIER, services)); }

    // The optional lets the folder be created and destroyed within each test, not with the fixture
    // object.
    void SetUp() override { folder_.emplace("orvanel-fourier-qt"); }
    void TearDown() override { folder_.reset(); }

    // A left click on the group's button at index kind, as a user would choose it.
    void choose(int kind) {
        QTest::mouseClick(view<ui::qt::RadioGroupView>("NatCharge")->button(kind), Qt::LeftButton);
    }

  private:
    std::optional<testfiles::WorkingFolder> folder_;
};

TEST_F(FourierPageTest, ChoosingTheConvoyShowsTheAxlesAndLocksTheTotal) {
    auto* axles = view<ui::qt::SpinEditView>("NEssieux");
    auto* charge = view<ui::qt::NumEditView>("CHARGE");
    EXPECT_FALSE(axles->isVisibleTo(page));
    EXPECT_TRUE(charge->lineEdit()->isEnabled());

    // Choosing kind 3 shows the axle count, locks the total, and relabels it as the convoy's
    // cumulated load.
    choose(3);
    EXPECT_TRUE(axles->isVisibleTo(page));
    EXPECT_FALSE(charge->lineEdit()->isEnabled());
    EXPECT_EQ(charge->labelWidget()->text(), QString::fromUtf8("Intensité cumulée Q des charges du convoi"));

    QTest::mouseClick(view<ui::qt::ButtonView>("BtnFourier"), Qt::LeftButton);
    // The computed total comes back into the locked field, using the comma separator.
    EXPECT_EQ(charge->lineEdit()->text(), QString::fromUtf8("300,0000"));
    EXPECT_EQ(shown("ConvFourier", 3, 2), QString::fromUtf8("-3,500000"));

    choose(0);
    EXPECT_FALSE(axles->isVisibleTo(page));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierPageTest, TheButtonsKeepTheirPlaceWhateverTheKindOfLoad) {
    auto* button = view<ui::qt::ButtonView>("BtnFourier");
    auto* excel = view<ui::qt::ButtonView>("BtnExcelFourier");
    const QPoint at = button->mapTo(page, QPoint(0, 0));
    const QPoint excelAt = excel->mapTo(page, QPoint(0, 0));
    // The kinds end back on 3, so the return from every other kind is measured. processEvents lets
    // the layout settle before each position is read.
    for (int kind : {3, 1, 2, 0, 3}) {
        choose(kind);
        QApplication::processEvents();
        EXPECT_EQ(button->mapTo(page, QPoint(0, 0)), at) << "kind " << kind;
        EXPECT_EQ(excel->mapTo(page, QPoint(0, 0)), excelAt) << "kind " << kind;
    }
}

TEST_F(FourierPageTest, AMissingPictureFileLeavesOurPictureAndTheFieldsFollow) {
    auto* picture = view<ui::qt::PictureView>("ImageFourier");
    // The page starts with a picture even though the folder holds no picture files.
    ASSERT_FALSE(picture->pixmap().isNull());
    const QImage start = picture->pixmap().toImage();

    choose(2);
    EXPECT_FALSE(picture->pixmap().isNull());
    // Kind 2 swaps in a different image, still not null, with no message about a missing file.
    EXPECT_NE(picture->pixmap().toImage(), start);
    EXPECT_TRUE(view<ui::qt::NumEditView>("LONGCHARGE")->lineEdit()->isEnabled());
    EXPECT_EQ(view<ui::qt::NumEditView>("Position")->labelWidget()->text(),
              QString::fromUtf8("Position de début a de la charge répartie q"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierPageTest, ThePressedButtonFillsTheGridsAndASpanOfZeroIsRefused) {
    QTest::mouseClick(view<ui::qt::ButtonView>("BtnFourier"), Qt::LeftButton);
    EXPECT_EQ(shown("Intensites", 1, 1), QString::fromUtf8("0,277216"));
    EXPECT_EQ(shown("TabFourier", 51, 0), QString::fromUtf8("15,000"));

    QLineEdit* span = view<ui::qt::NumEditView>("PORTEE")->lineEdit();
    span->selectAll();
    // The span's text is selected first, so the key replaces it with "0" rather than appending to
    // it.
    QTest::keyClicks(span, "0");
    QTest::mouseClick(view<ui::qt::ButtonView>("BtnFourier"), Qt::LeftButton);
    // The zero span is refused with exactly one warning box.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
    // The grid keeps the figures from the first press, so a refused press leaves the earlier
    // results in place.
    EXPECT_EQ(shown("TabFourier", 51, 0), QString::fromUtf8("15,000"));
}

} // namespace
