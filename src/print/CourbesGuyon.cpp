#include "print/CourbesGuyon.h"

#include "ui/Locale.h"
#include "ui/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace print {

namespace {

constexpr ui::Color Black = ui::colors::Black;
constexpr ui::Color Blue = ui::colors::Blue;
constexpr ui::Color Red = ui::colors::Red;
constexpr ui::Color Green = ui::colors::Green;
constexpr ui::Color Yellow = ui::colors::Yellow;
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

// sample spacing of the line's extremes and means (m)
constexpr double PasEchantillon = 0.005;
// point spacing of the drawn line (m)
constexpr double PasCourbe = 0.01;

} // namespace

CourbesGuyon::CourbesGuyon(const gmb::ParamGMB& engine, const PrintSettings& settings)
    : engine_(&engine), settings_(&settings) {}

ui::Surface& CourbesGuyon::surface() const {
    if (!HandlePrint) throw std::logic_error("CourbesGuyon: InitPrint n'a pas été appelé");
    return *HandlePrint;
}

double CourbesGuyon::coef(double y, double e, std::uint8_t NatCoef) const {
    if (coefSource_) return coefSource_(y, e, NatCoef);
    return contexte_ ? contexte_->CoefGMB(y, e, NatCoef) : gmb::CoefGMB(*engine_, y, e, NatCoef);
}

void CourbesGuyon::coefs(double y, std::span<const double> e, std::uint8_t NatCoef,
                         std::span<double> out) const {
    if (coefSource_ || !contexte_) {
        for (std::size_t j = 0; j < e.size(); ++j)
            out[j] = coef(y, e[j], NatCoef);
        return;
    }
    contexte_->LigneInfluence(y, e, NatCoef, out);
    // beyond the cantilever roots the tangent lines the engine holds, which coef reads too
    const gmb::ParamGMB& p = *engine_;
    if (!p.ENCORBTANGENTE) return;
    for (std::size_t j = 0; j < e.size(); ++j) {
        if (e[j] < p.XEncG) {
            out[j] = gmb::Extrapol(e[j], p.PenteG, p.OrdG);
        } else if (e[j] > p.XEncD) {
            out[j] = gmb::Extrapol(e[j], p.PenteD, p.OrdD);
        }
    }
}

CourbesGuyon::EngineScope::EngineScope(CourbesGuyon& courbes)
    : courbes_(courbes), contexte_(*courbes.engine_), previous_(courbes.contexte_) {
    courbes_.contexte_ = &contexte_;
}

CourbesGuyon::EngineScope::~EngineScope() {
    courbes_.contexte_ = previous_;
}

void CourbesGuyon::setCoefSource(CoefSource source) {
    coefSource_ = std::move(source);
}

double CourbesGuyon::examinedHalfWidth() const {
    return engine_->btab > engine_->b ? engine_->btab : engine_->b;
}

void CourbesGuyon::InitPrint(ui::Surface& s) {
    HandlePrint = &s;
    PageWidthP = s.pageWidth();
    PageHeightP = s.pageHeight();
    MargeGaucheP = s.offsetX();
    MargeHauteP = s.offsetY();
    const double resX = s.dpiX();
    const double resY = s.dpiY();
    DensPixelmm = resX / 25.4;
    // horizontal margins from the horizontal resolution, vertical ones from the vertical
    MIG = roundPx(Margesmm[0] * DensPixelmm);
    MID = roundPx(Margesmm[1] * DensPixelmm);
    MIH = roundPx((Margesmm[2] * resY) / 25.4);
    MIB = roundPx((Margesmm[3] * resY) / 25.4);
    // the printable offset counts twice: once as the origin of coordinates, once here
    LZONE = PageWidthP - 2 * MargeGaucheP - MIG - MID;
    HZONE = PageHeightP - 2 * MargeHauteP - MIH - MIB;
    CGB = {MargeGaucheP + MIG + LZONE / 2, MargeHauteP + MIH + HZONE};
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
    surface().moveTo(Origine.x + truncPx((X * LZONE) / LX), Origine.y - truncPx((Y * HZONE) / LY));
}

void CourbesGuyon::TraceVers(double X, double Y) {
    surface().lineTo(Origine.x + truncPx((X * LZONE) / LX), Origine.y - truncPx((Y * HZONE) / LY));
}

double CourbesGuyon::ArrondiVAL(bool DecimaleSUP, double V, int N) {
    const double W = V * N;
    const double r = (DecimaleSUP ? std::ceil(W) : std::floor(W)) / N;
    // then to three decimals, halves away from zero
    if (r >= 0) return std::trunc(r / 0.001 + 0.5) * 0.001;
    return std::trunc(r / 0.001 - 0.5) * 0.001;
}

void CourbesGuyon::dessinAxe() {
    ui::Surface& s = surface();
    const int xL = MargeGaucheP + MIG;
    const int xR = xL + LZONE;
    const int yT = MargeHauteP + MIH;
    const int yB = PageHeightP - MargeHauteP - MIB;
    const int xC = xL + LZONE / 2;
    const double Unite = HZONE / LY; // pixels per unit of coefficient

    // the load-position axis lies at value 0, or on the bottom edge when every value is positive
    const int ye = YMin >= 0 ? yB : yT + roundPx(YMax * Unite);
    trait(xL, ye, xR, ye);
    trait(xC, yB, xC, yT);
    Origine = {xC, yT + roundPx(YMax * Unite)};

    s.setFontColor(Black);
    DefFonte("Arial", 5);

    double pas = 0.05;
    int multipleMajeur = 10; // in centimetres
    if (LX > 15) {
        pas = 0.1;
        multipleMajeur = 50;
    } else if (LX >= 7.5) {
        multipleMajeur = 25;
    }
    // the ticks of each axis drawn as one path after their labels, which never reach them
    std::vector<ui::Segment> ticks;
    // a running sum, as the ticks have always been placed
    for (double e = XMin; e <= XMax; e += pas) {
        const int x = Origine.x + roundPx(e * LZONE / LX);
        const bool majeur = ui::Round(e * 100) % multipleMajeur == 0;
        const int t = majeur ? 55 : 25;
        ticks.push_back({{x, yT}, {x, yT + t}});
        ticks.push_back({{x, ye - t}, {x, ye + t}});
        if (majeur) {
            const std::string txt = gen(e, 2);
            const int w = s.textWidth(txt);
            const int h = s.textHeight(txt);
            s.textOut(x - w / 2, ye + h + 25, txt);
        }
    }

    s.segments(ticks);
    ticks.clear();

    const Graduation* grad = &GradTabY.back();
    for (const Graduation& g : GradTabY)
        if (g.threshold <= LY) {
            grad = &g;
            break;
        }
    const std::int64_t GS = ui::Round(grad->minor * 1000);
    const std::int64_t GP = ui::Round(grad->major * 1000);
    // each value from YMin afresh, in thousandths, so no error accumulates
    for (int i = 0;; ++i) {
        const double v = YMin + i * 0.001;
        if (v > YMax) break;
        const std::int64_t Z = ui::Round(std::fabs(v) * 1000);
        const bool mineur = Z % GS == 0;
        const bool majeur = Z % GP == 0;
        if (!mineur && !majeur) continue;
        const int y = Origine.y - roundPx(v * Unite);
        const int t = majeur ? 55 : 25;
        ticks.push_back({{xC - t, y}, {xC + t, y}});
        ticks.push_back({{xL, y}, {xL + t, y}});
        ticks.push_back({{xR - t, y}, {xR, y}});
        if (majeur) {
            // v is a whole number of thousandths: the rounding drops the error of YMin + i·0.001,
            // which would otherwise show as "-0,0649999999999999"
            const std::string txt = gen(v, 3);
            const int w = s.textWidth(txt);
            const int h = s.textHeight(txt);
            s.textOut(xL - w - 50, y - h / 2, txt);
            s.textOut(xR + 50, y - h / 2, txt);
        }
    }
    s.segments(ticks);
}

void CourbesGuyon::EsquisseTablier(double Y, double TG, double TD, double GCG, double GCD, double EncG,
                                   double EncD, double DALLE) {
    ui::Surface& s = surface();
    const double btab = engine_->btab;
    const double k = LZONE / LX; // pixels per metre
    const int x0 = CGB.x;
    auto X = [&](double d) { return x0 + roundPx(k * d); };

    const int H = s.printableHeight();
    const int HTAB = roundPx(MIB / 2.4);
    const int ZINTRADOS = H - 30;
    const int ZENC = ZINTRADOS - HTAB / 3;
    const int ZTROT = ZINTRADOS - HTAB;
    const int ZEXTRADOS = ZTROT + 65;

    s.setPen({Blue, 5, ui::PenStyle::Solid});
    s.moveTo(x0, ZINTRADOS);
    const int xEncG = X(-(btab - EncG));
    s.lineTo(xEncG, ZINTRADOS);
    s.lineTo(xEncG, ZENC);
    s.lineTo(X(-btab), ZENC);
    s.lineTo(X(-btab), ZTROT);
    // guard-rails: 50 × 100 pixel boxes standing outside their positions
    const int xGCG = X(-btab + GCG);
    s.lineTo(xGCG - 50, ZTROT);
    s.lineTo(xGCG - 50, ZTROT - 100);
    s.lineTo(xGCG, ZTROT - 100);
    s.lineTo(xGCG, ZTROT);
    const int xTG = X(-btab + TG);
    s.lineTo(xTG, ZTROT);
    s.lineTo(xTG, ZEXTRADOS);
    const int xTD = X(btab - TD);
    s.setPenWidth(20); // the carriageway
    s.lineTo(xTD, ZEXTRADOS);
    s.setPenWidth(5);
    s.lineTo(xTD, ZTROT);
    const int xGCD = X(btab - GCD);
    s.lineTo(xGCD, ZTROT);
    s.lineTo(xGCD, ZTROT - 100);
    s.lineTo(xGCD + 50, ZTROT - 100);
    s.lineTo(xGCD + 50, ZTROT);
    s.lineTo(X(btab), ZTROT);
    s.lineTo(X(btab), ZENC);
    const int xEncD = X(btab - EncD);
    s.lineTo(xEncD, ZENC);
    s.lineTo(xEncD, ZINTRADOS);
    s.lineTo(x0, ZINTRADOS);

    // the equivalent slab, when its width is not the plotted one: left side, top, right side
    if (DALLE != 2 * XMax) {
        s.setPen({Red, 5, ui::PenStyle::Dash});
        const int xg = x0 - roundPx(k * DALLE / 2);
        s.moveTo(xg, ZINTRADOS);
        s.lineTo(xg, ZEXTRADOS + 2);
        const int xd = xg + roundPx(k * DALLE);
        s.lineTo(xd, ZEXTRADOS + 2);
        s.lineTo(xd, ZINTRADOS + 2);
        s.lineTo(x0 + roundPx(k * DALLE / 2), ZINTRADOS + 2);
    }

    // the studied fibre: a red disc on the carriageway and a cross over it
    const int xf = x0 + roundPx(k * Y);
    s.setPenColor(Red);
    s.setBrush({Red, ui::BrushStyle::Solid});
    s.ellipse(xf - 20, ZEXTRADOS - 20, xf + 20, ZEXTRADOS + 20);
    trait(xf - 40, ZEXTRADOS - 40, xf + 40, ZEXTRADOS + 40);
    trait(xf - 40, ZEXTRADOS + 40, xf + 40, ZEXTRADOS - 40);

    // beam i at b + b0/2 − i·b0: beam 1 is the rightmost
    s.setBrushColor(Yellow);
    if (settings_->DessinPoutres) {
        const double b = engine_->b;
        const double b0 = settings_->b0;
        for (int i = 1; i <= settings_->Poutres; ++i) {
            const int xi = x0 - roundPx(k * (i * b0 - b - b0 / 2));
            s.ellipse(xi - 15, ZINTRADOS - 25, xi + 15, ZINTRADOS + 15);
        }
    }

    s.setPen({Black, 1, ui::PenStyle::Solid});
    s.setBrushColor(White);
}

void CourbesGuyon::ZEROAXE(double e0, double V0, double e1, double V1) {
    const double a = e0 - V0 * (e1 - e0) / (V1 - V0);
    if (!ExistZEROG) {
        ExistZEROG = true;
        ZEROG = a;
        AireC = V1;
    } else {
        // a third or later crossing replaces the second and restarts the right-hand sum
        ExistZEROD = true;
        ZEROD = a;
        AireD = V1;
    }
}

void CourbesGuyon::Extremum(double y, std::uint8_t NatCoef) {
    const double L = examinedHalfWidth();
    const double b = engine_->b;
    ExistZEROG = false;
    ExistZEROD = false;
    ZEROG = -L;
    ZEROD = L;
    AIreG = AireC = AireD = 0;

    // the samples of a running sum, evaluated in one batch
    std::vector<double> es, Vs;
    for (double e = -L; e <= L + 0.0001; e += PasEchantillon)
        es.push_back(e);
    Vs.resize(es.size());
    coefs(y, es, NatCoef, Vs);
    const double V0 = Vs.empty() ? coef(y, -L, NatCoef) : Vs.front();
    MinV = MaxV = V0;
    double p = V0;
    for (std::size_t j = 0; j < es.size(); ++j) {
        const double e = es[j], V = Vs[j];
        if ((p < 0 && 0 < V) || (p > 0 && 0 > V)) {
            ZEROAXE(e - PasEchantillon, p, e, V);
        } else if (ExistZEROD) {
            AireD += V;
        } else if (ExistZEROG) {
            AireC += V;
        } else {
            AIreG += V;
        }
        p = V;
        if (V < MinV)
            MinV = V;
        else if (V > MaxV)
            MaxV = V;
    }

    // means over the zones of the equivalent slab [−b, b], whatever width was sampled
    if (!ExistZEROG) {
        AIreG = AIreG * PasEchantillon / (2 * b);
    } else if (!ExistZEROD) {
        AIreG = AIreG * PasEchantillon / (ZEROG + b);
        AireC = AireC * PasEchantillon / (b - ZEROG);
    } else {
        AIreG = AIreG * PasEchantillon / (ZEROG + b);
        AireC = AireC * PasEchantillon / (ZEROD - ZEROG);
        AireD = AireD * PasEchantillon / (b - ZEROD);
    }
}

void CourbesGuyon::DessinCourbe(double y, std::uint8_t NatCoef) {
    ui::Surface& s = surface();
    const gmb::ParamGMB& p = *engine_;
    const double L = examinedHalfWidth();
    std::vector<double> es, Vs;
    for (double e = -L; e <= L; e += PasCourbe)
        es.push_back(e);
    Vs.resize(es.size());
    coefs(y, es, NatCoef, Vs);
    // each segment takes the colour of its end; a run of segments of one colour is one path:
    // green where the value is not the slab's own (tangent cantilevers and beyond the deck), red elsewhere
    auto at = [&](std::size_t j) {
        return ui::Point{Origine.x + truncPx((es[j] * LZONE) / LX),
                         Origine.y - truncPx((Vs[j] * HZONE) / LY)};
    };
    auto horsDalle = [&](double e) {
        return (p.ENCORBTANGENTE && (e < p.XEncG || e > p.XEncD)) || e < -p.btab || e > p.btab;
    };
    s.setPenWidth(8);
    std::vector<ui::Point> path;
    for (std::size_t j = 0; j < es.size(); ++j) {
        if (j == 0) {
            s.moveTo(at(0).x, at(0).y);
            continue;
        }
        const bool vert = horsDalle(es[j]);
        if (path.empty() || vert != horsDalle(es[j - 1]) || j == 1) {
            if (path.size() > 1) s.polyline(path);
            path.assign(1, at(j - 1));
            s.setPenColor(vert ? Green : Red);
        }
        path.push_back(at(j));
    }
    if (path.size() > 1) s.polyline(path);
    s.setPen({Black, 1, ui::PenStyle::Solid});
}

void CourbesGuyon::PrintFibre(const std::string& alpha, const std::string& theta, const std::string& poisson,
                              std::uint8_t NatCoef, double y, double LARGEUR, double DALLE, double EncG,
                              double EncD, double GCG, double TG, double TD, double GCD, bool Commentaire) {
    ui::Surface& s = surface();
    const gmb::ParamGMB& p = *engine_;
    const std::string& symbole = settings_->SYMB.at(NatCoef);

    Extremum(y, NatCoef);
    YMax = ArrondiVAL(true, MaxV, 1000);
    YMin = ArrondiVAL(false, MinV, 1000);
    LY = YMax - YMin;
    if (LY == 0) return;

    const int W = s.printableWidth();
    const int H = s.printableHeight();
    const int xL = MargeGaucheP + MIG;
    const int xR = xL + LZONE;
    const int yT = MargeHauteP + MIH;
    const int yB = PageHeightP - MargeHauteP - MIB;

    s.setPen({Black, 1, ui::PenStyle::Solid});
    s.setBrush({White, ui::BrushStyle::Solid}); // texts are opaque on white
    s.rectangle(1, 1, W, H - 1);
    s.rectangle(xL, yT, xR, yB);

    s.setFontColor(Black);
    DefFonte("Arial", 8);
    {
        const std::string date = ui::shortDate(ui::today());
        s.textOut(xR - s.textWidth(date), MargeHauteP + (MIH - s.textHeight(date)) / 2, date);
    }
    Entete = {10, MargeHauteP + roundPx(MIH / 50.0), W - 10, MargeHauteP + roundPx(0.95 * MIH)};
    s.drawText(Entete,
               "COURBE D'INFLUENCE DU COEFFICIENT " + symbole +
                   " DE REPARTITION TRANSVERSALE SELON LA POSITION LATERALE e DE LA CHARGE",
               ui::AlignHCenter | ui::AlignTop | ui::SingleLine);
    s.drawText(Entete, "EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(y) + "m",
               ui::AlignHCenter | ui::AlignVCenter | ui::SingleLine);

    DefFonte("Arial", 7);
    s.setFontColor(Blue);
    {
        const std::string txt =
            "Tablier: " + ui::generalText(LARGEUR) + "m - Chaussée: " + gen(LARGEUR - TG - TD, 3) + "m " +
            "- Coefficients extrêmes: " + gen(MinV, 6) + " Min. / " + gen(MaxV, 6) + " MAX.";
        const int w = s.textWidth(txt);
        const int h = s.textHeight(txt);
        s.textOut(xL + (LZONE - w) / 2, H - 2 * h - 10, txt);
    }

    // coefficients at the notable points of the section; labels at the ends of the section stand
    // inside their point, the others are centred on it
    const double k = LZONE / LX;
    const int x0 = CGB.x;
    const double btab = p.btab;
    auto valeur = [&](double e, auto position) {
        const std::string txt = gen(coef(y, e, NatCoef), 6);
        const int w = s.textWidth(txt);
        const int h = s.textHeight(txt);
        const ui::Point pt = position(w, h);
        s.textOut(pt.x, pt.y, txt);
    };
    valeur(-btab, [&](int w, int) { return ui::Point{x0 - roundPx(k * btab) + 25, H - (MIB - w) / 2 + 10}; });
    valeur(btab, [&](int w, int) {
        return ui::Point{x0 + roundPx(k * btab) - w - 25, H - (MIB - w) / 2 + 10};
    });
    if (p.Intrados != LARGEUR && EncD != 0)
        valeur(btab - EncD, [&](int w, int h) {
            return ui::Point{x0 + roundPx(k * (btab - EncD)) - w - 25, H - roundPx(1.25 * h) - 25};
        });
    if (p.Intrados != LARGEUR && EncG != 0)
        valeur(-(btab - EncG), [&](int, int h) {
            return ui::Point{x0 - roundPx(k * (btab - EncG)) + 25, H - roundPx(1.25 * h) - 25};
        });
    valeur(-(btab - TG), [&](int w, int h) {
        return ui::Point{x0 - roundPx(k * (btab - TG)) - w / 2, H - 6 * h};
    });
    valeur(btab - TD, [&](int w, int h) {
        return ui::Point{x0 + roundPx(k * (btab - TD) - w / 2), H - 6 * h};
    });
    valeur(0, [&](int w, int h) { return ui::Point{x0 - w / 2, H - 3 * h - 15}; });
    valeur(-(btab - GCG), [&](int, int h) {
        return ui::Point{x0 - roundPx(k * (btab - GCG)) + 25, H - 7 * h + 10};
    });
    valeur(btab - GCD, [&](int w, int h) {
        return ui::Point{x0 + roundPx(k * (btab - GCD) - w - 25), H - 7 * h + 10};
    });

    if (Commentaire) {
        auto ligne = [&](int n, const std::string& txt) {
            const int w = s.textWidth(txt);
            const int h = s.textHeight(txt);
            s.textOut(xL + (LZONE - w) / 20, yT + n * h, txt);
        };
        if (ExistZEROG) {
            ligne(11, "Coef moyen à gauche = " + gen(AIreG, 5));
            ligne(12, "Coef.nul position e = " + gen(ZEROG, 4) + "m");
            ligne(13, (ExistZEROD ? "Coef moyen  central = " : "Coef moyen à droite = ") + gen(AireC, 5));
        } else {
            ligne(11, "Coefficient moyen = " + gen(AIreG, 5));
        }
        if (ExistZEROD) {
            ligne(14, "Coef.nul position e = " + gen(ZEROD, 4) + "m");
            ligne(15, "Coef moyen à droite = " + gen(AireD, 5));
        }
    }

    const std::string m = ui::intText(p.m);
    s.drawText(Entete,
               "alpha α = " + alpha + " - Theta " + "θ" + m + " = " + theta + " (harmonique m = " + m +
                   ") - Poisson " + "ν" + " = " + poisson,
               ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
    {
        const std::string txt = "Excentrement e=y " + symbole + "=" + gen(coef(y, y, NatCoef), 6);
        s.textOut(xL, yT - s.textHeight(txt) - 10, txt);
    }

    dessinAxe();
    DessinCourbe(y, NatCoef);
    EsquisseTablier(y, TG, TD, GCG, GCD, EncG, EncD, DALLE);
}

} // namespace print
