// The two axes of an influence-line page, their ticks and their numbers.
#include "print/CourbesGuyon.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace print {

namespace {

int roundPx(double v) {
    return static_cast<int>(ui::Round(v));
}

// general text of v rounded to n decimals, halves to even
std::string gen(double v, int n) {
    return ui::generalText(ui::roundTo(v, n));
}

} // namespace

void CourbesGuyon::traitAxe(int XD, int YD, int XF, int YF) {
    trait(XD, YD, XF, YF);
    placement_.axes().push_back({XD, YD}, {XF, YF});
}

void CourbesGuyon::dessinAxe() {
    ui::Surface& s = surface();
    // drawn alone (not inside a page), the axes place their numbers on an empty page
    if (!pageEnCours_) placement_.commencer(geo.printable());
    WorldWindow& w = fenetre;
    // a window no page can show (a degenerate scale) gets no axes rather than endless ticks
    if (!drawable(w, geo)) return;
    const int xL = geo.xL();
    const int xR = geo.xR();
    const int yT = geo.yT();
    const int yB = geo.yB();
    const int xC = geo.xC();
    const double Unite = geo.HZONE / w.LY; // pixels per unit of coefficient

    // the zone's frame: no number on it either
    placement_.axes().push_back({xL, yT}, {xL, yB});
    placement_.axes().push_back({xR, yT}, {xR, yB});
    placement_.axes().push_back({xL, yT}, {xR, yT});
    placement_.axes().push_back({xL, yB}, {xR, yB});

    // the load-position axis lies at value 0, or on the bottom edge when every value is positive
    const int ye = w.YMin >= 0 ? yB : yT + roundPx(w.YMax * Unite);
    traitAxe(xL, ye, xR, ye);
    traitAxe(xC, yB, xC, yT);
    w.Origine = {xC, yT + roundPx(w.YMax * Unite)};

    s.setFontColor(ui::colors::Black);
    DefFonte("Arial", 5);

    // the ticks of each axis drawn as one path; they count as axis lines for the numbers
    std::vector<ui::Segment> ticks;
    auto tick = [&](int x1, int y1, int x2, int y2) {
        ticks.push_back({{x1, y1}, {x2, y2}});
        placement_.axes().push_back({x1, y1}, {x2, y2});
    };
    const std::vector<Tick> tx = graduationsX(w, geo.LZONE, kEcartMinimalTicksMm * geo.DensPixelmm);
    for (const Tick& t : tx) {
        const int l = t.majeur ? 55 : 25;
        tick(t.pos, yT, t.pos, yT + l);
        tick(t.pos, ye - l, t.pos, ye + l);
    }
    s.segments(ticks);
    ticks.clear();

    const std::vector<Tick> ty = graduationsY(w, geo.HZONE, kEcartMinimalTicksMm * geo.DensPixelmmV);
    for (const Tick& t : ty) {
        const int l = t.majeur ? 55 : 25;
        tick(xC - l, t.pos, xC + l, t.pos);
        tick(xL, t.pos, xL + l, t.pos);
        tick(xR - l, t.pos, xR, t.pos);
    }
    s.segments(ticks);

    // the value's numbers left and right of the zone, each on its tick's level
    for (const Tick& t : ty) {
        if (!t.majeur) continue;
        // a whole number of thousandths: the rounding drops the last bit of error of k × 0.001,
        // which would otherwise show as "-0,0649999999999999"
        const std::string txt = gen(t.valeur, 3);
        const int wt = s.textWidth(txt);
        const int h = s.textHeight(txt);
        placement_.placer(s, txt, {{xL - wt - 50, t.pos - h / 2}});
        placement_.placer(s, txt, {{xR + 50, t.pos - h / 2}});
    }
    numerosX(tx, ye);
}

// A number is centred on its tick, or not written. The two end numbers and 0 may stand beside their
// tick where a line of the frame or the value axis runs through it, never past a neighbouring number.
// Every major tick is numbered when the numbers fit side by side, else every other one (every
// third …), 0 always.
void CourbesGuyon::numerosX(const std::vector<Tick>& ticks, int ye) {
    ui::Surface& s = surface();
    std::vector<const Tick*> majeurs;
    for (const Tick& t : ticks)
        if (t.majeur) majeurs.push_back(&t);
    if (majeurs.empty()) return;
    int large = 0;
    for (const Tick* t : majeurs)
        large = std::max(large, s.textWidth(gen(t->valeur, 2)));
    const int h = s.textHeight("0");
    const int ecart = h / 2;
    std::int64_t saut = 1;
    if (majeurs.size() > 1) {
        const double pxParRang = static_cast<double>(majeurs[1]->pos - majeurs[0]->pos) /
                                 static_cast<double>(majeurs[1]->rang - majeurs[0]->rang);
        saut = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((large + ecart) / pxParRang)));
    }
    std::vector<const Tick*> numerotes;
    for (const Tick* t : majeurs)
        if (t->rang % saut == 0) numerotes.push_back(t);

    const int yn = ye + h + 25;
    for (std::size_t i = 0; i < numerotes.size(); ++i) {
        const Tick& t = *numerotes[i];
        const std::string txt = gen(t.valeur, 2);
        const int w = s.textWidth(txt);
        std::vector<ui::Point> candidats{{t.pos - w / 2, yn}};
        const bool premier = i == 0;
        const bool dernier = i + 1 == numerotes.size();
        if (premier || dernier || t.rang == 0) {
            // just clear of a line through the tick, or clear of the ticks across it as well
            // a number's room: clear by a gap of the neighbouring numbers centred on their ticks
            auto demiLargeur = [&](const Tick* v) { return s.textWidth(gen(v->valeur, 2)) / 2; };
            const int gauche = premier ? geo.printable().left
                                       : numerotes[i - 1]->pos + demiLargeur(numerotes[i - 1]) + ecart;
            const int droite = dernier ? geo.printable().right
                                       : numerotes[i + 1]->pos - demiLargeur(numerotes[i + 1]) - ecart;
            std::vector<ui::Point> cotes;
            for (const int d : {1 + ecart, 56 + ecart}) {
                const ui::Point aDroite{t.pos + d, yn};
                const ui::Point aGauche{t.pos - d - w, yn};
                // inward first: toward the zone's middle
                if (premier && !dernier) {
                    cotes.push_back(aDroite);
                    cotes.push_back(aGauche);
                } else {
                    cotes.push_back(aGauche);
                    cotes.push_back(aDroite);
                }
            }
            for (const ui::Point& pt : cotes)
                if (pt.x >= gauche && pt.x + w <= droite) candidats.push_back(pt);
        }
        placement_.placer(s, txt, candidats);
    }
}

} // namespace print
