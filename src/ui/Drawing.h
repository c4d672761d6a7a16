#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

class Surface;

/**
 * An area of the window drawn by the program: charts and live sketches. The owning page sets
 * `onPaint`, which draws on whatever surface it is given — the widget on screen, a printer or a
 * recording in the tests — within the surface's printable area; one plotter, any device. The page
 * calls redraw() when what it draws has changed.
 */
class Drawing : public Control {
  public:
    explicit Drawing(std::string name);

    /** Asks the view to paint again. */
    void redraw();
    /** Draws on `surface` (nothing without onPaint): what the view calls on each paint. */
    void paint(Surface& surface) const;

    std::function<void(Surface&)> onPaint;
};

} // namespace ui
