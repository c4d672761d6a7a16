#pragma once

#include "Binding.h"
#include "WindowView.h"
#include "ui/GroupBox.h"
#include "ui/Memo.h"

namespace app {
class TForm1;
}

namespace ui::qt {

/** The help notes: the group box and the memo holding the help text stored with the program. */
struct HelpNotes {
    HelpNotes();

    GroupBox BOXNOTES;
    Memo MemoNotes;
};

/**
 * The program's window: the form's window and tabs, each page laid out from the form's models.
 * Adding a page: write its layout function (see PageLayout.h) and list it in the table of pages
 * in OrvanelWindow.cpp.
 */
class OrvanelWindow {
  public:
    OrvanelWindow(app::TForm1& form, Services& services);

    WindowView& view() { return view_; }
    HelpNotes& notes() { return notes_; }

  private:
    // the models first: the views let go of them when they go
    HelpNotes notes_;
    WindowView view_;
};

} // namespace ui::qt
