#pragma once

#include "ui/StringGrid.h"
#include "ui/qt/Binding.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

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

    /** Catch up with the grid: a reset when its dimensions changed, else one repaint of all cells. */
    void sync();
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

/**
 * A view of a StringGrid: the model's column widths and row heights, no headers (the fixed rows and
 * columns are the headings). A click on a cell, or the end of a drag over a block, is the grid's
 * click (the program copies the selection); Ctrl+C copies the selected block as tab-separated lines.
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

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /** No type-to-search: a key typed on a cell that cannot be edited never moves to another cell. */
    void keyboardSearch(const QString&) override {}

  private:
    void gridChanged();
    void applyGeometry();
    void syncSelection();
    GridRect selectedBlock() const;

    StringGrid& grid_;
    Services& services_;
    GridModel* model_;
    std::vector<int> widths_;
    std::vector<int> heights_;
    int modelWidth_ = -1;
    int modelHeight_ = -1;
    ModelLink link_;
};

} // namespace ui::qt
