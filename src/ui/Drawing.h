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
    /** Draws on `surface` (nothing without onPaint): printing and recordings. */
    void paint(Surface& surface) const;
    /** The same on the view's own surface, what the view calls on each paint: the coordinates of
     *  its clicks are this painting's. */
    void paintShown(Surface& surface) const;
    /** Within onPaint: the surface is the view's, whose clicks are mapped by what is drawn now. */
    bool paintingShown() const { return paintingShown_; }

    /** A left click on the view at (x, y), in the coordinates of the surface it last painted. */
    void click(int x, int y);

    std::function<void(Surface&)> onPaint;
    /** Told of a click (may be empty: the drawing only shows). */
    std::function<void(int x, int y)> onClick;

  private:
    mutable bool paintingShown_ = false;
};

} // namespace ui
