#include "print/CourbesGuyon.h"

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
    // drawn alone (not inside a page), the axes place their numbers on an empty page
    if (!pageEnCours_) debutPlacement();
    traitsAxes_.clear();
    const int xL = MargeGaucheP + MIG;
    const int xR = xL + LZONE;
    const int yT = MargeHauteP + MIH;
    const int yB = PageHeightP - MargeHauteP - MIB;
    const int xC = xL + LZONE / 2;
    const double Unite = HZONE / LY; // pixels per unit of coefficient

    // the zone's frame: no number on it either
    traitsAxes_.push_back({{xL, yT}, {xL, yB}, Black});
    traitsAxes_.push_back({{xR, yT}, {xR, yB}, Black});
    traitsAxes_.push_back({{xL, yT}, {xR, yT}, Black});
    traitsAxes_.push_back({{xL, yB}, {xR, yB}, Black});

    // the load-position axis lies at value 0, or on the bottom edge when every value is positive
    const int ye = YMin >= 0 ? yB : yT + roundPx(YMax * Unite);
    traitAxe(xL, ye, xR, ye);
    traitAxe(xC, yB, xC, yT);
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
    // every tick first, then the numbers, which keep off the ticks, the axes and the curve
    struct Numero {
        int x;
        std::int64_t rang; // e in major steps from 0
        std::string txt;
    };
    std::vector<Numero> numerosX;
    // the ticks of each axis drawn as one path; they count as axis lines for the numbers
    std::vector<ui::Segment> ticks;
    auto tick = [&](int x1, int y1, int x2, int y2) {
        ticks.push_back({{x1, y1}, {x2, y2}});
        traitsAxes_.push_back({{x1, y1}, {x2, y2}, Black});
    };
    // a running sum, as the ticks have always been placed
    for (double e = XMin; e <= XMax; e += pas) {
        const int x = Origine.x + roundPx(e * LZONE / LX);
        const std::int64_t cm = ui::Round(e * 100);
        const bool majeur = cm % multipleMajeur == 0;
        const int t = majeur ? 55 : 25;
        tick(x, yT, x, yT + t);
        tick(x, ye - t, x, ye + t);
        if (majeur) numerosX.push_back({x, cm / multipleMajeur, gen(e, 2)});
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
    struct NumeroY {
        int y;
        std::string txt;
    };
    std::vector<NumeroY> numerosY;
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
        tick(xC - t, y, xC + t, y);
        tick(xL, y, xL + t, y);
        tick(xR - t, y, xR, y);
        // v is a whole number of thousandths: the rounding drops the error of YMin + i·0.001,
        // which would otherwise show as "-0,0649999999999999"
        if (majeur) numerosY.push_back({y, gen(v, 3)});
    }
    s.segments(ticks);

    for (const NumeroY& n : numerosY) {
        const int w = s.textWidth(n.txt);
        const int h = s.textHeight(n.txt);
        placer(n.txt, {{xL - w - 50, n.y - h / 2}});
        placer(n.txt, {{xR + 50, n.y - h / 2}});
    }

    // numbers of the load positions: every major tick when they fit side by side, else every
    // other one (or every third …), always 0; a number on an axis line moves beside it
    if (numerosX.empty()) return;
    int large = 0;
    for (const Numero& n : numerosX)
        large = std::max(large, s.textWidth(n.txt));
    const int h = s.textHeight("0");
    const int ecart = h / 2;
    const double espace = multipleMajeur / 100.0 * LZONE / LX;
    const std::int64_t saut =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil((large + ecart) / espace)));
    const int yn = ye + h + 25;
    for (const Numero& n : numerosX) {
        if (n.rang % saut != 0) continue;
        const int w = s.textWidth(n.txt);
        placer(n.txt, {{n.x - w / 2, yn}, {n.x + 55 + ecart, yn}, {n.x - 55 - ecart - w, yn}});
    }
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

std::vector<CourbesGuyon::Segment> CourbesGuyon::echantillonsCourbe(double y, std::uint8_t NatCoef) const {
    const gmb::ParamGMB& p = *engine_;
    const double L = examinedHalfWidth();
    std::vector<double> es, Vs;
    for (double e = -L; e <= L; e += PasCourbe)
        es.push_back(e);
    Vs.resize(es.size());
    coefs(y, es, NatCoef, Vs);
    std::vector<Segment> out;
    out.reserve(es.size());
    ui::Point precedent{};
    for (std::size_t j = 0; j < es.size(); ++j) {
        const double e = es[j];
        // as Positionner and TraceVers place the point
        const ui::Point pt{Origine.x + truncPx((e * LZONE) / LX), Origine.y - truncPx((Vs[j] * HZONE) / LY)};
        // green where the value is not the slab's own: tangent cantilevers and beyond the deck
        const bool horsDalle =
            (p.ENCORBTANGENTE && (e < p.XEncG || e > p.XEncD)) || e < -p.btab || e > p.btab;
        // each segment takes the colour of its right-hand end
        out.push_back({j == 0 ? pt : precedent, pt, horsDalle ? Green : Red});
        precedent = pt;
    }
    return out;
}

void CourbesGuyon::tracerCourbe(const std::vector<Segment>& courbe) {
    ui::Surface& s = surface();
    s.setPenWidth(8);
    // a run of segments of one colour is one path
    std::vector<ui::Point> path;
    for (std::size_t i = 0; i < courbe.size(); ++i) {
        if (i == 0) {
            s.moveTo(courbe[0].b.x, courbe[0].b.y);
            continue;
        }
        if (path.empty() || !(courbe[i].couleur == courbe[i - 1].couleur) || i == 1) {
            if (path.size() > 1) s.polyline(path);
            path.assign(1, courbe[i].a);
            s.setPenColor(courbe[i].couleur);
        }
        path.push_back(courbe[i].b);
    }
    if (path.size() > 1) s.polyline(path);
    s.setPen({Black, 1, ui::PenStyle::Solid});
}

void CourbesGuyon::DessinCourbe(double y, std::uint8_t NatCoef) {
    tracerCourbe(echantillonsCourbe(y, NatCoef));
}

void CourbesGuyon::debutPlacement() {
    textesPlaces_.clear();
    reserves_.clear();
    traitsAxes_.clear();
    if (!pageEnCours_) courbe_.clear();
}

ui::Rect CourbesGuyon::boite(int x, int y, const std::string& txt) const {
    ui::Surface& s = surface();
    return {x, y, x + s.textWidth(txt), y + s.textHeight(txt)};
}

namespace {

bool chevauche(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// the segment a–b meets the box (Liang–Barsky clipping)
bool traverse(ui::Point a, ui::Point b, const ui::Rect& r) {
    // most segments lie wholly to one side of the box: whole-pixel tests before the clipping
    if (std::max(a.x, b.x) < r.left || std::min(a.x, b.x) > r.right || std::max(a.y, b.y) < r.top ||
        std::min(a.y, b.y) > r.bottom)
        return false;
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    auto bord = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
        return true;
    };
    return bord(-dx, a.x - r.left) && bord(dx, r.right - a.x) && bord(-dy, a.y - r.top) &&
           bord(dy, r.bottom - a.y);
}

ui::Rect elargi(const ui::Rect& r, int d) {
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

} // namespace

void CourbesGuyon::Traces::clear() {
    segments_.clear();
    blocs_.clear();
}

void CourbesGuyon::Traces::push_back(const Segment& s) {
    const ui::Rect box{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::max(s.a.x, s.b.x),
                       std::max(s.a.y, s.b.y)};
    if (segments_.size() % kBloc == 0) {
        blocs_.push_back(box);
    } else {
        ui::Rect& b = blocs_.back();
        b = {std::min(b.left, box.left), std::min(b.top, box.top), std::max(b.right, box.right),
             std::max(b.bottom, box.bottom)};
    }
    segments_.push_back(s);
}

CourbesGuyon::Traces& CourbesGuyon::Traces::operator=(std::vector<Segment> segments) {
    clear();
    segments_.reserve(segments.size());
    for (const Segment& s : segments)
        push_back(s);
    return *this;
}

bool CourbesGuyon::Traces::touche(const ui::Rect& r) const {
    for (std::size_t i = 0; i < blocs_.size(); ++i) {
        const ui::Rect& b = blocs_[i];
        if (b.right < r.left || b.left > r.right || b.bottom < r.top || b.top > r.bottom) continue;
        const std::size_t fin = std::min(segments_.size(), (i + 1) * kBloc);
        for (std::size_t k = i * kBloc; k < fin; ++k)
            if (traverse(segments_[k].a, segments_[k].b, r)) return true;
    }
    return false;
}

bool CourbesGuyon::libre(const ui::Rect& r) const {
    for (const ui::Rect& o : textesPlaces_)
        if (chevauche(r, o)) return false;
    for (const ui::Rect& o : reserves_)
        if (chevauche(r, o)) return false;
    // the curve's pen is 8 pixels wide
    if (courbe_.touche(elargi(r, 4))) return false;
    return !traitsAxes_.touche(elargi(r, 1));
}

bool CourbesGuyon::placer(const std::string& txt, const std::vector<ui::Point>& candidats) {
    for (const ui::Point& pt : candidats) {
        const ui::Rect r = boite(pt.x, pt.y, txt);
        if (!libre(r)) continue;
        surface().textOut(pt.x, pt.y, txt);
        occuper(r);
        return true;
    }
    return false;
}

void CourbesGuyon::traitAxe(int XD, int YD, int XF, int YF) {
    trait(XD, YD, XF, YF);
    traitsAxes_.push_back({{XD, YD}, {XF, YF}, Black});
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

    // the texts of this page are placed against each other, the curve and the axes
    struct Page {
        CourbesGuyon& c;
        explicit Page(CourbesGuyon& courbes) : c(courbes) {
            c.pageEnCours_ = true;
            c.courbe_.clear();
            c.debutPlacement();
        }
        ~Page() {
            c.pageEnCours_ = false;
            c.courbe_.clear();
        }
    } const page(*this);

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
        const int x = xR - s.textWidth(date);
        const int yd = MargeHauteP + (MIH - s.textHeight(date)) / 2;
        s.textOut(x, yd, date);
        occuper(boite(x, yd, date));
    }
    Entete = {10, MargeHauteP + roundPx(MIH / 50.0), W - 10, MargeHauteP + roundPx(0.95 * MIH)};
    // the three heading lines at the top, the middle and the bottom of Entete; where the band is too
    // low for them, each line starts below the one above it
    auto centree = [&](int top, const std::string& txt) {
        const int w = s.textWidth(txt);
        const int x = Entete.left + (Entete.right - Entete.left - w) / 2;
        return ui::Rect{x, top, x + w, top + s.textHeight(txt)};
    };
    const std::string ligne1 = "COURBE D'INFLUENCE DU COEFFICIENT " + symbole +
                               " DE REPARTITION TRANSVERSALE SELON LA POSITION LATERALE e DE LA CHARGE";
    const std::string ligne2 = "EXAMEN DE LA FIBRE TRANSVERSALE Y = " + ui::generalText(y) + "m";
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
    occuper(boite1);
    const ui::Rect boite2 =
        centree(std::max(Entete.top + (Entete.bottom - Entete.top - h2) / 2, boite1.bottom), ligne2);
    s.drawText({Entete.left, boite2.top, Entete.right, boite2.bottom}, ligne2,
               ui::AlignHCenter | ui::AlignVCenter | ui::SingleLine);
    occuper(boite2);

    DefFonte("Arial", 7);
    s.setFontColor(Blue);
    const std::string m = ui::intText(p.m);
    const std::string ligne3 = "alpha α = " + alpha + " - Theta " + "θ" + m + " = " + theta +
                               " (harmonique m = " + m + ") - Poisson " + "ν" + " = " + poisson;
    const ui::Rect boite3 = centree(std::max(Entete.bottom - s.textHeight(ligne3), boite2.bottom), ligne3);
    const ui::Rect cadre3{Entete.left, Entete.top, Entete.right, boite3.bottom};

    if (LY == 0) {
        // a line with one value for every load position (μ on a free edge is 0 everywhere): no
        // curve to draw, the page says why
        s.drawText(cadre3, ligne3, ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
        DefFonte("Arial", 8);
        s.setFontColor(Black);
        std::string txt;
        if (MinV == 0 && MaxV == 0) {
            txt = "Coefficient " + symbole + " nul pour toute position e de la charge";
            const double b = p.b;
            txt += (std::fabs(std::fabs(y) - b) <= 1e-9 * b)
                       ? " : la fibre y = " + ui::generalText(y) + "m est un bord libre de la dalle."
                       : ".";
        } else {
            txt = "Coefficient " + symbole + " constant, égal à " + gen(MinV, 6) +
                  " pour toute position e de la charge.";
        }
        s.drawText({xL, yT, xR, yB}, txt, ui::AlignHCenter | ui::AlignVCenter | ui::WordBreak);
        return;
    }

    // the curve first as data: the texts keep off it, and off the axes and their ticks (55 pixels
    // each side of a line) drawn after them
    Origine = {xL + LZONE / 2, yT + roundPx(YMax * (HZONE / LY))};
    courbe_ = echantillonsCourbe(y, NatCoef);
    {
        const int ye = YMin >= 0 ? yB : Origine.y;
        const int t = 56;
        reserves_ = {{xL, ye - t, xR, ye + t}, {Origine.x - t, yT, Origine.x + t, yB},
                     {xL, yT, xL + t, yB},     {xR - t, yT, xR, yB},
                     {xL, yT, xR, yT + t},     {xL, yB - t, xR, yB}};
    }

    occuper(boite3);
    const std::string excentrement = "Excentrement e=y " + symbole + "=" + gen(coef(y, y, NatCoef), 6);
    const ui::Point ptExcentrement{xL, yT - s.textHeight(excentrement) - 10};
    occuper(boite(ptExcentrement.x, ptExcentrement.y, excentrement));

    {
        const std::string txt =
            "Tablier: " + ui::generalText(LARGEUR) + "m - Chaussée: " + gen(LARGEUR - TG - TD, 3) + "m " +
            "- Coefficients extrêmes: " + gen(MinV, 6) + " Min. / " + gen(MaxV, 6) + " MAX.";
        const int w = s.textWidth(txt);
        const int h = s.textHeight(txt);
        const int x = xL + (LZONE - w) / 2;
        s.textOut(x, H - 2 * h - 10, txt);
        occuper(boite(x, H - 2 * h - 10, txt));
    }

    // coefficients at the notable points of the section; labels at the ends of the section stand
    // inside their point, the others are centred on it. A label that would fall on another moves
    // up or down the band below the zone, then sideways; one with no room left is not written.
    const double k = LZONE / LX;
    const int x0 = CGB.x;
    const double btab = p.btab;
    auto valeur = [&](double e, auto position) {
        const std::string txt = gen(coef(y, e, NatCoef), 6);
        const int w = s.textWidth(txt);
        const int h = s.textHeight(txt);
        const ui::Point pt = position(w, h);
        std::vector<ui::Point> candidats{pt};
        const int haut = yB + 5;
        const int bas = H - h - 3;
        const int pasY = std::max(1, h / 2);
        for (const int dx : {0, w + 20, -(w + 20)})
            for (int n = 1; n <= 12; ++n)
                for (const int sens : {-1, 1}) {
                    const int yc = pt.y + sens * n * pasY;
                    if (yc >= haut && yc <= bas) candidats.push_back({pt.x + dx, yc});
                }
        placer(txt, candidats);
    };
    valeur(-btab, [&](int w, int) { return ui::Point{x0 - roundPx(k * btab) + 25, H - (MIB - w) / 2 + 10}; });
    valeur(btab, [&](int w, int) {
        return ui::Point{x0 + roundPx(k * btab) - w - 25, H - (MIB - w) / 2 + 10};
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
    if (p.Intrados != LARGEUR && EncD != 0)
        valeur(btab - EncD, [&](int w, int h) {
            return ui::Point{x0 + roundPx(k * (btab - EncD)) - w - 25, H - roundPx(1.25 * h) - 25};
        });
    if (p.Intrados != LARGEUR && EncG != 0)
        valeur(-(btab - EncG), [&](int, int h) {
            return ui::Point{x0 - roundPx(k * (btab - EncG)) + 25, H - roundPx(1.25 * h) - 25};
        });

    if (Commentaire) {
        // line n of the block at yT + n·h near the zone's top-left corner; the whole block moves
        // down (or up, or to the right-hand side) where the curve passes there
        std::vector<std::pair<int, std::string>> lignes;
        if (ExistZEROG) {
            lignes.push_back({11, "Coef moyen à gauche = " + gen(AIreG, 5)});
            lignes.push_back({12, "Coef.nul position e = " + gen(ZEROG, 4) + "m"});
            lignes.push_back(
                {13, (ExistZEROD ? "Coef moyen  central = " : "Coef moyen à droite = ") + gen(AireC, 5)});
        } else {
            lignes.push_back({11, "Coefficient moyen = " + gen(AIreG, 5)});
        }
        if (ExistZEROD) {
            lignes.push_back({14, "Coef.nul position e = " + gen(ZEROD, 4) + "m"});
            lignes.push_back({15, "Coef moyen à droite = " + gen(AireD, 5)});
        }
        const int h = s.textHeight(lignes.front().second);
        int large = 0;
        for (const auto& [n, txt] : lignes)
            large = std::max(large, s.textWidth(txt));
        const int premiere = lignes.front().first;
        const int derniere = lignes.back().first;
        // the block at row r (its first line), on the left or the right-hand side
        auto boites = [&](int r, bool droite) {
            std::vector<std::pair<ui::Point, std::string>> out;
            for (const auto& [n, txt] : lignes) {
                const int w = s.textWidth(txt);
                const int x = droite ? xR - (LZONE - large) / 20 - large : xL + (LZONE - w) / 20;
                out.push_back({{x, yT + (r + n - premiere) * h}, txt});
            }
            return out;
        };
        auto place = [&](int r, bool droite) {
            for (const auto& [pt, txt] : boites(r, droite))
                if (!libre(boite(pt.x, pt.y, txt))) return false;
            return true;
        };
        const int rangMax = HZONE / h - (derniere - premiere) - 2;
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
            occuper(boite(pt.x, pt.y, txt));
        }
    }

    s.drawText(cadre3, ligne3, ui::AlignHCenter | ui::AlignBottom | ui::SingleLine);
    s.textOut(ptExcentrement.x, ptExcentrement.y, excentrement);

    reserves_.clear(); // the axes' numbers keep off the lines themselves
    dessinAxe();
    tracerCourbe(courbe_.segments());
    EsquisseTablier(y, TG, TD, GCG, GCD, EncG, EncD, DALLE);
}

} // namespace print
