#include "structure/EdgeBeamsTab.h"

#include "structure/EdgeBeams.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Dispatch.h"
#include "ui/Faults.h"
#include "ui/NumberText.h"

#include <array>
#include <cmath>
#include <string>

namespace structure {

namespace {

using Kind = ui::NumEdit::Kind;

const char* const kHintFlexion = "Rappel : Rigidité flexionnelle : E x Ip / b0";
const char* const kHintTorsion = "Rappel : Rigidité de torsion unitaire = G x Kp / b0\r\n"
                                 "Kp = inertie de torsion ; G : module transversal = E/2(1+v)";
const char* const kHintInertie = "Poutre rectangulaire : I = b x H^3 / 12";

const char* const kTabRenfRows[] = {"Rapport rigidités flexion/torsion Poutre P1 droite",
                                    "Rapport rigidités flexion/torsion Poutre P2 gauche",
                                    "Rapport Inerties : Poutre P1 / Poutre courante intermédiaire",
                                    "Rapport Inerties : Poutre P2 / Poutre courante intermédiaire",
                                    "Rapport OMEGA poutre rive P1 droite",
                                    "Rapport OMEGA poutre rive P2 gauche",
                                    "Effort unitaire de substitution : Poutre P1 droite",
                                    "Effort unitaire de substitution : Poutre P2 gauche"};

const char* const kTKLONGRows[] = {"K(e,a)",  "K(e,-a)", "K(a,a)",       "K(a,-a)",   "K(a,y)",
                                   "K(-a,y)", "K(e,y)",  "K'(e,y) RENF", "Moment Mx", "Moment My"};

const char* const kTKRENFHeaders[] = {"Pos.latérale", "CRT K norm", "CRT K' renf ", "Moment Mx", "Moment My"};
const char* const kTKRENFLabels[] = {"ALPHA", "THETA", "Charge P", "Position e", "Largeur P"};

/** Rows of `TKRENF` after the fibres: the labels, then the values of the load. */
constexpr int kLabelRow = EdgeBeamsTab::kFibres + 1;
constexpr int kRecordRow = EdgeBeamsTab::kFibres + 2;

void setUpField(ui::NumEdit& f, const char* label, const char* suffix, double value, const std::string& hint,
                bool isSigned = false) {
    f.setLabel(label);
    f.setSuffix(suffix);
    f.setSigned(isSigned);
    f.setValue(value);
    f.setHint(hint);
}

/** v as a cell or field with `decimals` shows it, read back. */
double shown(double v, int decimals) {
    return ui::parseOr0(ui::fixedText(v, decimals));
}

} // namespace

EdgeBeamsTab::EdgeBeamsTab(ui::Dialogs& dialogs, const pages::SharedView& view)
    : WRigFP1("WRigFP1", Kind::Real, 6), WRigFP2("WRigFP2", Kind::Real, 6), WRigTP1("WRigTP1", Kind::Real, 6),
      WRigTP2("WRigTP2", Kind::Real, 6), WIP1("WIP1", Kind::Real, 8), WIP2("WIP2", Kind::Real, 8),
      WIPc("WIPc", Kind::Real, 8), WB0("WB0", Kind::Real, 4), Wa("Wa", Kind::Real, 4),
      We("We", Kind::Real, 3), Wp("Wp", Kind::Real, 6), WLARG("WLARG", Kind::Real, 3),
      WY("WY", Kind::Real, 3), WLONG("WLONG", Kind::Real, 3),
      BoxTabRenf("BoxTabRenf", "Rapports et efforts unitaires de substitution"), TabRenf("TabRenf", 2, 9),
      BoxTKLONG("BoxTKLONG", "CRT Longitudinaux K(excentrement,fibre)"), TKLONG("TKLONG", 2, 10),
      BoxEfforts("BoxEfforts", "Efforts de substitution Poutres renforcées"), WT1("WT1", Kind::Real, 6),
      WT2("WT2", Kind::Real, 6),
      BoxTKRENF("BoxTKRENF",
                "Charge en position e :  Coef. CRT Longitudinaux K - Moments unitaires Mx et  My"),
      TKRENF("TKRENF", 5, kFibres + 3), ChartRenf("ChartRenf"),
      BtnCALCPOUTRESRIVES("BtnCALCPOUTRESRIVES",
                          "CALCUL IMPACT POUTRES RENFORCEES EN RIVES SUR LA REPARTTION "
                          "TRANSVERSALE DES CHARGES EXCENTREES"),
      BtnEXCELRENF("BtnEXCELRENF",
                   "TRANSFERT EXCEL  TABLEAU DES CRT K et K RENF AVEC MOMENTS FLEXION Mx et My"),
      LabelWarning1("LabelWarning1", {}, true), LabelWarning2("LabelWarning2", {}, true), dialogs_(dialogs),
      view_(view) {
    results_.watch(inputs());
    setUpField(WRigFP1, "Rigidité flexionnelle unitaire Poutre P1  rive  Droite", "MNm²/m", 1, kHintFlexion);
    setUpField(WRigFP2, "Rigidité flexionnelle unitaire Poutre P2 rive gauche", "MNm²/m", 1, kHintFlexion);
    setUpField(WRigTP1, "Rigidité torsionnelle unitaire Poutre P1  rive  Droite", "MNm²/m", 1, kHintTorsion);
    setUpField(WRigTP2, "Rigidité torsionnelle unitaire Poutre P2 rive gauche", "MNm²/m", 1, kHintTorsion);
    setUpField(WIP1, "Moment Inertie Poutre P1 renforcée  rive  Droite", "m4", 1, kHintInertie);
    setUpField(WIP2, "Moment Inertie Poutre P2 renforcée rive gauche", "m4", 1, kHintInertie);
    setUpField(WIPc, "Moment Inertie Poutre Pc courante intermédiaire", "m4", 0.75, kHintInertie);
    setUpField(WB0, "Entraxe b0 séparant  les  poutres  longitudinales", "m", 1,
               "distance d'axe en axe des poutres courantes");
    setUpField(Wa, "Position latérale  a  des axes des poutres de rive", "m", 5,
               "Distance séparant l'axe des poutres de rives à l'axe longitudinal du tablier\r\n"
               "Poutre P1 en +a (rive droite), poutre P2 en -a (rive gauche)");
    setUpField(We, "Excentrement latéral e", "m", 0,
               "Position de la charge mesurée depuis l'axe du tablier :\r\n"
               "positive vers la droite, négative vers la gauche ; comprise dans [-b, +b]",
               true);
    setUpField(Wp, "Intensité maximale P", "KN", 1,
               "Amplitude de la décomposition de la charge en série de Fourier en x = L/2 (mi-travée).\r\n"
               "Une roue de 60 kN doit d'abord être décomposée en série de Fourier (onglet Fourier).");
    setUpField(
        WLARG, "Largeur application c", "m", 0,
        "0 : charge ponctuelle\r\nSinon largeur de la charge, centrée sur e et comprise dans [-b, +b]");
    setUpField(WY, "Fibre latérale y examinée", "m", 0,
               "Fibre examinée, mesurée depuis l'axe du tablier, comprise dans [-b, +b]", true);
    setUpField(WLONG, "Portée  L travée ouvrage", "m", 15,
               "Portée de la travée (portée indépendante équivalente d'une travée continue) :\r\n"
               "elle sert au moment de flexion longitudinale à mi-travée",
               true);

    const std::string effortHint =
        "Effort Ti d'équivalence pour substituer la poutre renforcée de rive par une "
        "poutre courante\r\nIl s'agit de l'effort unitaire multiplié par l'intensité "
        "de la charge P";
    for (ui::NumEdit* f : {&WT1, &WT2}) {
        f->setSuffix("KN");
        f->setReadOnly(true);
        f->setSigned(true);
        f->setText(ui::fixedText(0, 6));
        f->setHint(effortHint);
    }
    WT1.setLabel("Effort T Poutre renforcée P1");
    WT2.setLabel("Effort T Poutre renforcée P2");

    BtnCALCPOUTRESRIVES.setHint(
        "Les calculs sont effectués même si les rapports de rigidité sont inférieurs à 5.\r\n"
        "Il appartiendra alors au projeteur d'utiliser avec prudence les coefficients K'");
    BtnEXCELRENF.setHint("Les moments de flexion unitaires Mx et My concernent la section longitudinale à mi "
                         "travée.");

    const ui::Font arial{"Arial", 9};
    LabelWarning1.setFont(arial);
    LabelWarning1.setWordWrap(true);
    LabelWarning1.setCaption(
        "Les résultats ne sont valables que si le rapport des rigidités flexion/torsion de chaque poutre "
        "renforcée de rive est <b><u>strictement supérieur à 5</u></b>.<br>En deçà, une analyse plus "
        "complète "
        "s'impose : les moments de rive ne sont pas pris en compte ici. Les deux premières cellules des "
        "résultats sont alors colorées en <font color=\"#FF0000\"><b>rouge</b></font>.");
    LabelWarning2.setFont(arial);
    LabelWarning2.setWordWrap(true);
    LabelWarning2.setCaption(
        "<b>Rapports inférieurs à 5 :</b> les coefficients K' renforcés masquent des moments de rive.<br>"
        "La méthode GMB exacte ou une autre méthode publiée conviendrait mieux ; un calcul aux "
        "<b>éléments finis</b> serait plus approprié.");

    layoutTabRenf();
    layoutTKLONG();
    layoutTKRENF();

    // beside the fields on a 1366 × 768 screen; the table scrolls inside itself
    ChartRenf.setWidth(620);
    ChartRenf.setHeight(215);
    ChartRenf.setHint("K et K' (axe gauche), Mx et My en kN.m/m (axe droit) à travers le tablier ;\r\n"
                      "dessous : le tablier, les poutres de rive en ±a et la charge en e");
    ChartRenf.onPaint = [this](ui::Surface& s) { drawEdgeBeamChart(s, chart_); };

    for (ui::Control* c : inputs())
        static_cast<ui::NumEdit*>(c)->onChange = ui::guarded(dialogs_, [this] { SaisieRenfChange(); });
    BtnCALCPOUTRESRIVES.onClick = ui::guarded(dialogs_, [this] { BtnCALCPOUTRESRIVESClick(); });
}

std::vector<ui::Control*> EdgeBeamsTab::inputs() {
    return {&WRigFP1, &WRigFP2, &WRigTP1, &WRigTP2, &WIP1,  &WIP2, &WIPc,
            &WB0,     &Wa,      &We,      &Wp,      &WLARG, &WY,   &WLONG};
}

void EdgeBeamsTab::layoutTabRenf() {
    TabRenf.setDefaultRowHeight(20);
    TabRenf.setColWidth(0, 270);
    TabRenf.setColWidth(1, 72);
    // no width of its own: the labels shown whole at the window's font widen their column, and the
    // results column stays beside them, never behind a scroll bar
    TabRenf.setWidth(0);
    TabRenf.setColAlignment(1, ui::Align::Center);
    TabRenf.setCell(0, 0, "Caractéristiques particulières");
    TabRenf.setCell(1, 0, "Résultats");
    for (int r = 1; r <= 8; ++r)
        TabRenf.setCell(0, r, kTabRenfRows[r - 1]);
    TabRenf.setHint("Tableau des résultats intermédiaires\r\n"
                    "Un clic de souris copie la valeur de la cellule dans le presse papier");
}

void EdgeBeamsTab::layoutTKLONG() {
    TKLONG.setFixedRows(0);
    TKLONG.setDefaultRowHeight(20);
    TKLONG.setDefaultColWidth(102);
    TKLONG.setDefaultAlignment(ui::Align::Center);
    for (int r = 0; r < 10; ++r)
        TKLONG.setCell(0, r, kTKLONGRows[r]);
    TKLONG.setHint("Charge P excentrée en abscisse e\r\nCoefficients bruts K et K' renforcé\r\n"
                   "Moments unitaires flexion KN.m/m\r\nMx flexion longitudinale\r\nMy flexion transversale");
}

void EdgeBeamsTab::layoutTKRENF() {
    TKRENF.setDefaultColWidth(76);
    TKRENF.setDefaultRowHeight(20);
    TKRENF.setDefaultAlignment(ui::Align::Center);
    TKRENF.setHeight(270);
    for (int c = 0; c < 5; ++c)
        TKRENF.setCell(c, 0, kTKRENFHeaders[c]);
    TKRENF.setHint(
        "Valeurs des coefficients K pour une charge d'excentrement e.\r\n"
        "Coefficients K' et moments unitaires Mx et My à mi-travée avec poutres renforcées en rive");
}

void EdgeBeamsTab::SaisieRenfChange() {
    {
        ui::UpdateGuard batch(TabRenf);
        for (int r = 1; r <= 8; ++r)
            TabRenf.setCell(1, r, "");
    }
    {
        ui::UpdateGuard batch(TKLONG);
        for (int r = 0; r < 10; ++r)
            TKLONG.setCell(1, r, "");
    }
    {
        // the fibres and the label "ALPHA" with its value stay in column 0
        ui::UpdateGuard batch(TKRENF);
        for (int r = 1; r <= kRecordRow; ++r)
            for (int c = 1; c < 5; ++c)
                TKRENF.setCell(c, r, "");
    }
    WT1.setText("");
    WT2.setText("");
    chart_ = {};
    ChartRenf.redraw();
    results_.cleared();

    const double btab = view_.param.btab;
    for (ui::NumEdit* f : {&We, &WY}) {
        f->setMinValue(-btab);
        f->setMaxValue(btab);
    }
    Wa.setMaxValue(btab);
}

bool EdgeBeamsTab::inputsUsable() {
    const gmb::ParamGMB& p = view_.param;
    if (!(p.b > 0) || !(p.Theta > 0) || !(p.Ltab > 0)) {
        dialogs_.warning("Le calcul GMB de l'onglet principal n'est pas établi (θ1 non saisi ou largeurs du "
                         "tablier incorrectes).\r\nSaisir d'abord le tablier et θ1 dans l'onglet principal.");
        return false;
    }
    // the values shown on the main tab must be those of its last recalculation
    if (!view_.state.current) {
        dialogs_.warning("Les données de l'onglet principal n'ont pas pu être recalculées (valeur en rouge "
                         "?).\r\nCorriger l'onglet principal puis relancer le calcul.");
        return false;
    }
    struct Divisor {
        const ui::NumEdit& field;
        const char* what;
    };
    const Divisor divisors[] = {
        {WRigTP1, "La rigidité torsionnelle unitaire de la poutre P1 (rive droite) est nulle"},
        {WRigTP2, "La rigidité torsionnelle unitaire de la poutre P2 (rive gauche) est nulle"},
        {WIPc, "Le moment d'inertie de la poutre courante Pc est nul"},
        {WB0, "L'entraxe b0 des poutres est nul"}};
    for (const Divisor& d : divisors)
        if (d.field.value() == 0) {
            dialogs_.warning(std::string(d.what) +
                             " : le calcul divise par cette valeur.\r\nCorriger la saisie.");
            return false;
        }
    // the values as typed: a value beyond the deck is refused, never replaced by the edge
    const double btab = p.btab;
    const double e = ui::parseOr0(We.text());
    const double c = ui::parseOr0(WLARG.text());
    const double a = ui::parseOr0(Wa.text());
    const double y = ui::parseOr0(WY.text());
    const std::string range = "[" + ui::fixedText(-btab, 3) + " ; " + ui::fixedText(btab, 3) + "] m";
    if (a < 0 || a > btab) {
        dialogs_.warning("La position a des poutres de rive doit être comprise dans [0 ; " +
                         ui::fixedText(btab, 3) + "] m (demi-largeur du tablier).");
        return false;
    }
    if (std::abs(y) > btab) {
        dialogs_.warning("La fibre y doit être comprise dans " + range + ".");
        return false;
    }
    if (c < 0 || e - c / 2 < -btab || e + c / 2 > btab) {
        dialogs_.warning("La charge centrée en e sur la largeur c doit rester sur le tablier, dans " + range +
                         ".");
        return false;
    }
    return true;
}

void EdgeBeamsTab::BtnCALCPOUTRESRIVESClick() {
    pages::Results::Computation run(results_);
    if (!inputsUsable()) return;
    const gmb::ParamGMB& p = view_.param;
    const double btab = p.btab;
    const int n = static_cast<int>(view_.Precision.intValue());
    const std::string fmt = "%." + ui::intText(n) + "f";
    const bool tcheb = view_.TCHEB.checked();

    const double P = Wp.value();
    const double e = We.value();
    const double a = Wa.value();
    const double c = WLARG.value();
    const double y = WY.value();
    const double L = WLONG.value();

    // rows 1 to 4 of TabRenf: the ratios, as shown
    const std::array<double, 4> ratios = {
        shown(WRigFP1.value() / WRigTP1.value(), n), shown(WRigFP2.value() / WRigTP2.value(), n),
        shown(WIP1.value() / WIPc.value(), n), shown(WIP2.value() / WIPc.value(), n)};
    auto writeRatios = [&] {
        ui::UpdateGuard batch(TabRenf);
        TabRenf.setFloatFormat(fmt);
        for (int r = 1; r <= 4; ++r)
            TabRenf.setFloat(1, r, ratios[r - 1]);
        for (int r = 1; r <= 2; ++r)
            TabRenf.setCellColor(1, r,
                                 ratios[r - 1] < kRigidityRatioLimit ? ui::colors::Red : ui::colors::Cream);
    };
    for (double v : ratios)
        if (!std::isfinite(v)) throw ui::ArithmeticFault(ui::ArithmeticFault::Kind::Overflow);
    const double r1 = ratios[2], r2 = ratios[3];
    if (r1 == 1 || r2 == 1) {
        writeRatios();
        dialogs_.error(
            "Les poutres renforcées en rive Gauche ou Droite doivent être absolument distinctes de la "
            "poutre courante!\r\nVeuillez reprendre la saisie des inerties des poutres.");
        return;
    }
    const double omega1 = shown(omega(p.b, r1, WB0.value()), n);
    const double omega2 = shown(omega(p.b, r2, WB0.value()), n);
    if (omega1 == 0 || omega2 == 0) {
        dialogs_.warning("Le rapport OMEGA de la poutre " + std::string(omega1 == 0 ? "P1" : "P2") +
                         " s'affiche nul avec " + ui::intText(n) +
                         " décimales : la poutre de rive est trop raide devant la poutre courante.\r\n"
                         "Augmenter le nombre de décimales ou vérifier les inerties.");
        return;
    }

    // The coefficients through the engine's batches: fibres +a, −a, y, then the fibres across the deck,
    // for loads at e, +a and −a. With the cantilever tangents each fibre gets its own lines.
    constexpr int kHead = 3;
    std::vector<double> fibres = {a, -a, y};
    for (int k = -kHalfFibres; k <= kHalfFibres; ++k)
        fibres.push_back(btab * k / kHalfFibres);
    const std::size_t nf = fibres.size();
    const std::array<double, 3> loads = {e, a, -a};
    std::vector<double> K(nf * 3), mu(nf * 3);
    const gmb::ContexteGMB ctx(p);
    ctx.Grille(fibres, loads, gmb::CoefK, K);
    ctx.Grille(fibres, loads, gmb::CoefMu, mu);
    // the load at e: the point value, or the mean over its width
    const bool point = c == 0;
    std::vector<double> Ke(nf), mue(nf);
    if (point) {
        for (std::size_t i = 0; i < nf; ++i) {
            Ke[i] = K[i * 3];
            mue[i] = mu[i * 3];
        }
    } else {
        const gmb::ContexteGMB::Zone zone{e - c / 2, e + c / 2};
        ctx.Zones(fibres, {&zone, 1}, gmb::CoefK, tcheb, Ke);
        ctx.Zones(fibres, {&zone, 1}, gmb::CoefMu, tcheb, mue);
    }
    auto Kat = [&](std::size_t fibre, int load) { return K[fibre * 3 + load]; };
    auto muAt = [&](std::size_t fibre, int load) { return mu[fibre * 3 + load]; };

    // TKLONG column 1, as shown
    std::array<double, 10> col{};
    col[0] = shown(Ke[0], n);     // K(e,a)
    col[1] = shown(Ke[1], n);     // K(e,-a)
    col[2] = shown(Kat(0, 1), n); // K(a,a)
    col[3] = shown(Kat(1, 1), n); // K(a,-a)
    col[4] = shown(Kat(2, 1), n); // K(a,y)
    col[5] = shown(Kat(2, 2), n); // K(-a,y)
    col[6] = shown(Ke[2], n);     // K(e,y)
    const auto sub = solveSubstitution(omega1, omega2, col[2], col[3], col[0], col[1]);
    if (!sub) {
        dialogs_.warning("Le système des efforts de substitution est singulier (déterminant D nul) : "
                         "aucun effort T1, T2 n'en résulte.\r\nVérifier les inerties, l'entraxe b0 et la "
                         "position a.");
        return;
    }
    const double T1 = sub->T1, T2 = sub->T2;
    const double WT1v = shown(T1 * P, WT1.decimals());
    const double WT2v = shown(T2 * P, WT2.decimals());
    col[7] = correctedK(omega1, omega2, col[6], T1, col[4], T2, col[5]);
    col[8] = momentMx(shown(col[7], n), P, L, p.Ltab);
    col[9] = momentMy(P, btab, mue[2], WT1v, muAt(2, 1), WT2v, muAt(2, 2));

    // across the deck
    struct Row {
        double Y, K, Kprime, Mx, My;
    };
    std::vector<Row> rows(kFibres);
    for (int i = 0; i < kFibres; ++i) {
        const std::size_t f = kHead + i;
        Row& r = rows[i];
        r.Y = fibres[f];
        r.K = Ke[f];
        // a point load takes K afresh, a spread load its mean as shown
        const double K0 = point ? Ke[f] : shown(Ke[f], n);
        r.Kprime = correctedK(omega1, omega2, K0, T1, Kat(f, 1), T2, Kat(f, 2));
        r.Mx = momentMx(shown(r.Kprime, n), P, L, p.Ltab);
        r.My = momentMy(P, btab, mue[f], WT1v, muAt(f, 1), WT2v, muAt(f, 2));
    }

    // nothing is written before every value is known to be finite
    bool finite = std::isfinite(omega1) && std::isfinite(omega2) && std::isfinite(T1) && std::isfinite(T2) &&
                  std::isfinite(WT1v) && std::isfinite(WT2v);
    for (double v : col)
        finite = finite && std::isfinite(v);
    for (const Row& r : rows)
        finite = finite && std::isfinite(r.K) && std::isfinite(r.Kprime) && std::isfinite(r.Mx) &&
                 std::isfinite(r.My);
    if (!finite) {
        dialogs_.warning("Le calcul donne des valeurs hors des limites numériques : vérifier les rigidités, "
                         "les inerties et l'entraxe b0.");
        return;
    }

    writeRatios();
    {
        ui::UpdateGuard batch(TabRenf);
        TabRenf.setFloat(1, 5, omega1);
        TabRenf.setFloat(1, 6, omega2);
        TabRenf.setFloat(1, 7, T1);
        TabRenf.setFloat(1, 8, T2);
    }
    WT1.setValue(WT1v);
    WT2.setValue(WT2v);
    {
        ui::UpdateGuard batch(TKLONG);
        TKLONG.setFloatFormat(fmt);
        for (int r = 0; r < 10; ++r)
            TKLONG.setFloat(1, r, col[r]);
        for (int r = 7; r <= 9; ++r) {
            TKLONG.setCellColor(1, r, ui::colors::Cream);
            TKLONG.setCellFontStyle(1, r, {.bold = true});
        }
    }
    {
        ui::UpdateGuard batch(TKRENF);
        TKRENF.setFloatFormat("%.3f");
        for (int i = 0; i < kFibres; ++i)
            TKRENF.setFloat(0, i + 1, rows[i].Y);
        TKRENF.setFloatFormat(fmt);
        for (int i = 0; i < kFibres; ++i) {
            TKRENF.setFloat(1, i + 1, rows[i].K);
            TKRENF.setFloat(2, i + 1, rows[i].Kprime);
            TKRENF.setFloat(3, i + 1, rows[i].Mx);
            TKRENF.setFloat(4, i + 1, rows[i].My);
        }
        for (int k = 0; k < 5; ++k)
            TKRENF.setCell(k, kLabelRow, kTKRENFLabels[k]);
        TKRENF.setCell(0, kRecordRow, view_.CoefAlpha.text());
        TKRENF.setCell(1, kRecordRow, view_.CoefTheta.text());
        TKRENF.setCell(2, kRecordRow, ui::fixedText(P, Wp.decimals()));
        TKRENF.setCell(3, kRecordRow, ui::fixedText(e, We.decimals()));
        TKRENF.setCell(4, kRecordRow, ui::fixedText(c, WLARG.decimals()));
    }

    // the chart from the grid as shown
    chart_ = {};
    chart_.btab = btab;
    chart_.a = a;
    chart_.e = e;
    chart_.c = c;
    for (int i = 1; i <= kFibres; ++i) {
        chart_.y.push_back(TKRENF.getFloat(0, i));
        chart_.K.push_back(TKRENF.getFloat(1, i));
        chart_.Kprime.push_back(TKRENF.getFloat(2, i));
        chart_.Mx.push_back(TKRENF.getFloat(3, i));
        chart_.My.push_back(TKRENF.getFloat(4, i));
    }
    ChartRenf.redraw();
    run.done();
}

void EdgeBeamsTab::takeResultsOf(const EdgeBeamsTab& other) {
    chart_ = other.chart_;
    ChartRenf.redraw();
}

std::vector<pages::PageGroup> EdgeBeamsTab::shownInputs() {
    return {{"Poutres de rive et chargement", inputs()}};
}

std::vector<pages::PageGroup> EdgeBeamsTab::shownResults() {
    return {{BoxTabRenf.caption(), {&TabRenf}},
            {BoxTKLONG.caption(), {&TKLONG}},
            {BoxEfforts.caption(), {&WT1, &WT2}},
            {"K, K', Mx et My à travers le tablier", {&ChartRenf}},
            {BoxTKRENF.caption(), {&TKRENF}}};
}

} // namespace structure
