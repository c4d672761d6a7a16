/*
 * Draws a beam-and-slab section to scale: the beam outline, the slab on it, the composite's
 * neutral axis, the centroids with their labels, and a scale bar. drawSection first checks the
 * section and computes its rigidities; when either step refuses, it writes a centred message
 * instead of a drawing. Coordinates in metres pass through one scale and offset, which fit the
 * widest part and the full height between the title and the scale bar. Etiquettes keeps the
 * rectangles already taken, so each label, placed in drawing order, avoids earlier labels and the
 * reserved markers and bar.
 */
#include "structure/DessinSection.h"

#include "pages/Chart.h"
#include "ui/NumberText.h"
#include "ui/Surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace structure {

namespace chart = pages::chart;

namespace {

constexpr ui::Color kEncre = chart::kInk;
constexpr ui::Color kPoutre = chart::kCurveColors[0];
constexpr ui::Color kDalle = chart::kCurveColors[2];
constexpr ui::Color kComposite = chart::kCurveColors[1];

constexpr int kMarge = 10;     // pixels kept free around the section
constexpr int kRayon = 4;      // centroid markers
constexpr int kEcartTexte = 6; // between a marker and its label

// Strict comparisons: rectangles that only touch along an edge do not overlap, so labels may sit
// flush against each other.
bool chevauche(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/** Places labels in the area so that none covers another. */
class Etiquettes {
  public:
    Etiquettes(ui::Surface& s, int largeur, int hauteur) : s_(s), w_(largeur), h_(hauteur) {}

    // A place is free only when it lies wholly inside 0..w_ by 0..h_ and overlaps no recorded
    // rectangle.
    bool libre(const ui::Rect& r) const {
        if (r.left < 0 || r.top < 0 || r.right > w_ || r.bottom > h_) return false;
        return std::none_of(places_.begin(), places_.end(),
                            [&](const ui::Rect& p) { return chevauche(p, r); });
    }

    /** The first free place among the candidates (top-left corners); failing that, the first one moved
     *  down or up line by line until it is free. Nothing is drawn when the area has no room. */
    void poser(const std::string& texte, std::initializer_list<ui::Point> coins) {
        const int tw = s_.textWidth(texte);
        const int th = s_.textHeight(texte);
        auto rect = [&](ui::Point p) { return ui::Rect{p.x, p.y, p.x + tw, p.y + th}; };
        for (ui::Point p : coins) {
            // ecrire returns void, so this both writes the label and leaves at the first free
            // candidate.
            if (libre(rect(p))) return ecrire(rect(p), texte);
        }
        const ui::Point p0 = *coins.begin();
        // x is kept so that the text fits across the area; a text wider than the area starts at 0.
        const int x = std::clamp(p0.x, 0, std::max(0, w_ - tw));
        // Steps of one line, trying below then above at each step; h_ / th + 1 steps span the
        // whole height from any start, e.g. h_ 200 and th 14 give up to 15 steps. If none is free,
        // nothing is drawn.
        for (int pas = 0; pas <= h_ / std::max(1, th) + 1; ++pas)
            for (int sens : {1, -1}) {
                const ui::Rect r = rect({x, p0.y + sens * pas * th});
                if (libre(r)) return ecrire(r, texte);
            }
    }

    void reserver(const ui::Rect& r) { places_.push_back(r); }

  private:
    // The rectangle is recorded so that no later label covers this one.
    void ecrire(const ui::Rect& r, const std::string& texte) {
        // on an opaque background, legible over the outline it may cross
        const ui::Brush brush = s_.brush();
        s_.setBrush({ui::colors::White, ui::BrushStyle::Solid});
        s_.drawText(r, texte, ui::AlignLeft | ui::AlignTop | ui::SingleLine);
        // The caller's brush is put back, so the white fill never leaks into later shapes.
        s_.setBrush(brush);
        places_.push_back(r);
    }

    ui::Surface& s_;
    int w_;
    int h_;
    std::vector<ui::Rect> places_;
};

} // namespace

void drawSection(ui::Surface& s, const CroquisSection& c) {
    const int W = s.printableWidth();
    const int H = s.printableHeight();
    // An area no larger than the two margins (20 pixels) has no room, and not even the title is
    // drawn.
    if (W <= 2 * kMarge || H <= 2 * kMarge) return;

    chart::setTextStyle(s);
    // One line's height, used for the title's room, the label offsets and the scale bar's place.
    const int th = s.textHeight("Gg");
    Etiquettes etiquettes(s, W, H);
    // Placed first, so that the title's rectangle is taken before any marker or label.
    etiquettes.poser("Section à l'échelle", {{kMarge / 2, 2}});

    std::string refus = c.refus;
    const SectionPoutreDalle& g = c.section;
    // A refusal given by the caller wins; only otherwise is the section itself checked.
    if (refus.empty())
        if (auto raison = refusSection(g, 0, false)) refus = *raison;
    // the heights and centroids do not depend on ν, the formula or the mode
    const Rigidites r = refus.empty() ? calculRigidites(g, 0, FormuleAlpha::Vipp67, false) : Rigidites{};
    // Rigidities that toutFini rejects are refused like an invalid section, with their own
    // message.
    if (refus.empty() && !toutFini(r)) refus = "Les valeurs saisies sont hors de portée du calcul.";
    if (!refus.empty()) {
        // The message starts two lines down, below the title, and wraps within the margins.
        s.drawText({kMarge, 2 * th + kMarge, W - kMarge, H - kMarge}, "Section non dessinable :\r\n" + refus,
                   ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
        return;
    }

    const Hauteurs& h = r.h;
    const auto PT = contourPoutre(g);

    // the room: below the title, above the scale bar
    const int haut = 2 * th + 4;
    // Leaves a line plus 8 pixels at the bottom for the scale bar.
    const int bas = H - th - 8;
    const double demiLargeur = std::max({g.LDAL, g.LTET, g.LGOUS, g.LTAL, g.LGTAL, g.EAME}) / 2;
    const double hauteur = h.HPOUT + std::max(g.EDALG, g.EDALD);
    // The smaller scale, so that width and height both fit: W 400 gives 380 px for a section 2 m
    // wide, 190 px/m; a room 200 px high for 0.9 m would allow 222 px/m, so 190 is kept.
    const double echelle = std::min((W - 2.0 * kMarge) / (2 * demiLargeur), (bas - haut) / hauteur);
    const double x0 = W / 2.0;
    // Z grows upward while pixels grow downward; z0 is the pixel of Z = 0, chosen so that
    // mid-height falls at the middle of the room.
    const double z0 = (haut + bas) / 2.0 + hauteur * echelle / 2; // Z = 0, the section centred
    auto px = [&](double X) { return static_cast<int>(std::lround(x0 + X * echelle)); };
    auto py = [&](double Z) { return static_cast<int>(std::lround(z0 - Z * echelle)); };

    s.setPen({kPoutre, 2, ui::PenStyle::Solid});
    // The outline is drawn point after point from its first point; it closes only if its last
    // point repeats the first.
    s.moveTo(px(PT[0].X), py(PT[0].Z));
    for (std::size_t i = 1; i < PT.size(); ++i)
        s.lineTo(px(PT[i].X), py(PT[i].Z));

    const double L2 = g.LDAL / 2;
    s.setPen({kDalle, 2, ui::PenStyle::Solid});
    s.moveTo(px(-L2), py(h.HPOUT));
    s.lineTo(px(L2), py(h.HPOUT));
    s.lineTo(px(L2), py(h.HPOUT + g.EDALD));
    // A quadrilateral with its left thickness EDALG and its right thickness EDALD, so its top
    // slopes when the two differ.
    s.lineTo(px(-L2), py(h.HPOUT + g.EDALG));
    s.lineTo(px(-L2), py(h.HPOUT));

    // the neutral axis of the composite, across the drawing
    const int yAxe = py(r.ZG);
    s.setPen({kComposite, 1, ui::PenStyle::Dash});
    // The axis runs across the whole width, half a margin from each side.
    s.line(kMarge / 2, yAxe, W - kMarge / 2, yAxe);

    struct Centre {
        const char* label;
        double X, Z;
        ui::Color couleur;
    };
    const double xgd = XGDalle(g);
    std::vector<Centre> centres;
    // A beam of zero area gets no marker; the slab and the composite always get one.
    if (r.AIREPOUT > 0) centres.push_back({dessin::kLabelPoutre, 0, r.ZGPOUT, kPoutre});
    centres.push_back({dessin::kLabelDalle, xgd, r.ZGDAL, kDalle});
    // The composite's X is the area-weighted mean, with the beam's term zero because its centroid
    // lies at X = 0; e.g. slab area 2 at X 0.3 and total area 3 give 0.2.
    centres.push_back({dessin::kLabelComposite, r.AIREDAL * xgd / r.AIRE, r.ZG, kComposite});
    // All markers are drawn and reserved before any label is placed, so no label can cover a
    // marker.
    for (const Centre& m : centres) {
        const int x = px(m.X);
        const int y = py(m.Z);
        s.setPen({m.couleur, 1, ui::PenStyle::Solid});
        s.setBrush({m.couleur, ui::BrushStyle::Solid});
        s.ellipse(x - kRayon, y - kRayon, x + kRayon, y + kRayon);
        etiquettes.reserver({x - kRayon, y - kRayon, x + kRayon + 1, y + kRayon + 1});
    }

    for (const Centre& m : centres) {
        const int x = px(m.X);
        const int y = py(m.Z);
        s.setFontColor(m.couleur);
        const int tw = s.textWidth(m.label);
        // The candidates in order: right, left, above right, below right, above left, below left.
        etiquettes.poser(m.label, {{x + kEcartTexte, y - th / 2},
                                   {x - kEcartTexte - tw, y - th / 2},
                                   {x + kEcartTexte, y - th - 2},
                                   {x + kEcartTexte, y + 2},
                                   {x - kEcartTexte - tw, y - th - 2},
                                   {x - kEcartTexte - tw, y + 2}});
    }
    s.setFontColor(kComposite);
    // Three decimals, so ZG 0.6524 reads "0.652 m".
    const std::string axe = std::string(dessin::kLabelAxe) + " Z = " + ui::format("%.3f m", r.ZG);
    const int wa = s.textWidth(axe);
    // The axis label tries the left end, above then below the line, then the right end.
    etiquettes.poser(axe, {{kMarge / 2, yAxe - th - 1},
                           {kMarge / 2, yAxe + 2},
                           {W - kMarge / 2 - wa, yAxe - th - 1},
                           {W - kMarge / 2 - wa, yAxe + 2}});

    // scale bar, bottom left
    const double metres = chart::roundLengthAtMost((W / 4.0) / echelle);
    // At least one pixel, so that the bar never vanishes.
    const int lx = std::max(1, static_cast<int>(std::lround(metres * echelle)));
    const int yb = H - th / 2 - 4;
    s.setPen({kEncre, 1, ui::PenStyle::Solid});
    s.line(kMarge, yb, kMarge + lx, yb);
    s.line(kMarge, yb - 3, kMarge, yb + 3);
    s.line(kMarge + lx, yb - 3, kMarge + lx, yb + 3);
    // The bar is reserved before its label, which is placed 4 pixels to its right.
    etiquettes.reserver({kMarge, yb - 3, kMarge + lx + 1, yb + 4});
    s.setFontColor(kEncre);
    etiquettes.poser(ui::generalText(metres) + " m", {{kMarge + lx + 4, yb - th / 2}});
}

} // namespace structure
