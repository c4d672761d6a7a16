/*
 * Implements the string grid control. Cells live in one flat row-major vector whose allocated
 * width (stride_) and height (allocRows_) are kept apart from colCount_ and rowCount_. Writers
 * reach a cell through at(), which grows the storage via reserve(). Readers go through find(),
 * which yields null for storage never allocated, so the caller returns a default. Most setters
 * clamp negatives to zero and notify through assign(), notify() or notifyValue(). An edit flows
 * canEditCell, then commitEdit (reformatting via editedText), then onValidateCell, then setCell.
 */
#include "ui/StringGrid.h"

#include "ui/Faults.h"
#include "ui/NumberText.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

namespace {
// Returned by reference for cells never written, so it needs static storage to outlive the call.
const std::string kEmpty;

// Only negative indexes are rejected: cells past the counts are legal and kept.
void checkIndex(const std::string& grid, int col, int row) {
    if (col < 0 || row < 0)
        throw std::out_of_range(grid + " : cellule (" + std::to_string(col) + ", " + std::to_string(row) +
                                ") hors de la grille");
}
} // namespace

StringGrid::StringGrid(std::string name, int colCount, int rowCount)
    : Control(std::move(name)), colCount_(std::max(colCount, 0)), rowCount_(std::max(rowCount, 0)) {
    // Uses the member defaults of fixedCols_ and fixedRows_ (1 and 1), giving the block
    // (1,1)-(1,1); it is not clamped to the counts.
    selection_ = {fixedCols_, fixedRows_, fixedCols_, fixedRows_};
}

void StringGrid::setColCount(int count) {
    count = std::max(count, 0);
    // Only the count changes: cells beyond it stay stored and reappear if the count grows again.
    assign(colCount_, count);
}

void StringGrid::setRowCount(int count) {
    count = std::max(count, 0);
    assign(rowCount_, count);
}

void StringGrid::setFixedCols(int count) {
    count = std::max(count, 0);
    assign(fixedCols_, count);
}

void StringGrid::setFixedRows(int count) {
    count = std::max(count, 0);
    assign(fixedRows_, count);
}

void StringGrid::setFixedRightCols(int count) {
    count = std::max(count, 0);
    assign(fixedRightCols_, count);
}

bool StringGrid::isFixed(int col, int row) const {
    // Columns at or past colCount_ also count as fixed: with 5 columns and fixedRightCols_ 0, col
    // 5 gives 5 >= 5 - 0, so it is fixed.
    return col < fixedCols_ || row < fixedRows_ || col >= colCount_ - fixedRightCols_;
}

void StringGrid::setDefaultRowHeight(int pixels) {
    defaultRowHeight_ = std::max(pixels, 0);
    // Dropping the per-row overrides puts every row back on the new default.
    rowHeights_.clear();
    notify();
}

void StringGrid::setDefaultColWidth(int pixels) {
    defaultColWidth_ = std::max(pixels, 0);
    colWidths_.clear();
    notify();
}

int StringGrid::rowHeight(int row) const {
    // A -1 entry marks a row padded by setRowHeight but never set, so it falls back to the
    // default.
    if (row >= 0 && static_cast<std::size_t>(row) < rowHeights_.size() && rowHeights_[row] >= 0)
        return rowHeights_[row];
    return defaultRowHeight_;
}

int StringGrid::colWidth(int col) const {
    if (col >= 0 && static_cast<std::size_t>(col) < colWidths_.size() && colWidths_[col] >= 0)
        return colWidths_[col];
    return defaultColWidth_;
}

void StringGrid::setRowHeight(int row, int pixels) {
    checkIndex(name(), 0, row);
    // Padding with -1 keeps the skipped rows on the default: setRowHeight(3, 30) on an empty
    // vector gives {-1, -1, -1, 30}.
    if (static_cast<std::size_t>(row) >= rowHeights_.size()) rowHeights_.resize(row + 1, -1);
    rowHeights_[row] = std::max(pixels, 0);
    notify();
}

void StringGrid::setColWidth(int col, int pixels) {
    checkIndex(name(), col, 0);
    if (static_cast<std::size_t>(col) >= colWidths_.size()) colWidths_.resize(col + 1, -1);
    colWidths_[col] = std::max(pixels, 0);
    notify();
}

const StringGrid::Cell* StringGrid::find(int col, int row) const {
    checkIndex(name(), col, row);
    // Past the allocation there is no Cell; callers turn null into their default value.
    if (col >= stride_ || row >= allocRows_) return nullptr;
    return &cells_[static_cast<std::size_t>(row) * stride_ + col];
}

void StringGrid::reserve(int cols, int rows) {
    // Storage never shrinks, so a request within the current allocation is a no-op.
    if (cols <= stride_ && rows <= allocRows_) return;
    // a sane bound: a cell index far out of any grid of the program is a program error
    if (cols > 4096 || rows > 1'000'000)
        throw std::out_of_range(name() + " : cellule (" + std::to_string(cols - 1) + ", " +
                                std::to_string(rows - 1) + ") hors de la grille");
    const int newStride = std::max(cols, stride_);
    const int newRows = std::max(rows, allocRows_);
    // With the stride unchanged, the row-major offsets stay valid and new rows are just appended.
    if (newStride == stride_) {
        cells_.resize(static_cast<std::size_t>(newStride) * newRows);
    } else {
        std::vector<Cell> next(static_cast<std::size_t>(newStride) * newRows);
        // A wider stride moves every cell to a new offset: going from stride 5 to 8, cell (2,1)
        // moves from 7 to 10.
        for (int r = 0; r < allocRows_; ++r)
            for (int c = 0; c < stride_; ++c)
                next[static_cast<std::size_t>(r) * newStride + c] =
                    std::move(cells_[static_cast<std::size_t>(r) * stride_ + c]);
        cells_ = std::move(next);
    }
    // Updated only after the copy loop, which indexes the old layout with the old stride.
    stride_ = newStride;
    allocRows_ = newRows;
}

StringGrid::Cell& StringGrid::at(int col, int row) {
    checkIndex(name(), col, row);
    // grow to the grid's size at least, so a refill allocates once
    reserve(std::max(col + 1, colCount_), std::max(row + 1, rowCount_));
    return cells_[static_cast<std::size_t>(row) * stride_ + col];
}

const std::string& StringGrid::cell(int col, int row) const {
    const Cell* c = find(col, row);
    // Returns a reference into cells_, which is invalidated by the next write that grows the
    // storage.
    return c ? c->text : kEmpty;
}

void StringGrid::setCell(int col, int row, const std::string& text) {
    Cell& c = at(col, row);
    // notifyValue runs only when assign reports the text as changed; a rewrite of the same text is
    // silent.
    if (assign(c.text, text)) notifyValue();
}

void StringGrid::clearCells() {
    for (Cell& c : cells_)
        c.text.clear();
    notify();
    notifyValue();
}

void StringGrid::setFloatFormat(const std::string& fmt) {
    // The new FloatFormat is built before it is stored, so a throwing constructor leaves the old
    // format in place.
    if (fmt == floatFormat_.text()) return;
    floatFormat_ = FloatFormat(fmt);
}

void StringGrid::setFloat(int col, int row, double v) {
    Cell& c = at(col, row);
    // The text is written directly, so notify and notifyValue fire even when the result matches
    // the old text.
    floatFormat_.formatTo(v, c.text);
    notify();
    notifyValue();
}

std::optional<double> StringGrid::tryGetFloat(int col, int row) const {
    const std::string& t = cell(col, row);
    // An empty or blank cell reads as 0, not as missing.
    if (isBlank(t)) return 0.0;
    if (std::optional<double> v = tryParse(t)) return v;
    // the literal text of the format around the number, as written by setFloat ("1,2500m")
    std::string_view s = t;
    const std::string& prefix = floatFormat_.prefix();
    // The prefix is stripped only when the text starts with it; the suffix is handed to tryParse
    // to match.
    if (!prefix.empty() && s.substr(0, prefix.size()) == prefix) s.remove_prefix(prefix.size());
    return tryParse(s, floatFormat_.suffix());
}

double StringGrid::getFloat(int col, int row) const {
    if (std::optional<double> v = tryGetFloat(col, row)) return *v;
    throw ConvertError(kNotAFloatMessage);
}

void StringGrid::setInt(int col, int row, long long v) {
    setCell(col, row, intText(v));
}

Color StringGrid::cellColor(int col, int row) const {
    const Cell* c = find(col, row);
    if (c && c->hasColor) return c->color;
    // An explicit colour wins; otherwise the default follows isFixed, including for cells past the
    // counts.
    return isFixed(col, row) ? colors::BtnFace : colors::Window;
}

void StringGrid::setCellColor(int col, int row, Color color) {
    Cell& c = at(col, row);
    // Setting the same colour again leaves the cell unchanged and emits nothing.
    if (c.hasColor && c.color == color) return;
    c.hasColor = true;
    c.color = color;
    notify();
}

void StringGrid::resetCellColor(int col, int row) {
    Cell& c = at(col, row);
    if (!c.hasColor) return;
    c.hasColor = false;
    notify();
}

CellFontStyle StringGrid::cellFontStyle(int col, int row) const {
    const Cell* c = find(col, row);
    return c ? c->style : CellFontStyle{};
}

void StringGrid::setCellFontStyle(int col, int row, CellFontStyle style) {
    Cell& c = at(col, row);
    assign(c.style, style);
}

Color StringGrid::cellFontColor(int col, int row) const {
    const Cell* c = find(col, row);
    return c ? c->fontColor : colors::WindowText;
}

void StringGrid::setCellFontColor(int col, int row, Color color) {
    Cell& c = at(col, row);
    assign(c.fontColor, color);
}

void StringGrid::setDefaultAlignment(Align alignment) {
    assign(defaultAlignment_, alignment);
}

void StringGrid::setColAlignment(int col, Align alignment) {
    checkIndex(name(), col, 0);
    // New entries are empty optionals, so the columns in between still fall back to the grid
    // default.
    if (static_cast<std::size_t>(col) >= colAlignments_.size()) colAlignments_.resize(col + 1);
    colAlignments_[col] = alignment;
    notify();
}

void StringGrid::setCellAlignment(int col, int row, Align alignment) {
    Cell& c = at(col, row);
    assign(c.alignment, alignment);
}

Align StringGrid::cellAlignment(int col, int row) const {
    const Cell* c = find(col, row);
    // Precedence is the cell's own alignment, then its column's, then defaultAlignment_.
    if (c && c->alignment) return *c->alignment;
    if (static_cast<std::size_t>(col) < colAlignments_.size() && colAlignments_[col])
        return *colAlignments_[col];
    return defaultAlignment_;
}

void StringGrid::setEditable(bool editable) {
    assign(editable_, editable);
}

void StringGrid::setColEditable(int col, bool editable) {
    checkIndex(name(), col, 0);
    // Padding with 1 keeps columns never set editable, matching colEditable().
    if (static_cast<std::size_t>(col) >= colEditable_.size()) colEditable_.resize(col + 1, 1);
    colEditable_[col] = editable ? 1 : 0;
    notify();
}

void StringGrid::setEditor(CellEditor editor) {
    assign(editor_, editor);
}

bool StringGrid::canEditCell(int col, int row) const {
    checkIndex(name(), col, row);
    // Cells past colCount_ or rowCount_ are refused here, even though they can hold text.
    bool can = editable_ && enabled() && col < colCount_ && row < rowCount_ && !isFixed(col, row);
    if (can && static_cast<std::size_t>(col) < colEditable_.size()) can = colEditable_[col] != 0;
    // The handler receives the grid's verdict and may flip it either way.
    if (onCanEditCell) onCanEditCell(col, row, can);
    return can;
}

StringGrid::Contents StringGrid::contents() const {
    // The snapshot copies the storage and the format, but not the counts, sizes or selection.
    return {cells_, stride_, allocRows_, floatFormat_};
}

void StringGrid::restore(const Contents& saved) {
    cells_ = saved.cells;
    stride_ = saved.stride;
    allocRows_ = saved.allocRows;
    floatFormat_ = saved.floatFormat;
    notify();
    notifyValue();
}

namespace {
/** Digits after the separator of a number as shown; nothing when the text is not a number. */
std::optional<int> decimalsShown(const std::string& text) {
    // A text that tryParse rejects gives nothing, so the caller keeps searching.
    if (!tryParse(text)) return std::nullopt;
    // The first '.' or ',' is taken as the separator: "0,0900" gives 4 and "12" gives 0.
    const std::size_t sep = text.find_first_of(".,");
    if (sep == std::string::npos) return 0;
    int digits = 0;
    for (std::size_t i = sep + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    return digits;
}
} // namespace

std::string StringGrid::editedText(int col, int row, const std::string& typed) const {
    // Only a Float editor reformats; text that is not a number is returned as typed.
    if (editor_ != CellEditor::Float) return typed;
    const std::optional<double> v = tryParse(typed);
    if (!v) return typed;
    // the number typed takes the decimals of the cell it replaces, else of its column's numbers
    std::optional<int> decimals = decimalsShown(cell(col, row));
    // Scans the non-fixed rows of the column, skipping the edited one; the first number found sets
    // the decimals.
    for (int r = fixedRows_; !decimals && r < rowCount_; ++r)
        if (r != row) decimals = decimalsShown(cell(col, r));
    return decimals ? fixedText(*v, *decimals) : typed;
}

bool StringGrid::commitEdit(int col, int row, const std::string& text) {
    // validated before it is stored: a refused text never reaches the cell nor what reads it; the
    // value is the one shown once the cell is left, in its column's format
    std::string value = editedText(col, row, text);
    bool valid = true;
    // The handler may rewrite value as well as refuse it; whatever it leaves is what gets stored.
    if (onValidateCell) onValidateCell(col, row, value, valid);
    if (valid) setCell(col, row, value);
    return valid;
}

std::string StringGrid::cellHint(int col, int row) const {
    return onGetCellHint ? onGetCellHint(col, row) : std::string();
}

void StringGrid::setSelection(const GridRect& rect) {
    // Normalises the corners, so (3,4)-(1,2) becomes (1,2)-(3,4).
    GridRect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
               std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    // The floor of 0 keeps std::clamp's low bound at or below its high bound when a count is 0;
    // the selection then collapses to (0,0).
    const int lastCol = std::max(colCount_ - 1, 0);
    const int lastRow = std::max(rowCount_ - 1, 0);
    r.left = std::clamp(r.left, 0, lastCol);
    r.right = std::clamp(r.right, 0, lastCol);
    r.top = std::clamp(r.top, 0, lastRow);
    r.bottom = std::clamp(r.bottom, 0, lastRow);
    assign(selection_, r);
}

std::string StringGrid::blockText(const GridRect& rect) const {
    const int left = std::min(rect.left, rect.right);
    const int right = std::max(rect.left, rect.right);
    const int top = std::min(rect.top, rect.bottom);
    const int bottom = std::max(rect.top, rect.bottom);
    std::string out;
    // Reads through cell(), so a negative corner throws and unwritten cells contribute "".
    for (int r = top; r <= bottom; ++r) {
        if (r != top) out.push_back('\n');
        for (int c = left; c <= right; ++c) {
            if (c != left) out.push_back('\t');
            out += cell(c, r);
        }
    }
    return out;
}

std::string StringGrid::selectedText() const {
    return blockText(selection_);
}

void StringGrid::clickCell(int col, int row) {
    checkIndex(name(), col, row);
    // The check is needed here because setSelection would silently clamp a negative index to 0.
    setSelection({col, row, col, row});
    if (onClickCell) onClickCell(col, row);
}

void StringGrid::dragSelect(const GridRect& rect, int endCol, int endRow) {
    // The end cell is passed to onClickCell as given; it is neither checked nor clamped.
    setSelection(rect);
    if (onClickCell) onClickCell(endCol, endRow);
}

void StringGrid::copyState(const Control& from) {
    Control::copyState(from);
    // A reference dynamic_cast throws std::bad_cast when from is not a StringGrid.
    const auto& other = dynamic_cast<const StringGrid&>(from);
    cells_ = other.cells_;
    stride_ = other.stride_;
    allocRows_ = other.allocRows_;
    rowHeights_ = other.rowHeights_;
    colWidths_ = other.colWidths_;
    colAlignments_ = other.colAlignments_;
    colEditable_ = other.colEditable_;
    floatFormat_ = other.floatFormat_;
    selection_ = other.selection_;
    colCount_ = other.colCount_;
    rowCount_ = other.rowCount_;
    fixedCols_ = other.fixedCols_;
    fixedRows_ = other.fixedRows_;
    fixedRightCols_ = other.fixedRightCols_;
    defaultRowHeight_ = other.defaultRowHeight_;
    defaultColWidth_ = other.defaultColWidth_;
    defaultAlignment_ = other.defaultAlignment_;
    editor_ = other.editor_;
    editable_ = other.editable_;
}

} // namespace ui
