/*
 * Builds and drives the skew-slab page. It lays out and labels the controls, fills the default
 * outline, reads the grid and fields into a SkewSlabInput, passes it to equivalentSlab and writes
 * the result into the result fields, the note and the plan drawing. The point count sets the
 * grid's rows. Row 0 holds the headers, column 0 the point numbers, and columns 1 and 2 the X and
 * Z of each point from row 1. A click checks everything before writing, so any refusal leaves the
 * page untouched. The last plan is kept in plan_ for the drawing and can be copied from another
 * tab.
 */
#include "structure/SkewSlabTab.h"

#include "ui/Dispatch.h"
#include "ui/NumberText.h"

#include <cmath>
#include <initializer_list>
#include <variant>

namespace structure {

namespace {

using Kind = ui::NumEdit::Kind;

/** Default outline: a slab 10 m wide and 1.39 m deep with cantilevers, clockwise from the top. */
constexpr SectionVertex kDefaultOutline[] = {
    {0, 1.32}, {3.5, 1.39}, {5, 1.39},   {5, 1.19}, {4, 0.8},   {3.5, 0.3}, {3.5, 0},
    {0, 0},    {-3.5, 0},   {-3.5, 0.3}, {-4, 0.8}, {-5, 1.05}, {-5, 1.25}, {-3.5, 1.25},
};

// An outline encloses an area only with three points or more.
constexpr int kMinPoints = 3;
// a bound that keeps the grid's memory and the report reasonable
constexpr int kMaxPoints = 500;

// Sets up an editable input with its label, unit, starting value and hint.
void field(ui::NumEdit& f, const char* label, const char* suffix, double value, const char* hint) {
    f.setLabel(label);
    f.setSuffix(suffix);
    f.setValue(value);
    f.setHint(hint);
}

// Sets up a read-only result field with no starting value. The hint is optional.
void result(ui::NumEdit& f, const char* label, const char* suffix, const char* hint = "") {
    f.setLabel(label);
    f.setSuffix(suffix);
    f.setReadOnly(true);
    f.setHint(hint);
}

} // namespace

SkewSlabTab::SkewSlabTab(ui::Dialogs& dialogs)
    : BoxProfil("BoxProfil", "PROFIL EN TRAVERS THEORIQUE DE LA DALLE REELLE"), Image1("Image1"),
      GEOMDAL("GEOMDAL", 3, 15), POINTS("POINTS", ui::SpinEdit::Kind::Integer),
      DessinContour("DessinContour"), BoxDalleReelle("BoxDalleReelle", "DALLE REELLE - Caractéristiques "),
      PORTEEDAL("PORTEEDAL", Kind::Real, 4), BIAISDAL("BIAISDAL", Kind::Real, 6),
      MGAUCHE("MGAUCHE", Kind::Real, 6), MDROITE("MDROITE", Kind::Real, 6), ChargeP("ChargeP", Kind::Real, 5),
      EdalVar("EdalVar", Kind::Real, 2), FlecheVar("FlecheVar", Kind::Real, 8),
      LDREEL("LDREEL", Kind::Real, 4),
      InertieVar("InertieVar", "Dalle à Inertie VARIABLE longitudinalement", false),
      BoxEquivalente("BoxEquivalente", "RESULTATS : PORTEE et DALLE EQUIVALENTE"),
      ToggleDal("ToggleDal", "Hauteur Dalle équivalente imposée", "Largeur  Dalle équivalente imposée", true),
      BtnDALLE("BtnDALLE", "CALCUL INERTIE -  DALLE EQUIVALENTE"), HDALEQ("HDALEQ", Kind::Real, 6),
      LARGDALEQ("LARGDALEQ", Kind::Real, 6), ENTRETOISEMENT("ENTRETOISEMENT", Kind::Real, 5),
      PORTEQ("PORTEQ", Kind::Real, 6),
      BoxCalculees("BoxCalculees", "DALLE REELLE - Caractéristiques principales calculées"),
      SURFDAL("SURFDAL", Kind::Real, 8), XGDAL("XGDAL", Kind::Real, 8), YGDAL("YGDAL", Kind::Real, 8),
      INERTIEDAL("INERTIEDAL", Kind::Real, 8), LMAX("LMAX", Kind::Real, 8), HMAX("HMAX", Kind::Real, 8),
      BoxBiais("BoxBiais", "SCHEMA DE PRINCIPE DE LA DALLE BIAISE ET DE LA PORTEE ISOTATIQUE EQUIVALENTE"),
      Image2("Image2"),
      BoxMeca("BoxMeca",
              "SCHEMA DE PRINCIPE DE LA DALLE MECANIQUE EQUIVALENTE ET DE LA DALLE MECANIQUE REDRESSEE"),
      Image3("Image3"), DessinPlan("DessinPlan"), MemoDAL("MemoDAL"), dialogs_(dialogs) {
    results_.watch(inputs());
    // Row 0 holds the headers and column 0 the point numbers, so neither scrolls with the
    // coordinates.
    GEOMDAL.setFixedRows(1);
    GEOMDAL.setFixedCols(1);
    GEOMDAL.setFloatFormat("%.5f");
    GEOMDAL.setEditable(true);
    GEOMDAL.setEditor(ui::CellEditor::Float);
    GEOMDAL.setDefaultAlignment(ui::Align::Center);
    GEOMDAL.setDefaultRowHeight(20);
    GEOMDAL.setColWidth(0, 51);
    GEOMDAL.setColWidth(1, 74);
    GEOMDAL.setColWidth(2, 74);
    // eleven points in view; a longer outline scrolls inside the grid
    GEOMDAL.setWidth(51 + 74 + 74 + 24);
    // Twelve rows of 20 px (the header and eleven points) plus 4 px.
    GEOMDAL.setHeight(12 * 20 + 4);
    // setCell takes the column first, so these three headers run across row 0.
    GEOMDAL.setCell(0, 0, "Points");
    GEOMDAL.setCell(1, 0, "Abs. X");
    GEOMDAL.setCell(2, 0, "Ord. Z");
    GEOMDAL.setHint("Saisie des coordonnées X et Z des points sommets de la dalle réelle résistante  hors "
                    "superstructures");

    POINTS.setLabel("Nombre de points constitutifs Dalle");
    POINTS.setHint("Permet de définir la géométrie de la dalle réelle résistante hors superstructures");
    // an outline needs three points
    POINTS.setMinValue(kMinPoints);
    // Capped at kMaxPoints.
    POINTS.setMaxValue(kMaxPoints);
    // 14, the length of kDefaultOutline, which FormCreate writes into these rows.
    POINTS.setValue(14);

    // Both moment fields share this hint.
    const char* momentHint =
        "Moment sur appui produit par la charge répartie p appliquée sur cette seule travée.\r\n"
        "0 pour une travée indépendante ou pour une travée de rive d'un tablier continu non encastrée ;\r\n"
        "une autre valeur pour les portiques et les travées intermédiaires (PIPO, PICF).";
    field(PORTEEDAL, "Portée  réelle L = Lb de la  dalle", "m", 17,
          "Portée biaise de la travée, mesurée entre les axes des appuis d'extrémité");
    // 88.888888 grades is 80°. A square deck would be 100 grades.
    field(BIAISDAL, "Biais angle PHI  de la dalle", "grades", 88.888888,
          "Angle PHI entre l'axe longitudinal du tablier et les axes des appuis\r\n100 grades pour une dalle "
          "droite");
    field(MGAUCHE, "Moment sur Appui gauche", "KN.m", 0, momentHint);
    field(MDROITE, "Moment sur appui à droite", "KN.m", 36.125, momentHint);
    // The two moments are set to accept signed values.
    MGAUCHE.setSigned(true);
    MDROITE.setSigned(true);
    field(
        ChargeP, "Charge répartie p sur travée", "KN/m", 1,
        "Charge uniformément répartie p sur cette seule travée, 1 par défaut ;\r\nles autres travées ne sont "
        "pas chargées.");
    field(EdalVar, "Module E dalle inertie variable", "MPa", 35982,
          "A renseigner uniquement pour une dalle à inertie variable");
    field(
        FlecheVar, "déformée mi-travée charge p", "m", 0.000148,
        "Déformée à mi-travée sous la charge p\r\nA renseigner uniquement pour une dalle à inertie variable");
    field(LDREEL, "Largeur droite LD = 2.bd travée", "m", 10,
          "Largeur droite du tablier, mesurée perpendiculairement à son axe");
    InertieVar.setHint("A cocher si la dalle de la travée est à inertie variable");

    ToggleDal.setHint("Sélection de la base ou hauteur à figer pour  déterminer la dalle rectangulaire "
                      "équivalente disposant du même moment quadratique que la dalle réelle.");
    // The depth starts editable and the width read-only, which matches ToggleDal's starting state
    // (on, depth imposed). ToggleDalClick swaps them.
    field(HDALEQ, "Epaisseur ou hauteur Dalle  e", "m", 1.25,
          "Epaisseur e de la dalle rectangulaire équivalente");
    field(LARGDALEQ, "Largeur totale Dalle B = 2bm ", "m", 0,
          "Largeur B = 2bm de la dalle rectangulaire "
          "équivalente");
    LARGDALEQ.setReadOnly(true);
    result(ENTRETOISEMENT, "Paramètre Entretoisement", "",
           "Theta = b / Leq\r\nValeur à retenir pour les coefficients GMB avec alpha = 1 (pont dalle).\r\n"
           "Elle ne dépend pas de la contrainte géométrique imposée à la dalle équivalente.\r\n"
           "Voir la note à droite pour choisir le bon theta");
    result(PORTEQ, "Portée isostatique équivalente Leq = L0b", "m",
           "Portée de la travée isostatique dont la flèche sous une charge uniformément répartie\r\n"
           "est égale à celle de la travée continue");

    result(SURFDAL, "Surface transversale", "m²");
    result(XGDAL, "CENTRE DE GRAVITE : Abscisse Xg ", "m", "Dans le repère des points saisis");
    result(YGDAL, "CENTRE DE GRAVITE : Ordonnée Yg ", "m", "Dans le repère des points saisis");
    result(INERTIEDAL, "Moment quadratique d'Inertie Igx", "m4",
           "Par rapport à l'axe horizontal passant par le centre de gravité");
    // each extent under the label of what it is
    result(LMAX, "Distance horizontale entre les points extrêmes", "m");
    // The extents come from the section's width and height, Xmax − Xmin and Zmax − Zmin.
    result(HMAX, "Distance verticale entre les points haut et bas", "m");

    MemoDAL.setReadOnly(true);
    MemoDAL.setWordWrap(false);
    MemoDAL.setScrollBars(ui::ScrollBars::Both);

    // sizes that keep every input of the page in view on a 1366 × 768 screen; the memo scrolls
    Image1.setWidth(280);
    // Image1 and DessinContour are sized for the narrow column, the other images, the plan and the
    // memo for the wide one.
    Image1.setHeight(140);
    Image2.setWidth(560);
    Image2.setHeight(135);
    Image3.setWidth(560);
    Image3.setHeight(135);
    DessinContour.setWidth(280);
    DessinContour.setHeight(150);
    DessinPlan.setWidth(560);
    DessinPlan.setHeight(150);
    MemoDAL.setWidth(560);
    MemoDAL.setHeight(140);
    // the long captions of the schemes and of the switch in a smaller face, for the same reason
    ui::Font small;
    // Seven points, for the long captions of the scheme boxes and the switch.
    small.size = 7;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&BoxProfil, &BoxBiais, &BoxMeca, &ToggleDal})
        c->setFont(small);
    Image1.showResource(kPictureSection);
    Image2.showResource(kPictureSkew);
    Image3.showResource(kPictureStraightened);

    DessinContour.setHint(
        "Contour saisi, à l'échelle : points numérotés, côté de fermeture en tirets, centre "
        "de gravité G");
    DessinPlan.setHint("Plan de la dalle biaise et de la dalle mécanique redressée, à la même échelle, "
                       "d'après le dernier calcul");
    // Each paint re-reads the grid through outlineSketch, so the sketch follows the typed cells
    // without a computation. The grid's change signal below triggers the repaint.
    DessinContour.onPaint = [this](ui::Surface& s) { drawOutline(s, outlineSketch()); };
    // The plan appears only once a computation has set plan_. Until then a note stands in.
    DessinPlan.onPaint = [this](ui::Surface& s) {
        if (plan_)
            drawSkewPlan(s, *plan_);
        else
            drawNote(s, "Le plan de la dalle biaise et de la dalle redressée s'affiche après le calcul.");
    };
    // Any grid change repaints the contour.
    GEOMDAL.changed.connect([this] { DessinContour.redraw(); });

    POINTS.onChange = ui::guarded(dialogs_, [this] { POINTSChange(); });
    ToggleDal.onClick = ui::guarded(dialogs_, [this] { ToggleDalClick(); });
    BtnDALLE.onClick = ui::guarded(dialogs_, [this] { BtnDALLEClick(); });
    // a coordinate is a number of at most a million or nothing (read as 0); the view keeps the user in a refused cell
    GEOMDAL.onValidateCell = [](int, int, std::string& value, bool& valid) {
        valid = ui::acceptableInputCell(value, true);
    };
}

// POINTSChange must run first so that the rows exist, then the default points go into rows 1 to
// 14. The grid's updates are batched under the guard.
void SkewSlabTab::FormCreate() {
    ui::UpdateGuard batch(GEOMDAL);
    POINTSChange();
    int row = 1;
    for (const SectionVertex& p : kDefaultOutline) {
        GEOMDAL.setFloat(1, row, p.X);
        GEOMDAL.setFloat(2, row, p.Z);
        ++row;
    }
}

// The controls whose values the computation reads; the constructor hands this same list to
// results_.watch.
std::vector<ui::Control*> SkewSlabTab::inputs() {
    return {&POINTS,  &GEOMDAL,   &PORTEEDAL, &BIAISDAL,   &MGAUCHE,   &MDROITE, &ChargeP,
            &EdalVar, &FlecheVar, &LDREEL,    &InertieVar, &ToggleDal, &HDALEQ,  &LARGDALEQ};
}

// Row 0 holds the headers, so n points need n + 1 rows. Going from 14 to 10 points clears rows 11
// to 14, then leaves 11 rows.
void SkewSlabTab::POINTSChange() {
    const int n = static_cast<int>(POINTS.intValue());
    ui::UpdateGuard batch(GEOMDAL);
    // the coordinates of the rows kept stay as typed; the rows dropped lose theirs, so that rows
    // added again start empty, never with hidden leftovers the computation would use
    for (int r = n + 1; r < GEOMDAL.rowCount(); ++r)
        for (int c = 0; c < GEOMDAL.colCount(); ++c)
            GEOMDAL.setCell(c, r, "");
    // Rows are renumbered from 1 after each change.
    GEOMDAL.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r)
        GEOMDAL.setInt(0, r, r);
}

// On means depth imposed: the width becomes read-only and the depth editable. Off swaps them.
void SkewSlabTab::ToggleDalClick() {
    LARGDALEQ.setReadOnly(ToggleDal.on());
    HDALEQ.setReadOnly(!ToggleDal.on());
}

// Reads as many rows as the grid has rather than the POINTS value. A single cell that is not a
// number clears the points and marks the sketch unreadable, so the note is drawn instead of a
// partial outline.
OutlineSketch SkewSlabTab::outlineSketch() const {
    OutlineSketch sketch;
    const int n = GEOMDAL.rowCount() - 1;
    for (int r = 1; r <= n; ++r) {
        const std::optional<double> x = GEOMDAL.tryGetFloat(1, r);
        const std::optional<double> z = GEOMDAL.tryGetFloat(2, r);
        if (!x || !z) {
            sketch.readable = false;
            sketch.points.clear();
            break;
        }
        sketch.points.push_back({*x, *z});
    }
    return sketch;
}

// Reads the number of rows given by POINTS, X before Z. The first cell that is not a number ends
// the reading with a warning that names the point, the coordinate and the cell's text, and no
// points are returned.
std::optional<std::vector<SectionVertex>> SkewSlabTab::readOutline() {
    const int n = static_cast<int>(POINTS.intValue());
    std::vector<SectionVertex> points;
    for (int r = 1; r <= n; ++r) {
        SectionVertex p;
        for (int c : {1, 2}) {
            const std::optional<double> v = GEOMDAL.tryGetFloat(c, r);
            if (!v) {
                refuse("Point n° " + ui::intText(r) + " : " + (c == 1 ? "l'abscisse X" : "l'ordonnée Z") +
                       " « " + GEOMDAL.cell(c, r) +
                       " » n'est pas un nombre.\r\nCorriger la cellule puis relancer le calcul.");
                return std::nullopt;
            }
            (c == 1 ? p.X : p.Z) = *v;
        }
        points.push_back(p);
    }
    return points;
}

// Every refusal adds that no result was changed, which holds because each refusal returns before
// show.
void SkewSlabTab::refuse(const std::string& message) {
    dialogs_.warning(message + "\r\nAucun résultat n'a été modifié.");
}

// The Computation object is created before any check, and done() is called only after show has
// written the results.
void SkewSlabTab::BtnDALLEClick() {
    pages::Results::Computation run(results_);
    // everything is checked before the first field is written: a refused computation leaves the page
    // as it was
    const std::optional<SkewSlabInput> in = readInput();
    // A bad cell has already been reported by readOutline.
    if (!in) return;
    const std::variant<SkewSlabResult, SkewSlabRefusal> outcome = equivalentSlab(*in);
    if (const auto* no = std::get_if<SkewSlabRefusal>(&outcome)) {
        // A division by zero is reported as information, without the added sentence that refuse
        // appends. Every other refusal goes through refuse.
        if (no->divisionByZero)
            dialogs_.information(no->message);
        else
            refuse(no->message);
        return;
    }
    // Reached only with a SkewSlabResult, so std::get cannot fail here.
    show(*in, std::get<SkewSlabResult>(outcome));
    run.done();

    // After each successful computation, a reminder that the note holds two θ values.
    dialogs_.warning("PARAMETRE FONDAMENTAL ENTRETOISEMENT THETA\r\n"
                     "Nota: Les calculs conduisent à 2 paramètres θ.\r\n"
                     "Parcourez la note ci-contre pour les découvrir...\r\n"
                     "Retenez celui qui correspond à votre cas de figure.");
}

// The outline is read first, so a bad cell stops the reading before any field is read. The imposed
// value comes from whichever field the switch makes editable.
std::optional<SkewSlabInput> SkewSlabTab::readInput() {
    std::optional<std::vector<SectionVertex>> points = readOutline();
    if (!points) return std::nullopt;
    SkewSlabInput in;
    in.outline = std::move(*points);
    SkewSlabData& d = in.data;
    d.L = PORTEEDAL.value();
    d.phiGrades = BIAISDAL.value();
    d.MG = MGAUCHE.value();
    d.MD = MDROITE.value();
    d.p = ChargeP.value();
    d.LD = LDREEL.value();
    d.variableInertia = InertieVar.checked();
    d.EMPa = EdalVar.value();
    d.f = FlecheVar.value();
    in.depthImposed = ToggleDal.on();
    in.imposed = in.depthImposed ? HDALEQ.value() : LARGDALEQ.value();
    return in;
}

// The result fields are written first and the note is built from them, then the plan is updated.
void SkewSlabTab::show(const SkewSlabInput& in, const SkewSlabResult& r) {
    const SkewSlabSpans& k = r.spans;
    const SectionProperties& section = r.section;
    PORTEQ.setValue(k.Leq);
    // The magnitude of the signed area, so a clockwise outline still shows a positive surface.
    SURFDAL.setValue(std::abs(section.area));
    YGDAL.setValue(section.YG);
    XGDAL.setValue(section.XG);
    INERTIEDAL.setValue(section.Igx);
    HMAX.setValue(section.height);
    LMAX.setValue(section.width);
    (in.depthImposed ? LARGDALEQ : HDALEQ).setValue(r.computed);
    // θ from the spans, which does not depend on the imposed dimension.
    ENTRETOISEMENT.setValue(k.theta);
    // the note quotes the fields as they now show
    MemoDAL.setLines(
        skewSlabNote(in, r, {PORTEQ.value(), HDALEQ.value(), LARGDALEQ.value(), ToggleDal.caption()}));

    // The plan keeps L, LD and the spans, so the drawing stays as computed when the inputs are
    // edited afterwards.
    plan_ = SkewPlan{in.data.L, in.data.LD, k};
    DessinPlan.redraw();
}

// Copies only the plan drawing. The other tab's fields and note stay as they are.
void SkewSlabTab::takeResultsOf(const SkewSlabTab& other) {
    plan_ = other.plan_;
    DessinPlan.redraw();
}

std::vector<pages::PageGroup> SkewSlabTab::shownInputs() {
    // the imposed one of the equivalent slab's depth and width
    ui::Control* imposed = ToggleDal.on() ? static_cast<ui::Control*>(&HDALEQ) : &LARGDALEQ;
    // The group captions come from the boxes where a box exists, otherwise they are given as text.
    return {{BoxProfil.caption(), {&POINTS}},
            {"Points du contour (m)", {&GEOMDAL}},
            {"Contour de la section", {&DessinContour}},
            {BoxDalleReelle.caption(),
             {&PORTEEDAL, &BIAISDAL, &MGAUCHE, &MDROITE, &ChargeP, &InertieVar, &EdalVar, &FlecheVar, &LDREEL}},
            {BoxEquivalente.caption(), {&ToggleDal, imposed}}};
}

std::vector<pages::PageGroup> SkewSlabTab::shownResults() {
    // Both dimensions of the equivalent slab are listed, the imposed one and the computed one.
    return {{BoxEquivalente.caption(), {&HDALEQ, &LARGDALEQ, &ENTRETOISEMENT, &PORTEQ}},
            {BoxCalculees.caption(), {&SURFDAL, &XGDAL, &YGDAL, &INERTIEDAL, &LMAX, &HMAX}},
            {"Dalle biaise et dalle redressée", {&DessinPlan}},
            {"Détail du calcul", {&MemoDAL}}};
}

} // namespace structure
