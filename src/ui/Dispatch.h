#pragma once

#include <exception>
#include <functional>
#include <string>

namespace ui {

class Dialogs;

/**
 * Runs an event handler. A fault escaping it (ArithmeticFault, ConvertError, any other
 * std::exception as a last guard) ends the handler and is shown in the standard error box;
 * what the handler already wrote stays.
 *
 * Nested calls (a handler writes a field whose handler also goes through dispatch) let the
 * fault through to the outermost one, so a fault ends the whole chain of handlers at once, as it
 * does for the user's action that started it. Returns false when a fault was shown (or, nested,
 * never returns normally on a fault).
 */
bool dispatch(Dialogs& dialogs, const std::function<void()>& handler);

/** A handler wrapped in dispatch, to connect to an event: field.onChange = guarded(d, [this]{…}). */
std::function<void()> guarded(Dialogs& dialogs, std::function<void()> handler);

/** The text of the standard error box for a fault's message. */
std::string faultText(const std::exception& e);

} // namespace ui
