#pragma once

#include "ui/Control.h"
#include "ui/NumberText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/** Font style of a cell. */
struct CellFontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(CellFontStyle, CellFontStyle) = default;
};

/** A block of cells, corners included; columns left..right, rows top..bottom. */
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    friend bool operator==(GridRect, GridRect) = default;
};

/** How the view edits a cell: any text, or a decimal number. */
enum class CellEditor { Text, Float };

/**
 * A string grid: a table of UTF-8 cell texts with fixed rows and columns, sizes, styles, a number
 * format, a selection and the events of a spreadsheet-like table. Cells are addressed (col, row),
 * both from 0, fixed cells included.
 *
 * Cell contents do not depend on the dimensions: a cell written outside the current row or column
 * count is kept and appears when the grid grows; shrinking hides cells without clearing them.
 * A negative index throws std::out_of_range; reading a cell never written gives "".
 *
 * Numbers: setFloat writes through the grid's float format ("%.4f" at first) with the locale's
 * separator; getFloat reads back what is shown, so later computations see the displayed rounding.
 *
 * Changes to the view: every change bumps revision() and emits `changed`; wrap a refill in
 * beginUpdate/endUpdate (or UpdateGuard) to emit once.
 */
class StringGrid : public Control {
  public:
    StringGrid(std::string name, int colCount = 5, int rowCount = 5);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    void setColCount(int count);
    void setRowCount(int count);
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    /** Fixed columns at the right end (unit columns). */
    int fixedRightCols() const { return fixedRightCols_; }
    void setFixedCols(int count);
    void setFixedRows(int count);
    void setFixedRightCols(int count);
    bool isFixed(int col, int row) const;

    int defaultRowHeight() const { return defaultRowHeight_; }
    int defaultColWidth() const { return defaultColWidth_; }
    /** Also resets every individual height (width), as a grid does. */
    void setDefaultRowHeight(int pixels);
    void setDefaultColWidth(int pixels);
    int rowHeight(int row) const;
    int colWidth(int col) const;
    void setRowHeight(int row, int pixels);
    void setColWidth(int col, int pixels);

    /** Text shown in a cell. */
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, const std::string& text);
    /** Empties every cell's text (styles stay). */
    void clearCells();

    /** The printf-like format of setFloat and getFloat; throws FormatError when it does not hold
     *  exactly one real conversion. */
    const std::string& floatFormat() const { return floatFormat_.text(); }
    void setFloatFormat(const std::string& fmt);
    /** Writes v through the float format. Throws ArithmeticFault for a non-finite v. */
    void setFloat(int col, int row, double v);
    /**
     * Reads a cell as shown: empty reads 0; the format's literal text around the number (the "m"
     * of "%.4fm") is ignored; a text that is not a number throws ConvertError(kNotAFloatMessage).
     */
    double getFloat(int col, int row) const;
    /** getFloat without the exception: nothing for a text that is not a number. */
    std::optional<double> tryGetFloat(int col, int row) const;
    /** Writes an integer in decimal. */
    void setInt(int col, int row, long long v);

    /** Cell background; the default is BtnFace for fixed cells, Window for the others. */
    Color cellColor(int col, int row) const;
    void setCellColor(int col, int row, Color color);
    /** Back to the default background. */
    void resetCellColor(int col, int row);
    CellFontStyle cellFontStyle(int col, int row) const;
    void setCellFontStyle(int col, int row, CellFontStyle style);
    Color cellFontColor(int col, int row) const;
    void setCellFontColor(int col, int row, Color color);

    /** Alignment: the cell's own, else its column's, else the grid's default. */
    Align defaultAlignment() const { return defaultAlignment_; }
    void setDefaultAlignment(Align alignment);
    void setColAlignment(int col, Align alignment);
    void setCellAlignment(int col, int row, Align alignment);
    Align cellAlignment(int col, int row) const;

    /** Editing: the grid's flag, a column's flag, then onCanEditCell decide. */
    bool editable() const { return editable_; }
    void setEditable(bool editable);
    void setColEditable(int col, bool editable);
    /** A column's own flag (true unless set otherwise). */
    bool colEditable(int col) const {
        return col < 0 || static_cast<std::size_t>(col) >= colEditable_.size() || colEditable_[col] != 0;
    }
    CellEditor editor() const { return editor_; }
    void setEditor(CellEditor editor);
    /** The grid's own answer (editable, column editable, not fixed, enabled), then onCanEditCell. */
    bool canEditCell(int col, int row) const;
    /**
     * The user ends an edit: onValidateCell sees the typed text (the cell still holds the previous
     * one) and may change or refuse it; only a valid text is stored. Returns whether it is valid; when
     * refused the cell keeps what it held and the view keeps the user in the editor with the typed text.
     */
    bool commitEdit(int col, int row, const std::string& text);
    /** A number typed into a cell of a number grid as the cell will show it: with the decimals of the
     *  text it replaces, else of the other numbers of its column ("0,25" beside "0,0900": "0,2500");
     *  anything else as typed. */
    std::string editedText(int col, int row, const std::string& typed) const;

    /** Hint of a cell: onGetCellHint's answer, "" (no hint) when not connected. */
    std::string cellHint(int col, int row) const;

    /** Selection; at first the first non-fixed cell. */
    const GridRect& selection() const { return selection_; }
    /** Corners in any order; clipped to the grid. */
    void setSelection(const GridRect& rect);
    /** The selected cells: tab between cells, "\n" between rows, no final break. */
    std::string selectedText() const;
    /** Text of any block, as selectedText. */
    std::string blockText(const GridRect& rect) const;
    /** The user clicks a cell: it becomes the selection, then onClickCell runs. */
    void clickCell(int col, int row);
    /** The user drags over a block: it becomes the selection, then onClickCell runs for the cell
     *  where the drag ended. */
    void dragSelect(const GridRect& rect, int endCol, int endRow);

    std::function<void(int col, int row)> onClickCell;
    std::function<void(int col, int row, bool& canEdit)> onCanEditCell;
    std::function<void(int col, int row, std::string& value, bool& valid)> onValidateCell;
    std::function<std::string(int col, int row)> onGetCellHint;

    /** Everything the cells show (texts, styles, float format), to put back after a failed refill. */
    struct Contents;
    Contents contents() const;
    /** Puts back what contents() saved; the dimensions and the selection stay as they are. */
    void restore(const Contents& saved);

  protected:
    void copyState(const Control& from) override;

  private:
    struct Cell {
        std::string text;
        std::optional<Align> alignment;
        Color color{};
        Color fontColor = colors::WindowText;
        CellFontStyle style;
        bool hasColor = false;
    };

  public:
    struct Contents {
        std::vector<Cell> cells;
        int stride = 0;
        int allocRows = 0;
        FloatFormat floatFormat;
    };

  private:
    const Cell* find(int col, int row) const;
    Cell& at(int col, int row);
    void reserve(int cols, int rows);

    std::vector<Cell> cells_;
    int stride_ = 0; // columns allocated
    int allocRows_ = 0;
    std::vector<int> rowHeights_;
    std::vector<int> colWidths_;
    std::vector<std::optional<Align>> colAlignments_;
    std::vector<char> colEditable_;
    FloatFormat floatFormat_;
    GridRect selection_;
    int colCount_;
    int rowCount_;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int fixedRightCols_ = 0;
    int defaultRowHeight_ = 24;
    int defaultColWidth_ = 64;
    Align defaultAlignment_ = Align::Left;
    CellEditor editor_ = CellEditor::Text;
    bool editable_ = false;
};

} // namespace ui
