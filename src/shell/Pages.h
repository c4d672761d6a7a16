#pragma once

#include "ui/qt/Binding.h"

class QWidget;

namespace app {
class TForm1;
}

namespace loads {
class AxlesTab;
class FourierTab;
} // namespace loads

namespace structure {
class EdgeBeamsTab;
class SkewSlabTab;
class RigiditesTab;
}

namespace shell {

/** The first tab: the input groups above the fibre grid and the particular values. */
QWidget* layoutMainPage(app::TForm1& form, ui::qt::Services& services);
/** The second tab: the coefficient table. */
QWidget* layoutTablePage(app::TForm1& form, ui::qt::Services& services);
/** The Fourier tab: the load, the intensities at x, the convoy, the picture and the table along the span. */
QWidget* layoutFourierPage(loads::FourierTab& page, ui::qt::Services& services);
/** The edge-beam tab: the fields between their two warnings, the ratios and the system at the fibre y,
 *  the table across the deck over its chart, the two buttons below. */
QWidget* layoutEdgeBeamsPage(structure::EdgeBeamsTab& page, ui::qt::Services& services);
/** The skew-slab tab: the outline, the inputs and results of the equivalent slab, the schemes, the plan
 *  and the report. */
QWidget* layoutSkewSlabPage(structure::SkewSlabTab& page, ui::qt::Services& services);
/** The axles tab: the kind, lanes, axle grid and sketch; the chart, coefficients and report. */
QWidget* layoutAxlesPage(loads::AxlesTab& page, ui::qt::Services& services);
/** The rigidities tab: the section grid and its options, the picture and the section drawn to scale, the
 *  results and the detail of the computation. */
QWidget* layoutRigiditesPage(structure::RigiditesTab& page, ui::qt::Services& services);
/** The help tab: the notes in their group box, filling the page. */
QWidget* layoutHelpPage(app::TForm1& form, ui::qt::Services& services);

} // namespace shell
