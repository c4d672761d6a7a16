#pragma once

#include "engine/CalculCoefsGUYON.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace loads {

/** Vehicle kinds of the axles tab, by item index of `NatES`. */
inline constexpr int kKindCount = 15;
/** Kind 0: up to three contiguous distributed strips (also A(l) and footway loads). */
inline constexpr int kKindUDL = 0;
inline constexpr int kKindBc = 1;
inline constexpr int kKindBt = 2;
inline constexpr int kKindLM1 = 5;

/**
 * Default dimensions and reference load of each kind, by `NatES` index: {Lr, Les, P1}.
 * Lr: width on the ground of a wheel, track, roller or strip 1 (m); Les: distance between the axes of
 * the two wheels of one axle (m); P1: load of one wheel or track of axle 1, or of strip 1 (kN), so that
 * the report's axle totals (2 × P1) are the load models' axle loads.
 * Only the ratios of the loads enter the coefficients.
 */
inline constexpr std::array<std::array<double, 3>, kKindCount> DEFCONVOI = {{
    {3.0, 0.0, 27.0},   // 0 distributed strips UDL
    {0.25, 2.0, 60.0},  // 1 Bc rear axle 12 t: 120 kN, 60 kN a wheel
    {0.6, 2.0, 80.0},   // 2 Bt tandem axle 16 t: 160 kN, 80 kN a wheel
    {0.85, 2.8, 360.0}, // 3 tank Mc80, tracks
    {1.0, 3.3, 550.0},  // 4 tank Mc120, tracks
    {0.4, 2.0, 150.0},  // 5 LM1 tandem of lane 1: 300 kN axles, 150 kN a wheel
    {0.6, 2.0, 200.0},  // 6 LM2 axle
    {0.6, 2.0, 600.0},  // 7 site vehicle 23 m³
    {0.6, 2.4, 750.0},  // 8 site vehicle 34 m³
    {0.2, 1.3, 60.0},   // 9 service vehicle
    {0.22, 2.0, 0.0},   // 10 fatigue vehicle, wheel A (no load of its own)
    {0.54, 2.0, 0.0},   // 11 fatigue vehicle, wheel B
    {0.27, 2.0, 0.0},   // 12 fatigue vehicle, wheel C
    {3.5, 0.0, 220.0},  // 13 tank Me80 on rollers
    {4.0, 0.0, 330.0},  // 14 tank Me120 on rollers
}};

/** Item texts of `NatES` (two of them end with a blank, as the sheet names of the export do). */
inline constexpr std::array<const char*, kKindCount> kKindTexts = {
    "Charge répartie UDL", "Essieu arrière Bc 12t ", "Tandem Bt 16t",       "Char 72t Mc80",
    "Char 110t Mc120",     "Essieu TS LM1 FLM3",     "Essieu TS LM2 ",      "Engin chantier 23m3",
    "Engin chantier 34m3", "Engin de service",       "Engin roue A FLM2/4", "Engin roue B FLM2/4",
    "Engin roue C FLM2/4", "char Me80 roul.22t",     "char Me120 roul.33t"};

/** Rows of the axle grid `TES`. */
enum TesRow : int { RowEc, RowEd, RowLes, RowLr, RowE, RowP1, RowE1, RowP2, RowE2, RowP3, kTesRows };

/** Labels of the rows of `TES` as the window opens (the wheeled axle). */
inline constexpr std::array<const char*, kTesRows> LabelCharge = {
    "ec : épaisseur de la chaussée et étanchéité",    // pavement and waterproofing thickness
    "ed : épaisseur de la dalle équivalente GMB",     // equivalent slab thickness
    "Les: largeur des essieux / axe des roues",       // distance between the wheel axes of an axle
    "Lr : largeur des roues jumelées ou non",         // width of a wheel on the ground
    "e  : excentrement axe roue G essieu 1 / axe OA", // left wheel of axle 1 from the deck axis
    "P1 : charge roues jumelées ou non Essieu 1",     // wheel load of axle 1, the reference load
    "e1 : écart latéral entre les essieux 1 & 2",     // right wheel of axle 1 to left wheel of axle 2
    "P2 : charge roues jumelées ou non Essieu 2",     // wheel load of axle 2
    "e2 : écart latéral entre essieux 2 & 3",         // right wheel of axle 2 to left wheel of axle 3
    "P3 : charge roues jumelées ou non Essieu 3"};    // wheel load of axle 3

/** How a kind loads the deck. Tracked tanks are computed as wheeled axles (two tracks Les apart). */
enum class Family { Strips, Roller, Wheeled };

Family familyOf(int kind);
/** Largest lane count of a kind: 3 for the strips, Bc and LM1, 2 for Bt, 1 for single vehicles. */
int maxLanes(int kind);

/** The ten values of `TES`; for the strips Lr, e, P1 are width, left edge and load of strip 1,
 *  e1, P2 and e2, P3 the widths and loads of strips 2 and 3. Lengths in m, loads in kN. */
struct AxleInput {
    double ec = 0, ed = 0, Les = 0, Lr = 0, e = 0, P1 = 0, e1 = 0, P2 = 0, e2 = 0, P3 = 0;
};

/** Deck abscissae the loads are judged against (m from the deck axis). */
struct DeckEdges {
    double btab = 0;    ///< the deck spans [-btab, +btab]
    double BCHAUSG = 0; ///< carriageway [BCHAUSG, BCHAUSD]
    double BCHAUSD = 0;
};

/** One wheel, track or strip: its footprint on the pavement and its spread zone on the middle plane. */
struct LoadZone {
    double left = 0, centre = 0, right = 0; ///< footprint
    double zoneLeft = 0, zoneRight = 0;     ///< spread zone, clamped into the deck
    double CoefM = 0;                       ///< its load over the reference load
    bool inVoid = false;                    ///< wheel footprint wholly off the deck: not counted
    bool onFootway = false;                 ///< wheel footprint reaching past a kerb
};

/**
 * The load set across the deck. Wheeled kinds: 2n wheels, 2i-1 and 2i the left and right wheels of
 * axle i; strips: n strips laid edge to edge from e; roller: one strip [e, e + Lr].
 */
struct AxleLayout {
    Family family = Family::Wheeled;
    int lanes = 1;
    int count = 0; ///< loads used in `loads`
    std::array<LoadZone, 6> loads{};
    double impact = 0;      ///< spread width of a wheel or of the roller / strip 1: Lr + 2·ec + ed
    double leftEnd = 0;     ///< left end of the load set on the pavement
    double rightEnd = 0;    ///< right end of the load set on the pavement
    bool RoueTrotG = false; ///< the load set reaches the left footway
    bool RoueTrotD = false;
    /** A lane beyond the first with a zero gap (or, for the strips, a zero width). */
    bool zeroGap = false;
};

/**
 * Footprints, 45° spread zones (through the pavement and half the slab), multipliers and the footway
 * and void tests of a load set. lanes is 1 to 3 (1 for the roller). A reference load of zero leaves
 * the multipliers at 0: the caller refuses it first.
 */
AxleLayout layoutAxles(const AxleInput& in, Family family, int lanes, const DeckEdges& deck);

/** Fibres of the axles tab's results: -btab to +btab in steps of Ltab/200. */
inline constexpr int kAxleFibres = 201;

/** The fibres of the results as their grid shows them (five decimals), from -btab to +btab. */
std::vector<double> axleFibres(const gmb::ParamGMB& p);

/** The loads of a layout that count, with their multipliers: wheels in the void are skipped, strips
 *  never. */
struct CountedLoads {
    std::vector<gmb::ContexteGMB::Zone> zones;
    std::vector<double> weights;
};
CountedLoads countedLoads(const AxleLayout& L);

/** Told how far a computation is (steps done out of total); a false answer stops it. */
using Progress = std::function<bool(int done, int total)>;

/** K, μ, τ, shear ε and support ε, one value per fibre each. */
using FiveCoefficients = std::array<std::vector<double>, 5>;

/**
 * The five coefficients of a load set at the fibres y, referred to the reference load: the sum over
 * the loads that count of CoefM × the mean coefficient over the load's spread zone (CalculZone), in
 * full precision. p is the engine set with ENCORBTANGENTE as the main tab's option (each fibre's
 * tangent lines are prepared on a copy); tcheb chooses the nine-point rule, else millimetre
 * trapezoids. Progress counts fibre-coefficient pairs; nothing when it stops the computation.
 */
std::optional<FiveCoefficients> axleCoefficients(const gmb::ParamGMB& p, const AxleLayout& L,
                                                  std::span<const double> y, bool tcheb,
                                                  const Progress& progress = {});

} // namespace loads
