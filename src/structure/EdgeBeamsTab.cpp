/*
 * Edge-beam page: fourteen numeric inputs, three result grids, two read-only force fields and a
 * chart. Any input change supersedes a running computation, blanks every result and re-bounds e, y
 * and a to the main tab's half width. The button checks the inputs against the main tab's GMB
 * state in view_, then runs computeEdgeBeams inline or on executor_. show writes the outcome to
 * the grids and rebuilds the chart data from TKRENF as displayed. results_ is told when results
 * are cleared and when a run has been shown.
 */
#include "structure/EdgeBeamsTab.h"

#include "structure/EdgeBeams.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Dispatch.h"
#include "ui/Faults.h"
#include "ui/NumberText.h"

#include <array>
#include <exception>
#include <memory>
#include <cmath>
#include <string>

namespace structure {

namespace {

using Kind = ui::NumEdit::Kind;

const char* const kHintFlexion = "Rappel : Rigidité flexionnelle : E x Ip / b0";
const char* const kHintTorsion = "Rappel : Rigidité de torsion unitaire = G x Kp / b0\r\n"
                                 "Kp = inertie de torsion ; G : module transversal = E/2(1+v)";
const char* const kHintInertie = "Poutre rectangulaire : I = b x H^3 / 12";

// The labels of rows 1 to 8 of TabRenf, in the order show fills them: four ratios, the two ω
// values, then T1 and T2.
const char* const kTabRenfRows[] = {"Rapport rigidités flexion/torsion Poutre P1 droite",
                                    "Rapport rigidités flexion/torsion Poutre P2 gauche",
                                    "Rapport Inerties : Poutre P1 / Poutre courante intermédiaire",
                                    "Rapport Inerties : Poutre P2 / Poutre courante intermédiaire",
                                    "Rapport OMEGA poutre rive P1 droite",
                                    "Rapport OMEGA poutre rive P2 gauche",
                                    "Effort unitaire de substitution : Poutre P1 droite",
                                    "Effort unitaire de substitution : Poutre P2 gauche"};

// The column-0 labels of TKLONG, in the same order as EdgeBeamResult::atY.
const char* const kTKLONGRows[] = {"K(e,a)",  "K(e,-a)", "K(a,a)",       "K(a,-a)",   "K(a,y)",
                                   "K(-a,y)", "K(e,y)",  "K'(e,y) RENF", "Moment Mx", "Moment My"};

// Row 0 of TKRENF: the fibre position, K, K', Mx and My, in columns 0 to 4.
const char* const kTKRENFHeaders[] = {"Pos.latérale", "CRT K norm", "CRT K' renf ", "Moment Mx", "Moment My"};
// The kLabelRow headings above the record row, which holds α and θ as the main tab shows them,
// then P, e and c.
const char* const kTKRENFLabels[] = {"ALPHA", "THETA", "Charge P", "Position e", "Largeur P"};

/** Rows of `TKRENF` after the fibres: the labels, then the values of the load. */
constexpr int kLabelRow = EdgeBeamsTab::kFibres + 1;
// With the header row and the kFibres fibre rows, these two rows bring TKRENF to the kFibres + 3
// rows it is built with.
constexpr int kRecordRow = EdgeBeamsTab::kFibres + 2;

// Fields are unsigned unless isSigned is passed; the constructor passes it for e, y and L.
void setUpField(ui::NumEdit& f, const char* label, const char* suffix, double value, const std::string& hint,
                bool isSigned = false) {
    f.setLabel(label);
    f.setSuffix(suffix);
    f.setSigned(isSigned);
    f.setValue(value);
    f.setHint(hint);
}

} // namespace

// TabRenf has 2 columns and 9 rows: a header row and eight results. TKLONG has 2 columns and 10
// rows: labels and values.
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
    // With I1 = I2 = 1, the default Ic of 0.75 gives ratios of 1.333, clear of the refusal for a
    // ratio of 1; ω is then 2b/(0.333·1) = 6b.
    setUpField(WIPc, "Moment Inertie Poutre Pc courante intermédiaire", "m4", 0.75, kHintInertie);
    // A default of 1 keeps b0 clear of the zero-divisor check.
    setUpField(WB0, "Entraxe b0 séparant  les  poutres  longitudinales", "m", 1,
               "distance d'axe en axe des poutres courantes");
    setUpField(Wa, "Position latérale  a  des axes des poutres de rive", "m", 5,
               "Distance séparant l'axe des poutres de rives à l'axe longitudinal du tablier\r\n"
               "Poutre P1 en +a (rive droite), poutre P2 en -a (rive gauche)");
    // We and WY get their bounds from the deck's half width in SaisieRenfChange.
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
    // These two fields are written only by show, and by SaisieRenfChange, which blanks them; they
    // start at 0 with six decimals.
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
    // chart_ stays empty until a result is shown, so the chart draws its prompt until then.
    ChartRenf.onPaint = [this](ui::Surface& s) { drawEdgeBeamChart(s, chart_); };

    // The cast holds because inputs() lists only NumEdit fields; each change clears the page
    // through SaisieRenfChange.
    for (ui::Control* c : inputs())
        static_cast<ui::NumEdit*>(c)->onChange = ui::guarded(dialogs_, [this] { SaisieRenfChange(); });
    BtnCALCPOUTRESRIVES.onClick = ui::guarded(dialogs_, [this] { BtnCALCPOUTRESRIVESClick(); });
}

// One list serves the results watch, the change handlers and shownInputs, so an input added here
// is covered by all three.
std::vector<ui::Control*> EdgeBeamsTab::inputs() {
    return {&WRigFP1, &WRigFP2, &WRigTP1, &WRigTP2, &WIP1,  &WIP2, &WIPc,
            &WB0,     &Wa,      &We,      &Wp,      &WLARG, &WY,   &WLONG};
}

// Row 0 holds the two headings; column 0 of rows 1 to 8 holds the labels, and column 1 holds the
// values show writes.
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

// There is no header row: labels fill column 0 of rows 0 to 9, and values go into column 1.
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

// Only row 0 is set here; the fibre positions in column 0 and the bottom two rows are filled by
// show.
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

// Runs on every input change, so a result on screen always matches the inputs that produced it.
void EdgeBeamsTab::SaisieRenfChange() {
    // a computation still running read the inputs as they were
    run_.supersede();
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
        // The loop runs through kRecordRow, so the label row and the record row are blanked in
        // columns 1 to 4 along with the fibre rows.
        for (int r = 1; r <= kRecordRow; ++r)
            for (int c = 1; c < 5; ++c)
                TKRENF.setCell(c, r, "");
    }
    WT1.setText("");
    WT2.setText("");
    // An empty chart_ makes the chart fall back to its prompt.
    chart_ = {};
    ChartRenf.redraw();
    results_.cleared();

    // The bounds follow the half width of the main tab's latest parameters; the lower bound of a
    // is not touched.
    const double btab = view_.param.btab;
    for (ui::NumEdit* f : {&We, &WY}) {
        f->setMinValue(-btab);
        f->setMaxValue(btab);
    }
    Wa.setMaxValue(btab);
}

// Checks run in order, and the first failure shows its warning and returns false; nothing is
// computed before all of them pass.
bool EdgeBeamsTab::inputsUsable() {
    const gmb::ParamGMB& p = view_.param;
    // The negated comparisons also reject NaN.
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
    // These four are the denominators of the rigidity ratios, the inertia ratios and ω; only an
    // exact 0 is caught.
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
    // Example: with btab = 5, e = 4 and c = 3, the load reaches 4 + 1.5 = 5.5 and is refused.
    if (c < 0 || e - c / 2 < -btab || e + c / 2 > btab) {
        dialogs_.warning("La charge centrée en e sur la largeur c doit rester sur le tablier, dans " + range +
                         ".");
        return false;
    }
    return true;
}

// decimals comes from the main tab's precision, and forceDecimals from WT1, so T·P is rounded as
// its field shows it.
std::optional<EdgeBeamInput> EdgeBeamsTab::readInputs() {
    if (!inputsUsable()) return std::nullopt;
    EdgeBeamInput in;
    in.param = view_.param;
    in.tcheb = view_.TCHEB.checked();
    in.decimals = static_cast<int>(view_.Precision.intValue());
    in.forceDecimals = WT1.decimals();
    in.rigF1 = WRigFP1.value();
    in.rigF2 = WRigFP2.value();
    in.rigT1 = WRigTP1.value();
    in.rigT2 = WRigTP2.value();
    in.I1 = WIP1.value();
    in.I2 = WIP2.value();
    in.Ic = WIPc.value();
    in.b0 = WB0.value();
    in.a = Wa.value();
    in.e = We.value();
    in.P = Wp.value();
    in.c = WLARG.value();
    in.y = WY.value();
    in.L = WLONG.value();
    return in;
}

// run is created before validation and marked done only when a result is shown; a refusal or a
// failed check leaves it unfinished.
void EdgeBeamsTab::BtnCALCPOUTRESRIVESClick() {
    pages::Results::Computation run(results_);
    const std::optional<EdgeBeamInput> in = readInputs();
    if (!in) return;
    // Without an executor, the computation runs at once, with no progress and nothing to cancel.
    if (!executor_) {
        const auto outcome = computeEdgeBeams(*in);
        if (outcome && show(*in, *outcome)) run.done();
        return;
    }
    // apart from the window; what is shown stays that of the last run until this one shows, and
    // stays so when it is interrupted or superseded
    const std::uint64_t engine = view_.state.generation;
    // The worker returns a Show callable that runs later on the display side; progress.step
    // answering false stops the computation.
    run_.start(*executor_, "Calcul des poutres de rive aux 101 fibres du tablier…",
               [this, engine, in = *in](ui::Progress& progress) -> ui::Executor::Show {
                   std::optional<std::variant<EdgeBeamResult, EdgeBeamRefusal>> outcome =
                       computeEdgeBeams(in, [&](int done, int total) { return progress.step(done, total); });
                   return [this, engine, in, outcome = std::move(outcome)] {
                       // interrupted, or the main tab's state it read changed meanwhile
                       if (!outcome || engine != view_.state.generation || !view_.state.current) return;
                       // A new Computation is opened on the display side, because the one in the
                       // click handler has already ended.
                       pages::Results::Computation shownRun(results_);
                       if (show(in, *outcome)) shownRun.done();
                   };
               });
}

// Returns true only for a result; a refusal shows its box, with its ratios when asked, and returns
// false.
bool EdgeBeamsTab::show(const EdgeBeamInput& in, const std::variant<EdgeBeamResult, EdgeBeamRefusal>& outcome) {
    const std::string fmt = ui::fixedFormat(in.decimals);
    const auto writeRatios = [&](const std::array<double, 4>& ratios) {
        ui::UpdateGuard batch(TabRenf);
        TabRenf.setFloatFormat(fmt);
        for (int r = 1; r <= 4; ++r)
            TabRenf.setFloat(1, r, ratios[r - 1]);
        // Only the two rigidity ratios are coloured: red below 5 (4.9 is red), cream from 5 on.
        for (int r = 1; r <= 2; ++r)
            TabRenf.setCellColor(1, r,
                                 ratios[r - 1] < kRigidityRatioLimit ? ui::colors::Red : ui::colors::Cream);
    };
    if (const auto* no = std::get_if<EdgeBeamRefusal>(&outcome)) {
        if (no->showRatios) writeRatios(no->ratios);
        if (no->error)
            dialogs_.error(no->message);
        else
            dialogs_.warning(no->message);
        return false;
    }
    const EdgeBeamResult& r = std::get<EdgeBeamResult>(outcome);

    writeRatios(r.ratios);
    {
        ui::UpdateGuard batch(TabRenf);
        TabRenf.setFloat(1, 5, r.omega1);
        TabRenf.setFloat(1, 6, r.omega2);
        TabRenf.setFloat(1, 7, r.T1);
        TabRenf.setFloat(1, 8, r.T2);
    }
    WT1.setValue(r.WT1);
    WT2.setValue(r.WT2);
    {
        ui::UpdateGuard batch(TKLONG);
        TKLONG.setFloatFormat(fmt);
        for (int row = 0; row < 10; ++row)
            TKLONG.setFloat(1, row, r.atY[row]);
        // K', Mx and My, in rows 7 to 9, are the page's main results and are highlighted.
        for (int row = 7; row <= 9; ++row) {
            TKLONG.setCellColor(1, row, ui::colors::Cream);
            TKLONG.setCellFontStyle(1, row, {.bold = true});
        }
    }
    {
        ui::UpdateGuard batch(TKRENF);
        // Fibre positions always show three decimals; the other columns use the main tab's
        // precision.
        TKRENF.setFloatFormat("%.3f");
        for (int i = 0; i < kFibres; ++i)
            TKRENF.setFloat(0, i + 1, r.rows[i].Y);
        TKRENF.setFloatFormat(fmt);
        for (int i = 0; i < kFibres; ++i) {
            TKRENF.setFloat(1, i + 1, r.rows[i].K);
            TKRENF.setFloat(2, i + 1, r.rows[i].Kprime);
            TKRENF.setFloat(3, i + 1, r.rows[i].Mx);
            TKRENF.setFloat(4, i + 1, r.rows[i].My);
        }
        for (int k = 0; k < 5; ++k)
            TKRENF.setCell(k, kLabelRow, kTKRENFLabels[k]);
        // The record row keeps α and θ as the main tab's text, and P, e and c with their own
        // fields' decimals.
        TKRENF.setCell(0, kRecordRow, view_.CoefAlpha.text());
        TKRENF.setCell(1, kRecordRow, view_.CoefTheta.text());
        TKRENF.setCell(2, kRecordRow, ui::fixedText(in.P, Wp.decimals()));
        TKRENF.setCell(3, kRecordRow, ui::fixedText(in.e, We.decimals()));
        TKRENF.setCell(4, kRecordRow, ui::fixedText(in.c, WLARG.decimals()));
    }

    // the chart from the grid as shown
    chart_ = {};
    chart_.btab = in.param.btab;
    chart_.a = in.a;
    chart_.e = in.e;
    chart_.c = in.c;
    // The data is read back with getFloat, so the chart plots the rounded values the grid
    // displays.
    for (int i = 1; i <= kFibres; ++i) {
        chart_.y.push_back(TKRENF.getFloat(0, i));
        chart_.K.push_back(TKRENF.getFloat(1, i));
        chart_.Kprime.push_back(TKRENF.getFloat(2, i));
        chart_.Mx.push_back(TKRENF.getFloat(3, i));
        chart_.My.push_back(TKRENF.getFloat(4, i));
    }
    ChartRenf.redraw();
    return true;
}

// Only the chart data is copied; the grids and fields of other are not.
void EdgeBeamsTab::takeResultsOf(const EdgeBeamsTab& other) {
    chart_ = other.chart_;
    ChartRenf.redraw();
}

// All fourteen inputs appear as one group.
std::vector<pages::PageGroup> EdgeBeamsTab::shownInputs() {
    return {{"Poutres de rive et chargement", inputs()}};
}

// Five groups, in page order, with the group boxes' captions as titles.
std::vector<pages::PageGroup> EdgeBeamsTab::shownResults() {
    return {{BoxTabRenf.caption(), {&TabRenf}},
            {BoxTKLONG.caption(), {&TKLONG}},
            {BoxEfforts.caption(), {&WT1, &WT2}},
            {"K, K', Mx et My à travers le tablier", {&ChartRenf}},
            {BoxTKRENF.caption(), {&TKRENF}}};
}

} // namespace structure
