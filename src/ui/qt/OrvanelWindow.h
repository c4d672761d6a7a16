#pragma once

#include "Binding.h"
#include "WindowView.h"

namespace app {
class TForm1;
}

namespace ui::qt {

/**
 * The program's window: the form's window and tabs, each page laid out from the form's models.
 * Adding a page: write its layout function (see PageLayout.h) and list it in the table of pages
 * in OrvanelWindow.cpp.
 */
class OrvanelWindow {
  public:
    OrvanelWindow(app::TForm1& form, Services& services);

    WindowView& view() { return view_; }

  private:
    WindowView view_;
};

} // namespace ui::qt
