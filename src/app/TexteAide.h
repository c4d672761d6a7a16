#pragma once

#include <string_view>

namespace app {

/** The help tab's notes (French, UTF-8, "\n" line breaks), built into the program from resources/aide.txt. */
std::string_view texteAide();

} // namespace app
