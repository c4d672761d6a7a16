#include "print/CourbesGuyon.h"

#include "print/DeckSketch.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace print {

namespace {

constexpr ui::Color Black = ui::colors::Black;
constexpr ui::Color Blue = ui::colors::Blue;
constexpr ui::Color White = ui::colors::White;

int roundPx(double v) {
    return static_cast<int>(ui::Round(v));
}

int truncPx(double v) {
    return static_cast<int>(ui::Trunc(v));
}

// general text of v rounded to n decimals, halves to even
std::string gen(double v, int n) {
    return ui::generalText(ui::roundTo(v, n));
}

} // namespace

CourbesGuyon::CourbesGuyon(const gmb::ParamGMB& engine, const PrintSettings& settings)
    : engine_(&engine), settings_(&settings) {}

ui::Surface& CourbesGuyon::surface() const {
    if (!surface_) throw std::logic_error("CourbesGuyon: InitPrint n'a pas été appelé");
    return *surface_;
}

void CourbesGuyon::InitPrint(ui::Surface& s) {
    surface_ = &s;
    geo = PageGeometry::of(s);
}

void CourbesGuyon::DefFonte(const std::string& Nom, int Taille, unsigned Styl) {
    surface().setFont(Nom, Taille, (Styl & fsBold) != 0, (Styl & fsItalic) != 0, (Styl & fsUnderline) != 0,
                      (Styl & fsStrikeOut) != 0);
}

void CourbesGuyon::trait(int XD, int YD, int XF, int YF) {
    surface().line(XD, YD, XF, YF);
}

// px = Origine.x + Trunc(e·LZONE / LX), py = Origine.y − Trunc(v·HZONE / LY): values grow upward
void CourbesGuyon::Positionner(double X, double Y) {
    const WorldWindow& w = fenetre;
    surface().moveTo(w.Origine.x + truncPx((X * geo.LZONE) / w.LX),
                     w.Origine.y - truncPx((Y * geo.HZONE) / w.LY));
}

void CourbesGuyon::TraceVers(double X, double Y) {
    const WorldWindow& w = fenetre;
    surface().lineTo(w.Origine.x + truncPx((X * geo.LZONE) / w.LX),
                     w.Origine.y - truncPx((Y * geo.HZONE) / w.LY));
}

double CourbesGuyon::ArrondiVAL(bool DecimaleSUP, double V, int N) {
    const double W = V * N;
    const double r = (DecimaleSUP ? std::ceil(W) : std::floor(W)) / N;
    // then to three decimals, halves away from zero
    if (r >= 0) return std::trunc(r / 0.001 + 0.5) * 0.001;
    return std::trunc(r / 0.001 - 0.5) * 0.001;
}

DeckSection CourbesGuyon::section(const PageFibre& f) const {
    DeckSection d;
    d.btab = engine_->btab;
    d.b = engine_->b;
    d.Y = f.y;
    d.TG = f.TG;
    d.TD = f.TD;
    d.GCG = f.GCG;
    d.GCD = f.GCD;
    d.EncG = f.EncG;
    d.EncD = f.EncD;
    d.DALLE = f.DALLE;
    d.DessinPoutres = settings_->DessinPoutres;
    d.Poutres = settings_->Poutres;
    d.b0 = settings_->b0;
    return d;
}

void CourbesGuyon::EsquisseTablier(double Y, double TG, double TD, double GCG, double GCD, double EncG,
                                   double EncD, double DALLE) {
    PageFibre f;
    f.y = Y;
    f.TG = TG;
    f.TD = TD;
    f.GCG = GCG;
    f.GCD = GCD;
    f.EncG = EncG;
    f.EncD = EncD;
    f.DALLE = DALLE;
    draw(surface(), deckSketch(geo, fenetre, section(f)));
}

void CourbesGuyon::cadresEtDate() {
    ui::Surface& s = surface();
    s.setPen({Black, 1, ui::PenStyle::Solid});
    s.setBrush({White, ui::BrushStyle::Solid}); // texts are opaque on white
    s.rectangle(1, 1, geo.W, geo.H - 1);
    s.rectangle(geo.xL(), geo.yT(), geo.xR(), geo.yB());

    s.setFontColor(Black);
    DefFonte("Arial", 8);
    const std::string date = ui::shortDate(ui::today());
    const int x = geo.xR() - s.textWidth(date);
    const int y = geo.MargeHauteP + (geo.MIH - s.textHeight(date)) / 2;
    s.textOut(x, y, date);
    placement_.occuper(PlacementTextes::boite(s, x, y, date));
}

// The three heading lines at the top, the middle and the bottom of the heading band; where the band
// is too low for them, each line starts below the one above it. Lines 1 and 2 are written, line 3
// (blue, 7 points) is returned to be written last.
CourbesGuyon::LigneTrois CourbesGuyon::enTete(const PageFibre& f, const std::string& symbole) {
    ui::Surface& s = surface();
    const ui::Rect Entete{10, geo.MargeHauteP + roundPx(geo.MIH / 50.0), geo.W - 10,
                          geo.MargeHauteP + roundPx(0.95 * geo.MIH)};
    auto centree = [&](int top, const std::string& txt) {
        const int w = s.textWidth(txt);
        const int x = Entete.left + (Entete.right - Entete.left - w) / 2;
        return ui::Rect{x, top, x + w, top + s.textHeight(txt)};
    };
    const std::string ligne1 = "COURBE D'INFLUENCE DU COEFFICIENT " + symbole +
                               " DE REPARTITION TRANSVERSALE SELON LA POSITION LATERALE e DE LA CHARGE";
    const std::string ligne2 = "EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(f.y) + "m";
    const int h2 = s.textHeight(ligne2);
    // 8 points for lines 1 and 2, 7 for line 3: the block rises to the top of the page when the band
    // cannot hold it
    DefFonte("Arial", 7);
    const int h3 = s.textHeight("X");
    DefFonte("Arial", 8);
    const int hauteurBloc = s.textHeight(ligne1) + h2 + h3;
    const int haut1 = std::max(0, std::min(Entete.top, Entete.bottom - hauteurBloc));
    s.drawText({Entete.left, haut1, Entete.right, Entete.bottom}, ligne1,
               ui::AlignHCenter | ui::AlignTop | ui::SingleLine);
    const ui::Rect boite1 = centree(haut1, ligne1);
    placement_.occuper(boite1);
    const ui::Rect boite2 =
        centree(std::max(Entete.top + (Entete.bottom - Entete.top - h2) / 2, boite1.bottom), ligne2);
    s.drawText({Entete.left, boite2.top, Entete.right, boite2.bottom}, ligne2,
               ui::AlignHCenter | ui::AlignVCenter | ui::SingleLine);
    placement_.occuper(boite2);

    DefFonte("Arial", 7);
    s.setFontColor(Blue);
    const std::string m = ui::intText(engine_->m);
    LigneTrois l3;
    l3.texte = "alpha α = " + f.alpha + " - Theta " + "θ" + m + " = " + f.theta + " (harmonique m = " + m +
               ") - Poisson " + "ν" + " = " + f.poisson;
    l3.boite = centree(std::max(Entete.bottom - s.textHeight(l3.texte), boite2.bottom), l3.texte);
    l3.cadre = {Entete.left, Entete.top, Entete.right, l3.boite.bottom};
    return l3;
}

// a line with one value for every load position (μ on a free edge is 0 everywhere), or whose values
// no page can show (not finite, or billions of pixels away): no curve to draw, the page says why
void CourbesGuyon::pageSansCourbe(const PageFibre& f, const std::string& symbole, const LigneTrois& l3) {
    ui::Surface& s = surface();
    s.drawText(l3.cadre, l3.texte, ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
    DefFonte("Arial", 8);
    s.setFontColor(Black);
    const ExamenLigne& l = ligne;
    std::string txt;
    if (fenetre.LY != 0) {
        txt = "Coefficient " + symbole +
              " non représentable pour cette fibre : les données du tablier donnent des valeurs non finies "
              "ou hors de toute échelle. Vérifier les données puis relancer l'impression.";
    } else if (l.MinV == 0 && l.MaxV == 0) {
        txt = "Coefficient " + symbole + " nul pour toute position e de la charge";
        const double b = engine_->b;
        txt += (std::fabs(std::fabs(f.y) - b) <= 1e-9 * b)
                   ? " : la fibre y = " + ui::generalText(f.y) + "m est un bord libre de la dalle."
                   : ".";
    } else {
        txt = "Coefficient " + symbole + " constant, égal à " + gen(l.MinV, 6) +
              " pour toute position e de la charge.";
    }
    s.drawText({geo.xL(), geo.yT(), geo.xR(), geo.yB()}, txt,
               ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
}

// the deck's widths and the extreme values, centred on the zone near the bottom of the page
void CourbesGuyon::resume(const PageFibre& f) {
    ui::Surface& s = surface();
    const std::string txt =
        "Tablier: " + ui::generalText(f.LARGEUR) + "m - Chaussée: " + gen(f.LARGEUR - f.TG - f.TD, 3) + "m " +
        "- Coefficients extrêmes: " + gen(ligne.MinV, 6) + " Min. / " + gen(ligne.MaxV, 6) + " MAX.";
    const int w = s.textWidth(txt);
    const int h = s.textHeight(txt);
    const int x = geo.xL() + (geo.LZONE - w) / 2;
    s.textOut(x, geo.H - 2 * h - 10, txt);
    placement_.occuper(PlacementTextes::boite(s, x, geo.H - 2 * h - 10, txt));
}

// Coefficients at the notable points of the section; labels at the ends of the section stand inside
// their point, the others are centred on it. A label that would fall on another text or on the
// sketch moves up or down the band below the zone, then sideways; one with no room left is not
// written.
void CourbesGuyon::valeursNotables(const PageFibre& f) {
    ui::Surface& s = surface();
    const gmb::ParamGMB& p = *engine_;
    const double k = geo.LZONE / fenetre.LX;
    const int x0 = geo.CGB.x;
    const int H = geo.H;
    const int MIB = geo.MIB;
    const double btab = p.btab;
    auto valeur = [&](double e, auto position) {
        const std::string txt = gen(coef(f.y, e, f.NatCoef), 6);
        const int w = s.textWidth(txt);
        const int h = s.textHeight(txt);
        const ui::Point pt = position(w, h);
        std::vector<ui::Point> candidats{pt};
        const int haut = geo.yB() + 5;
        const int bas = H - h - 3;
        const int pasY = std::max(1, h / 2);
        for (const int dx : {0, w + 20, -(w + 20)})
            for (int n = 1; n <= 12; ++n)
                for (const int sens : {-1, 1}) {
                    const int yc = pt.y + sens * n * pasY;
                    if (yc >= haut && yc <= bas) candidats.push_back({pt.x + dx, yc});
                }
        placement_.placer(s, txt, candidats);
    };
    valeur(-btab, [&](int w, int) { return ui::Point{x0 - roundPx(k * btab) + 25, H - (MIB - w) / 2 + 10}; });
    valeur(btab, [&](int w, int) {
        return ui::Point{x0 + roundPx(k * btab) - w - 25, H - (MIB - w) / 2 + 10};
    });
    valeur(-(btab - f.TG), [&](int w, int h) {
        return ui::Point{x0 - roundPx(k * (btab - f.TG)) - w / 2, H - 6 * h};
    });
    valeur(btab - f.TD, [&](int w, int h) {
        return ui::Point{x0 + roundPx(k * (btab - f.TD) - w / 2), H - 6 * h};
    });
    valeur(0, [&](int w, int h) { return ui::Point{x0 - w / 2, H - 3 * h - 15}; });
    valeur(-(btab - f.GCG), [&](int, int h) {
        return ui::Point{x0 - roundPx(k * (btab - f.GCG)) + 25, H - 7 * h + 10};
    });
    valeur(btab - f.GCD, [&](int w, int h) {
        return ui::Point{x0 + roundPx(k * (btab - f.GCD) - w - 25), H - 7 * h + 10};
    });
    if (p.Intrados != f.LARGEUR && f.EncD != 0)
        valeur(btab - f.EncD, [&](int w, int h) {
            return ui::Point{x0 + roundPx(k * (btab - f.EncD)) - w - 25, H - roundPx(1.25 * h) - 25};
        });
    if (p.Intrados != f.LARGEUR && f.EncG != 0)
        valeur(-(btab - f.EncG), [&](int, int h) {
            return ui::Point{x0 - roundPx(k * (btab - f.EncG)) + 25, H - roundPx(1.25 * h) - 25};
        });
}

// Line n of the block at yT + n·h near the zone's top-left corner; the whole block moves down (or up,
// or to the right-hand side) where the curve passes there.
void CourbesGuyon::commentaires() {
    ui::Surface& s = surface();
    const ExamenLigne& l = ligne;
    std::vector<std::pair<int, std::string>> lignes;
    if (l.ExistZEROG) {
        lignes.push_back({11, "Coef moyen à gauche = " + gen(l.AIreG, 5)});
        lignes.push_back({12, "Coef.nul position e = " + gen(l.ZEROG, 4) + "m"});
        lignes.push_back(
            {13, (l.ExistZEROD ? "Coef moyen  central = " : "Coef moyen à droite = ") + gen(l.AireC, 5)});
    } else {
        lignes.push_back({11, "Coefficient moyen = " + gen(l.AIreG, 5)});
    }
    if (l.ExistZEROD) {
        lignes.push_back({14, "Coef.nul position e = " + gen(l.ZEROD, 4) + "m"});
        lignes.push_back({15, "Coef moyen à droite = " + gen(l.AireD, 5)});
    }
    const int h = s.textHeight(lignes.front().second);
    int large = 0;
    for (const auto& [n, txt] : lignes)
        large = std::max(large, s.textWidth(txt));
    const int premiere = lignes.front().first;
    const int derniere = lignes.back().first;
    const int xL = geo.xL(), xR = geo.xR(), yT = geo.yT();
    // the block at row r (its first line), on the left or the right-hand side
    auto boites = [&](int r, bool droite) {
        std::vector<std::pair<ui::Point, std::string>> out;
        for (const auto& [n, txt] : lignes) {
            const int w = s.textWidth(txt);
            const int x = droite ? xR - (geo.LZONE - large) / 20 - large : xL + (geo.LZONE - w) / 20;
            out.push_back({{x, yT + (r + n - premiere) * h}, txt});
        }
        return out;
    };
    auto place = [&](int r, bool droite) {
        for (const auto& [pt, txt] : boites(r, droite))
            if (!placement_.libre(PlacementTextes::boite(s, pt.x, pt.y, txt))) return false;
        return true;
    };
    const int rangMax = geo.HZONE / h - (derniere - premiere) - 2;
    std::vector<std::pair<int, bool>> essais{{premiere, false}};
    for (int d = 1; d <= rangMax; ++d)
        for (const int r : {premiere + d, premiere - d})
            if (r >= 1 && r <= rangMax) essais.push_back({r, false});
    for (int r = 1; r <= rangMax; ++r)
        essais.push_back({r, true});
    std::pair<int, bool> choix{premiere, false};
    for (const auto& e : essais)
        if (place(e.first, e.second)) {
            choix = e;
            break;
        }
    for (const auto& [pt, txt] : boites(choix.first, choix.second)) {
        s.textOut(pt.x, pt.y, txt);
        placement_.occuper(PlacementTextes::boite(s, pt.x, pt.y, txt));
    }
}

void CourbesGuyon::PrintFibre(const PageFibre& f) {
    ui::Surface& s = surface();
    const std::string& symbole = settings_->SYMB.at(f.NatCoef);

    Extremum(f.y, f.NatCoef);
    fenetre.setY(ArrondiVAL(false, ligne.MinV, 1000), ArrondiVAL(true, ligne.MaxV, 1000));

    // the texts of this page are placed against each other, the curve, the axes and the sketch
    struct Page {
        CourbesGuyon& c;
        explicit Page(CourbesGuyon& courbes) : c(courbes) {
            c.pageEnCours_ = true;
            c.courbe_.clear();
            c.placement_.commencer(c.geo.printable());
        }
        ~Page() {
            c.pageEnCours_ = false;
            c.courbe_.clear();
        }
    } const page(*this);

    cadresEtDate();
    const LigneTrois l3 = enTete(f, symbole);
    if (fenetre.LY == 0 || !drawable(fenetre, geo)) {
        pageSansCourbe(f, symbole, l3);
        return;
    }

    // the curve and the sketch first as data: the texts keep off them, and off the axes and their
    // ticks (55 pixels each side of a line) drawn after them
    const int xL = geo.xL(), xR = geo.xR(), yT = geo.yT(), yB = geo.yB();
    fenetre.Origine = {geo.xC(), yT + roundPx(fenetre.YMax * (geo.HZONE / fenetre.LY))};
    courbe_ = echantillonsCourbe(f.y, f.NatCoef);
    for (const SegmentCourbe& c : courbe_)
        placement_.courbe().push_back(c.a, c.b);
    const DeckSketch esquisse = deckSketch(geo, fenetre, section(f));
    keepTextsOff(placement_, esquisse);
    {
        const int ye = fenetre.YMin >= 0 ? yB : fenetre.Origine.y;
        const int x0 = fenetre.Origine.x;
        const int t = 56;
        placement_.reserver({{xL, ye - t, xR, ye + t},
                             {x0 - t, yT, x0 + t, yB},
                             {xL, yT, xL + t, yB},
                             {xR - t, yT, xR, yB},
                             {xL, yT, xR, yT + t},
                             {xL, yB - t, xR, yB}});
    }

    placement_.occuper(l3.boite);
    const std::string excentrement = "Excentrement e=y " + symbole + "=" + gen(coef(f.y, f.y, f.NatCoef), 6);
    const ui::Point ptExcentrement{xL, yT - s.textHeight(excentrement) - 10};
    placement_.occuper(PlacementTextes::boite(s, ptExcentrement.x, ptExcentrement.y, excentrement));

    resume(f);
    valeursNotables(f);
    if (f.Commentaire) commentaires();

    s.drawText(l3.cadre, l3.texte, ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
    s.textOut(ptExcentrement.x, ptExcentrement.y, excentrement);

    placement_.libererReserves(); // the axes' numbers keep off the lines themselves
    dessinAxe();
    tracerCourbe(courbe_);
    draw(s, esquisse);
}

} // namespace print
