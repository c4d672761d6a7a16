// How a grid paints itself: each visible cell drawn directly with what was computed once per grid or per
// change (fonts, colours, the laid-out text of each cell), the cells under the frozen panes left out.
#include "ui/qt/GridView.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <optional>

namespace ui::qt {

namespace {
/** The place of a cell style's face in the grid's tables of fonts. */
std::size_t faceIndex(CellFontStyle style) {
    return (style.bold ? 1U : 0U) | (style.italic ? 2U : 0U) | (style.underline ? 4U : 0U);
}
} // namespace

QRect GridView::cellRect(int col, int row) const {
    return visualRect(model_->index(row, col));
}

bool GridView::paintsItself(const QTableView& view) const {
    // a grid run right to left, or caught between a change of its dimensions and the view's, is
    // painted by the table view itself
    return !view.isRightToLeft() && lookCols_ == model_->columnCount() && lookRows_ == model_->rowCount();
}

std::vector<QRect> GridView::coveringRects(const QTableView& view) const {
    // the panes are stacked left, top, corner: each covers the views below it
    std::vector<QRect> rects;
    bool above = &view == this;
    for (const FrozenPane* pane : {left_, top_, corner_}) {
        if (!pane) continue;
        if (above && pane->isVisible())
            rects.emplace_back(view.viewport()->mapFrom(this, pane->geometry().topLeft()), pane->size());
        if (pane == &view) above = true;
    }
    return rects;
}

void GridView::paintEvent(QPaintEvent* event) {
    if (!paintsItself(*this)) {
        QTableView::paintEvent(event);
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    paintCells(*this, option, event->region(), coveringRects(*this));
}

void GridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // an open editor takes the cell's new text and a screen reader hears of the change as before
    // (the table view then repaints the whole grid); otherwise only the cells that changed
    if (state() == EditingState || QAccessible::isActive())
        QTableView::dataChanged(topLeft, bottomRight, roles);
    else
        updateChangedCells(*this);
}

void GridView::updateChangedCells(QTableView& view) const {
    if (changedAll_) {
        view.viewport()->update();
        return;
    }
    QRegion region;
    for (const auto& [col, row] : changed_)
        region += view.visualRect(model_->index(row, col));
    if (!region.isEmpty()) view.viewport()->update(region);
}

const QFont& GridView::cellFont(CellFontStyle style) {
    const std::size_t i = faceIndex(style);
    if (!cellFonts_[i]) {
        auto f = std::make_unique<QFont>(font());
        // a cell with a style of its own takes the grid's font with that style, as its font role says
        if (style != CellFontStyle{}) {
            f->setBold(style.bold);
            f->setItalic(style.italic);
            f->setUnderline(style.underline);
        }
        cellFonts_[i] = std::move(f);
    }
    return *cellFonts_[i];
}

void GridView::forgetLayouts() {
    for (auto& f : cellFonts_)
        f.reset();
    cellGlyphs_.fill(nullptr);
    for (CellLook& l : looks_) {
        l.layout.reset();
        l.laidOut = false;
        l.advance = -1;
    }
    changedAll_ = true;
}

const NumberGlyphs* GridView::cellGlyphs(CellFontStyle style) {
    const std::size_t i = faceIndex(style);
    if (!cellGlyphs_[i] && !style.underline) cellGlyphs_[i] = &NumberGlyphs::of(cellFont(style));
    return cellGlyphs_[i];
}

void GridView::layOutText(CellLook& l, const QSize& textSize, int textMargin) {
    // as the style lays out an item's text: one line per line break, no wrapping, aligned in the
    // width left inside the item's text margins and centred vertically
    const Qt::Alignment alignment = toQ(l.align) | Qt::AlignVCenter;
    l.laidOut = true;
    l.layoutFor = textSize;
    const QRect textRect(QPoint(textMargin, 0), textSize);
    const NumberGlyphs* glyphs = cellGlyphs(l.style);
    if (glyphs && glyphs->covers(l.text) && !l.text.endsWith(QLatin1Char(' '))) {
        // a number: its glyphs placed as the layout places them, aligned in the line's width in
        // 1/64 pixel (centred: half the room left, rounded down)
        l.layout.reset();
        const int advance = glyphs->advance64(l.text);
        const int room = textSize.width() * 64 - advance;
        const int x = l.align == Align::Right ? room : l.align == Align::Center ? room / 2 : 0;
        l.simple = room >= 0;
        l.glyphs = glyphs->run(l.text, x);
        const QSize size(textSize.width(), glyphs->lineHeight());
        l.offset = QPointF(textRect.x(), QStyle::alignedRect(Qt::LeftToRight, alignment, size, textRect).top());
        l.clip = size.height() > textSize.height();
        return;
    }
    l.glyphs = QGlyphRun();
    l.layout = std::make_unique<QTextLayout>(l.text, cellFont(l.style));
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(QStyle::visualAlignment(Qt::LeftToRight, alignment));
    l.layout->setTextOption(option);
    qreal height = 0;
    qreal natural = 0;
    int lines = 0;
    l.layout->beginLayout();
    for (QTextLine line = l.layout->createLine(); line.isValid(); line = l.layout->createLine()) {
        line.setLineWidth(textSize.width());
        line.setPosition(QPointF(0, height));
        height += line.height();
        natural = std::max(natural, line.naturalTextWidth());
        ++lines;
    }
    l.layout->endLayout();
    // a text cut short or on several lines is left to the style (elided, lines dropped)
    l.simple = lines == 1 && natural <= textSize.width();
    const QSize size = l.layout->boundingRect().size().toSize();
    l.offset = QPointF(textRect.x(), QStyle::alignedRect(Qt::LeftToRight, alignment, size, textRect).top());
    l.clip = size.height() > textSize.height();
}

void GridView::paintCells(QTableView& view, const QStyleOptionViewItem& option, const QRegion& eventRegion,
                          const std::vector<QRect>& covered) {
    // What the table view paints, cell by cell, without a style option, a model query and a text
    // layout per cell: the look of each cell is kept in looks_. A selected cell, the current cell
    // with the focus and a text that does not fit are painted by the style as before.
    QRegion region = eventRegion;
    for (const QRect& r : covered)
        region -= r;
    const QHeaderView* hh = view.horizontalHeader();
    const QHeaderView* vh = view.verticalHeader();
    const int cols = hh->count();
    const int rows = vh->count();
    if (region.isEmpty() || cols == 0 || rows == 0) return;
    QWidget* vp = view.viewport();
    QPainter painter(vp);
    QStyle* style = view.style();
    const bool showGrid = view.showGrid();
    const int gridSize = showGrid ? 1 : 0;
    const QPen gridPen(QColor::fromRgba(static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, &view))),
                       1, view.gridStyle());
    // at one device pixel to a unit, a 1-pixel line covers the pixels of a one-unit rectangle: filled,
    // not stroked pixel by pixel (at a higher density the pen lands elsewhere: stroked as before)
    const bool oneToOne = vp->devicePixelRatioF() == 1.0;
    const bool fillLines = oneToOne && gridPen.style() == Qt::SolidLine && gridPen.color().alpha() == 255;
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    // the raised edges of fixed cells in the colours of the item's palette group
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Active : option.palette.currentColorGroup();
    const QColor light = option.palette.color(group, QPalette::Light);
    const QColor mid = option.palette.color(group, QPalette::Mid);
    QItemSelectionModel* selection = view.selectionModel();
    std::vector<QRect> selected; // blocks of (column, row)
    if (selection)
        for (const QItemSelectionRange& r : selection->selection())
            selected.emplace_back(QPoint(r.left(), r.top()), QPoint(r.right(), r.bottom()));
    const QModelIndex current = view.currentIndex();
    const bool focus = (view.hasFocus() || vp->hasFocus()) && current.isValid();
    // the frozen headings never show the focus: the panes over them take none (the grid paints them
    // itself until it first scrolls and its panes are made)
    const bool paneLess = &view == this && scrollsInside_;
    const auto showsFocus = [&](int col, int row) {
        return focus && current.row() == row && current.column() == col &&
               !(paneLess && (col < frozenCols_ || row < frozenRows_));
    };
    QColor pen;
    bool penSet = false;

    const auto drawCell = [&](int col, int row, const QRect& rect) {
        CellLook& l = look(col, row);
        bool byStyle = showsFocus(col, row);
        if (!l.fixed)
            for (const QRect& block : selected)
                byStyle = byStyle || block.contains(col, row);
        const QSize textSize(rect.width() - 2 * textMargin, rect.height());
        if (!byStyle && !l.text.isEmpty()) {
            if (!l.laidOut || l.layoutFor != textSize) layOutText(l, textSize, textMargin);
            byStyle = !l.simple;
        }
        if (byStyle) {
            QStyleOptionViewItem opt = option;
            opt.rect = rect;
            const QModelIndex index = model_->index(row, col);
            if (selection && selection->isSelected(index)) opt.state |= QStyle::State_Selected;
            if (option.state & QStyle::State_Enabled) opt.palette.setCurrentColorGroup(QPalette::Normal);
            if (showsFocus(col, row)) opt.state |= QStyle::State_HasFocus;
            style->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, &view);
            view.itemDelegate()->paint(&painter, opt, index);
            return;
        }
        painter.fillRect(rect, toQ(l.background));
        if (!l.text.isEmpty()) {
            const QColor textColor = toQ(l.foreground);
            if (!penSet || pen != textColor) {
                painter.setPen(textColor);
                pen = textColor;
                penSet = true;
            }
            const auto draw = [&] {
                if (l.layout)
                    l.layout->draw(&painter, rect.topLeft() + l.offset);
                else
                    painter.drawGlyphRun(rect.topLeft() + l.offset, l.glyphs);
            };
            if (l.clip) {
                painter.save();
                painter.setClipRect(rect);
                draw();
                painter.restore();
            } else {
                draw();
            }
        }
        if (l.fixed) {
            // a raised edge: light above and left, shadow below and right
            const QRect r = rect.adjusted(0, 0, -1, -1);
            if (oneToOne) {
                painter.fillRect(r.left(), r.top(), r.width(), 1, light);
                painter.fillRect(r.left(), r.top(), 1, r.height(), light);
                painter.fillRect(r.left(), r.bottom(), r.width(), 1, mid);
                painter.fillRect(r.right(), r.top(), 1, r.height(), mid);
            } else {
                painter.setPen(light);
                painter.drawLine(r.topLeft(), r.topRight());
                painter.drawLine(r.topLeft(), r.bottomLeft());
                painter.setPen(mid);
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomRight());
                penSet = false;
            }
        }
    };

    const int x = hh->length() - hh->offset() - 1;
    const int y = vh->length() - vh->offset() - 1;
    const int firstRow = std::max(vh->visualIndexAt(0), 0);
    int lastRow = vh->visualIndexAt(vh->height());
    if (lastRow == -1) lastRow = rows - 1;
    int firstCol = hh->visualIndexAt(0);
    int lastCol = hh->visualIndexAt(hh->width());
    if (firstCol == -1) firstCol = 0;
    if (lastCol == -1) lastCol = cols - 1;
    const int stride = lastCol - firstCol + 1;
    std::vector<char> drawn(static_cast<std::size_t>(std::max(0, (lastRow - firstRow + 1) * stride)), 0);
    const auto bit = [&](int row, int col) -> char* {
        const int i = (row - firstRow) * stride + col - firstCol;
        return i < 0 || i >= static_cast<int>(drawn.size()) ? nullptr : &drawn[static_cast<std::size_t>(i)];
    };

    // the cells a text runs over first, then kept out of the other cells' painting
    if (!spans_.empty()) {
        QRegion clip = vp->rect();
        for (const Span& span : spans_) {
            if (span.row < firstRow || span.row > lastRow || span.col > lastCol || span.col + span.cols - 1 < firstCol)
                continue;
            int width = 0;
            for (int c = span.col; c < span.col + span.cols; ++c)
                width += view.columnWidth(c);
            QRect rect(hh->sectionViewportPosition(span.col), vh->sectionViewportPosition(span.row), width - gridSize,
                       view.rowHeight(span.row) - gridSize);
            if (!region.intersects(rect)) continue;
            drawCell(span.col, span.row, rect);
            if (showGrid) {
                // room for the top and left grid lines of the first row, as the table view keeps
                if (hh->visualIndex(span.row) == 0) rect.setTop(rect.top() + 1);
                if (vh->visualIndex(span.row) == 0) rect.setLeft(rect.left() + 1);
            }
            clip -= rect;
            if (span.row <= lastRow)
                for (int c = std::max(span.col, firstCol); c <= std::min(span.col + span.cols - 1, lastCol); ++c)
                    if (char* b = bit(span.row, c)) *b = 1;
        }
        painter.setClipRegion(clip);
    }

    const bool leftTopLines = style->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, &view);
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), y));
        area.setRight(std::min(area.right(), x));
        if (!area.isValid()) continue;
        int left = hh->visualIndexAt(area.left());
        int right = hh->visualIndexAt(area.right());
        if (left == -1) left = 0;
        if (right == -1) right = cols - 1;
        int bottom = vh->visualIndexAt(area.bottom());
        if (bottom == -1) bottom = rows - 1;
        const int top = vh->visualIndexAt(area.top());
        if (top == -1 || top > bottom) continue;
        for (int row = top; row <= bottom; ++row) {
            const int rowY = vh->sectionViewportPosition(row);
            const int rowH = vh->sectionSize(row) - gridSize;
            for (int col = left; col <= right; ++col) {
                char* b = bit(row, col);
                if (!b || *b) continue;
                *b = 1;
                drawCell(col, row, QRect(hh->sectionViewportPosition(col), rowY, hh->sectionSize(col) - gridSize, rowH));
            }
        }
        if (!showGrid) continue;
        painter.setPen(gridPen);
        penSet = false;
        for (int row = top; row <= bottom; ++row) {
            const int lineY = vh->sectionViewportPosition(row) + vh->sectionSize(row) - gridSize;
            if (fillLines)
                painter.fillRect(area.left(), lineY, area.width(), 1, gridPen.color());
            else
                painter.drawLine(QLineF(area.left(), lineY, area.right(), lineY).translated(0.5, 0.5));
        }
        for (int col = left; col <= right; ++col) {
            const int lineX = hh->sectionViewportPosition(col) + hh->sectionSize(col) - gridSize;
            if (fillLines)
                painter.fillRect(lineX, area.top(), 1, area.height(), gridPen.color());
            else
                painter.drawLine(QLineF(lineX, area.top(), lineX, area.bottom()).translated(0.5, 0.5));
        }
        if (leftTopLines) {
            if (hh->isHidden() && vh->sectionViewportPosition(top) == area.top())
                painter.drawLine(area.left(), area.top(), area.right(), area.top());
            if (vh->isHidden() && hh->sectionViewportPosition(left) == area.left())
                painter.drawLine(area.left(), area.top(), area.left(), area.bottom());
        }
    }
}

} // namespace ui::qt
