#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/ThreadExecutor.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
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

/** The page as the window runs it: its computations on a thread of their own. */
class AxlesPageApartTest : public AxlesPageTest {
  protected:
    AxlesPageApartTest() : executor(dialogs, page) { form->ONGLETDIFFUSION.setExecutor(&executor); }
    ~AxlesPageApartTest() override { form->ONGLETDIFFUSION.setExecutor(nullptr); }

    /** Runs the event loop until the executor is idle; the number of turns it took. */
    int settle() {
        int turns = 0;
        for (QElapsedTimer t; t.start(), executor.busy() && turns < 1000000;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ++turns;
            if (t.elapsed() > 120000) break;
        }
        QCoreApplication::processEvents();
        return turns;
    }
    /** The progress box, once it shows (waits for it while the run lasts). */
    QProgressDialog* progressBox() {
        while (executor.busy() && !executor.progressBox())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return executor.progressBox();
    }

    ui::qt::ThreadExecutor executor;
};

TEST_F(AxlesPageApartTest, TheMillimetreRuleRunsApartUnderAProgressBoxThatGoesAwayAtTheEnd) {
    form->CoefTheta.setValue(0.5);
    form->TCHEB.setChecked(false);
    compute();
    // the click returned at once: the grid fills when the run ends
    EXPECT_TRUE(executor.busy());
    EXPECT_EQ(shown("TabEs", 1, 101), QString());
    QProgressDialog* box = progressBox();
    if (box) {
        EXPECT_EQ(box->labelText(), QString::fromUtf8("Calcul des coefficients GMB aux 201 fibres du tablier…"));
        EXPECT_FALSE(box->isModal());
    }
    settle();
    EXPECT_EQ(executor.progressBox(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
    EXPECT_TRUE(shown("TabEs", 1, 101).contains(QRegularExpression("^\\d,\\d{8}$")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesPageApartTest, TheEnvelopeRunsWhileTheWindowAnswersAndInterrompreKeepsTheLastGrid) {
    form->CoefTheta.setValue(0.5);
    form->TCHEB.setChecked(false);
    auto& tab = form->ONGLETDIFFUSION;
    // a fine step: the second run lasts long enough for its progress box to show
    tab.PasEnveloppe.setValue(0.002);
    auto* button = view<ui::qt::ButtonView>("BtnEnveloppe");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(tab.computing());
    // the window answers while it runs: a field is typed into
    auto* fibre = view<ui::qt::NumEditView>("FibreExaminee");
    fibre->lineEdit()->selectAll();
    QTest::keyClicks(fibre->lineEdit(), QStringLiteral("1,5"));
    EXPECT_EQ(tab.FibreExaminee.text(), "1,5");
    EXPECT_GT(settle(), 1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text;
    ASSERT_TRUE(tab.envelopeCurrent());
    const QString kMax = shown("TabEnveloppe", 1, 60);
    EXPECT_TRUE(kMax.contains(QRegularExpression("^-?\\d,\\d{8}$"))) << kMax.toStdString();

    // clicked again, then "Interrompre": the grid stays whole and current, the report as it was
    const QString memo = view<ui::qt::MemoView>("MemoConvoi")->toPlainText();
    QTest::mouseClick(button, Qt::LeftButton);
    QProgressDialog* box = progressBox();
    ASSERT_NE(box, nullptr) << "the run ended before its progress box showed";
    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(tab.computing());
    EXPECT_TRUE(tab.envelopeCurrent());
    EXPECT_EQ(shown("TabEnveloppe", 1, 60), kMax);
    EXPECT_EQ(view<ui::qt::MemoView>("MemoConvoi")->toPlainText(), memo);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(AxlesPageTest, AClickOnTheChartChoosesTheExaminedFibre) {
    form->CoefTheta.setValue(0.5);
    auto& tab = form->ONGLETDIFFUSION;
    compute();
    tab.BtnEnveloppe.click();
    ASSERT_TRUE(tab.envelopeCurrent());
    auto* chart = view<ui::qt::DrawingView>("GrapheConvoi");
    // painted as on screen: the clicks are read by this painting
    chart->grab();
    const loads::AxleChartFrame& frame = tab.chartFrame();
    ASSERT_TRUE(frame.mapped());
    const double y = tab.envelope()->y[150];
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(frame.x(y), (frame.top + frame.bottom) / 2));
    EXPECT_NEAR(tab.chart().examinedY, y, 1e-9);
    EXPECT_NEAR(view<ui::qt::NumEditView>("FibreExaminee")->lineEdit()->text().replace(',', '.').toDouble(), y, 5e-4);
    // the right button examines nothing
    QTest::mouseClick(chart, Qt::RightButton, {}, QPoint(frame.x(-y), (frame.top + frame.bottom) / 2));
    EXPECT_NEAR(tab.chart().examinedY, y, 1e-9);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
