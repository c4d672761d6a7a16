/*
 * Puts text on the application's clipboard, converting the std::string from UTF-8 into a QString.
 */
#include "ui/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui::qt {

void QtClipboard::setText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

} // namespace ui::qt
