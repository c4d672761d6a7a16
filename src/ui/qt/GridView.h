#pragma once

#include "ui/StringGrid.h"
#include "ui/qt/Binding.h"
#include "ui/qt/NumberGlyphs.h"

#include <QAbstractTableModel>
#include <QGlyphRun>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui::qt {

/**
 * The grid model seen as a Qt table: cell texts, colours, font styles, alignment and hints come
 * from the StringGrid; an edit goes through its may-edit and validate events.
 */
/** The last line of every cell hint. */
inline constexpr const char* kCellHelpLine = "Appuyez sur F1 pour plus d'aide.";

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    /** Role of a bool: the cell is one of the grid's fixed cells. */
    static constexpr int FixedRole = Qt::UserRole + 1;

    GridModel(StringGrid& grid, Services& services, QObject* parent = nullptr);

    StringGrid& grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    /** Catch up with the grid's dimensions: a reset when they changed. Returns whether they did. */
    bool sync();
    /** Cells of this block changed (the views repaint the cells their grid view found changed). */
    void cellsChanged(int left, int top, int right, int bottom);
    /** The font the cell styles start from (the view's). */
    void setBaseFont(const QFont& font) { baseFont_ = font; }

  signals:
    /** The grid's validation refused the text typed into this cell. */
    void refused(const QModelIndex& index);

  private:
    StringGrid& grid_;
    Services& services_;
    QFont baseFont_;
    int rows_;
    int cols_;
};

/** Draws fixed cells raised, as a grid's headings, and edits numbers with a numeric editor. */
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    GridDelegate(StringGrid& grid, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    StringGrid& grid_;
};

class GridView;

/** The frozen headings of a grid: a view over the same cells that stays put while the grid scrolls. */
class FrozenPane : public QTableView {
    Q_OBJECT
  public:
    FrozenPane(GridView& grid, QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /** The wheel scrolls the grid, which the pane follows. */
    void wheelEvent(QWheelEvent* event) override;
    void keyboardSearch(const QString&) override {}

  public:
    /** A pane never scrolls by itself (to a current cell under it): it follows the grid. */
    void scrollTo(const QModelIndex&, ScrollHint = EnsureVisible) override {}
    /** The cells the grid found changed are repainted, not the whole pane. */
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    GridView& grid_;
};

/**
 * A view of a StringGrid: the model's column widths and row heights, no headers (the fixed rows and
 * columns are the headings). A click on a cell, or the end of a drag over a block, is the grid's
 * click (the program copies the selection); Ctrl+C copies the selected block as tab-separated lines.
 *
 * A grid is shown whole at its stated size. One set to scroll inside (setScrollsInside) takes the
 * room its page gives it, up to its whole cells, and scrolls inside itself when that is less, with
 * its heading columns and rows frozen in place over the scrolled cells.
 */
class GridView : public QTableView {
    Q_OBJECT
  public:
    GridView(StringGrid& grid, Services& services, QWidget* parent = nullptr);

    StringGrid& grid() const { return grid_; }
    GridModel* gridModel() const { return model_; }
    /** An editor is open on a cell. */
    bool isEditing() const { return state() == EditingState; }
    /** Rectangle of a cell in the view's coordinates. */
    QRect cellRect(int col, int row) const;
    /** The grid takes the room it is given and scrolls inside itself, the first `frozenCols`
     *  columns and `frozenRows` rows staying in place. */
    void setScrollsInside(int frozenCols, int frozenRows);
    int frozenCols() const { return frozenCols_; }
    int frozenRows() const { return frozenRows_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /** A mouse button released on a cell, here or on a frozen pane. */
    void cellReleased(const QModelIndex& index, Qt::MouseButton button);

    /** Paints the cells of `view` (this grid or one of its panes) in `region`, the cells wholly
     *  under `covered` (a pane above them) left out; `option` is the view's item option. */
    void paintCells(QTableView& view, const QStyleOptionViewItem& option, const QRegion& region,
                    const std::vector<QRect>& covered);
    /** Repaints in `view` the cells the last change of the grid touched. */
    void updateChangedCells(QTableView& view) const;
    /** Whether paintCells paints `view` (else the table view paints itself). */
    bool paintsItself(const QTableView& view) const;
    /** The rectangles of `view`'s viewport that the panes stacked above it cover. */
    std::vector<QRect> coveringRects(const QTableView& view) const;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /** The font the window hands down (once the grid is on its page) measures the texts again. */
    void changeEvent(QEvent* event) override;
    /** A cell brought into view is not left under the frozen headings. */
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyPressEvent(QKeyEvent* event) override;
    /** No type-to-search: a key typed on a cell that cannot be edited never moves to another cell. */
    void keyboardSearch(const QString&) override {}

  private:
    /**
     * What a cell shows, as last seen in the grid: compared with the grid after each change to find
     * the cells it touched, and its text laid out once, kept until the text, its style or the
     * font changes.
     */
    struct CellLook {
        std::string source; // the grid's text
        QString text;       // as drawn: line breaks as line separators
        CellFontStyle style;
        Color background{};
        Color foreground{};
        Align align = Align::Left;
        bool fixed = false;
        int advance = -1; // width of the text in the grid's face (bold for a bold cell), -1 unknown
        std::unique_ptr<QTextLayout> layout;
        QGlyphRun glyphs;     // or its glyphs, for a number in a font that shapes numbers as their sum
        bool laidOut = false; // layout or glyphs made
        QSize layoutFor; // the text rectangle the layout was made for
        QPointF offset;  // where the layout is drawn, from the cell's top left
        bool simple = false; // one line that fits its cell: drawn directly
        bool clip = false;   // taller than its cell: clipped to it
    };
    /** Reads the grid's cells into looks_, noting the cells that changed in changed_. */
    void refreshLooks(bool all);
    void forgetLayouts();
    CellLook& look(int col, int row) { return looks_[static_cast<std::size_t>(row) * lookCols_ + col]; }
    const QFont& cellFont(CellFontStyle style);
    /** The number glyphs of a cell font (null for an underlined one, which the layout draws). */
    const NumberGlyphs* cellGlyphs(CellFontStyle style);
    void layOutText(CellLook& look, const QSize& textSize, int textMargin);
    struct Span {
        int row, col, cols;
        friend bool operator==(const Span&, const Span&) = default;
    };
    void gridChanged();
    void applyGeometry();
    void syncSelection();
    void placePanes();
    /** Makes (or removes) the frozen panes the frozen columns and rows ask for. */
    void makePanes();
    /** The grid scrolled: its panes are made the first time it leaves its first cell. */
    void firstScroll(int value);
    GridRect selectedBlock() const;

    StringGrid& grid_;
    Services& services_;
    GridModel* model_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    int modelWidth_ = -1;
    int modelHeight_ = -1;
    bool scrollsInside_ = false;
    int frozenCols_ = 0;
    int frozenRows_ = 0;
    QSize hint_;
    QSize full_;
    // the frozen corner, the frozen columns and the frozen rows (null when there are none)
    FrozenPane* corner_ = nullptr;
    FrozenPane* left_ = nullptr;
    FrozenPane* top_ = nullptr;
    std::vector<CellLook> looks_;
    int lookCols_ = 0;
    int lookRows_ = 0;
    // the cells the last change touched; everything when the layout of the grid changed
    std::vector<std::pair<int, int>> changed_;
    bool changedAll_ = false;
    std::vector<Span> spans_;
    // the grid's font with each combination of bold, italic and underline, made when first needed
    std::array<std::unique_ptr<QFont>, 8> cellFonts_;
    std::array<const NumberGlyphs*, 8> cellGlyphs_{};
    ModelLink link_;
};

} // namespace ui::qt
