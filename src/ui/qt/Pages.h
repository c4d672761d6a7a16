#pragma once

#include "Binding.h"

class QWidget;

namespace app {
class TForm1;
}

namespace loads {
class FourierTab;
}

namespace ui::qt {

/** The first tab: the input groups above the fibre grid and the particular values. */
QWidget* layoutMainPage(app::TForm1& form, Services& services);
/** The second tab: the coefficient table. */
QWidget* layoutTablePage(app::TForm1& form, Services& services);
/** The Fourier tab: the load, the intensities at x, the convoy, the picture and the table along the span. */
QWidget* layoutFourierPage(loads::FourierTab& page, Services& services);
/** The help tab: the notes in their group box, filling the page. */
QWidget* layoutHelpPage(app::TForm1& form, Services& services);

} // namespace ui::qt
