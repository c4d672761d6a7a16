#pragma once

#include "pages/SharedView.h"
#include "print/CourbesGuyon.h"

namespace app {

/** Abscissae derived from the first tab by the recalculation. */
using DeckGeometry = pages::DeckGeometry;

/** What the printed pages take from the recalculation: the beams and the coefficient symbols. */
using PrintSettings = print::PrintSettings;

} // namespace app
