#pragma once

#include <QIcon>

namespace shell {

/**
 * The program's icon for the window and the task bar, in every size the program carries. Each size
 * is read from the resources when it is first drawn: start-up decodes none of them (a platform that
 * sends the window's icon to the window manager reads the sizes it sends).
 */
QIcon applicationIcon();

} // namespace shell
