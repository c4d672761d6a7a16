#pragma once

#include "app/StudyProperties.h"

class QDialog;
class QWidget;

namespace shell {

/** The "Propriétés de l'étude" dialog, filled with `properties` (not shown: the caller runs it). Its
 *  fields are named as the members ("ouvrage" … "commentaire") for tests. */
QDialog* propertiesDialog(QWidget* parent, const app::StudyProperties& properties);
/** What the dialog's fields hold. */
app::StudyProperties propertiesOf(const QDialog& dialog);

/** Runs the dialog; true, with `properties` changed, when the user confirms. */
bool editProperties(QWidget* parent, app::StudyProperties& properties);

} // namespace shell
