#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QImage>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "../common/PageTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

/** The axles page of a started window, shown offscreen, in a working directory without sketches. */
class AxlesPageTest : public testfiles::PageTest {
  protected:
    AxlesPageTest() { showPage(shell::layoutAxlesPage(form->ONGLETDIFFUSION, services)); }

    void SetUp() override { folder_.emplace("orvanel-axles-qt"); }
    void TearDown() override { folder_.reset(); }

    QAbstractItemModel* grid(const char* name) const { return view<ui::qt::GridView>(name)->model(); }
    void choose(int kind) {
        QTest::mouseClick(view<ui::qt::RadioGroupView>("NatES")->button(kind), Qt::LeftButton);
    }
    void compute() { QTest::mouseClick(view<ui::qt::ButtonView>("BtnEffetCONVOI"), Qt::LeftButton); }

  private:
    std::optional<testfiles::WorkingFolder> folder_;
};

TEST_F(AxlesPageTest, ThePageFitsTheSmallScreenItIsMadeFor) {
    // 1366 × 768 less the window's frame, title and tab bar
    const QSize size = page->sizeHint();
    EXPECT_LE(size.width(), 1366 - 16);
    EXPECT_LE(size.height(), 768 - 40 - 40);
}

TEST_F(AxlesPageTest, TheKindAndTheLanesShapeTheGrid) {
    QDoubleSpinBox* lanes = view<ui::qt::SpinEditView>("Nes")->spinBox();
    lanes->setValue(3);
    EXPECT_EQ(grid("TES")->rowCount(), 10);

    choose(2);
    EXPECT_EQ(lanes->value(), 2);
    EXPECT_EQ(lanes->maximum(), 2);
    EXPECT_EQ(grid("TES")->rowCount(), 8);
    EXPECT_EQ(shown("TES", 1, 7), QString::fromUtf8("80,0000"));

    choose(0);
    QAbstractItemModel* tes = grid("TES");
    EXPECT_FALSE(tes->flags(tes->index(2, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(tes->flags(tes->index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(shown("TES", 0, 2), QString::fromUtf8("Les: **********"));
    EXPECT_FALSE(view<ui::qt::PictureView>("Image4")->pixmap().isNull());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesPageTest, TheButtonFillsTheGridTheReportAndTheChart) {
    auto* chart = view<ui::qt::DrawingView>("GrapheConvoi");
    const QImage before = chart->grab().toImage();
    form->CoefTheta.setValue(0.5);
    compute();
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(shown("TabEs", 0, 1), QString::fromUtf8("-5,00000"));
    EXPECT_EQ(shown("TabEs", 1, 0), QString::fromUtf8("K1"));
    EXPECT_TRUE(shown("TabEs", 1, 101).contains(QRegularExpression("^\\d,\\d{8}$")))
        << shown("TabEs", 1, 101).toStdString();
    EXPECT_TRUE(
        view<ui::qt::MemoView>("MemoConvoi")
            ->toPlainText()
            .startsWith(QString::fromUtf8(
                "***** EXAMEN DE LA REPARTITION TRANSVERSALE AUX ELU : Essieu TS LM1 FLM3 SUR 1 VOIES")));

    // the curve of K is drawn in its blue
    const QImage after = chart->grab().toImage();
    EXPECT_NE(after, before);
    int blue = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixelColor(x, y) == QColor(0x1F, 0x5F, 0xA8)) ++blue;
    EXPECT_GT(blue, 200);

    // one curve: the others go
    QRadioButton* muButton = view<ui::qt::RadioGroupView>("CourbeConvoi")->button(2);
    // on the indicator: the button may be wider than its text
    QTest::mouseClick(muButton, Qt::LeftButton, {}, QPoint(6, muButton->height() / 2));
    const QImage mu = chart->grab().toImage();

    int blueLeft = 0;
    for (int y = 0; y < mu.height(); ++y)
        for (int x = 0; x < mu.width(); ++x)
            if (mu.pixelColor(x, y) == QColor(0x1F, 0x5F, 0xA8)) ++blueLeft;
    EXPECT_EQ(blueLeft, 0);
}

TEST_F(AxlesPageTest, TheMillimetreRuleRunsUnderAProgressBoxThatGoesAwayAtTheEnd) {
    form->CoefTheta.setValue(0.5);
    form->TCHEB.setChecked(false);
    int maximum = -1;
    // the box is looked at from inside the computation, when the window would paint it
    auto& tab = form->ONGLETDIFFUSION;
    auto shellProgress = tab.onProgress;
    ASSERT_TRUE(shellProgress);
    tab.onProgress = [&](int done, int total) {
        const bool goOn = shellProgress(done, total);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w)) maximum = box->maximum();
        return goOn;
    };
    compute();
    EXPECT_EQ(maximum, 5 * loads::AxlesTab::kFibres);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
    EXPECT_TRUE(shown("TabEs", 1, 101).contains(QRegularExpression("^\\d,\\d{8}$")));
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
