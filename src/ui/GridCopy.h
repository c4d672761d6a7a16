#pragma once

namespace ui {

class Clipboard;
class Dialogs;
class StringGrid;

/** Puts the grid's selection (the clicked cell or a block) on the clipboard: cells separated by tabs,
 *  rows by line breaks. */
void copySelection(const StringGrid& grid, Clipboard& clipboard);

/** Makes a click on the grid, or the end of a drag over a block, copy its selection; the copy runs
 *  through ui::dispatch. Replaces the grid's onClickCell. */
void copyOnClick(StringGrid& grid, Dialogs& dialogs, Clipboard& clipboard);

} // namespace ui
