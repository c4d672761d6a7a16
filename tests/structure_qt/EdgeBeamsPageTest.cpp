#include "app/TForm1.h"
#include "shell/OrvanelWindow.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "../common/PageTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/** The edge-beam page of the started program's window with θ1 = 0,5, shown offscreen. */
class EdgeBeamsPageTest : public testfiles::PageTest {
  protected:
    EdgeBeamsPageTest() {
        form->CoefTheta.setValue(0.5);
        // the page in the program's window, with the window's font
        window = std::make_unique<shell::OrvanelWindow>(*form, services);
        form->ONGLETS.setActiveIndex(form->ONGLETS.indexOf("ONGLETRIVES"));
        window->view().resize(1366, 740);
        window->view().show();
        page = window->view().pageContent("ONGLETRIVES");
    }

    void type(const char* field, const char* text) {
        QLineEdit* edit = view<ui::qt::NumEditView>(field)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    /** The button, then the event loop until the run apart from the window has shown its result. */
    void pressCompute() {
        QTest::mouseClick(view<ui::qt::ButtonView>("BtnCALCPOUTRESRIVES"), Qt::LeftButton);
        QElapsedTimer t;
        t.start();
        while (form->ONGLETRIVES.computing() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        ASSERT_FALSE(form->ONGLETRIVES.computing());
    }
    /** Pixels of the chart that are neither white nor grey: the coloured curves, beams and load. */
    int colouredPixels() {
        const QImage image = view<ui::qt::DrawingView>("ChartRenf")->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60)
                    ++count;
            }
        return count;
    }

    std::unique_ptr<shell::OrvanelWindow> window;
};

TEST_F(EdgeBeamsPageTest, TheButtonFillsTheGridsAndTheChartATypedValueEmptiesThem) {
    const int before = colouredPixels();
    type("WIP1", "1,5");
    type("We", "1,5");
    pressCompute();
    ASSERT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(shown("TabRenf", 1, 3), QString::fromUtf8("2,0000"));
    EXPECT_EQ(shown("TKRENF", 0, 51), QString::fromUtf8("0,000"));
    EXPECT_EQ(shown("TKRENF", 2, 51), QString::fromStdString(form->ONGLETRIVES.TKRENF.cell(2, 51)));
    EXPECT_FALSE(shown("TKLONG", 1, 7).isEmpty());
    EXPECT_NE(view<ui::qt::NumEditView>("WT1")->lineEdit()->text(), QString());
    const int drawn = colouredPixels();
    EXPECT_GT(drawn, before + 500);

    type("Wp", "2");
    EXPECT_TRUE(shown("TKLONG", 1, 7).isEmpty());
    EXPECT_TRUE(shown("TKRENF", 2, 51).isEmpty());
    EXPECT_LT(colouredPixels(), drawn);
}

TEST_F(EdgeBeamsPageTest, ThePageFitsAScreenOf1366By768) {
    // the window on the whole screen but its title bar: the page's room is its tab's viewport; with
    // results, whose texts widen their columns
    pressCompute();
    QApplication::processEvents();
    QScrollArea* area = window->view().pageScrollArea("ONGLETRIVES");
    const QSize room = area->viewport()->size();
    const QSize least = page->minimumSizeHint();
    EXPECT_LE(least.width(), room.width());
    EXPECT_LE(least.height(), room.height());
    EXPECT_LE(room.width(), 1366);
    EXPECT_LE(room.height(), 740);
    page->resize(room);
    // every input, both buttons and the result grids whole inside the page at that size
    std::vector<QWidget*> parts;
    for (ui::Control* c : form->ONGLETRIVES.inputs())
        parts.push_back(view<ui::qt::NumEditView>(c->name().c_str()));
    for (const char* name : {"BtnCALCPOUTRESRIVES", "BtnEXCELRENF"})
        parts.push_back(view<ui::qt::ButtonView>(name));
    for (const char* name : {"TabRenf", "TKLONG", "TKRENF"})
        parts.push_back(view<ui::qt::GridView>(name));
    parts.push_back(view<ui::qt::DrawingView>("ChartRenf"));
    for (QWidget* w : parts) {
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        EXPECT_TRUE(page->rect().contains(r)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
    }
    // the intermediate results beside their labels, never behind a scroll bar
    auto* renf = view<ui::qt::GridView>("TabRenf");
    EXPECT_FALSE(renf->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(renf->verticalScrollBar()->isVisible());
    EXPECT_LE(renf->columnViewportPosition(1) + renf->columnWidth(1), renf->viewport()->width());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "page " << page->minimumSizeHint().width();
}

TEST_F(EdgeBeamsPageTest, AClickOnAResultCellCopiesIt) {
    pressCompute();
    auto* g = view<ui::qt::GridView>("TKLONG");
    const QRect cell = g->visualRect(g->model()->index(7, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(clipboard.text, form->ONGLETRIVES.TKLONG.cell(1, 7));
    EXPECT_FALSE(clipboard.text.empty());
}

} // namespace
