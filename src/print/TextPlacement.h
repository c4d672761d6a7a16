// Where the texts of a page may go: not on another text, on the curve, on an axis line or tick, on
// the deck sketch, nor outside the printable area.
#pragma once

#include "ui/Surface.h"

#include <cstddef>
#include <string>
#include <vector>

namespace print {

/** Drawn segments kept as obstacles to texts, with the bounding box of each run of kBloc of them: a
 *  text far from most of them is cleared at a glance. */
class Traces {
  public:
    /** `marge`: how far a text keeps from each segment, pixels (half the pen's width at least). */
    explicit Traces(int marge) : marge_(marge) {}
    void clear();
    void push_back(ui::Point a, ui::Point b);
    /** One of the segments meets the box widened by the margin, edges included. */
    bool touche(const ui::Rect& r) const;

  private:
    static constexpr std::size_t kBloc = 32;
    int marge_;
    std::vector<ui::Segment> segments_;
    std::vector<ui::Rect> blocs_; ///< blocs_[i] holds segments [kBloc·i, kBloc·(i + 1))
};

/** The texts of one page, placed one after the other against what is written or will be drawn. */
class PlacementTextes {
  public:
    /** A new page whose texts stay inside `imprimable`; everything placed before is forgotten. */
    void commencer(const ui::Rect& imprimable);
    /** The box of `txt` written with its top-left corner at (x, y) in the surface's current font. */
    static ui::Rect boite(ui::Surface& s, int x, int y, const std::string& txt);
    /** No text, band, box or line there, and inside the printable area. */
    bool libre(const ui::Rect& r) const;
    /** A text written there. */
    void occuper(const ui::Rect& r) { textes_.push_back(r); }
    /** Bands kept free of texts until libererReserves (where the axes and their ticks will go). */
    void reserver(std::vector<ui::Rect> bandes) { reserves_ = std::move(bandes); }
    void libererReserves() { reserves_.clear(); }
    /** A filled shape drawn there (a beam oval, the fibre marker, the carriageway). */
    void obstacle(const ui::Rect& r) { obstacles_.push_back(r); }
    Traces& courbe() { return courbe_; }
    Traces& axes() { return axes_; }
    Traces& esquisse() { return esquisse_; }
    /** Writes `txt` at the first free point among `candidats`; false, and nothing written, when none is. */
    bool placer(ui::Surface& s, const std::string& txt, const std::vector<ui::Point>& candidats);

  private:
    ui::Rect imprimable_;
    std::vector<ui::Rect> textes_;
    std::vector<ui::Rect> reserves_;
    std::vector<ui::Rect> obstacles_;
    Traces courbe_{4};   // the curve's pen is 8 pixels wide
    Traces axes_{1};     // axis lines and ticks, 1 pixel
    Traces esquisse_{3}; // the sketch's pens, 5 pixels
};

} // namespace print
