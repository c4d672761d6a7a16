#pragma once

#include "ui/qt/Binding.h"
#include "ui/qt/ThreadExecutor.h"
#include "ui/qt/WindowView.h"

namespace app {
class TForm1;
}

namespace shell {

/**
 * The program's window: the form's window and tabs, each page laid out from the form's models.
 * Adding a page: write its layout function (see PageLayout.h) and list it in the table of pages
 * in OrvanelWindow.cpp.
 */
class OrvanelWindow {
  public:
    OrvanelWindow(app::TForm1& form, ui::qt::Services& services);
    /** The form's recalculations and the axles and edge-beam tabs' computations run at once again. */
    ~OrvanelWindow();
    OrvanelWindow(const OrvanelWindow&) = delete;
    OrvanelWindow& operator=(const OrvanelWindow&) = delete;

    ui::qt::WindowView& view() { return view_; }

    /** F1: the help tab, scrolled to the section of the control under the pointer. */
    void showHelp(app::TForm1& form);

  private:
    app::TForm1& form_;
    // a long recalculation runs on a thread of its own, so that typing goes on
    ui::qt::ThreadExecutor executor_;
    // the axles tab's computations apart: their own executor, so that a click there never drops a
    // recalculation of the main tab still running (a newer run supersedes only its own kind)
    ui::qt::ThreadExecutor axlesExecutor_;
    // and the edge-beam tab's, for the same reason
    ui::qt::ThreadExecutor edgeBeamsExecutor_;
    ui::qt::WindowView view_;
};

} // namespace shell
