#pragma once

#include <QLocale>

#include <optional>

namespace ui::qt {

/**
 * The number and date settings of the user's locale, for the whole program. Qt reads the locale's
 * name (LC_ALL, LC_NUMERIC, LANG) and knows its conventions itself, so French settings give a
 * decimal comma even where the C library has no French locale installed. Call it after the
 * QApplication is made: it also puts the C library's numeric conventions back to "C".
 */
void applyUserLocale();
/** The same from a given locale. */
void applyLocale(const QLocale& locale);

/**
 * Qt's own texts (dialog buttons, the fields' context menu, the print and file dialogs, Qt's error
 * messages) in the language of `locale` when Qt ships its translation, installed on the running
 * application. Returns false when there is none (English stays).
 */
bool installQtTranslations(const QLocale& locale);

} // namespace ui::qt
