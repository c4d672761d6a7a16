#pragma once

#include <string>

namespace ui {

/** A caption quoted in a message: "« Coef. de Torsion α »", its runs of blanks folded to one and its
 *  ends trimmed (captions are spaced for the window, not for a sentence). */
std::string quoted(const std::string& caption);

} // namespace ui
