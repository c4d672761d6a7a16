#include "app/TForm1.h"
#include "shell/Pages.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "../common/PageApplication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

/** The Fourier page of a started window, shown offscreen, in a working directory without pictures. */
class FourierPageTest : public ::testing::Test {
  protected:
    FourierPageTest() {
        testfiles::pageApplication();
        ui::qt::applyLocale(QLocale(QLocale::French));
        form = std::make_unique<app::TForm1>(dialogs, clipboard);
        page.reset(shell::layoutFourierPage(form->ONGLETFOURIER, services));
        page->show();
    }

    void SetUp() override {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("orvanel-fourier-qt-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }

    template <class View> View* view(const char* name) const {
        View* v = page->findChild<View*>(QString::fromLatin1(name));
        EXPECT_NE(v, nullptr) << name;
        return v;
    }
    QString shown(const char* grid, int col, int row) const {
        auto* g = view<ui::qt::GridView>(grid);
        return g->model()->data(g->model()->index(row, col)).toString();
    }
    void choose(int kind) {
        QTest::mouseClick(view<ui::qt::RadioGroupView>("NatCharge")->button(kind), Qt::LeftButton);
    }

    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    ui::qt::Services services{dialogs, clipboard};
    std::unique_ptr<app::TForm1> form;
    std::unique_ptr<QWidget> page;
    fs::path previous_;
    fs::path dir_;
};

TEST_F(FourierPageTest, ChoosingTheConvoyShowsTheAxlesAndLocksTheTotal) {
    auto* axles = view<ui::qt::SpinEditView>("NEssieux");
    auto* charge = view<ui::qt::NumEditView>("CHARGE");
    EXPECT_FALSE(axles->isVisibleTo(page.get()));
    EXPECT_TRUE(charge->lineEdit()->isEnabled());

    choose(3);
    EXPECT_TRUE(axles->isVisibleTo(page.get()));
    EXPECT_FALSE(charge->lineEdit()->isEnabled());
    EXPECT_EQ(charge->labelWidget()->text(), QString::fromUtf8("Intensité cumulée Q des charges du convoi"));

    QTest::mouseClick(view<ui::qt::ButtonView>("BtnFourier"), Qt::LeftButton);
    EXPECT_EQ(charge->lineEdit()->text(), QString::fromUtf8("300,0000"));
    EXPECT_EQ(shown("ConvFourier", 3, 2), QString::fromUtf8("-3,500000"));

    choose(0);
    EXPECT_FALSE(axles->isVisibleTo(page.get()));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FourierPageTest, AMissingPictureFileLeavesOurPictureAndTheFieldsFollow) {
    auto* picture = view<ui::qt::PictureView>("ImageFourier");
    ASSERT_FALSE(picture->pixmap().isNull());
    const QImage start = picture->pixmap().toImage();

    choose(2);
    EXPECT_FALSE(picture->pixmap().isNull());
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
    QTest::keyClicks(span, "0");
    QTest::mouseClick(view<ui::qt::ButtonView>("BtnFourier"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, ui::FakeDialogs::Kind::Warning);
    EXPECT_EQ(shown("TabFourier", 51, 0), QString::fromUtf8("15,000"));
}

} // namespace
