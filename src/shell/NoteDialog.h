#pragma once

#include "ui/qt/Binding.h"

class QDialog;
class QWidget;

namespace app {
class TForm1;
}

namespace shell {

/**
 * Fichier > Note de calcul…: the dialog where the user chooses the sections (the tabs whose inputs
 * differ from the start values ticked), the main tab's parts, the paper and the output (a PDF file
 * named after the study, or a printer), with "Aperçu". Confirmed, the note is computed from the
 * study's inputs on a window of its own, with progress and "Interrompre"; the refused sections are
 * named before anything is written. The window shown is never changed.
 */
void noteDeCalcul(QWidget* parent, app::TForm1& form, ui::qt::Services& services);

/** The dialog alone, filled for `form` (not shown): its widgets are named for tests. */
QDialog* noteDialog(QWidget* parent, app::TForm1& form);

} // namespace shell
