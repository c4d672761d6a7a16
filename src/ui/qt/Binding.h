#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace ui {
class Clipboard;
class Dialogs;
} // namespace ui

namespace ui::qt {

/** What the views need besides their model: the dialogs that show a handler's fault, the clipboard. */
struct Services {
    Dialogs& dialogs;
    Clipboard& clipboard;
};

/** UTF-8 model text to Qt, "\r\n" and "\r" turned into "\n". */
QString toQ(const std::string& text);
std::string fromQ(const QString& text);
QColor toQ(Color color);
/** The horizontal alignment of a model; the caller adds the vertical one. */
Qt::Alignment toQ(Align align);

/** The base font with the model font's face and size when set, and its styles. */
QFont fontFor(const QFont& base, const Font& font);
/**
 * The model font on a widget: only what the model sets (face, size, bold …) overrides what the
 * widget inherits, so a default model font leaves the window's font in place.
 */
void applyFont(QWidget* widget, const Font& font);

/** Background and text colours of an edit box; the default ones leave the desktop's palette. */
void applyColors(QWidget* widget, Color background, Color text);

/** A hint as tool-tip text: kept as plain lines even when it holds '<' or '&'. */
QString hintText(const std::string& hint);

/** Enabled, visible and hint of a model on its widget. */
void applyControl(QWidget* widget, const Control& model);
void applyVisible(QWidget* widget, bool visible);

/**
 * Runs what the user did (typing, a click) as the program's event: a fault escaping the
 * handlers is shown in the error box and ends them, never the event loop.
 */
bool runEvent(Services& services, const std::function<void()>& action);

/**
 * A view's subscription to its model's changes, dropped with the view. The model must outlive the
 * view (the form owns the models and outlives the window).
 */
class ModelLink {
  public:
    ModelLink(Control& model, std::function<void()> onChange);
    ~ModelLink();
    ModelLink(const ModelLink&) = delete;
    ModelLink& operator=(const ModelLink&) = delete;

  private:
    Control& model_;
    Listeners::Id id_;
};

} // namespace ui::qt
