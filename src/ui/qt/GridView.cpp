#include "ui/qt/GridView.h"

#include "ui/GridCopy.h"
#include "ui/qt/NumberValidator.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <optional>

namespace ui::qt {

namespace {
Qt::Alignment alignmentOfCell(Align align) {
    return toQ(align) | Qt::AlignVCenter;
}

// A grid whose stated size falls short of its cells by more than this scrolls inside; a smaller
// difference is the other toolkit's count of grid lines and borders, and the grid is shown whole.
constexpr int kSizeSlack = 8;
} // namespace

GridModel::GridModel(StringGrid& grid, Services& services, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), services_(services), rows_(grid.rowCount()),
      cols_(grid.colCount()) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return toQ(grid_.cell(col, row));
    case Qt::BackgroundRole:
        return QBrush(toQ(grid_.cellColor(col, row)));
    case Qt::ForegroundRole:
        return QBrush(toQ(grid_.cellFontColor(col, row)));
    case Qt::FontRole: {
        const CellFontStyle style = grid_.cellFontStyle(col, row);
        if (style == CellFontStyle{}) return {};
        QFont f = baseFont_;
        f.setBold(style.bold);
        f.setItalic(style.italic);
        f.setUnderline(style.underline);
        return f;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOfCell(grid_.cellAlignment(col, row)));
    case Qt::ToolTipRole:
        try {
            const std::string hint = grid_.cellHint(col, row);
            // the office-style hint ends with its help line: F1 opens the notes at the grid's section
            return hint.empty() ? QString() : hintText(hint + "\r\n" + kCellHelpLine);
        } catch (const std::exception&) {
            return {}; // a hint that cannot be made is no hint
        }
    case FixedRole:
        return grid_.isFixed(col, row);
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (grid_.isFixed(index.column(), index.row())) return f;
    f |= Qt::ItemIsSelectable;
    try {
        if (grid_.canEditCell(index.column(), index.row())) f |= Qt::ItemIsEditable;
    } catch (const std::exception&) {
        // a may-edit handler that fails forbids the edit
    }
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    bool valid = true;
    const bool ran = runEvent(
        services_, [&] { valid = grid_.commitEdit(index.column(), index.row(), fromQ(value.toString())); });
    if (ran && !valid) emit refused(index);
    return true; // a refused text stays in the editor, reopened on it
}

bool GridModel::sync() {
    if (grid_.rowCount() == rows_ && grid_.colCount() == cols_) return false;
    beginResetModel();
    rows_ = grid_.rowCount();
    cols_ = grid_.colCount();
    endResetModel();
    return true;
}

void GridModel::cellsChanged(int left, int top, int right, int bottom) {
    emit dataChanged(index(top, left), index(bottom, right));
}

GridDelegate::GridDelegate(StringGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // every text at the grid's size: the view widens a column to its widest text
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (!index.data(GridModel::FixedRole).toBool()) return;
    // a raised edge: light above and left, shadow below and right
    const QRect r = option.rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Light));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setAlignment(alignmentOfCell(grid_.cellAlignment(index.column(), index.row())));
        if (grid_.editor() == CellEditor::Float) line->setValidator(new NumberValidator(true, false, line));
    }
    return editor;
}

FrozenPane::FrozenPane(GridView& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    setObjectName(grid.objectName() + QLatin1String("_frozen"));
    setModel(grid.model());
    setSelectionModel(grid.selectionModel());
    setItemDelegate(grid.itemDelegate());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(grid.selectionMode());
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // the keys go to the grid: Ctrl+C, the arrows and typing act on the grid as a whole
    setFocusPolicy(Qt::NoFocus);
}

void FrozenPane::mousePressEvent(QMouseEvent* event) {
    grid_.setFocus(Qt::MouseFocusReason);
    QTableView::mousePressEvent(event);
}

void FrozenPane::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    grid_.cellReleased(indexAt(event->position().toPoint()), event->button());
}

void FrozenPane::wheelEvent(QWheelEvent* event) {
    QApplication::sendEvent(grid_.viewport(), event);
}

void FrozenPane::paintEvent(QPaintEvent* event) {
    if (!grid_.paintsItself(*this)) {
        QTableView::paintEvent(event);
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    grid_.paintCells(*this, option, event->region(), grid_.coveringRects(*this));
}

void FrozenPane::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    if (QAccessible::isActive())
        QTableView::dataChanged(topLeft, bottomRight, roles);
    else
        grid_.updateChangedCells(*this);
}

GridView::GridView(StringGrid& grid, Services& services, QWidget* parent)
    : QTableView(parent), grid_(grid), services_(services), model_(new GridModel(grid, services, this)),
      link_(grid, [this] { gridChanged(); }) {
    setObjectName(QString::fromStdString(grid.name()));
    // the headings are the grid's own cells: Qt's headers are set before the model comes, so that
    // its sections are made once, fixed
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setModel(model_);
    setItemDelegate(new GridDelegate(grid, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { syncSelection(); });
    connect(model_, &GridModel::refused, this, [this](const QModelIndex& index) {
        // the grid keeps the user in the cell until the text is valid
        QTimer::singleShot(0, this, [this, index] {
            if (!index.isValid()) return;
            setCurrentIndex(index);
            edit(index);
        });
    });
    gridChanged();
}

void GridView::setScrollsInside(int frozenCols, int frozenRows) {
    scrollsInside_ = true;
    frozenCols_ = std::max(0, frozenCols);
    frozenRows_ = std::max(0, frozenRows);
    // The panes are made when the grid first scrolls: until then the grid's own cells under them are
    // the same cells at the same places, and the three table views of each grid (a tenth of the
    // program's start-up) wait until they show something of their own.
    const bool scrolled = horizontalScrollBar()->value() != 0 || verticalScrollBar()->value() != 0;
    if (scrolled || left_ || top_ || corner_) {
        makePanes();
    } else {
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::firstScroll, Qt::UniqueConnection);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::firstScroll, Qt::UniqueConnection);
        widths_.clear();
        heights_.clear();
        spans_.clear();
        modelWidth_ = -1;
        applyGeometry();
    }
}

void GridView::firstScroll(int value) {
    if (value != 0 && scrollsInside_ && !left_ && !top_) makePanes();
}

void GridView::makePanes() {
    widths_.clear(); // every section and span set again, the panes' with them
    heights_.clear();
    spans_.clear();
    auto makePane = [this](FrozenPane*& pane, bool wanted) {
        if (wanted && !pane) {
            pane = new FrozenPane(*this, this);
            pane->show(); // with the grid, also when the grid shows already
        }
        if (!wanted && pane) {
            delete pane;
            pane = nullptr;
        }
    };
    makePane(left_, frozenCols_ > 0);
    makePane(top_, frozenRows_ > 0);
    makePane(corner_, frozenCols_ > 0 && frozenRows_ > 0);
    // the panes follow the grid's scrolling along their free direction
    if (left_)
        connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
                &QScrollBar::setValue, Qt::UniqueConnection);
    if (top_)
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(),
                &QScrollBar::setValue, Qt::UniqueConnection);
    modelWidth_ = -1;
    applyGeometry();
    // a pane made while the grid shows lays out its scroll ranges now, then takes the grid's place
    for (FrozenPane* pane : {left_, top_, corner_})
        if (pane) pane->doItemsLayout();
    placePanes();
}

QSize GridView::sizeHint() const {
    if (!scrollsInside_) return hint_.isValid() ? hint_ : QTableView::sizeHint();
    // all the cells, and room for the scroll bar that a shorter (narrower) grid shows beside them
    QSize want = full_;
    if (height() < full_.height()) want.rwidth() += verticalScrollBar()->sizeHint().width();
    if (width() < full_.width()) want.rheight() += horizontalScrollBar()->sizeHint().height();
    return want;
}

QSize GridView::minimumSizeHint() const {
    if (!scrollsInside_) return QTableView::minimumSizeHint();
    // the frozen headings, one more column and row, and the scroll bars
    const int cols = grid_.colCount();
    const int rows = grid_.rowCount();
    int w = 0;
    for (int c = 0; c < std::min(cols, frozenCols_ + 1); ++c)
        w += columnWidth(c);
    int h = 0;
    for (int r = 0; r < std::min(rows, frozenRows_ + 1); ++r)
        h += rowHeight(r);
    const int frame = 2 * frameWidth();
    const QSize least(w + frame + verticalScrollBar()->sizeHint().width(),
                      h + frame + horizontalScrollBar()->sizeHint().height());
    // never more than the whole grid asks: a grid of two columns shown whole would otherwise keep the
    // room of a scroll bar it does not show
    return least.boundedTo(maximumSize()).boundedTo(sizeHint());
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placePanes();
    // a scroll bar came or went: the layout gives the room for it
    if (scrollsInside_ && sizeHint() != hint_) {
        hint_ = sizeHint();
        updateGeometry();
    }
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // the widths were measured in the font the grid had when it was filled, which may be another
    // than the page's when the grid was built with its texts before joining the page
    if (event->type() == QEvent::FontChange) {
        model_->setBaseFont(font());
        forgetLayouts();
        applyGeometry();
    }
}

void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || (!left_ && !top_)) return;
    const QRect cell = visualRect(index);
    int fw = 0;
    for (int c = 0; c < frozenCols_; ++c)
        fw += columnWidth(c);
    int fh = 0;
    for (int r = 0; r < frozenRows_; ++r)
        fh += rowHeight(r);
    if (index.column() >= frozenCols_ && cell.left() < fw)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fw - cell.left()));
    if (index.row() >= frozenRows_ && cell.top() < fh)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fh - cell.top()));
}

void GridView::placePanes() {
    if (!left_ && !top_) return;
    const QRect vp = viewport()->geometry();
    int w = 0;
    for (int c = 0; c < std::min(grid_.colCount(), frozenCols_); ++c)
        w += columnWidth(c);
    int h = 0;
    for (int r = 0; r < std::min(grid_.rowCount(), frozenRows_); ++r)
        h += rowHeight(r);
    w = std::min(w, vp.width());
    h = std::min(h, vp.height());
    // each pane shows the grid from its first cell; it scrolls with the grid along its free side
    if (left_) {
        left_->setGeometry(vp.left(), vp.top(), w, vp.height());
        left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
        left_->raise();
    }
    if (top_) {
        top_->setGeometry(vp.left(), vp.top(), vp.width(), h);
        top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        top_->raise();
    }
    if (corner_) {
        corner_->setGeometry(vp.left(), vp.top(), w, h);
        corner_->raise();
    }
}

void GridView::refreshLooks(bool all) {
    const int cols = grid_.colCount();
    const int rows = grid_.rowCount();
    changed_.clear();
    changedAll_ = all;
    if (cols != lookCols_ || rows != lookRows_) {
        looks_.clear();
        looks_.resize(static_cast<std::size_t>(std::max(cols, 0)) * static_cast<std::size_t>(std::max(rows, 0)));
        lookCols_ = cols;
        lookRows_ = rows;
        changedAll_ = true;
    }
    // past this many cells the whole grid is repainted: one rectangle is cheaper than many
    constexpr std::size_t kFewCells = 64;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            CellLook& l = look(c, r);
            const std::string& text = grid_.cell(c, r);
            const CellFontStyle style = grid_.cellFontStyle(c, r);
            const Color background = grid_.cellColor(c, r);
            const Color foreground = grid_.cellFontColor(c, r);
            const Align align = grid_.cellAlignment(c, r);
            const bool fixed = grid_.isFixed(c, r);
            const bool textChanged = text != l.source || style != l.style;
            if (!textChanged && align == l.align && background == l.background && foreground == l.foreground &&
                fixed == l.fixed)
                continue;
            if (textChanged) {
                l.source = text;
                l.text = toQ(text);
                l.text.replace(QLatin1Char('\n'), QChar::LineSeparator);
                l.style = style;
                l.advance = -1;
            }
            if (textChanged || align != l.align) {
                l.layout.reset();
                l.laidOut = false;
            }
            l.align = align;
            l.background = background;
            l.foreground = foreground;
            l.fixed = fixed;
            if (changedAll_) continue;
            if (changed_.size() < kFewCells)
                changed_.emplace_back(c, r);
            else
                changedAll_ = true;
        }
    }
}

void GridView::gridChanged() {
    applyFont(this, grid_.font());
    model_->setBaseFont(font());
    const bool reset = model_->sync();
    refreshLooks(reset);
    applyGeometry();
    // the views repaint the cells that changed (a reset repaints them all)
    if (!reset && (changedAll_ || !changed_.empty()) && lookCols_ > 0 && lookRows_ > 0)
        model_->cellsChanged(0, 0, lookCols_ - 1, lookRows_ - 1);
    applyControl(this, grid_);
}

void GridView::applyGeometry() {
    bool resized = false;
    const int cols = grid_.colCount();
    const int rows = grid_.rowCount();
    if (cols != lookCols_ || rows != lookRows_) refreshLooks(true);
    widths_.resize(cols, -1);
    heights_.resize(rows, -1);
    if (verticalHeader()->defaultSectionSize() != grid_.defaultRowHeight())
        verticalHeader()->setDefaultSectionSize(grid_.defaultRowHeight());
    // every text shows whole at the grid's font size: a text too wide for its cell runs over the
    // empty cells to its right when they hold it, as in a spreadsheet; otherwise its column widens
    // (bold counted for every cell, the wider face). A text is measured once, when it changes.
    // (a number in a font that shapes numbers as their sum is measured from its glyph table)
    std::array<std::optional<QFontMetrics>, 2> metrics; // normal, bold
    const auto advance = [&](CellLook& l) {
        if (l.advance < 0) {
            const CellFontStyle face{.bold = l.style.bold};
            if (const NumberGlyphs* glyphs = cellGlyphs(face); glyphs && glyphs->covers(l.text)) {
                l.advance = glyphs->horizontalAdvance(l.text);
            } else {
                std::optional<QFontMetrics>& fm = metrics[face.bold ? 1 : 0];
                if (!fm) fm.emplace(cellFont(face));
                l.advance = fm->horizontalAdvance(toQ(l.source));
            }
        }
        return l.advance;
    };
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2) + 2;
    for (FrozenPane* pane : {left_, top_, corner_})
        if (pane) {
            pane->setFont(font());
            if (pane->verticalHeader()->defaultSectionSize() != grid_.defaultRowHeight())
                pane->verticalHeader()->setDefaultSectionSize(grid_.defaultRowHeight());
        }
    std::vector<Span> spans;
    int contentWidth = 0;
    for (int c = 0; c < cols; ++c) {
        int w = grid_.colWidth(c);
        for (int r = 0; r < rows; ++r) {
            CellLook& l = look(c, r);
            if (l.source.empty()) continue;
            const int need = advance(l) + margin;
            if (need <= w) continue;
            int room = w;
            int span = 1;
            // a text never runs from the frozen headings into the scrolled cells
            while (room < need && c + span < cols && look(c + span, r).source.empty() && !look(c + span, r).fixed &&
                   c + span != frozenCols_) {
                room += grid_.colWidth(c + span);
                ++span;
            }
            if (room >= need)
                spans.push_back({r, c, span});
            else
                w = need;
        }
        if (widths_[c] != w || horizontalHeader()->sectionSize(c) != w) {
            horizontalHeader()->resizeSection(c, w);
            widths_[c] = w;
            resized = true;
        }
        contentWidth += w;
    }
    // spans set again only when they change: clearing them repaints the whole grid
    if (spans != spans_) {
        clearSpans();
        for (FrozenPane* pane : {left_, top_, corner_})
            if (pane) pane->clearSpans();
        for (const Span& sp : spans) {
            setSpan(sp.row, sp.col, 1, sp.cols);
            for (FrozenPane* pane : {left_, top_, corner_})
                if (pane) pane->setSpan(sp.row, sp.col, 1, sp.cols);
        }
        spans_ = std::move(spans);
        changedAll_ = true;
    }
    int contentHeight = 0;
    for (int r = 0; r < rows; ++r) {
        const int h = grid_.rowHeight(r);
        if (heights_[r] != h || verticalHeader()->sectionSize(r) != h) {
            verticalHeader()->resizeSection(r, h);
            heights_[r] = h;
            resized = true;
        }
        contentHeight += h;
    }
    // the panes' cells lie exactly over the grid's
    for (FrozenPane* pane : {left_, top_, corner_}) {
        if (!pane) continue;
        for (int c = 0; c < cols; ++c)
            if (pane->columnWidth(c) != widths_[c]) pane->horizontalHeader()->resizeSection(c, widths_[c]);
        for (int r = 0; r < rows; ++r)
            if (pane->rowHeight(r) != heights_[r]) pane->verticalHeader()->resizeSection(r, heights_[r]);
    }
    if (!resized && modelWidth_ == grid_.width() && modelHeight_ == grid_.height()) {
        placePanes();
        return;
    }
    modelWidth_ = grid_.width();
    modelHeight_ = grid_.height();
    const int frame = 2 * frameWidth();
    int w = contentWidth + frame;
    int h = contentHeight + frame;
    if (scrollsInside_) {
        // as much of the grid as its page has room for, up to all of it; scroll bars when less
        full_ = QSize(w, h);
        hint_ = sizeHint();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setMinimumSize(0, 0);
        setMaximumSize(full_ + QSize(verticalScrollBar()->sizeHint().width(),
                                     horizontalScrollBar()->sizeHint().height()));
        updateGeometry();
        placePanes();
        return;
    }
    const bool scrollX = grid_.width() > 0 && grid_.width() < w - kSizeSlack;
    const bool scrollY = grid_.height() > 0 && grid_.height() < h - kSizeSlack;
    if (scrollX) w = grid_.width();
    if (scrollY) h = grid_.height();
    // a scroll bar along one side only would cover the last row (column): room for it besides
    if (scrollX && !scrollY) h += horizontalScrollBar()->sizeHint().height();
    if (scrollY && !scrollX) w += verticalScrollBar()->sizeHint().width();
    setHorizontalScrollBarPolicy(scrollX ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollY ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFixedSize(w, h);
}

GridRect GridView::selectedBlock() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return grid_.selection();
        return {current.column(), current.row(), current.column(), current.row()};
    }
    GridRect r{selected.first().column(), selected.first().row(), selected.first().column(),
               selected.first().row()};
    for (const QModelIndex& i : selected) {
        r.left = std::min(r.left, i.column());
        r.right = std::max(r.right, i.column());
        r.top = std::min(r.top, i.row());
        r.bottom = std::max(r.bottom, i.row());
    }
    return r;
}

void GridView::syncSelection() {
    const GridRect block = selectedBlock();
    runEvent(services_, [&] { grid_.setSelection(block); });
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    cellReleased(indexAt(event->position().toPoint()), event->button());
}

void GridView::cellReleased(const QModelIndex& index, Qt::MouseButton button) {
    if (button != Qt::LeftButton || !index.isValid()) return;
    const int col = index.column();
    const int row = index.row();
    const GridRect block = selectedBlock();
    const bool isBlock = block.left != block.right || block.top != block.bottom;
    if (isBlock && (model_->flags(index) & Qt::ItemIsSelectable))
        runEvent(services_, [&] { grid_.dragSelect(block, col, row); });
    else
        runEvent(services_, [&] { grid_.clickCell(col, row); });
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        syncSelection();
        runEvent(services_, [&] { copySelection(grid_, services_.clipboard); });
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui::qt
