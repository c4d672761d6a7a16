#pragma once

#include "ui/qt/Binding.h"

class QWidget;

namespace app {
class TForm1;
}

namespace loads {
class FourierTab;
}

namespace structure {
class RigiditesTab;
}

namespace shell {

/** The first tab: the input groups above the fibre grid and the particular values. */
QWidget* layoutMainPage(app::TForm1& form, ui::qt::Services& services);
/** The second tab: the coefficient table. */
QWidget* layoutTablePage(app::TForm1& form, ui::qt::Services& services);
/** The Fourier tab: the load, the intensities at x, the convoy, the picture and the table along the span. */
QWidget* layoutFourierPage(loads::FourierTab& page, ui::qt::Services& services);
/** The rigidities tab: the section grid and its options, the picture and the section drawn to scale, the
 *  results and the detail of the computation. */
QWidget* layoutRigiditesPage(structure::RigiditesTab& page, ui::qt::Services& services);
/** The help tab: the notes in their group box, filling the page. */
QWidget* layoutHelpPage(app::TForm1& form, ui::qt::Services& services);

} // namespace shell
