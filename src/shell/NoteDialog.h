#pragma once

#include "note/CalculationNote.h"
#include "shell/NoteOutput.h"
#include "ui/qt/Binding.h"

#include <string>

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

/** Where the note goes: a PDF file at `pdfPath`, or the printer when it is empty. */
struct NoteTarget {
    std::string pdfPath;
    Paper paper = Paper::A4;
};

/**
 * The note of `form`'s study for `choice`, as the dialog's "Écrire la note" makes it: computed apart
 * from the window with progress and "Interrompre" (dialogs.runLong), the refused sections named in a
 * question before anything is written, then drawn to the target, again as a long work. Interrupted,
 * refused by the user or failed (said in French), nothing is written and false is returned.
 */
bool writeNote(app::TForm1& form, const note::Choice& choice, const NoteTarget& target, ui::Dialogs& dialogs);

} // namespace shell
