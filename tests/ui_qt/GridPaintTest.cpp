// The grid view paints its cells itself, from what it keeps of each cell: it must look exactly as the
// table view's own painting of the same model, after any change, and repaint only what a change
// touched.
#include "ui/StringGrid.h"
#include "ui/qt/GridView.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/Views.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ui;
using namespace ui::qt;

namespace {

/** The table view's own painting of the grid view's model, cell for cell at the grid view's sizes. */
QImage asTableViewPaints(GridView& v) {
    QTableView ref;
    ref.setModel(v.model());
    ref.setSelectionModel(v.selectionModel());
    ref.setItemDelegate(v.itemDelegate());
    ref.horizontalHeader()->hide();
    ref.verticalHeader()->hide();
    ref.horizontalHeader()->setMinimumSectionSize(1);
    ref.verticalHeader()->setMinimumSectionSize(1);
    ref.setWordWrap(false);
    ref.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ref.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ref.setFont(v.font());
    ref.setEnabled(v.isEnabled());
    const int rows = v.model()->rowCount();
    const int cols = v.model()->columnCount();
    for (int c = 0; c < cols; ++c)
        ref.setColumnWidth(c, v.columnWidth(c));
    for (int r = 0; r < rows; ++r) {
        ref.setRowHeight(r, v.rowHeight(r));
        for (int c = 0; c < cols; c += v.columnSpan(r, c))
            if (v.columnSpan(r, c) > 1) ref.setSpan(r, c, 1, v.columnSpan(r, c));
    }
    ref.setFixedSize(v.size());
    ref.show();
    return ref.viewport()->grab().toImage();
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            n += x.pixel(i, j) != y.pixel(i, j);
    return n;
}

/** The regions painted on a widget. */
struct PaintLog : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

struct GridPaint : ::testing::Test {
    GridPaint() {
        grid.setFixedCols(1);
        grid.setFixedRows(1);
        grid.setDefaultColWidth(70);
        for (int c = 1; c < 6; ++c)
            grid.setCell(c, 0, "Col " + std::to_string(c));
        for (int r = 1; r < 8; ++r) {
            grid.setCell(0, r, "fibre " + std::to_string(r));
            for (int c = 1; c < 5; ++c)
                grid.setFloat(c, r, 0.125 * r - 0.5 * c);
        }
        view.reset(viewOf(grid, services));
        view->show();
    }

    QApplication& app = testing_qt::application(); // before any widget
    QtDialogs dialogs;
    QtClipboard clipboard;
    Services services{dialogs, clipboard};
    StringGrid grid{"T1", 6, 8};
    std::unique_ptr<GridView> view;
};

} // namespace

TEST_F(GridPaint, LooksAsTheTableViewPaintsAfterEachChange) {
    struct Step {
        const char* what;
        std::function<void(StringGrid&, GridView&)> change;
    };
    const Step steps[] = {
        {"as filled", [](StringGrid&, GridView&) {}},
        {"a cell's text", [](StringGrid& g, GridView&) { g.setCell(2, 3, "-12,5000"); }},
        {"colours and styles",
         [](StringGrid& g, GridView&) {
             g.setCellColor(1, 2, colors::InfoTip);
             g.setCellFontColor(3, 4, colors::Red);
             g.setCellFontStyle(2, 5, CellFontStyle{.bold = true, .italic = true, .underline = true});
         }},
        {"alignments", [](StringGrid& g, GridView&) {
             g.setColAlignment(3, Align::Right);
             g.setCellAlignment(4, 2, Align::Center);
         }},
        {"numbers of every form, drawn from their glyphs, in each alignment",
         [](StringGrid& g, GridView&) {
             g.setCell(1, 1, "   1,2500");
             g.setCell(2, 1, "-1,5E+05");
             g.setCell(3, 1, "12 345,67");
             g.setCell(4, 1, "7,5 "); // a space last is not part of the width the layout aligns
             g.setCell(1, 3, "1,25 m"); // not a number's characters: laid out
         }},
        {"a text running over the empty cells to its right",
         [](StringGrid& g, GridView&) { g.setCell(4, 7, "Charge ponctuelle sur chaussée"); }},
        {"the same text shortened, the cells it ran over free again",
         [](StringGrid& g, GridView&) { g.setCell(4, 7, "Q"); }},
        {"two lines in a cell", [](StringGrid& g, GridView&) { g.setCell(1, 6, "a\nb"); }},
        {"a row lower than its text", [](StringGrid& g, GridView&) { g.setRowHeight(3, 9); }},
        {"a block selected", [](StringGrid&, GridView& v) {
             v.selectionModel()->select(QItemSelection(v.model()->index(2, 1), v.model()->index(4, 3)),
                                        QItemSelectionModel::ClearAndSelect);
         }},
        {"the grid's font", [](StringGrid&, GridView& v) {
             QFont f = v.font();
             f.setPointSize(f.pointSize() + 3);
             v.setFont(f);
         }},
        {"disabled", [](StringGrid& g, GridView&) { g.setEnabled(false); }},
    };
    for (const Step& step : steps) {
        step.change(grid, *view);
        QCoreApplication::processEvents();
        // the reference has no focus: neither has the grid (the focused cell is the style's to paint)
        view->clearFocus();
        EXPECT_EQ(differingPixels(view->viewport()->grab().toImage(), asTableViewPaints(*view)), 0) << step.what;
    }
}

TEST_F(GridPaint, AChangeOfAFewCellsRepaintsThoseCellsOnly) {
    QCoreApplication::processEvents();
    PaintLog log;
    view->viewport()->installEventFilter(&log);

    grid.setFloat(2, 3, 9.75);
    grid.setCellColor(4, 6, colors::Cream);
    QCoreApplication::processEvents();
    ASSERT_FALSE(log.regions.empty());
    QRegion painted;
    for (const QRegion& r : log.regions)
        painted += r;
    EXPECT_EQ(painted, QRegion(view->cellRect(2, 3)) + QRegion(view->cellRect(4, 6)));

    // the same text written again changes nothing on screen
    log.regions.clear();
    grid.setFloat(2, 3, 9.75);
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.regions.empty());

    // a whole refill repaints the grid
    log.regions.clear();
    {
        UpdateGuard batch(grid);
        for (int r = 1; r < 8; ++r)
            for (int c = 1; c < 5; ++c)
                grid.setFloat(c, r, 2.0 * r + c);
    }
    QCoreApplication::processEvents();
    ASSERT_FALSE(log.regions.empty());
    EXPECT_TRUE(log.regions.back().contains(view->cellRect(1, 1).united(view->cellRect(4, 7))));
}
