/*
 * Reads a load set from the TES grid, validates it against the main tab's engine state, lays the
 * loads out across the deck with layoutAxles, and computes the five GMB coefficients at the 201
 * fibres with axleCoefficients. The computation runs either in place or on an executor, and then
 * fills the report memo, the TabEs grid and the chart. Choosing a kind in NatES resets that kind's
 * default values, row labels, visible rows and sketch; the lane count Nes sets how many rows are
 * shown and read. A run apart from the window shows its results only if loadRevision_ and the
 * engine's generation are unchanged when it finishes. Changing the load set also clears a stale
 * envelope.
 */
#include "loads/AxlesTab.h"

#include "ui/Dispatch.h"
#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace loads {

namespace {

// Units of the TES rows, in TesRow order.
constexpr const char* kUnits[kTesRows] = {"m", "m", "m", "m", "m", "KN", "m", "KN", "m", "KN"};
// LM1 wheel loads of lanes 1 and 2 (axles of 300 and 200 kN)
constexpr double kStartValues[kTesRows] = {0.09, 0.5, 2, 0.4, -2.5, 150, 0.5, 100, 0, 0};

/** Labels of rows 2 to 9 for the distributed strips. */
constexpr const char* kStripLabels[] = {"Les: **********",
                                        "LR1: largeur de la charge répartie n°1",
                                        "e  : Position bord gauche de la charge répartie 1",
                                        "UDL1 : Charge transversale répartie n°1",
                                        "LR2: largeur de la charge répartie n°2",
                                        "UDL2 : Charge transversale répartie n°2",
                                        "LR3: largeur de la charge répartie n°3",
                                        "UDL3: Charge transversale répartie n°3"};
/** Labels of rows 3 to 5 for the tracked tanks. */
constexpr const char* kTrackLabels[] = {"Lr : largeur des chenilles du char",
                                        "e  : excentrement axe chenille gauche /axe OA",
                                        "P1 : charge chenille latérale char"};
/** Labels of rows 2 to 5 for the roller tanks. */
constexpr const char* kRollerLabels[] = {"Les: **************", "Lr : largeur du rouleau essieux du char Me",
                                         "e  : Position bord gauche du rouleau char Me",
                                         "P1 : charge du rouleau transversal du char Me"};

// These file names are first looked for in the working directory by showSketch; pictureResource
// maps them to built-in pictures.
constexpr const char* kFileUDL = "Schema UDL.png";
constexpr const char* kFileChar = "Schema essieu char.png";

// For example, 2 lanes gives "Schema essieu 2.png".
std::string laneFile(int lanes) {
    return "Schema essieu " + ui::intText(lanes) + ".png";
}

// Shown in the memo when the tab is built; showResults clears the memo and replaces them with the
// report.
const char* const kStartNotes[] = {
    "NOTES SUR L'UTILISATION DE CET ONGLET",
    "- Les paramètres θ (entretoisement) et α (torsion) du tablier doivent d'abord être définis sur "
    "l'onglet principal : le calcul reprend l'état de son dernier recalcul (largeurs, dalle "
    "équivalente, harmonique, options des encorbellements et des efforts tranchants).",
    "- Aucun contrôle n'est fait sur la position e : les roues peuvent se trouver dans le vide, à "
    "cheval sur un bord du tablier, sur les trottoirs ou sur la chaussée. Le compte rendu signale les "
    "roues hors ouvrage (elles ne comptent pas) et celles qui empiètent sur un trottoir.",
    "- Pour un essieu seul, la charge P1 n'intervient pas : les coefficients sont la somme des "
    "coefficients moyens des deux roues.",
    "- Avec plusieurs essieux de front, P1 est la charge de référence : les coefficients des essieux 2 "
    "et 3 sont multipliés par P2/P1 et P3/P1 puis ajoutés à ceux de l'essieu 1. Exemple LM1 sur trois "
    "voies : P1 = 150 kN, P2 = 100 kN, P3 = 50 kN par roue (essieux de 300, 200 et 100 kN) donnent les "
    "multiplicateurs 2/3 et 1/3 ; les "
    "coefficients d'ajustement αQi de la classe de trafic s'appliquent aux charges Pi saisies.",
    "- Les chars Me80 et Me120 à rouleaux agissent comme une charge répartie de largeur Lr. Le type "
    "« Charge répartie UDL » sert aussi aux charges A(l) et aux charges de trottoir (jusqu'à trois "
    "bandes contiguës).",
    "- Un clic sur une cellule du tableau des coefficients la copie dans le presse-papier."};

} // namespace

AxlesTab::AxlesTab(ui::Dialogs& dialogs, const pages::SharedView& view)
    : NatES("NatES", "Nature des charges transversales",
            std::vector<std::string>(kKindTexts.begin(), kKindTexts.end()), 5),
      Nes("Nes", ui::SpinEdit::Kind::Integer), TES("TES", 3, kTesRows), Image4("Image4"),
      BtnEffetCONVOI("BtnEffetCONVOI",
                     "CALCUL DES COEFFICIENTS GMB DU TABLIER SOUS CIRCULATION ROUTIERE DEFINIE"),
      TabEs("TabEs", 6, kFibres + 1), BtnExcelCONVOI("BtnExcelCONVOI", "EXPORT EXCEL TABLEAU COEFFICIENTS"),
      BoxCommentaires("BoxCommentaires", "Commentaires particuliers"), MemoConvoi("MemoConvoi"),
      CourbeConvoi("CourbeConvoi", "Courbes tracées",
                   {"Toutes", "K", "μ", "τ", "ε tranchant", "Σ React.Appui"}, 0),
      GrapheConvoi("GrapheConvoi"), BoxEnveloppe("BoxEnveloppe", "Position la plus défavorable du convoi"),
      BtnEnveloppe("BtnEnveloppe", "POSITION LA PLUS DEFAVORABLE"),
      LimitesEnveloppe("LimitesEnveloppe", "Limites des empreintes du convoi",
                       {"Chaussée", "Entre garde-corps", "Limites saisies"}, 0),
      LimiteGauche("LimiteGauche", ui::NumEdit::Kind::Real, 3),
      LimiteDroite("LimiteDroite", ui::NumEdit::Kind::Real, 3),
      PasEnveloppe("PasEnveloppe", ui::NumEdit::Kind::Real, 3), TabEnveloppe("TabEnveloppe", 5, kFibres + 1),
      FibreExaminee("FibreExaminee", ui::NumEdit::Kind::Real, 3),
      BtnPlacerConvoi("BtnPlacerConvoi", "Placer le convoi ici"),
      BtnExcelEnveloppe("BtnExcelEnveloppe", "EXPORT EXCEL ENVELOPPE"), dialogs_(dialogs), view_(view),
      envelopeSheet_("TabEnveloppeClasseur", 21, kFibres + 2) {
    // the coefficients read the load set alone: the curves shown, the fibre examined and the search's
    // limits and step (the envelope keeps its own inputs) leave them current
    results_.watch({&NatES, &Nes, &TES});
    // Each item's hint is kept short; the lane limits themselves are enforced by NatESClick
    // through Nes's maximum.
    NatES.setColumns(3);
    NatES.setHint("Engins de chantier 23 m3 et 34 m3 et engin de service : un seul engin de front.\r\n"
                  "Véhicules de fatigue FLM2/FLM4 (roues A, B, C) : saisir la charge P1 de la roue.\r\n"
                  "Chars militaires Mc80, Mc120, Me80 et Me120 : un seul char de front.\r\n"
                  "Charge répartie UDL : jusqu'à trois bandes contiguës (A(l), trottoirs).");

    Nes.setLabel("Nombre de voies de circulation sollicitées par ces charges");
    // Nes spans 1..3 here; NatESClick lowers the maximum to 2 for Bt and to 1 for the single
    // vehicles.
    Nes.setMinValue(1);
    Nes.setMaxValue(3);
    Nes.setValue(1);
    Nes.setHint("Valeurs maximales autorisées : 3 voies pour la charge répartie UDL, l'essieu Bc et "
                "l'essieu TS LM1 ;\r\n2 voies pour le tandem Bt ; 1 voie pour les chars, les engins de "
                "chantier, de service et de fatigue et l'essieu LM2.");

    // Column 0 holds the fixed labels, column 2 the fixed units on the right, and column 1 the
    // editable values.
    TES.setFixedRows(0);
    TES.setFixedCols(1);
    TES.setFixedRightCols(1);
    TES.setDefaultColWidth(60);
    TES.setColWidth(0, 277);
    TES.setColWidth(2, 25);
    TES.setDefaultAlignment(ui::Align::Left);
    TES.setEditable(true);
    TES.setEditor(ui::CellEditor::Float);
    TES.setDefaultRowHeight(22);
    // room for the ten rows of three lanes
    TES.setWidth(277 + 60 + 25 + 4);
    TES.setHeight(10 * 22 + 4);
    TES.setHint("Renseignez P1, P2 et P3 si plusieurs camions de front : P1 est la charge de référence.\r\n"
                "Ne pas descendre en dessous de 50 cm pour les écarts e1 et e2 entre essieux.");

    // the stored sketches are 920 × 440, shown at half size
    Image4.setWidth(460);
    Image4.setHeight(220);
    Image4.showResource(pictureResource(laneFile(1)));

    TabEs.setFixedCols(0);
    TabEs.setFixedRows(1);
    TabEs.setDefaultColWidth(80);
    TabEs.setDefaultRowHeight(23);
    TabEs.setRowHeight(0, 26);
    TabEs.setDefaultAlignment(ui::Align::Center);
    // The six-decimal format applies until showResults switches the grid to eight decimals.
    TabEs.setFloatFormat("%.6f");
    // the six columns and a dozen fibres in view; the rest scrolls
    TabEs.setWidth(6 * 80 + 22);
    TabEs.setHeight(230);
    {
        const char* headers[] = {"Fibres y", "K", "Mu", "Tau", "Epsilon", "Upsilon"};
        for (int c = 0; c < 6; ++c)
            TabEs.setCell(c, 0, headers[c]);
    }
    TabEs.setHint("Coefficients liés à l'impact de l'essieu sur les fibres transversales du tablier au "
                  "niveau du feuillet moyen de la dalle");
    BtnExcelCONVOI.setHint("Transfert des coefficients GMB liés au convoi dans une feuille XLS");

    MemoConvoi.setReadOnly(false);
    MemoConvoi.setScrollBars(ui::ScrollBars::Vertical);
    MemoConvoi.setWordWrap(true);
    MemoConvoi.setHeight(70);
    for (const char* line : kStartNotes)
        MemoConvoi.add(line);

    CourbeConvoi.setColumns(6);
    GrapheConvoi.setWidth(830);
    // room above it for the search of the most unfavourable position
    GrapheConvoi.setHeight(180);
    // The frame is kept only when the painting is the one on screen, as paintingShown tells;
    // GrapheConvoiClick maps clicks through it.
    GrapheConvoi.onPaint = [this](ui::Surface& s) {
        const AxleChartFrame frame = drawAxleChart(s, chart_);
        if (GrapheConvoi.paintingShown()) shownFrame_ = frame;
    };

    BtnEnveloppe.setHint("Fait glisser le convoi sur toute la largeur permise et donne, pour chaque fibre, le "
                         "coefficient le plus grand et le plus petit avec la position e qui le produit");
    LimitesEnveloppe.setColumns(3);
    for (ui::NumEdit* f : {&LimiteGauche, &LimiteDroite, &FibreExaminee}) {
        f->setSigned(true);
        f->setSuffix("m");
    }
    LimiteGauche.setLabel("Limite gauche");
    LimiteDroite.setLabel("Limite droite");
    LimiteGauche.setValue(-3.5);
    LimiteDroite.setValue(3.5);
    PasEnveloppe.setLabel("Pas de déplacement");
    PasEnveloppe.setSuffix("m");
    // The step range here is the one BtnEnveloppeClick checks with outOfRange.
    PasEnveloppe.setMinValue(0.001);
    PasEnveloppe.setMaxValue(0.5);
    PasEnveloppe.setValue(0.01);
    FibreExaminee.setLabel("Fibre examinée");
    FibreExaminee.setValue(0);
    FibreExaminee.setHint("La fibre dont le coefficient est tracé en fonction de la position e du convoi "
                          "(la fibre du tableau la plus proche)");
    BtnPlacerConvoi.setHint("Reporte dans e la position la plus défavorable de la fibre examinée et calcule");
    BtnExcelEnveloppe.setHint("Transfert de l'enveloppe des cinq coefficients dans une feuille XLS");
    TabEnveloppe.setFixedCols(0);
    TabEnveloppe.setFixedRows(1);
    // narrower than TabEs: both fit beside each other at 1366 pixels
    TabEnveloppe.setDefaultColWidth(66);
    TabEnveloppe.setColWidth(0, 62);
    TabEnveloppe.setColWidth(2, 52);
    TabEnveloppe.setColWidth(4, 52);
    TabEnveloppe.setDefaultRowHeight(23);
    TabEnveloppe.setRowHeight(0, 26);
    TabEnveloppe.setDefaultAlignment(ui::Align::Center);
    TabEnveloppe.setWidth(62 + 2 * 66 + 2 * 52 + 20);
    // a few rows above the report; the rest scrolls
    TabEnveloppe.setHeight(110);
    {
        const char* headers[] = {"Fibres y", "max", "e au max", "min", "e au min"};
        for (int c = 0; c < 5; ++c)
            TabEnveloppe.setCell(c, 0, headers[c]);
    }
    TabEnveloppe.setHint("Enveloppe du coefficient choisi sous « Courbes tracées » (K pour « Toutes ») : pour "
                         "chaque fibre, la plus grande et la plus petite valeur et la position e qui la donne");

    // an envelope whose inputs change is cleared; the position e is what it varies
    const auto stale = [this] {
        // Only the inputs that envelopeInputs reads clear the envelope; FibreExaminee and
        // CourbeConvoi are not connected to this handler.
        if (envelope_ && !(envelopeInputs() == envelopeFrom_)) clearEnvelope();
        // a run apart computes what is no longer shown: it stops, the next click starts it again
        if (envelopeRun_.running() && !(envelopeInputs() == envelopeRunFrom_)) envelopeRun_.supersede();
    };
    // Every control whose value enters envelopeInputs is connected to the stale test.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TES, &NatES, &Nes, &LimitesEnveloppe,
                                                              &LimiteGauche, &LimiteDroite, &PasEnveloppe})
        c->changed.connect(stale);
    // Only the load controls bump loadRevision_. A finished coefficient run compares its captured
    // revision with it, and the superseded run shows nothing.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TES, &NatES, &Nes})
        c->changed.connect([this] {
            ++loadRevision_;
            effetRun_.supersede();
        });
    BtnEnveloppe.onClick = ui::guarded(dialogs_, [this] { BtnEnveloppeClick(); });
    BtnPlacerConvoi.onClick = ui::guarded(dialogs_, [this] { BtnPlacerConvoiClick(); });
    FibreExaminee.onChange = ui::guarded(dialogs_, [this] { FibreExamineeChange(); });
    // A guarded wrapper is built for each click so that it can capture the click's coordinates,
    // and it is called at once.
    GrapheConvoi.onClick = [this](int x, int y) { ui::guarded(dialogs_, [this, x, y] { GrapheConvoiClick(x, y); })(); };

    NatES.onClick = ui::guarded(dialogs_, [this] { NatESClick(); });
    Nes.onChange = ui::guarded(dialogs_, [this] { NesChange(); });
    BtnEffetCONVOI.onClick = ui::guarded(dialogs_, [this] { BtnEffetCONVOIClick(); });
    CourbeConvoi.onClick = ui::guarded(dialogs_, [this] { CourbeConvoiClick(); });
    // The grid's own answer is saved and canEdit is reset to false, so if the dispatched handler
    // does not complete, the cell stays read-only. Note that TESCanEditCell takes the row before
    // the column.
    TES.onCanEditCell = [this](int col, int row, bool& canEdit) {
        const bool asked = canEdit;
        canEdit = false;
        ui::dispatch(dialogs_, [&] {
            bool ok = asked;
            TESCanEditCell(row, col, ok);
            canEdit = ok;
        });
    };
    // a value cell takes a number of at most a million; the view keeps the user in a refused cell
    TES.onValidateCell = [](int, int, std::string& value, bool& valid) {
        valid = ui::acceptableInputCell(value, false);
    };
}

// Fills labels, start values and units for all ten rows, then shows only 6 = 2 × 1 + 4 rows, which
// is one lane up to P1.
void AxlesTab::FormCreate() {
    ui::UpdateGuard batch(TES);
    for (int r = 0; r < kTesRows; ++r) {
        TES.setCell(0, r, LabelCharge[r]);
        TES.setFloat(1, r, kStartValues[r]);
        TES.setCell(2, r, kUnits[r]);
        TES.setCellAlignment(1, r, ui::Align::Right);
    }
    TES.setColAlignment(1, ui::Align::Right);
    TES.setRowCount(6);
}

// UDL strips and roller tanks have their own sketch; every other kind uses the sketch of its lane
// count.
std::string AxlesTab::pictureFile(int kind, int lanes) {
    if (kind == kKindUDL) return kFileUDL;
    if (familyOf(kind) == Family::Roller) return kFileChar;
    return laneFile(lanes);
}

// Any other name, "Schema essieu 1.png" included, falls back to the one-lane picture.
std::string AxlesTab::pictureResource(const std::string& file) {
    if (file == kFileUDL) return "essieu-udl";
    if (file == kFileChar) return "essieu-char";
    for (int n = 2; n <= 3; ++n)
        if (file == laneFile(n)) return "essieu-" + ui::intText(n);
    return "essieu-1";
}

std::vector<ui::Control*> AxlesTab::inputs() {
    return {&NatES,        &Nes,          &TES,          &CourbeConvoi, &LimitesEnveloppe,
            &LimiteGauche, &LimiteDroite, &PasEnveloppe, &FibreExaminee};
}

void AxlesTab::showSketch(const std::string& file) {
    // a picture of the working directory replaces ours; a missing or broken file leaves ours
    if (!Image4.loadFile(file)) Image4.showResource(pictureResource(file));
}

void AxlesTab::setTesRows(int count) {
    TES.setRowCount(count);
}

void AxlesTab::labelRows(const char* const* labels, int first, int count) {
    for (int i = 0; i < count; ++i)
        TES.setCell(0, first + i, labels[i]);
}

// First the kind's default Les, Lr and P1 are set from DEFCONVOI, all ten rows are shown with the
// wheeled labels, and the lane maximum is reset to 3; the switch then adjusts rows 6 to 9, labels,
// visible rows and sketch per kind. For UDL, strip 1 is 3 m at 27 kN, strip 2 is 3 m at 7.5 kN and
// strip 3 is 1 m at 2.5 kN.
void AxlesTab::NatESClick() {
    const int k = NatES.itemIndex();
    if (k < 0 || k >= kKindCount) return;
    ui::UpdateGuard batch(TES);
    Les = DEFCONVOI[k][1];
    TES.setFloat(1, RowLes, Les);
    Lr = DEFCONVOI[k][0];
    TES.setFloat(1, RowLr, Lr);
    const double P = DEFCONVOI[k][2];

    Nes.setMaxValue(3);
    setTesRows(10);
    TES.setFloat(1, RowP1, P);
    labelRows(LabelCharge.data(), 0, kTesRows);

    const auto rows6to9 = [this](double a, double b, double c, double d) {
        TES.setFloat(1, RowE1, a);
        TES.setFloat(1, RowP2, b);
        TES.setFloat(1, RowE2, c);
        TES.setFloat(1, RowP3, d);
    };
    // Shows 2n + 4 rows: 6 for one lane (up to P1), 8 for two (up to P2), 10 for three.
    const auto lanesRows = [this] { setTesRows(2 * static_cast<int>(Nes.intValue()) + 4); };
    switch (k) {
    case kKindUDL:
        rows6to9(3, 7.5, 1, 2.5);
        lanesRows();
        showSketch(kFileUDL);
        labelRows(kStripLabels, RowLes, 8);
        break;
    case kKindBc:
        // Bc lanes 2 and 3 get gaps of 0.5 m and the same wheel load as lane 1.
        rows6to9(0.5, P, 0.5, P);
        lanesRows();
        showSketch(laneFile(static_cast<int>(Nes.intValue())));
        break;
    case kKindBt:
        rows6to9(1, P, 0, 0);
        // the spin edit pulls 3 lanes down to 2 itself
        Nes.setMaxValue(2);
        lanesRows();
        showSketch(laneFile(static_cast<int>(Nes.intValue())));
        break;
    case kKindLM1:
        // wheel loads of the tandems of lanes 2 and 3 (axles of 200 and 100 kN)
        rows6to9(1, 100, 1, 50);
        lanesRows();
        showSketch(laneFile(static_cast<int>(Nes.intValue())));
        break;
    // Single vehicles: Nes is set to 1 before its maximum drops to 1, and rows 6 to 9 are zeroed
    // because they are not read. Tracked tanks 3 and 4 relabel rows 3 to 5; roller tanks relabel
    // rows 2 to 5 and show the tank sketch.
    default:
        Nes.setValue(1);
        Nes.setMaxValue(1);
        rows6to9(0, 0, 0, 0);
        showSketch(laneFile(1));
        if (k == 3 || k == 4) labelRows(kTrackLabels, RowLr, 3);
        if (familyOf(k) == Family::Roller) {
            labelRows(kRollerLabels, RowLes, 4);
            showSketch(kFileChar);
        }
        setTesRows(6);
        break;
    }
}

// Values outside 1..3 are ignored. On one lane, kinds above 12 (the two roller tanks) show the
// tank sketch.
void AxlesTab::NesChange() {
    const int n = static_cast<int>(Nes.intValue());
    const int k = NatES.itemIndex();
    if (n < 1 || n > 3) return;
    setTesRows(2 * n + 4);
    if (n == 1)
        showSketch(k > 12 ? kFileChar : k == kKindUDL ? kFileUDL : laneFile(1));
    else
        showSketch(k == kKindUDL ? kFileUDL : laneFile(n));
}

// The answer is only ever narrowed. Row Les is locked for UDL strips and roller tanks, whose label
// shows it unused, and with one lane every row after P1 is locked.
void AxlesTab::TESCanEditCell(int ARow, int ACol, bool& CanEdit) const {
    // the label and unit columns are fixed: the grid has already said no for them
    (void)ACol;
    const int k = NatES.itemIndex();
    if (k == kKindUDL || familyOf(k) == Family::Roller) CanEdit = CanEdit && ARow != RowLes;
    if (Nes.intValue() == 1 && ARow > RowP1) CanEdit = false;
}

// itemIndex - 1 makes "Toutes" -1 for the chart. The envelope grid is refilled for the new
// coefficient, or cleared if the envelope is no longer current.
void AxlesTab::CourbeConvoiClick() {
    chart_.curve = CourbeConvoi.itemIndex() - 1;
    // the envelope grid follows the coefficient chosen
    if (envelope_) {
        if (envelopeCurrent())
            fillEnvelopeGrid();
        else
            clearEnvelope();
    }
    GrapheConvoi.redraw();
}

// Reads rows 0 to 2·lanes + 3 into the fields in TesRow order and leaves the rest at 0; two lanes
// read through P2. It stops at the first cell that is not a number.
bool AxlesTab::readInput(int lanes, AxleInput& in) {
    double* fields[kTesRows] = {&in.ec, &in.ed, &in.Les, &in.Lr, &in.e,
                                &in.P1, &in.e1, &in.P2,  &in.e2, &in.P3};
    // rows of the lanes not loaded are neither shown nor read
    const int used = 2 * lanes + 4;
    for (int r = 0; r < used; ++r) {
        const auto v = TES.tryGetFloat(1, r);
        if (!v) {
            dialogs_.warning("La valeur « " + TES.cell(1, r) + " » de la ligne « " + TES.cell(0, r) +
                             " » n'est pas un nombre.\r\nCorriger la cellule puis relancer le calcul.");
            return false;
        }
        *fields[r] = *v;
    }
    return true;
}

bool AxlesTab::engineReady() {
    const gmb::ParamGMB& p = view_.param;
    // Written as !(x > 0), so NaN values are refused along with zero and negatives.
    if (!(p.Theta > 0) || !(p.b > 0) || !(p.btab > 0)) {
        dialogs_.warning("Les paramètres θ et α du tablier doivent d'abord être définis sur l'onglet "
                         "principal.\r\nAucun coefficient n'a été calculé.");
        return false;
    }
    // the last recalculation must be the one of the values shown on the main tab
    if (!view_.state.current) {
        dialogs_.warning("Les données de l'onglet principal n'ont pas pu être recalculées (valeur en rouge "
                         "?).\r\nCorriger l'onglet principal puis relancer le calcul.");
        return false;
    }
    return true;
}

// Checks run in order (kind, lanes with roller tanks forced to 1, cell values, engine state,
// signs, reference load). The returned request carries its own copy of the engine parameters and
// fibres, so a computation apart from the window never reads the controls.
std::optional<AxlesTab::Request> AxlesTab::readRequest() {
    Request r;
    r.kind = NatES.itemIndex();
    if (r.kind < 0 || r.kind >= kKindCount) {
        dialogs_.warning("Choisir la nature des charges transversales.");
        return std::nullopt;
    }
    r.family = familyOf(r.kind);
    r.lanes = r.family == Family::Roller ? 1 : static_cast<int>(Nes.intValue());
    if (!readInput(r.lanes, r.in)) return std::nullopt;
    if (!engineReady()) return std::nullopt;

    // a negative width or thickness would turn a zone inside out and silently count nothing
    const auto negative = [&](double v, int row) {
        if (v >= 0) return false;
        dialogs_.warning("La ligne « " + TES.cell(0, row) +
                         " » doit être positive ou nulle.\r\nAucun coefficient n'a été calculé.");
        return true;
    };
    const AxleInput& in = r.in;
    const int n = r.lanes;
    if (negative(in.ec, RowEc) || negative(in.ed, RowEd) || negative(in.Lr, RowLr)) return std::nullopt;
    if (r.family == Family::Wheeled && negative(in.Les, RowLes)) return std::nullopt;
    // For strips, e1 and e2 are the widths of strips 2 and 3, and only the widths of the lanes in
    // use are checked; for wheeled kinds they are gaps and are not checked.
    if (r.family == Family::Strips &&
        ((n > 1 && negative(in.e1, RowE1)) || (n > 2 && negative(in.e2, RowE2))))
        return std::nullopt;
    // every multiplier is a load over the reference load
    if (r.family != Family::Roller && in.P1 == 0) {
        dialogs_.warning(std::string("La charge de référence ") +
                         (r.family == Family::Strips ? "UDL1 de la charge répartie n°1" : "P1 de l'essieu 1") +
                         " est nulle : les coefficients multiplicateurs Pi/P1 ne sont pas définis.\r\n"
                         "Saisir une charge de référence non nulle puis relancer le calcul.");
        return std::nullopt;
    }

    r.param = view_.param;
    // the tangent option as checked on the main tab; the batches prepare each fibre's tangents
    r.param.ENCORBTANGENTE = view_.TANGENTE.checked();
    r.tcheb = view_.TCHEB.checked();
    r.deck = DeckEdges{r.param.btab, view_.deck.BCHAUSG, view_.deck.BCHAUSD};
    r.y = axleFibres(r.param);
    return r;
}

// The first non-finite value refuses the whole set, with one error message.
bool AxlesTab::allFinite(const FiveCoefficients& values) {
    for (const auto& column : values)
        for (double v : column)
            if (!std::isfinite(v)) {
                dialogs_.error("Les coefficients GMB de ce chargement ne peuvent pas être évalués "
                               "(valeur non finie).\r\nAucun résultat n'a été modifié.");
                return false;
            }
    return true;
}

void AxlesTab::BtnEffetCONVOIClick() {
    // run.done() is reached only after the results are shown; every early return leaves the
    // computation not done.
    pages::Results::Computation run(results_);
    const std::optional<Request> r = readRequest();
    if (!r) return;
    const AxleLayout L = layoutAxles(r->in, r->family, r->lanes, r->deck);
    // The tab's Les and Lr take the values read, even if the computation later stops or is
    // refused.
    Les = r->in.Les;
    Lr = r->in.Lr;

    // The footway and zero-gap warnings do not stop the computation.
    if (L.RoueTrotG || L.RoueTrotD) dialogs_.warning("ATTENTION\r\nCirculation sur les trottoirs !");
    if (L.zeroGap)
        dialogs_.warning("ATTENTION\r\nPlusieurs camions de front mais écart(s) nul(s) entre essieux !");

    if (!executor_) {
        const std::optional<FiveCoefficients> values = axleCoefficients(r->param, L, r->y, r->tcheb, onProgress);
        if (!values || !allFinite(*values)) return;
        showResults(*r, L, *values);
        run.done();
        return;
    }
    // apart from the window; the grid, the report and the chart stay those of the last run until
    // this one shows, and stay so when it is interrupted or superseded
    const std::uint64_t loads = loadRevision_;
    const std::uint64_t engine = view_.state.generation;
    effetRun_.start(*executor_, "Calcul des coefficients GMB aux 201 fibres du tablier…",
                    [this, loads, engine, r = *r, L](ui::Progress& progress) -> ui::Executor::Show {
                        std::optional<FiveCoefficients> values =
                            axleCoefficients(r.param, L, r.y, r.tcheb,
                                             [&](int done, int total) { return progress.step(done, total); });
                        return [this, loads, engine, r, L, values = std::move(values)] {
                            // interrupted, or what it read changed meanwhile: the last results stay
                            if (!values || loads != loadRevision_ || engine != view_.state.generation ||
                                !view_.state.current)
                                return;
                            pages::Results::Computation shown(results_);
                            if (!allFinite(*values)) return;
                            showResults(r, L, *values);
                            shown.done();
                        };
                    });
}

// The memo is replaced by the report. The grid headers carry the harmonic m, so m = 1 gives "K1";
// the two ε headers are items 3 and 4 of the main tab's Coef.
void AxlesTab::showResults(const Request& r, const AxleLayout& L, const FiveCoefficients& values) {
    // everything is known: the report, then the grid
    const std::vector<std::string> lines = report(r.kind, r.lanes, r.in, L);
    {
        ui::UpdateGuard batch(MemoConvoi);
        MemoConvoi.clear();
        for (const std::string& line : lines)
            MemoConvoi.add(line);
    }

    ui::UpdateGuard batch(TabEs);
    TabEs.setDefaultRowHeight(23);
    TabEs.setRowHeight(0, 26);
    const std::string m = ui::intText(r.param.m);
    TabEs.setCell(1, 0, "K" + m);
    TabEs.setCell(2, 0, "μ" + m);
    TabEs.setCell(3, 0, "τ" + m);
    TabEs.setCell(4, 0, view_.Coef.itemText(3));
    TabEs.setCell(5, 0, view_.Coef.itemText(4));
    // summed in full precision and rounded once, by the cell's format
    TabEs.setFloatFormat("%.8f");
    for (int f = 0; f < kFibres; ++f) {
        TabEs.setCell(0, f + 1, ui::formatFloat("%.5f", r.y[f]));
        for (int c = 0; c < 5; ++c)
            TabEs.setFloat(c + 1, f + 1, values[c][f]);
    }

    chart_.computed = true;
    chart_.deck = r.deck;
    chart_.layout = L;
    chart_.y = r.y;
    for (int c = 0; c < 5; ++c) {
        // The chart's names and values are read back from the grid's cells, so chart and grid show
        // the same figures.
        chart_.names[c] = TabEs.cell(c + 1, 0);
        chart_.values[c].resize(kFibres);
        for (int f = 0; f < kFibres; ++f)
            chart_.values[c][f] = TabEs.getFloat(c + 1, f + 1);
    }
    chart_.curve = CourbeConvoi.itemIndex() - 1;
    GrapheConvoi.redraw();
}

std::vector<std::string> AxlesTab::report(int kind, int n, const AxleInput& in, const AxleLayout& L) const {
    using ui::format;
    const gmb::ParamGMB& p = view_.param;
    const pages::DeckGeometry& d = view_.deck;
    const Family family = L.family;
    const bool wheeled = family == Family::Wheeled;
    std::vector<std::string> r;
    // A Poisson's ratio of 0 is reported as ELU, any other value as ELS.
    r.push_back(std::string("***** EXAMEN DE LA REPARTITION TRANSVERSALE AUX ") +
                (p.poisson == 0 ? "ELU" : "ELS") + " : " + NatES.itemText(kind) + " SUR " + ui::intText(n) +
                " VOIES");
    r.push_back("***** DESCRIPTION DU PROFIL DU TABLIER");
    r.push_back(
        format("Largeur de dalle: [%.4fm .. %.4fm]=[-b .. +b]=%.4fm - Segment roulable: [%.4fm .. %.4fm]",
               -p.btab, p.btab, view_.Largeur.value(), d.BCHAUSG, d.BCHAUSD));
    r.push_back(format("Epaisseur corps de chaussée ec:%7.4fm - Epaisseur Dalle équivalente ed:%7.4fm", in.ec,
                       in.ed));
    r.push_back(format("***** DALLE RECTANGULAIRE EQUIVALENTE GMB : %7.4fm", view_.Leq.value()));
    r.push_back("***** DESCRIPTION DES CHARGES APPLIQUEES SUR LE TABLIER");
    if (wheeled) {
        r.push_back(
            format("Entraxe essieu Les :%6.3fm pour une largeur au sol des roues Lr :%6.3fm", in.Les, in.Lr));
        r.push_back("***** POSITIONS TRANSVERSALES DES ROUES DES ESSIEUX SUR LA CHAUSSEE");
        for (int i = 1; i <= n; ++i) {
            r.push_back("***** ESSIEU N° " + ui::intText(i));
            // Axle i's wheels are loads[2i-2] (left) and loads[2i-1] (right), zero-based.
            const LoadZone& g = L.loads[2 * i - 2];
            const LoadZone& dr = L.loads[2 * i - 1];
            r.push_back(format("Roue ou chenille gauche %d : [%7.4f ..<%7.4f>.. %7.4f]", 2 * i - 1, g.left,
                               g.centre, g.right));
            r.push_back(format("Roue ou chenille droite %d : [%7.4f ..<%7.4f>.. %7.4f]", 2 * i, dr.left,
                               dr.centre, dr.right));
        }
        for (int w = 1; w <= 2 * n; ++w) {
            const LoadZone& z = L.loads[w - 1];
            // A wheel in the void is reported as such even if it also reaches a footway.
            if (z.inVoid)
                r.push_back("La roue n°" + ui::intText(w) + " se situe hors ouvrage dans le vide !");
            else if (z.onFootway)
                r.push_back("La roue n°" + ui::intText(w) + " empiète sur le trottoir!");
        }
    } else if (family == Family::Strips) {
        r.push_back("***** POSITIONS TRANSVERSALES DES CHARGES REPARTIES SUR LA CHAUSSEE");
        for (int i = 1; i <= n; ++i) {
            const LoadZone& z = L.loads[i - 1];
            r.push_back(
                format("Charge répartie n°%d : [%7.4f ..<%7.4f>.. %7.4f]", i, z.left, z.centre, z.right));
        }
    } else {
        r.push_back("***** POSITION TRANSVERSALE DU CHAR A ROULEAU DE ROUES SUR LA CHAUSSEE");
        const LoadZone& z = L.loads[0];
        r.push_back(format("Charge répartie : [%7.4f ..<%7.4f>.. %7.4f]", z.left, z.centre, z.right));
    }
    r.push_back("***** DIFFUSION DES CHARGES AU NIVEAU DU FEUILLET MOYEN DE LA DALLE SOUS UN ANGLE DE 45° - "
                "IMPACT = Lr + 2.ec + ed");
    if (wheeled) {
        const double axleSpan = in.Les + in.Lr + 2 * in.ec + in.ed;
        r.push_back(format("Largeur impact de la charge P : %.4fm", L.impact));
        r.push_back(format(
            "La distance impactée par un essieu transversal est ainsi de %.4fm (Les + Lr + 2 x ec + ed)",
            axleSpan));
        // With Les = 2, Lr = 0.4, ec = 0.09 and ed = 0.5, the impact is 1.08 and the axle span
        // 3.08. Since 2.16 ≤ 3.08, the wheel impacts are reported as separated by 2 - 1.08 = 0.92
        // m.
        if (2 * L.impact > axleSpan)
            r.push_back("Les impacts des roues du même essieu se chevauchent.");
        else
            r.push_back(
                format("Les impacts des roues du même essieu sont séparés de %.4fm", in.Les - L.impact));
        const double thickness = 2 * in.ec + in.ed;
        // Axles 1 and 2 overlap when 2ec + ed exceeds the gap e1 less Lr. The overlap is the
        // distance between wheel 2's right zone edge and wheel 3's left zone edge.
        if (n > 1 && thickness > in.e1 - in.Lr)
            r.push_back(format("Les impacts des essieux 1 & 2 se chevauchent sur %.4fm",
                               std::abs(L.loads[1].zoneRight - L.loads[2].zoneLeft)));
        if (n == 3 && thickness > in.e2 - in.Lr)
            r.push_back(format("Les impacts des essieux 2 & 3 se chevauchent sur %.4fm",
                               std::abs(L.loads[3].zoneRight - L.loads[4].zoneLeft)));
        for (int i = 1; i <= n; ++i) {
            const LoadZone& g = L.loads[2 * i - 2];
            const LoadZone& dr = L.loads[2 * i - 1];
            r.push_back("***** ZONES DE DIFFUSION ESSIEU " + ui::intText(i));
            r.push_back(format("impact gauche: [%7.4fm .. %7.4fm] - impact droite: [%7.4fm .. %7.4fm]",
                               g.zoneLeft, g.zoneRight, dr.zoneLeft, dr.zoneRight));
        }
    } else {
        r.push_back("***** DIFFUSION DES CHARGES REPARTIES");
        for (int i = 1; i <= L.count; ++i) {
            const LoadZone& z = L.loads[i - 1];
            r.push_back(format("CHARGE %d - impact de %7.4fm Zone [%7.4fm .. %7.4fm]", i,
                               z.zoneRight - z.zoneLeft, z.zoneLeft, z.zoneRight));
        }
    }
    r.push_back(
        format("***** PARAMETRES FONDAMENTAUX DE LA DALLE GMB - torsion α : %.5f - entretoisement θ : %.5f - "
               "coefficient de poisson ν : %.3f",
               p.alpha, p.Theta, p.poisson));
    const double loadsKN[3] = {in.P1, in.P2, in.P3};
    if (wheeled) {
        r.push_back(
            "***** INFLUENCE DES ESSIEUX DE CHARGES 2xPi DIFFERENTES SUR LA REPARTITION TRANSVERSALE");
        r.push_back(
            "Pour des essieux de charges différentes sur la même ligne transversale, les charges Pi sont "
            "frappées par les coefficients réglementaires.");
        r.push_back(format(
            "La charge de référence pour tous les coefficients GMB est la charge P1 valant %.4f KN.", in.P1));
        for (int i = 1; i <= n; ++i) {
            const double Pi = loadsKN[i - 1];
            r.push_back(format("ESSIEU %d : charge totale de %8.4f KN soit 2 x %.4f KN.", i, 2 * Pi, Pi));
            // The multiplier shown for axle i is its left wheel's CoefM, which is Pi/P1 by the
            // header's rule.
            if (i > 1)
                r.push_back(format(
                    "Les coefficients GMB obtenus pour les impacts des roues de cet essieu sont affectés "
                    "d'un coefficient multiplicateur de %.7f",
                    L.loads[2 * i - 2].CoefM));
        }
    } else if (family == Family::Strips) {
        r.push_back("***** AJUSTEMENT DES COEFFICIENTS POUR TENIR COMPTE DES CHARGES REPARTIES DIFFERENTES");
        r.push_back(format("CHARGE REPARTIE 1:%8.4f KN : charge de référence", in.P1));
        for (int i = 2; i <= n; ++i)
            r.push_back(format("CHARGE REPARTIE %d:%8.4f KN : multiplication par %.7f", i, loadsKN[i - 1],
                               L.loads[i - 1].CoefM));
    }
    r.push_back("***** DETERMINATION DES COEFFICIENTS GMB - Harmonique " + view_.Harmonique.selectedText());
    r.push_back(
        "Les coefficients calculés correspondent au cumul des coefficients ajustés de la diffusion de chaque "
        "impact Pi sur la fibre moyenne de la dalle.");
    r.push_back(
        "NOTA BENE: Calcul des moments à effectuer en fonction exclusivement de la charge P1 de référence !");
    r.push_back("Pour les moments transversaux, la charge P1 de référence doit correspondre à sa transformée "
                "en série "
                "de fourier.");
    r.push_back("***** coefficients relatifs aux efforts tranchants");
    r.push_back(view_.BasculENTRETOISES.on() ? "Coefficients des entretoises transversales"
                                             : "Coefficients des poutres longitudinales");
    r.push_back(view_.BasculV.on()
                    ? "Valeur effort tranchant affichée au droit de la charge : valeur située à droite"
                    : "Valeur effort tranchant affichée au droit de la charge : valeur située à gauche");
    return r;
}

// Copies only Les, Lr and the chart; the grid, the memo and any envelope stay this tab's own.
void AxlesTab::takeResultsOf(const AxlesTab& other) {
    Les = other.Les;
    Lr = other.Lr;
    chart_ = other.chart_;
    GrapheConvoi.redraw();
}

// Groups of input controls with their captions, the envelope group taking the box's caption.
std::vector<pages::PageGroup> AxlesTab::shownInputs() {
    return {{"Chargement", {&NatES, &Nes}},
            {"Données du chargement", {&TES}},
            {BoxEnveloppe.caption(), {&LimitesEnveloppe, &LimiteGauche, &LimiteDroite, &PasEnveloppe, &FibreExaminee}}};
}

// The chart's group caption includes the curve chosen under CourbeConvoi.
std::vector<pages::PageGroup> AxlesTab::shownResults() {
    return {{"Coefficients à travers le tablier : " + CourbeConvoi.selectedText(), {&GrapheConvoi}},
            {BoxCommentaires.caption(), {&MemoConvoi}},
            {"Coefficients aux fibres du tablier", {&TabEs}},
            {BoxEnveloppe.caption(), {&TabEnveloppe}}};
}

} // namespace loads
