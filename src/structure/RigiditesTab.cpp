/*
 * Builds the rigidities page and computes on its button. The click reads GEOM into a section,
 * checks the section, the chosen formula and ν from the shared view, and computes the rigidities.
 * The six fields and the memo are written only after every check has passed. The sketch repaints
 * from its own reading of the grid on each change. showPoisson rewrites the button's caption with
 * the current ν and marks shown results stale when ν has moved since they were computed.
 * FormCreate fills GEOM's headers and the default section.
 */
#include "structure/RigiditesTab.h"

#include "structure/DessinSection.h"

#include "ui/Dispatch.h"
#include "ui/NumberText.h"

namespace structure {

namespace {

/** Row headers of GEOM rows 1 to 18 and the default section (MPa, m). */
constexpr struct {
    // Entry i fills row i+1 of GEOM, with the header in column 0 and the default value in column
    // 1.
    const char* entete;
    double defaut;
} kLignesGEOM[kEntreesSection] = {
    {"YoungD - Module de déformation de la Dalle", 35220},
    {"YoungP - Module de déformation de la Poutre", 35220},
    {"LDAL   : Largeur de la dalle à intrados plat", 3},
    {"EDALG: Epaisseur à gauche de la dalle ", 0.1775},
    {"EDALD: Epaisseur à droite de la dalle", 0.2375},
    {"LTET   : Largeur membrure tête contact dalle ", 1.8},
    {"HCTET: Hauteur courante membrure tête", 0.1},
    {"HBTET: Hauteur du Biais tête membrure sup", 0.05},
    {"LGOUS   : Largeur gousset sous membrure", 0.5},
    {"HCGOUS: Hauteur courante gousset tête", 0},
    {"HBGOUS: Hauteur biais gousset jonction âme", 0.15},
    {"EAME: Epaisseur constante âme Poutre", 0.2},
    {"HAME: Hauteur âme courante Poutre", 1.1},
    {"HGTAL: Hauteur gousset talon jonction âme", 0.4},
    {"HBTAL: Hauteur du Biais goussset du Talon", 0},
    {"HCTAL: Hauteur courante du Talon", 0.2},
    {"LGTAL: Largeur gousset inférieur du Talon", 0.5},
    {"LTAL   : Largeur du Talon membrure infér.", 0.5},
};

// The chosen index is cast straight to FormuleAlpha in BtnRIGIDITESClick, so this order must
// follow that enumeration's.
constexpr const char* kFormules[] = {"Formule de Sâada", "Formule guide VIPP67 du SETRA",
                                     "Formule Code numérique ASTER"};

void setupResultat(ui::NumEdit& f, const char* label, const char* hint, bool readOnly) {
    f.setLabel(label);
    f.setSuffix("MNm²/m");
    f.setValue(0);
    f.setHint(hint);
    f.setReadOnly(readOnly);
}

} // namespace

// GEOM has 2 columns and kEntreesSection+1 rows: row 0 holds the titles and each following row
// holds one dimension of the section.
RigiditesTab::RigiditesTab(ui::Dialogs& dialogs, const pages::SharedView& view)
    : GEOM("GEOM", 2, kEntreesSection + 1),
      FormulALPHA("FormulALPHA",
                  "Sélection de la formule à employer pour calculer le coefficient alpha de torsion "
                  "permettant de définir l'inertie de torsion ",
                  {kFormules[0], kFormules[1], kFormules[2]}, 1),
      TORSIONSETRA("TORSIONSETRA", "Calcul inerties de torsion selon méthode GMB SETRA VIPP67",
                   "Calcul inerties de torsion selon méthode GMB adaptée", false),
      BtnRIGIDITES("BtnRIGIDITES", kCaptionDepart),
      BoxRIGIDITES("BoxRIGIDITES", "Rigidités unitaires Dalle et Poutres / axe centre gravité Poutre+Dalle"),
      RIGFLEXDAL("RIGFLEXDAL", ui::NumEdit::Kind::Real, 8),
      RIGTORSDAL("RIGTORSDAL", ui::NumEdit::Kind::Real, 8),
      RIGFLEXPD("RIGFLEXPD", ui::NumEdit::Kind::Real, 8), RIGTORSPD("RIGTORSPD", ui::NumEdit::Kind::Real, 8),
      RIGFLEXPOUT("RIGFLEXPOUT", ui::NumEdit::Kind::Real, 8),
      RIGTORSPOUT("RIGTORSPOUT", ui::NumEdit::Kind::Real, 8),
      BoxDETAIL("BoxDETAIL", "Détail des calculs intermédiaires des rigidités unitaires de la structure"),
      MemoRIGIDITE("MemoRIGIDITE"), ImageRIGIDITES("ImageRIGIDITES"), DessinSECTION("DessinSECTION"),
      dialogs_(dialogs), view_(view) {
    // The members are built before the body runs, so inputs() already points at live controls
    // here.
    results_.watch(inputs());
    GEOM.setEditable(true);
    GEOM.setEditor(ui::CellEditor::Float);
    GEOM.setFloatFormat("%.4f");
    GEOM.setDefaultColWidth(75);
    // Column 0 is wide enough for the long row headers; column 1 holds the values.
    GEOM.setColWidth(0, 264);
    GEOM.setColAlignment(1, ui::Align::Center);
    // the 19 rows in view without scrolling on a 768-pixel screen
    GEOM.setDefaultRowHeight(19);
    GEOM.setHint("Se reporter au schéma ci contre pour la saisie des valeurs\r\n"
                 "Modules de déformation YoungD et YoungP en MPa\r\n"
                 "Toutes les autres caractéristiques en mètres (m)\r\n"
                 "Un clic de souris copie la valeur de la cellule dans le presse papier");
    // a cell takes a number of at most a million or nothing (read as 0); the view keeps the user in a refused cell
    GEOM.onValidateCell = [](int, int, std::string& value, bool& valid) {
        valid = ui::acceptableInputCell(value, true);
    };

    FormulALPHA.setColumns(3);
    TORSIONSETRA.setHint("Sélection du mode de calcul de la rigidité de torsion\r\n"
                         "METHODE PRECONISEE PAR LE SETRA CEREMA\r\nMETHODE ADAPTEE");

    // The three flexural fields are read-only, while the three torsional ones stay editable.
    setupResultat(RIGFLEXDAL, "Rigidité flexionnelle de la dalle seule", "Ed x Id / Ldal / (1-v²)", true);
    setupResultat(RIGTORSDAL, "Rigidité torsionnelle de la dalle seule", "", false);
    setupResultat(RIGFLEXPD, "Rigidité flexionnelle de la POUTRE + DALLE", "Ed.Id/Ldal(1-v²) + Ep.Ip/Ldal",
                  true);
    setupResultat(RIGTORSPD, "Rigidité torsionnelle de la POUTRE + DALLE", "", false);
    setupResultat(RIGFLEXPOUT, "Rigidité flexionnelle de la poutre seule", "Ep x Ip / Ldal", true);
    setupResultat(RIGTORSPOUT, "Rigidité torsionnelle de la poutre seule", "", false);

    MemoRIGIDITE.setReadOnly(true);
    MemoRIGIDITE.setWordWrap(false);
    MemoRIGIDITE.setScrollBars(ui::ScrollBars::Both);
    // a fixed-pitch face keeps the report's columns of values aligned
    MemoRIGIDITE.setFont(ui::Font{"Liberation Mono", 8});

    ImageRIGIDITES.showResource("rigidites");
    ImageRIGIDITES.setStretch(true);
    ImageRIGIDITES.setHint("Schéma de principe de la section : poutre et dalle avec le nom des dimensions");
    DessinSECTION.setHint("La section telle que saisie, dessinée à l'échelle, avec les centres de gravité "
                          "de la poutre (Gp), de la dalle (Gd), de l'ensemble (G) et l'axe neutre");
    // Each paint reads the grid anew; when a cell is not a number, croquis keeps a default section
    // and carries the message in refus.
    DessinSECTION.onPaint = [this](ui::Surface& surface) {
        CroquisSection croquis;
        if (auto s = lireSection(croquis.refus)) croquis.section = *s;
        drawSection(surface, croquis);
    };
    // the sketch follows the grid as the user types
    GEOM.changed.connect([this] { DessinSECTION.redraw(); });

    BtnRIGIDITES.onClick = ui::guarded(dialogs_, [this] { BtnRIGIDITESClick(); });
}

// Cells are addressed column first, then row. Row k gets entry k−1 of kLignesGEOM, so row 1 is
// YoungD at 35220 MPa.
void RigiditesTab::FormCreate() {
    ui::UpdateGuard batch(GEOM);
    GEOM.setCell(0, 0, "Caractéristiques particulières de la poutre - Dalle");
    GEOM.setCell(1, 0, "valeurs");
    for (int row = 1; row <= kEntreesSection; ++row) {
        GEOM.setCell(0, row, kLignesGEOM[row - 1].entete);
        GEOM.setFloat(1, row, kLignesGEOM[row - 1].defaut);
    }
}

std::vector<ui::Control*> RigiditesTab::inputs() {
    return {&GEOM, &FormulALPHA, &TORSIONSETRA};
}

// The loop stops at the first cell that is not a number. The message names that dimension from
// kNomsSection and quotes the cell's text; every other row is copied through entree into the
// matching field of s.
std::optional<SectionPoutreDalle> RigiditesTab::lireSection(std::string& erreur) const {
    SectionPoutreDalle s;
    for (int row = 1; row <= kEntreesSection; ++row) {
        const std::optional<double> v = GEOM.tryGetFloat(1, row);
        if (!v) {
            erreur = "La valeur de " + std::string(kNomsSection[row - 1]) + " « " + GEOM.cell(1, row) +
                     " » n'est pas un nombre.";
            return std::nullopt;
        }
        entree(s, row) = *v;
    }
    return s;
}

// It only warns; the fields, the memo and poisson_ keep what the last successful run left.
void RigiditesTab::refuser(const std::string& raison) {
    dialogs_.warning(
        "Calcul des rigidités impossible :\r\n" + raison +
        "\r\nCorriger la saisie puis relancer le calcul ; les résultats affichés sont inchangés.");
}

// run.done() comes after everything is written, so every refusal returns before it and the run is
// not marked done.
void RigiditesTab::BtnRIGIDITESClick() {
    pages::Results::Computation run(results_);
    // everything is checked and worked out first: a refusal leaves the fields and the memo whole
    std::string erreur;
    const std::optional<SectionPoutreDalle> s = lireSection(erreur);
    if (!s) return refuser(erreur);
    // A negative index means no formula is chosen; the upper bound guards the cast to
    // FormuleAlpha.
    const int index = FormulALPHA.itemIndex();
    if (index < 0 || index >= FormulALPHA.count())
        return refuser("Choisir la formule du coefficient alpha de torsion.");
    const FormuleAlpha formule = static_cast<FormuleAlpha>(index);
    const bool setra = TORSIONSETRA.on();
    const double nu = view_.param.poisson;
    // The section is checked against ν and the torsion mode before calculRigidites is reached.
    if (auto raison = refusSection(*s, nu, setra)) return refuser(*raison);

    const Rigidites r = calculRigidites(*s, nu, formule, setra);
    // A result that is not finite is refused here, before any field or the memo changes.
    if (!toutFini(r)) return refuser("Les valeurs saisies sont hors de portée du calcul.");
    // The memo lists the rectangles' lines first, then the report, which names the chosen formula
    // and the torsion mode by their captions.
    std::vector<std::string> lignes = r.lignesRectangles;
    const std::vector<std::string> rapport =
        rapportRigidites(*s, r, nu, setra, {FormulALPHA.itemText(index), TORSIONSETRA.caption()});
    lignes.insert(lignes.end(), rapport.begin(), rapport.end());

    RIGFLEXDAL.setValue(r.RIGFLEXDAL);
    RIGFLEXPOUT.setValue(r.RIGFLEXPOUT);
    // the sum of the two values as shown
    RIGFLEXPD.setValue(RIGFLEXPOUT.value() + RIGFLEXDAL.value());
    RIGTORSDAL.setValue(r.RIGTORSDAL);
    RIGTORSPOUT.setValue(r.RIGTORSPOUT);
    RIGTORSPD.setValue(r.RIGTORSPD);
    MemoRIGIDITE.setLines(std::move(lignes));
    // Keeping the ν of this result lets showPoisson compare it with the main tab's later value.
    poisson_ = nu;
    run.done();
}

void RigiditesTab::showPoisson() {
    const double nu = view_.param.poisson;
    // Staleness is flagged only when results are shown. For example, results computed with ν = 0.2
    // become outdated once the main tab reads 0.25.
    if (results_.shown() && nu != poisson_) results_.outdated("ν de l'onglet principal a changé depuis le calcul");
    BtnRIGIDITES.setCaption("CALCUL RIGIDITES UNITAIRES DE FLEXION ET DE TORSION (v=" +
                            (nu == 0 ? std::string("0") : ui::generalText(nu)) + ")");
}

// The sketch is listed with the inputs because it draws the grid as typed.
std::vector<pages::PageGroup> RigiditesTab::shownInputs() {
    return {{"Géométrie de la poutre et de la dalle", {&GEOM}},
            {"Hypothèses", {&FormulALPHA, &TORSIONSETRA}},
            {"Section à l'échelle", {&DessinSECTION}}};
}

// The group boxes' captions serve as the titles of the two result groups.
std::vector<pages::PageGroup> RigiditesTab::shownResults() {
    return {{BoxRIGIDITES.caption(), {&RIGFLEXDAL, &RIGTORSDAL, &RIGFLEXPD, &RIGTORSPD, &RIGFLEXPOUT, &RIGTORSPOUT}},
            {BoxDETAIL.caption(), {&MemoRIGIDITE}}};
}

} // namespace structure
