/*
 * Checks the Fourier page as it sits inside the main window: its grids are already filled when the
 * window is built, and a computation on the page leaves the window's other tables alone. Each test
 * builds a fresh form over fake dialogs and a fake clipboard, with the comma set once as decimal
 * separator.
 */
#include "app/TForm1.h"

#include "ui/Fakes.h"
#include "ui/Locale.h"

#include <gtest/gtest.h>

namespace {

class FourierInWindowTest : public ::testing::Test {
  protected:
    // The expected texts use a comma, so the separator is set before any test of the suite formats
    // a number.
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }

    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    // Declared after dialogs and clipboard, so both exist when the form is built from them.
    app::TForm1 form{dialogs, clipboard};
};

TEST_F(FourierInWindowTest, TheWindowStartsThePageGrids) {
    const loads::FourierTab& page = form.ONGLETFOURIER;
    EXPECT_EQ(page.ConvFourier.cell(1, 0), "Charge Q");
    EXPECT_EQ(page.ConvFourier.cell(1, 6), "60,000000");
    // the axle labels of the layout stay until the number of axles changes
    EXPECT_EQ(page.ConvFourier.cell(0, 1), "01");
    EXPECT_EQ(page.TabFourier.cell(0, 0), "m \\ x");
    EXPECT_EQ(page.TabFourier.cell(0, 10), "m=10");
    EXPECT_EQ(form.ONGLETS.pages()[form.ONGLETS.indexOf("ONGLETFOURIER")].caption,
              "DECOMPOSITION DES CHARGES EN SERIES DE FOURIER");
}

TEST_F(FourierInWindowTest, ThePageStandsApartFromTheCoefficientTables) {
    form.CoefTheta.setValue(0.5);
    // The cell of K is read once CoefTheta is set and compared again after the page computes, so
    // any write by the page into it would show.
    const std::string k = form.K.cell(11, 13);
    ASSERT_FALSE(k.empty());

    form.ONGLETFOURIER.NatCharge.setItemIndex(3);
    form.ONGLETFOURIER.BtnFourier.click();
    EXPECT_EQ(form.ONGLETFOURIER.CHARGE.text(), "300,0000");
    EXPECT_EQ(form.K.cell(11, 13), k);
    EXPECT_EQ(form.ONGLETFOURIER.TabFourier.cell(0, 0), "m \\ x");

    // Changing CoefTheta after the computation must not redo or alter the page's result.
    form.CoefTheta.setValue(0.8);
    EXPECT_EQ(form.ONGLETFOURIER.CHARGE.text(), "300,0000");

    form.ONGLETFOURIER.ConvFourier.clickCell(3, 2);
    EXPECT_EQ(clipboard.text, form.ONGLETFOURIER.ConvFourier.cell(3, 2));
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
