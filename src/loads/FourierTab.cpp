#include "loads/FourierTab.h"

#include "ui/Dispatch.h"
#include "ui/GridCopy.h"
#include "ui/NumberText.h"

#include <cmath>
#include <numbers>

namespace loads {

namespace {


constexpr int kConvoy = 3;

/** What the page shows for each load kind, by `NatCharge` index. */
struct KindTexts {
    const char* item;
    const char* chargeLabel;
    const char* positionLabel;
};

constexpr KindTexts kKinds[] = {
    {"Charge ponctuelle Q appliquée à une distance a de l'appui gauche",
     "Intensité de la Charge ponctuelle Q", "Position a de la charge ponctuelle Q"},
    {"Charge uniformément répartie q sur la totalité de la travée L", "Intensité de la Charge répartie q",
     "Position de début a de la charge répartie q"},
    {"Charge partiellement  répartie q démarrant à la position x=a sur une longueur LC donnée",
     "Intensité de la Charge répartie q", "Position de début a de la charge répartie q"},
    {"Convoi à multiples essieux dont le premier essieu se situe à la distance a de l'appui gauche",
     "Intensité cumulée Q des charges du convoi", "Position de début a du 1er essieu du convoi"},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

/** Start convoy: two three-axle lorries one behind the other (load, distance to the next axle in m). */
constexpr struct {
    double load;
    double distance;
} kStartConvoy[] = {{30, 4.5}, {60, 1.5}, {60, 4.5}, {30, 4.5}, {60, 1.5}, {60, 0}};

constexpr const char* kConvoyHeaders[] = {"Charge Q", "Entraxe (m)", "Position (m)"};

/** Columns of `ConvFourier`. */
constexpr int kColLoad = 1;
constexpr int kColDistance = 2;
constexpr int kColAbscissa = 3;
constexpr int kColFirstHarmonic = 4;

/** One load of kinds 0 to 2 on a span L > 0. */
struct Load {
    double L;  ///< span (m)
    double Q;  ///< point load Q or load per metre q
    double a;  ///< point load, or start of the partial load (m)
    double LC; ///< length of the partial load (m)
};

/** sin(mπx/L), the shape of the harmonic m. */
double shape(int m, double x, double L) {
    return std::sin(m * std::numbers::pi * x / L);
}

/** Q_m(x) of the load kinds 0 to 2. */
double harmonic(int kind, int m, double x, const Load& p) {
    switch (kind) {
    case 0: // point load Q at a: (2Q/L)·sin(mπa/L)·sin(mπx/L)
        return 2 * p.Q / p.L * shape(m, p.a, p.L) * shape(m, x, p.L);
    case 1: // q over the whole span: (4q/(mπ))·sin(mπx/L) for odd m, 0 for even m
        return m % 2 == 1 ? 4 * p.Q / (m * std::numbers::pi) * shape(m, x, p.L) : 0.0;
    default: // q over [a, a + LC]: (4q/(mπ))·sin(mπx/L)·sin(mπ·LC/(2L))·sin(mπ(a + LC/2)/L)
        return 4 * p.Q / (m * std::numbers::pi) * shape(m, x, p.L) * std::sin(m * std::numbers::pi * p.LC / (2 * p.L)) *
               shape(m, p.a + p.LC / 2, p.L);
    }
}

/** Q_m(x) of one axle Q at xk: a point load while it stands on the span [0, L], nothing off it. */
double axleHarmonic(double Q, double xk, double L, int m, double x) {
    if (xk < 0 || xk > L) return 0.0;
    return 2 * Q / L * shape(m, xk, L) * shape(m, x, L);
}

} // namespace

FourierTab::FourierTab(ui::Dialogs& dialogs, ui::Clipboard& clipboard)
    : PORTEE("PORTEE", ui::NumEdit::Kind::Real, 3), CHARGE("CHARGE", ui::NumEdit::Kind::Real, 4),
      Position("Position", ui::NumEdit::Kind::Real, 4), LONGCHARGE("LONGCHARGE", ui::NumEdit::Kind::Real, 3),
      ABSCISSE("ABSCISSE", ui::NumEdit::Kind::Real, 4), MILIEUOA("MILIEUOA", "ABSCISSE X MILIEU OUVRAGE  "),
      NEssieux("NEssieux", ui::SpinEdit::Kind::Integer),
      NatCharge("NatCharge", "Nature de la charge à décomposer",
                {kKinds[0].item, kKinds[1].item, kKinds[2].item, kKinds[3].item}, 0),
      BtnFourier("BtnFourier", "DECOMPOSITION DE LA CHARGE EN SERIE DE FOURIER"),
      BtnExcelFourier("BtnExcelFourier", "Transfert EXCEL\r\nde la série de Fourier"),
      Intensites("Intensites", 2, kHarmonics + 1),
      ConvFourier("ConvFourier", kColFirstHarmonic + kHarmonics, 7),
      TabFourier("TabFourier", kSteps + 2, kHarmonics + 2),
      LabelImageFourier("LabelImageFourier",
                        "Schéma de principe de la décomposition de la charge en série de "
                        "Fourier (harmonique m = 1) - formule de l'intensité selon sa "
                        "position x"),
      ImageFourier("ImageFourier"), dialogs_(dialogs), clipboard_(clipboard) {
    results_.watch(inputs());
    LabelImageFourier.setWordWrap(true);
    PORTEE.setLabel("Portée L de la travée");
    PORTEE.setSuffix("m");
    PORTEE.setValue(15);
    // the labels of the point load until the first change of kind
    CHARGE.setLabel("Charge ponctuelle Q");
    CHARGE.setValue(10);
    Position.setLabel("Position a charge ponctuelle Q");
    Position.setSuffix("m");
    Position.setValue(1);
    LONGCHARGE.setLabel("Longueur LC charge répartie q partiellement");
    LONGCHARGE.setSuffix("m");
    LONGCHARGE.setValue(5.3);
    LONGCHARGE.setEnabled(false);
    ABSCISSE.setLabel("abscisse longitudinale x calcul intensité Qm");
    ABSCISSE.setSuffix("m");
    ABSCISSE.setValue(7.5);
    MILIEUOA.setHint("Calcul des intensités à mi-travée : x = L/2");

    NEssieux.setLabel("Nombre d'essieux constitutifs du convoi mobile ");
    NEssieux.setMinValue(2);
    NEssieux.setMaxValue(50);
    NEssieux.setValue(6);
    NEssieux.setVisible(false);

    BtnExcelFourier.setHint(
        "Transfert de la décomposition de la charge en série de Fourier dans une feuille XLS");

    Intensites.setFloatFormat("%.6f");
    // room for a signed intensity in tens
    Intensites.setColWidth(1, 80);
    Intensites.setCell(0, 0, "x=");
    Intensites.setCell(1, 0, "Intensité Qm");
    for (int m = 1; m <= kHarmonics; ++m)
        Intensites.setCell(0, m, ui::format("m=%.2d", m));
    Intensites.setHint("Harmonique m - Intensité Qm à l'abscisse x\r\n"
                       "Un clic de souris copie la valeur de la cellule dans le presse papier");

    ConvFourier.setFloatFormat("%.6f");
    ConvFourier.setColWidth(0, 75);
    ConvFourier.setDefaultRowHeight(30);
    ConvFourier.setRowHeight(0, 35);
    // six axles and the first harmonics in view on a 1366-pixel screen; the rest scrolls
    ConvFourier.setWidth(620);
    ConvFourier.setHeight(240);
    ConvFourier.setEditable(true);
    ConvFourier.setEditor(ui::CellEditor::Float);
    for (int c = kColAbscissa; c < ConvFourier.colCount(); ++c)
        ConvFourier.setColEditable(c, false);
    for (int r = 1; r < ConvFourier.rowCount(); ++r)
        ConvFourier.setCell(0, r, ui::format("%.2d", r));
    ConvFourier.setHint("Saisir uniquement la charge Q de chaque essieu (en tonnes ou en kN) et l'entraxe "
                        "longitudinal avec l'essieu suivant.\r\n"
                        "Les positions se déduisent de celle du premier essieu, situé à la distance a de "
                        "l'appui gauche ;\r\ncertains essieux peuvent se trouver hors de la travée.");

    TabFourier.setDefaultColWidth(60);
    // the ten harmonics and a dozen abscissae in view beside the convoy; the rest scrolls
    TabFourier.setDefaultRowHeight(22);
    TabFourier.setWidth(700);
    TabFourier.setFloatFormat("%.2f");
    TabFourier.setHint("Un clic de souris copie la valeur de la cellule dans le presse papier");

    ImageFourier.setWidth(560);
    ImageFourier.setHeight(342);
    ImageFourier.showResource(pictureResource(0));

    NatCharge.onClick = ui::guarded(dialogs_, [this] { NatChargeClick(); });
    MILIEUOA.onClick = ui::guarded(dialogs_, [this] { MILIEUOAClick(); });
    NEssieux.onChange = ui::guarded(dialogs_, [this] { NEssieuxChange(); });
    BtnFourier.onClick = ui::guarded(dialogs_, [this] { BtnFourierClick(); });
    for (ui::StringGrid* grid : {&Intensites, &ConvFourier, &TabFourier})
        ui::copyOnClick(*grid, dialogs_, clipboard_);
    // the axle cells take a number of at most a million or nothing (read as 0); the view keeps the user in a refused cell
    ConvFourier.onValidateCell = [](int, int, std::string& value, bool& valid) {
        valid = ui::acceptableInputCell(value, true);
    };
}

void FourierTab::FormCreate() {
    {
        ui::UpdateGuard batch(ConvFourier);
        for (int c = 0; c < 3; ++c)
            ConvFourier.setCell(kColLoad + c, 0, kConvoyHeaders[c]);
        for (int m = 1; m <= kHarmonics; ++m)
            ConvFourier.setCell(kColAbscissa + m, 0, "m=" + ui::intText(m));
        int row = 1;
        for (const auto& axle : kStartConvoy) {
            ConvFourier.setFloat(kColLoad, row, axle.load);
            ConvFourier.setFloat(kColDistance, row, axle.distance);
            ++row;
        }
    }
    ui::UpdateGuard batch(TabFourier);
    TabFourier.setCell(0, 0, "m \\ x");
    for (int m = 1; m <= kHarmonics; ++m)
        TabFourier.setCell(0, m, "m=" + ui::intText(m));
}

std::string FourierTab::pictureResource(int kind) {
    return "fourier" + ui::intText(kind);
}

std::string FourierTab::pictureFile(int kind) {
    return "Fourier" + ui::intText(kind) + ".png";
}

std::vector<ui::Control*> FourierTab::inputs() {
    return {&NatCharge, &PORTEE,   &CHARGE,   &Position,   &LONGCHARGE,
            &MILIEUOA,  &ABSCISSE, &NEssieux, &ConvFourier};
}

void FourierTab::NatChargeClick() {
    const int k = NatCharge.itemIndex();
    if (k < 0 || k >= kKindCount) return;
    // a picture of the working directory replaces ours; a missing or broken file leaves ours
    if (!ImageFourier.loadFile(pictureFile(k))) ImageFourier.showResource(pictureResource(k));

    const double L = PORTEE.value();
    const double a = Position.value();
    if (a + LONGCHARGE.value() > L) LONGCHARGE.setValue(L - a);

    NEssieux.setVisible(k == kConvoy);
    CHARGE.setLabel(kKinds[k].chargeLabel);
    Position.setLabel(kKinds[k].positionLabel);
    if (k == 1) {
        Position.setValue(0);
        LONGCHARGE.setValue(L);
    }
    Position.setEnabled(k != 1);
    LONGCHARGE.setEnabled(k == 2);
    CHARGE.setEnabled(k != kConvoy);
}

void FourierTab::MILIEUOAClick() {
    // x is set once, at the click: a later change of L does not move it
    if (MILIEUOA.checked()) ABSCISSE.setValue(PORTEE.value() / 2);
    ABSCISSE.setEnabled(!MILIEUOA.checked());
}

void FourierTab::NEssieuxChange() {
    const int n = static_cast<int>(NEssieux.intValue());
    ui::UpdateGuard batch(ConvFourier);
    // the loads and distances of the rows kept stay as typed
    ConvFourier.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r)
        ConvFourier.setCell(0, r, "Essieu " + ui::intText(r));
}

bool FourierTab::convoyReadable(int axles) {
    for (int r = 1; r <= axles; ++r) {
        // the distance after the last axle is not used
        for (int c : {kColLoad, kColDistance}) {
            if (c == kColDistance && r == axles) continue;
            if (ConvFourier.tryGetFloat(c, r)) continue;
            dialogs_.warning(
                "Convoi, essieu " + ui::intText(r) + " : " + (c == kColLoad ? "la charge" : "l'entraxe") +
                " « " + ConvFourier.cell(c, r) +
                " » n'est pas un nombre.\r\nCorriger la cellule puis relancer la décomposition.");
            return false;
        }
    }
    return true;
}

void FourierTab::BtnFourierClick() {
    pages::Results::Computation run(results_);
    const double L = PORTEE.value();
    // every intensity divides by L
    if (!(L > 0)) {
        dialogs_.warning("La portée L de la travée doit être strictement positive.\r\n"
                         "Aucune décomposition n'a été calculée.");
        return;
    }
    const int k = NatCharge.itemIndex();
    if (k < 0 || k >= kKindCount) {
        dialogs_.warning("Choisir la nature de la charge à décomposer.");
        return;
    }
    const int n = static_cast<int>(NEssieux.intValue());
    if (k == kConvoy && !convoyReadable(n)) return;

    if (Position.value() + LONGCHARGE.value() > L) LONGCHARGE.setValue(L - Position.value());

    ui::UpdateGuard convoyBatch(ConvFourier);
    ui::UpdateGuard intensitiesBatch(Intensites);
    ConvFourier.setFloat(kColAbscissa, 1, Position.value());
    Intensites.setCell(0, 0, "x=" + ui::fixedText(ABSCISSE.value(), ABSCISSE.decimals()));

    const double x = ABSCISSE.value();
    const Load load{L, CHARGE.value(), Position.value(), LONGCHARGE.value()};
    if (k != kConvoy) {
        for (int m = 1; m <= kHarmonics; ++m)
            Intensites.setFloat(1, m, harmonic(k, m, x, load));
    } else {
        CHARGE.setValue(0);
        for (int r = 1; r <= n; ++r) {
            const double Q = ConvFourier.getFloat(kColLoad, r);
            CHARGE.setValue(CHARGE.value() + Q);
            // the axles follow the first one toward the left support
            if (r > 1)
                ConvFourier.setFloat(kColAbscissa, r,
                                     ConvFourier.getFloat(kColAbscissa, r - 1) -
                                         ConvFourier.getFloat(kColDistance, r - 1));
            const double xk = ConvFourier.getFloat(kColAbscissa, r);
            for (int m = 1; m <= kHarmonics; ++m) {
                const double q = axleHarmonic(Q, xk, L, m, x);
                ConvFourier.setFloat(kColAbscissa + m, r, q);
                Intensites.setFloat(1, m, r == 1 ? q : Intensites.getFloat(1, m) + q);
            }
        }
    }

    ui::UpdateGuard tableBatch(TabFourier);
    TabFourier.setFloatFormat("%.3f");
    for (int j = 0; j <= kSteps; ++j)
        TabFourier.setFloat(j + 1, 0, L * j / kSteps);
    TabFourier.setFloatFormat("%.6f");
    for (int m = 1; m <= kHarmonics; ++m) {
        for (int j = 0; j <= kSteps; ++j) {
            // the abscissa as shown, to three decimals
            const double xj = TabFourier.getFloat(j + 1, 0);
            if (k != kConvoy) {
                TabFourier.setFloat(j + 1, m, harmonic(k, m, xj, load));
                continue;
            }
            TabFourier.setFloat(j + 1, m, 0);
            for (int r = 1; r <= n; ++r) {
                const double xk = ConvFourier.getFloat(kColAbscissa, r);
                if (xk < 0 || xk > L) continue;
                TabFourier.setFloat(j + 1, m,
                                    TabFourier.getFloat(j + 1, m) +
                                        axleHarmonic(ConvFourier.getFloat(kColLoad, r), xk, L, m, xj));
            }
        }
    }
    TabFourier.setCell(1, kHarmonics + 1, NatCharge.selectedText());
    run.done();
}

std::vector<pages::PageGroup> FourierTab::shownInputs() {
    std::vector<pages::PageGroup> out{
        {"Charge longitudinale", {&NatCharge, &PORTEE, &CHARGE, &Position, &LONGCHARGE, &NEssieux, &ABSCISSE, &MILIEUOA}}};
    // the convoy's axles are typed in its grid, which the results complete
    if (NatCharge.itemIndex() == 3) out.push_back({"Convoi", {&ConvFourier}});
    return out;
}

std::vector<pages::PageGroup> FourierTab::shownResults() {
    std::vector<pages::PageGroup> out;
    if (NatCharge.itemIndex() == 3) out.push_back({"Convoi : essieux et intensités Qm", {&ConvFourier}});
    out.push_back({"Intensités Qm(x) à l'abscisse x", {&Intensites}});
    out.push_back({"Intensités Qm le long de la travée", {&TabFourier}});
    return out;
}

} // namespace loads
