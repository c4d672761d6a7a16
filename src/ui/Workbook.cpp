/*
 * Gives each WorkbookError kind the French type name shown to the user.
 */
#include "ui/Workbook.h"

namespace ui {

const char* WorkbookError::typeName() const {
    switch (kind_) {
    case Kind::FileAccess:
        return "ErreurAccesFichier";
    case Kind::InvalidWorkbook:
        return "ErreurClasseurInvalide";
    case Kind::SheetName:
        return "ErreurNomFeuille";
    case Kind::Write:
        // Write breaks out to the fallback name below.
        break;
    }
    return "ErreurEcriture";
}

} // namespace ui
