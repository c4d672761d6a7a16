/*
 * Builds the main window's widgets and the calculation form's fields. WindowControls sets up the
 * window, the tab strip and the read-only help memo. FormControls constructs each box and field
 * with its name and kind, then gives each field a label, a default text, a unit, a hint and, for
 * some, limits. inputGroups and gridGroups pair each box with the controls it holds, and
 * controls() flattens them into one list after BoxSAISIE. The defaults are written with a comma
 * and converted to the user's decimal separator when set.
 */
#include "app/FormControls.h"
#include "app/MainTab.h"
#include "app/TexteAide.h"

#include "loads/AxlesTab.h"
#include "loads/FourierTab.h"
#include "structure/EdgeBeamsTab.h"
#include "structure/RigiditesTab.h"
#include "structure/SkewSlabTab.h"

#include "ui/Color.h"
#include "ui/Locale.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

using Kind = ui::NumEdit::Kind;

// Every NumEdit is prepared the same way: label, default text, unit suffix, centred text and hint.
// Where the separator is a point, "10,000" is shown as "10.000".
void setupField(ui::NumEdit& f, const char* label, const char* text, const char* suffix,
                const std::string& hint) {
    f.setLabel(label);
    // the defaults are written with a comma; the field shows the user's separator
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), ',', ui::decimalSeparator());
    f.setText(shown);
    f.setSuffix(suffix);
    f.setAlignment(ui::Align::Center);
    f.setHint(hint);
}

// No bounds are set here. The caller adds them where needed, as for EcartCamions.
void setupSpin(ui::SpinEdit& s, const char* label, double value, double step, const char* hint) {
    s.setLabel(label);
    s.setStep(step);
    s.setValue(value);
    s.setHint(hint);
}

// This text is appended to the hint of each of the four position fields, after a line of its own.
const char* const kHintPosition = "Abscisse mesurée depuis l'axe du tablier (m), positive vers la droite.\r\n"
                                  "Elle doit être comprise dans [-b, +b], b demi-largeur du tablier.";

} // namespace

// The θ hint is kept as a class constant rather than a local literal like the other hints.
const char* const FormControls::kHintTheta = "Coefficient d'entretoisement\r\nTheta ne peut être nul.";

// The ONGLETS list gives each tab a name and a full caption. Pages that have kName and kCaption
// constants use them, while the table and help tabs are named by literals.
WindowControls::WindowControls()
    : Form1("Form1", "CALCUL DES COEFFICIENTS DE REPARTITION TRANSVERSALE selon méthode Guyon Massonnet Barès"
                     " - ORVANEL"),
      // each page names its own tab
      ONGLETS("ONGLETS", {{MainTab::kName, MainTab::kCaption},
                          {"ONGLETTABLE", "TABLE COEFFICIENTS"},
                          {loads::FourierTab::kName, loads::FourierTab::kCaption},
                          {structure::EdgeBeamsTab::kName, structure::EdgeBeamsTab::kCaption},
                          {structure::RigiditesTab::kName, structure::RigiditesTab::kCaption},
                          {structure::SkewSlabTab::kName, structure::SkewSlabTab::kCaption},
                          {loads::AxlesTab::kName, loads::AxlesTab::kCaption},
                          {"ONGLETAIDE", "AIDE"}}),
      BOXNOTES("BOXNOTES", "INFORMATIONS DIVERSES POUR UNE UTILISATION CORRECTE DU LOGICIEL"),
      MemoNotes("MemoNotes") {
    Form1.setWidth(1881);
    Form1.setHeight(753);
    Form1.setFont(ui::Font{"Tahoma", 8});

    // The help text is shown read-only, on the information-tip colour, with a vertical scroll bar.
    MemoNotes.setText(std::string(texteAide()));
    MemoNotes.setReadOnly(true);
    MemoNotes.setScrollBars(ui::ScrollBars::Vertical);
    MemoNotes.setColor(ui::colors::InfoTip);
    MemoNotes.setFont(ui::Font{"Tahoma", 10});

    // every tab within reach on a laptop screen: short captions, the full ones as hints
    ONGLETS.setShortCaption("ONGLETPRINCIPAL", "CALCULS GMB");
    ONGLETS.setShortCaption("ONGLETTABLE", "TABLE GMB");
    ONGLETS.setShortCaption("ONGLETFOURIER", "SERIES DE FOURIER");
    ONGLETS.setShortCaption("ONGLETRIVES", "POUTRES DE RIVE");
    ONGLETS.setShortCaption("ONGLETRIGIDITES", "RIGIDITES");
    ONGLETS.setShortCaption("ONGLETDALLE", "DALLE BIAISE");
    ONGLETS.setShortCaption("ONGLETDIFFUSION", "CHARGES D'ESSIEUX");
}

// Each NumEdit's trailing number matches the decimals of its default text: 5 for θ ("0,00000"), 3
// for widths ("10,000"), 4 for positions ("0,0000"). Coef offers five coefficient symbols and
// starts on K at index 0. Harmonique starts on m = 1. The grids are built with two size arguments
// each.
FormControls::FormControls()
    : BoxSAISIE("BoxSAISIE", "PARAMETRES DE SAISIE"),
      BoxTablier("BoxTablier", "Paramètres constitutifs tablier"), CoefTheta("CoefTheta", Kind::Real, 5),
      CoefPoisson("CoefPoisson", Kind::Real, 3), CoefAlpha("CoefAlpha", Kind::Real, 5),
      BoxLargeurs("BoxLargeurs", "Largeurs du tablier - Position GC / Rive du tablier"),
      Largeur("Largeur", Kind::Real, 3), Leq("Leq", Kind::Real, 3), LTD("LTD", Kind::Real, 3),
      LTG("LTG", Kind::Real, 3), GCG("GCG", Kind::Real, 3), GCD("GCD", Kind::Real, 3),
      EncG("EncG", Kind::Real, 3), EncD("EncD", Kind::Real, 3),
      BoxPart("BoxPart", "Calculs  Charge ponctuelle excentrée ou répartie"), Fibrey("Fibrey", Kind::Real, 4),
      excentrement("excentrement", Kind::Real, 4), eGauche("eGauche", Kind::Real, 4),
      eDROITE("eDROITE", Kind::Real, 4), Coef("Coef", "CHOIX TABLE GMB", {"K", "μ", "τ", "ε", "Σ"}, 0),
      BasculENTRETOISES("BasculENTRETOISES", "ENTRETOISES", "POUTRES", false),
      BasculV("BasculV", "V Droite", "V Gauche", true), BoxExcel("BoxExcel", "Transfert EXCEL"),
      BtnExcelPART("BtnExcelPART", "VALEURS PARTS"), BtnExcelTABLE("BtnExcelTABLE", "TABLE GMB"),
      BoxMethode("BoxMethode", "Méthodologie"), TCHEB("TCHEB", "TCHEBYCHEV", true),
      SATTLERALPHA("SATTLERALPHA", "SATTLER", true), TANGENTE("TANGENTE", "TANGENTE", true),
      Precision("Precision", ui::SpinEdit::Kind::Integer), Ystandards("Ystandards", "Fibres standards", true),
      Harmonique("Harmonique", "Harmonique", {"m = 1", "m = 3", "m = 5", "m = 7", "m = 9"}, 0),
      BoxPoutres("BoxPoutres", "Pont à poutres multiples"), Entraxe("Entraxe", Kind::Real, 3),
      NPoutres("NPoutres", Kind::Integer),
      CheckAbsPoutre("CheckAbsPoutre", "saisie automatique abscisses", true),
      CheckDessinPoutres("CheckDessinPoutres", "Dessin des axes des poutres", true),
      ConvoiBox("ConvoiBox", "Charges ponctuelles sur chaussée"),
      EntraxeConvoi("EntraxeConvoi", Kind::Real, 2),
      EcartBordure("EcartBordure", ui::SpinEdit::Kind::Real, 2),
      EcartCamions("EcartCamions", ui::SpinEdit::Kind::Real, 2),
      BoxInfluence("BoxInfluence", "Lignes influence"),
      BtnInfluence("BtnInfluence", "toutes les fibres Table GMB"),
      BtnCourbeFibrePart("BtnCourbeFibrePart", "Fibre y spécifique"),
      BtnApercuInfluence("BtnApercuInfluence", "Aperçu avant impression"),
      BtnApercuFibrePart("BtnApercuFibrePart", "Aperçu avant impression"),
      CommentairesGraphe("CommentairesGraphe", "Affichage commentaires", true),
      BOXTABPART("BOXTABPART", "EDITION DE VALEURS PARTICULIERES DES COEFFICIENTS GMB POUR DES FIBRES "
                               "PARTICULIERES ET DES CHARGEMENTS SPECIFIQUES (TROTTOIRS - CHAUSSEE)"),
      TabFibres("TabFibres", 2, 23), T1("T1", 20, 24),
      BOXTABLE("BOXTABLE",
               "EDITION DE LA TABLE \"GUYON MASSONNET BARES\"  - FIBRES STANDARDS AVEC D'AUTRES "
               "FIBRES PARTICULIERES COUVRANT LA TOTALITE DE LA DALLE RECTANGULAIRE EQUIVALENTE AU "
               "TABLIER REEL"),
      K("K", 22, 25), EtatCalcul("EtatCalcul") {
    // EtatCalcul is not in any group, so it is absent from the list controls() returns.
    EtatCalcul.setFontColor(ui::colors::Red);
    EtatCalcul.setBold(true);
    EtatCalcul.setWordWrap(true);

    setupField(CoefTheta, "Entretoisement θ1", "0,00000", "", kHintTheta);
    CoefTheta.setBold(true);
    CoefTheta.setFontColor(ui::colors::Red);
    // Only the upper bound of 0.3 from the hint is set on the field.
    setupField(CoefPoisson, "Coef. de Poisson ν", "0,000", "",
               "valeur comprise entre 0 et 0.3\r\nNormalement 0 ou 0.2 voire 0.15");
    CoefPoisson.setMaxValue(0.3);
    CoefPoisson.setBold(true);
    CoefPoisson.setFontColor(ui::colors::Blue);
    // The upper bound of 1 matches the isotropic slab end of the range in the hint.
    setupField(CoefAlpha, "Coef. de  Torsion α ", "1,00000", "",
               "Paramètre de torsion α compris entre 0 et 1:\r\n"
               "0 pour un grillage de poutres sans rigidité de torsion,\r\n"
               "1 pour une dalle isotrope.");
    CoefAlpha.setMaxValue(1);
    CoefAlpha.setBold(true);
    CoefAlpha.setFontColor(ui::colors::Blue);

    setupField(Largeur, "Tablier réel", "10,000", "m",
               "Largeur réelle du tablier, encorbellements compris.\r\n"
               "Si la case devient de couleur rouge:\r\n"
               "La largeur doit correspondre à minima\r\n"
               "à la distance entre les poutres de rive!");
    setupField(Leq, "Dallle Equiv.", "10,000", "m",
               "Largeur 2b de la dalle équivalente.\r\n"
               "Pont dalle: au plus égale à la largeur réelle du tablier.\r\n"
               "Pont à poutres: au moins égale à la largeur réelle;\r\n"
               "elle est alors remplacée par le nombre de poutres × leur entraxe.");
    // No bridge deck is narrower than half a metre or wider than 100 m; the equivalent slab of a beam
    // deck (beams × spacing) reaches at most twice the real width. Beyond, the series would take
    // minutes per keystroke and lose their digits.
    Largeur.setMinValue(0.5);
    Largeur.setMaxValue(100);
    // The 200 m bound is twice the 100 m maximum of the real width.
    Leq.setMinValue(0.5);
    Leq.setMaxValue(200);
    // The 2b/3 bound stated in the hint depends on b, and no limit is set on these side zones in
    // this constructor.
    setupField(LTD, "Zone à Droite", "1,500", "m",
               "Largeur de la zone latérale droite (trottoir, dispositifs de retenue).\r\n"
               "Elle ne peut dépasser le tiers de la largeur du tablier (2b/3).");
    setupField(LTG, "Zone à Gauche", "1,500", "m",
               "Largeur de la zone latérale gauche (trottoir, dispositifs de retenue).\r\n"
               "Elle ne peut dépasser le tiers de la largeur du tablier (2b/3).");
    setupField(GCG, "Garde-Corps G", "0,250", "m",
               "Distance du garde-corps gauche au bord gauche du tablier.");
    setupField(GCD, "Garde-Corps D", "0,250", "m", "Distance du garde-corps droit au bord droit du tablier.");
    // A width of 0 stands for a deck side without a cantilever.
    setupField(EncG, "ENCORB G.", "1,000", "m", "Largeur de l'encorbellement gauche (0 s'il n'y en a pas).");
    setupField(EncD, "ENCORB D.", "1,000", "m", "Largeur de l'encorbellement droit (0 s'il n'y en a pas).");

    setupField(Fibrey, "Fibre  étudiée y", "0,0000", "m",
               "Fibre particulière étudiée (ligne du bas des tableaux).\r\n" + std::string(kHintPosition));
    setupField(excentrement, "Excentrement e charge ponctuelle", "0,0000", "m",
               "Position de la charge ponctuelle particulière.\r\n" + std::string(kHintPosition));
    // By default, the distributed load spans 3.5 m centred on the deck axis, from -1.75 m to +1.75
    // m.
    setupField(eGauche, "abscisse début charge répartie", "-1,7500", "m",
               "Début (à gauche) de la charge répartie particulière.\r\n" + std::string(kHintPosition) +
                   "\r\nL'abscisse de début ne doit pas dépasser l'abscisse de fin.");
    setupField(eDROITE, "abscisse fin de charge répartie", "1,7500", "m",
               "Fin (à droite) de la charge répartie particulière.\r\n" + std::string(kHintPosition) +
                   "\r\nL'abscisse de fin doit dépasser l'abscisse de début.");
    for (ui::NumEdit* f : {&Fibrey, &excentrement, &eGauche, &eDROITE}) {
        // These four are abscissae from the axis, negative to the left, so they must accept a
        // minus sign.
        f->setSigned(true);
        // the default deck is 10 m wide until the first recalculation sets the limits
        f->setMinValue(-5);
        // With the default width of 10,000 m, b = 10 / 2 = 5 m, hence -5 and +5.
        f->setMaxValue(5);
    }
    // The five symbols in two columns take three rows: 2 + 2 + 1.
    Coef.setColumns(2);
    Coef.setHint("Coefficient affiché dans les tables:\r\n"
                 "K moment longitudinal, μ moment transversal, τ moment de torsion,\r\n"
                 "ε effort tranchant, Σ réaction d'appui.");
    // Both toggles start hidden. Their hints say which effort each position selects.
    BasculENTRETOISES.setVisible(false);
    BasculENTRETOISES.setHint("Effort tranchant et réaction d'appui:\r\n"
                              "POUTRES: des poutres longitudinales (direction Ox)\r\n"
                              "ENTRETOISES: des entretoises (direction Oy)");
    BasculV.setVisible(false);
    BasculV.setHint("Entretoises, charge placée sur la fibre étudiée (e = y):\r\n"
                    "V Droite: effort tranchant à droite de la charge\r\n"
                    "V Gauche: effort tranchant à gauche de la charge");

    // Both transfer hints state that a sheet with the same name in the workbook is replaced.
    BtnExcelPART.setHint("Transfert du tableau des valeurs particulières dans un classeur Excel (.xls).\r\n"
                         "Emploi possible du même fichier excel.\r\n"
                         "Chaque table est écrite sous un onglet nommé d'après le coefficient, ν, α et θ,\r\n"
                         "suivi de PART ; un onglet de même nom est remplacé.");
    BtnExcelTABLE.setHint(
        "Transfert de la table GMB dans un classeur Excel (.xls).\r\n"
        "Emploi possible du même fichier excel.\r\n"
        "Chaque table est écrite sous un onglet nommé d'après le coefficient, ν, α et θ ;\r\n"
        "un onglet de même nom est remplacé.");

    // This option, like the other two in the box, starts checked.
    TCHEB.setHint("Charges réparties: moyenne calculée sur 9 valeurs représentatives\r\n"
                  "(méthode de Tchebychev) au lieu d'une valeur par millimètre.\r\n"
                  "Calcul beaucoup plus rapide.");
    SATTLERALPHA.setHint("Interpolation en α selon Sattler au lieu de la règle de Guyon (√α).\r\n"
                         "Plus précise pour θ ≤ 1, équivalente au-delà.\r\n"
                         "Sans effet pour α = 0 ou α = 1, ni pour τ.");
    TANGENTE.setHint("Encorbellements: les coefficients des charges placées sur les\r\n"
                     "encorbellements sont extrapolés le long de la tangente\r\n"
                     "à la ligne d'influence à l'encastrement.");
    // The table shows between 0 and 7 decimals, starting at 4.
    Precision.setLabel("décimales");
    Precision.setMinValue(0);
    Precision.setMaxValue(7);
    Precision.setValue(4);
    Precision.setHint("Nombre de décimales à afficher dans le tableau");
    // The option starts checked, so the fibre grid starts locked to the 21 standard fibres.
    Ystandards.setHint("Coché: les valeurs particulières sont calculées pour les 21 fibres standards\r\n"
                       "et la grille des fibres est verrouillée.\r\n"
                       "Décoché: les fibres saisies dans la grille (axes des poutres…) sont utilisées.");
    Harmonique.setHint("K se calcule avec l'harmonique m = 1 seulement;\r\n"
                       "les autres coefficients avec toutes les harmoniques.\r\n"
                       "Une harmonique m telle que m·θ > 2 peut être négligée.");

    setupField(Entraxe, "Entraxe des poutres", "3,000", "m", "Entraxe des poutres");
    // The default of 0 stands for a slab bridge; the hint asks for more than 3 beams otherwise.
    setupField(NPoutres, "Nombre de poutres", "0", "", "0 si Pont Dalle ou sinon n > 3");
    // the beam count is kept in 8 bits
    NPoutres.setMaxValue(255);
    CheckAbsPoutre.setHint("Abscisses des axes des poutres inscrites automatiquement\r\n"
                           "dans la grille des fibres.");
    CheckDessinPoutres.setHint("Axes des poutres dessinés sur l'esquisse du tablier\r\n"
                               "des lignes d'influence imprimées.");

    setupField(EntraxeConvoi, "Entraxe Essieu du convoi", "2,00", "m",
               "Distance entre les roues d'un essieu d'un camion.");
    // The first wheel starts at 0.25 m and moves in 0.05 m steps. EcartCamions starts at 0.5 m and
    // moves in 0.01 m steps.
    setupSpin(EcartBordure, "Distance / Bord.Trot G", 0.25, 0.05,
              "Distance de la première roue à la bordure du trottoir gauche.");
    setupSpin(EcartCamions, "Ecart entre les camions", 0.5, 0.01,
              "Distance entre les roues voisines de deux camions côte à côte.");
    // Only the gap between trucks gets a lower bound here; EcartBordure has none.
    EcartCamions.setMinValue(0);

    // The first two buttons print, and the two preview buttons show the same pages before
    // printing.
    BtnInfluence.setHint("Impression des lignes d'influence des 21 fibres standards");
    BtnCourbeFibrePart.setHint("Impression de la ligne d'influence de la fibre y étudiée");
    BtnApercuInfluence.setHint("Aperçu des pages des 21 fibres standards avant impression");
    BtnApercuFibrePart.setHint("Aperçu de la page de la fibre y étudiée avant impression");
    CommentairesGraphe.setHint("Commentaires imprimés sur les pages des lignes d'influence");

    // The grid takes typed abscissae only while Ystandards is unchecked.
    TabFibres.setHint("Abscisses des fibres des valeurs particulières (m).\r\n"
                      "Saisie possible quand « Fibres standards » est décoché.");
}

// A new vector of pointers to member controls is built on each call. The pointers stay valid only
// as long as this object does. The group order fixes the order in controls().
std::vector<ControlGroup> FormControls::inputGroups() {
    return {
        {&BoxTablier, {&CoefTheta, &CoefPoisson, &CoefAlpha}},
        {&BoxLargeurs, {&Largeur, &Leq, &LTD, &LTG, &GCG, &GCD, &EncG, &EncD}},
        {&BoxPart, {&Fibrey, &excentrement, &eGauche, &eDROITE, &Coef, &BasculENTRETOISES, &BasculV}},
        {&BoxExcel, {&BtnExcelPART, &BtnExcelTABLE}},
        {&BoxMethode, {&TCHEB, &SATTLERALPHA, &TANGENTE, &Precision, &Ystandards, &Harmonique}},
        {&BoxPoutres, {&Entraxe, &NPoutres, &CheckAbsPoutre, &CheckDessinPoutres}},
        {&ConvoiBox, {&EntraxeConvoi, &EcartBordure, &EcartCamions}},
        {&BoxInfluence,
         {&BtnInfluence, &BtnCourbeFibrePart, &BtnApercuInfluence, &BtnApercuFibrePart, &CommentairesGraphe}},
    };
}

// The particular-values box holds the fibre grid and T1, and the table box holds K.
std::vector<ControlGroup> FormControls::gridGroups() {
    return {{&BOXTABPART, {&TabFibres, &T1}}, {&BOXTABLE, {&K}}};
}

std::vector<ui::Control*> FormControls::controls() {
    // The list starts with BoxSAISIE, then BoxTablier, CoefTheta, CoefPoisson, CoefAlpha,
    // BoxLargeurs and so on. Each box comes before its members, the input groups come before the
    // grids, and the list ends with BOXTABLE and K.
    std::vector<ui::Control*> all{&BoxSAISIE};
    for (const ControlGroup& g : inputGroups()) {
        all.push_back(g.box);
        all.insert(all.end(), g.controls.begin(), g.controls.end());
    }
    for (const ControlGroup& g : gridGroups()) {
        all.push_back(g.box);
        all.insert(all.end(), g.controls.begin(), g.controls.end());
    }
    return all;
}

} // namespace app
