/*
 * Builds the French calculation note as a list of text lines, from the typed input, the computed
 * result and the values the page's fields now display. The sections come in a fixed order: the
 * real section's points and properties, the span and the equivalence formulas, the load data, the
 * variable-inertia case, the geometric and mechanical skew, the straightened rectangular slab, the
 * two θ values and closing remarks. Most numbers come from the result's spans and section. The
 * equivalent span, depth and width come from `shown` instead, so the note quotes them exactly as
 * the rounded fields show them; the caller must write the fields before building it.
 */
#include "structure/SkewSlab.h"

#include "ui/NumberText.h"

namespace structure {

std::vector<std::string> skewSlabNote(const SkewSlabInput& in, const SkewSlabResult& r, const SkewSlabShown& shown) {
    const SkewSlabData& d = in.data;
    const SkewSlabSpans& k = r.spans;
    const SectionProperties& section = r.section;
    std::vector<std::string> m;
    m.push_back("***** EXAMEN DE LA DALLE REELLE");
    // The point count goes through ui::intText as a long long; the default 14-point outline gives
    // "…définie par 14 points de contour.".
    m.push_back("La dalle est définie par " + ui::intText(static_cast<long long>(in.outline.size())) +
                " points de contour.");
    // Points are numbered from 1, padded to two digits, with each coordinate in a nine-character
    // field with five decimals.
    for (std::size_t i = 0; i < in.outline.size(); ++i)
        m.push_back(ui::format("Point n° %.2d : abscisse X = %9.5fm  ordonnée Z = %9.5fm", i + 1,
                               in.outline[i].X, in.outline[i].Z));
    // The area's sign follows the direction of travel, and a clockwise outline such as the default
    // one gives a negative area, so the magnitude is printed, as in the surface field.
    m.push_back(ui::format("Aire transversale de la dalle :%11.8f m²", std::abs(section.area)));
    m.push_back(ui::format("Moment quadratique Igx        :%11.8f m4", section.Igx));
    m.push_back(ui::format("Centre de gravité Abscisse X  :%11.8f m", section.XG));
    m.push_back(ui::format("Centre de gravité Ordonnée Y  :%11.8f m", section.YG));
    m.push_back("***** PORTEE DE LA TRAVEE A ETUDIER");
    // The caption follows the hyperstatic flag, which the spans set when end moments are given.
    m.push_back(std::string(k.hyperstatic ? "Portée réelle (biaise) de la travée hyperstatique L: "
                                          : "Portée réelle (biaise) de la travée indépendante  L: ") +
                ui::format("%6.3fm = Lb", d.L));
    m.push_back("***** Formules de détermination des portées équivalentes des travées continues");
    m.push_back("Equivalence des Moments :");
    // These formula lines are fixed text, nothing here computes them; 24/5 = 4.8, the factor of
    // the end-moment equivalence.
    m.push_back("Leq = L0b = L x ( 1 - 24( Mg + Md ) / 5.p.L² )^1/4");
    m.push_back("Equivalence des flèches :");
    m.push_back("Leq = L0b = ( 384.E.I.y / 5.p )^1/4");
    m.push_back("Structure continue à inertie variable :");
    m.push_back("Leq = L0b = 2/p x [ (p.L/2)² + (Md-Mg)²/L² - p(Mg+Md) ]^1/2");
    m.push_back("Inertie constante équivalente pour une dalle rectangulaire :");
    m.push_back("Ieq = 5.p.Leq^4 / 384.E.y");
    m.push_back("***** Données utiles aux sollicitations d'équivalence");
    m.push_back(ui::format("Charge uniformément répartie sur la travéee p = %8.4f KN/m", d.p));
    m.push_back(ui::format("Moment sur appui gauche lié à la charge p  Mg = %8.4f KN.m", d.MG));
    m.push_back(ui::format("Moment sur appui droite lié à la charge p  Md = %8.4f KN.m", d.MD));
    m.push_back("***** PORTEE BIAISE DE LA TRAVEE ISOSTATIQUE EQUIVALENTE");
    // This is the field's rounded reading rather than k.Leq, so the note matches what the page
    // shows.
    m.push_back(ui::format("Portée équivalente Leq = L0b = %6.3fm", shown.Leq));
    m.push_back("***** CAS PARTICULIER D'UNE DALLE A INERTIE VARIABLE DANS LE SENS LONGITUDINAL");
    // The variable-inertia details are written only when the box is checked. The deflection is
    // typed in metres and printed in millimetres, so the default 0.000148 m reads "y = 0.148mm"; E
    // is printed in kPa from the spans.
    if (d.variableInertia) {
        m.push_back(
            "Les points constitutifs du tablier ne sont pas pris en considération dans le cas présent.");
        m.push_back(
            ui::format("Déformée à mi-travée sous la charge répartie uniforme p  y = %.3fmm", d.f * 1000));
        m.push_back(
            ui::format("Module de déformation longitudinale Young de la dalle    E = %.0fKPa", k.EkPa));
        m.push_back(
            ui::format("Inertie équivalente section rectangulaire à considérer Ieq = %.8f m4", k.Ieq));
        m.push_back("La dalle équivalente est définie par une contrainte géométrique imposée.");
        m.push_back("--- DALLE EQUIVALENTE avec épaisseur e imposée  ==> largeur B = 2bm = 12.Ieq / e^3");
        m.push_back("--- DALLE EQUIVALENTE avec largeur B = 2bm fixe ==> hauteur e = ( 12.Ieq / B )^1/3");
        // The caption of the switch, which names the dimension held fixed.
        m.push_back("Contrainte géométrique : " + shown.constraint);
    } else {
        m.push_back("La dalle considérée n'est pas à inertie variable.");
    }
    m.push_back("***** PRISE EN CONSIDERATION DU BIAIS GEOMETRIQUE DE LA TRAVEE");
    // Φ as typed in grades, then in radians and degrees: 100 grades gives π/2 rad and 90°.
    m.push_back(ui::format("Biais géométrique Φ       Phi = %.6f grades soit %.8f radians ou %.8f°",
                           d.phiGrades, k.phi, k.phi * kRadiansToDegrees));
    m.push_back(ui::format("Portée droite isostatique L0d = %.4fm = L0b x sin(Phi)", k.Lod));
    m.push_back(ui::format("Largeur droite du tablier LD  = %.4fm = 2 x bd", d.LD));
    m.push_back(ui::format("Largeur biaise du tablier LB  = %.4fm = LD / sin(phi) = 2bb", k.LB));
    // η is the skew width over the straight span
    m.push_back(ui::format("rapport η = LB / L0d       η  = %.4f", k.eta));
    m.push_back(ui::format("Biais mécanique tablier Psi ψ = %.6f radians ou %.6f grades ou %.6f°", k.psi,
                           k.psi * kRadiansToGrades, k.psi * kRadiansToDegrees));
    // The same η ≥ 2 threshold as mechanicalSkew. At η = 2 both branches agree, because (1 − η/2)²
    // = 0.
    m.push_back(
        k.eta >= 2
            ? "Ce biais mécanique est calculé via le rapport η >= 2 ====> ψ = Φ"
            : "Ce biais mécanique est calculé via le rapport η < 2  ====> ψ = Φ + (π/2 - Φ)(1 - η/2)²");
    m.push_back(ui::format("Rapport homothétique travée   = %9.8f = 1/sin(ψ)", k.RapMeca));
    m.push_back(ui::format("Largeur droite redressée  Ldm = %7.4fm = LD / sin(ψ) = 2 x bm", k.LDm));
    m.push_back(ui::format("Portée droite redressée   L0m = %7.4fm = L0b x sin(ψ)", k.Lom));
    m.push_back("***** DALLE GUYON MASSONNET BARES RECTANGULAIRE EQUIVALENTE A LA DALLE BIAISE");
    m.push_back(
        ui::format("Dimension de la dalle : Portée x Largeur = %.4fm x %.4fm = L0m x Ldm", k.Lom, k.LDm));
    m.push_back(ui::format("1/2 largeur de la dalle rectangulaire équivalente GMB : bm = %.4fm", k.bm));
    m.push_back("***** PARAMETRE FONDAMENTAL ENTRETOISEMENT THETA θ");
    m.push_back("=== PRISE EN COMPTE DU BIAIS SANS TENIR COMPTE D'UNE CONTRAINTE GEOMETRIQUE DE LA DALLE");
    m.push_back("Les calculs ignorent l'épaisseur ou la largeur imposée à la dalle équivalente.");
    m.push_back("Ils se fondent exclusivement sur la largeur droite LD définie en saisie utilisateur.");
    // The first θ comes straight from the spans, computed from LD alone, and the imposed depth or
    // width does not change it.
    m.push_back(ui::format("θ = Ldm / 2.L0m = bm / L0m = %.8f/%.8f = %7.5f", k.bm, k.Lom, k.theta));
    m.push_back(
        "=== PRISE EN COMPTE D'UNE CONTRAINTE GEOMETRIQUE AYANT UNE INFLUENCE DANS L'INERTIE DE LA DALLE");
    m.push_back("Les calculs tiennent compte de la contrainte géométrique imposée à la dalle équivalente.");
    // The second θ depends on the imposed dimension. The inertia to match is Ieq for a variable
    // slab, otherwise the outline's Igx.
    if (d.variableInertia) {
        m.push_back("La dalle réelle présente une inertie variable longitudinale.");
        m.push_back(ui::format(
            "La dalle équivalente aura donc l'inertie moyenne de la dalle réelle soit %.8fm4.", k.Ieq));
    } else {
        m.push_back(
            "La dalle équivalente doit présenter la même inertie I que la dalle réelle définie par contour.");
    }
    // In each branch the imposed dimension comes first and the computed one second, both as the
    // fields now show them.
    if (in.depthImposed) {
        m.push_back(ui::format("La hauteur de la dalle équivalente est fixée à %.5fm.", shown.depth));
        m.push_back(ui::format("Le calcul de la largeur de  cette  dalle donne %.5fm.", shown.width));
        m.push_back(" 2.bm x e^3 / 12 = I ==> Largeur 2.bm = 12.I / e^3");
    } else {
        m.push_back(
            ui::format("La largeur 2.bm de la dalle équivalente est fixée à %.5fm.", shown.width));
        m.push_back(ui::format("Le calcul de  la hauteur de cette dalle  donne %.5fm.", shown.depth));
        m.push_back(" 2.bm x e^3 / 12 = I ==> Hauteur e = ( 12.I / 2.bm )^1/3");
    }
    // The half width comes from the shown width, which is the computed one under an imposed depth
    // and the imposed one otherwise. That is why this θ can differ from k.theta, which uses bm =
    // LD / (2 sin ψ).
    const double halfB = shown.width / 2;
    m.push_back(ui::format("La demi largeur de la dalle équivalente bm vaut %.5fm", halfB));
    m.push_back(ui::format("Le paramètre θ vaut donc %.8f / %.8f soit %.5f.", halfB, k.Lom, halfB / k.Lom));
    m.push_back("***** REMARQUES TRES IMPORTANTES SUR LES CALCULS");
    m.push_back(
        "Le positionnement latéral des charges se fait systématiquement sur la largeur droite réelle LD.");
    // bd is half the straight width: LD = 10 gives "2 x 5.0000m".
    m.push_back(ui::format("Cette largeur LD = %.4fm = 2 x bd = 2 x %.4fm", d.LD, d.LD / 2));
    m.push_back(
        "Le développement en série de Fourier ne se fait pas sur la longueur biaise équivalente L0b.");
    m.push_back(ui::format(
        "Elle doit se faire sur la portée de la travée droite redressée à savoir L0m = %7.4fm", k.Lom));
    m.push_back(ui::format(
        "Les moments transversaux seront à multiplier par le rapport homothétique 1/sin(ψ) = %9.8f",
        k.RapMeca));
    return m;
}

} // namespace structure
