#pragma once

#include "ui/qt/Binding.h"

class QMenuBar;
class QWidget;

namespace app {
class TForm1;
}

namespace shell {

/** The Fichier menu of the window: new, open, save, save as, the recent studies and quit, with the
 *  usual shortcuts; each entry runs the form's handler. The bar is placed at the top of `window`. */
QMenuBar* addStudyMenu(QWidget& window, app::TForm1& form, ui::qt::Services& services);

} // namespace shell
