/*
 * Copies a grid's selected text to the clipboard, directly or on each cell click.
 */
#include "ui/GridCopy.h"

#include "ui/Clipboard.h"
#include "ui/Dispatch.h"
#include "ui/StringGrid.h"

namespace ui {

void copySelection(const StringGrid& grid, Clipboard& clipboard) {
    clipboard.setText(grid.selectedText());
}

void copyOnClick(StringGrid& grid, Dialogs& dialogs, Clipboard& clipboard) {
    // Replaces any earlier onClickCell handler; the clicked cell's coordinates are ignored.
    grid.onClickCell = [&grid, &dialogs, &clipboard](int /*col*/, int /*row*/) {
        dispatch(dialogs, [&] { copySelection(grid, clipboard); });
    };
}

} // namespace ui
