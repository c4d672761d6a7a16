/*
 * Computes the bending and torsion properties of a precast beam carrying its strip of deck slab,
 * and the French report that presents them. Inputs are reached by grid row through a table of
 * member pointers, so validation can loop over all rows. refusSection must accept the inputs
 * before calculRigidites runs, because the slab centroid and the unit rigidities divide by EDALG +
 * EDALD and by LDAL. calculRigidites derives the heights, integrates the beam outline from
 * contourPoutre with sommesPolygone, adds the slab by Huygens and builds the torsion inertias from
 * ITORSRECT rectangles, whose lines gather in lignesRectangles; rapportRigidites then formats the
 * result.
 */
#include "SectionPoutreDalle.h"

#include "ui/NumberText.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace structure {

// Row names in the same order as kMembres below, so the name at index row − 1 labels the member
// entree returns; refusSection uses it to name the first negative input.
const std::array<const char*, kEntreesSection> kNomsSection = {
    "YoungD", "YoungP", "LDAL", "EDALG", "EDALD", "LTET",  "HCTET", "HBTET", "LGOUS",
    "HCGOUS", "HBGOUS", "EAME", "HAME",  "HGTAL", "HBTAL", "HCTAL", "LGTAL", "LTAL"};

namespace {

// rows 1 to 18 of the grid, in reading order
constexpr double SectionPoutreDalle::*kMembres[kEntreesSection] = {
    &SectionPoutreDalle::YoungD, &SectionPoutreDalle::YoungP, &SectionPoutreDalle::LDAL,
    &SectionPoutreDalle::EDALG,  &SectionPoutreDalle::EDALD,  &SectionPoutreDalle::LTET,
    &SectionPoutreDalle::HCTET,  &SectionPoutreDalle::HBTET,  &SectionPoutreDalle::LGOUS,
    &SectionPoutreDalle::HCGOUS, &SectionPoutreDalle::HBGOUS, &SectionPoutreDalle::EAME,
    &SectionPoutreDalle::HAME,   &SectionPoutreDalle::HGTAL,  &SectionPoutreDalle::HBTAL,
    &SectionPoutreDalle::HCTAL,  &SectionPoutreDalle::LGTAL,  &SectionPoutreDalle::LTAL};

// Maps a grid row from 1 to 18 to its pointer-to-member, throwing out_of_range outside that range,
// so a bad row never indexes past the table.
auto membre(int row) {
    if (row < 1 || row > kEntreesSection) throw std::out_of_range("GEOM row " + std::to_string(row));
    return kMembres[row - 1];
}

} // namespace

// Both overloads apply the member pointer to s; the non-const one returns a reference, so the grid
// can write a row straight into the section.
double& entree(SectionPoutreDalle& s, int row) {
    return s.*membre(row);
}

double entree(const SectionPoutreDalle& s, int row) {
    return s.*membre(row);
}

// Order matters: HTET needs HGOUS, HPOUT needs HTAL and HTET, and HPD needs HPOUT, so each line
// uses values already set above it.
Hauteurs hauteurs(const SectionPoutreDalle& s) {
    Hauteurs h;
    h.HDAL = (s.EDALG + s.EDALD) / 2;
    h.HGOUS = s.HCGOUS + s.HBGOUS;
    h.HTET = s.HCTET + s.HBTET + h.HGOUS;
    h.HTAL = s.HGTAL + s.HBTAL + s.HCTAL;
    h.HPOUT = h.HTAL + s.HAME + h.HTET;
    h.HPD = h.HPOUT + h.HDAL;
    return h;
}

// Walking down the left side, along the underside at Z = 0 and up the right side makes the loop
// counter-clockwise, so sommesPolygone returns a positive area; the right haunch's Z, HTAL + HAME
// + HBGOUS, equals the left one's P − HCTET − HBTET − HCGOUS.
std::array<Sommet, 19> contourPoutre(const SectionPoutreDalle& s) {
    const Hauteurs h = hauteurs(s);
    const double P = h.HPOUT;
    return {{{-s.LTET / 2, P},
             {-s.LTET / 2, P - s.HCTET},
             {-s.LGOUS / 2, P - s.HCTET - s.HBTET},
             {-s.LGOUS / 2, P - s.HCTET - s.HBTET - s.HCGOUS},
             {-s.EAME / 2, P - h.HTET},
             {-s.EAME / 2, h.HTAL},
             {-s.LGTAL / 2, s.HCTAL + s.HBTAL},
             {-s.LTAL / 2, s.HCTAL},
             {-s.LTAL / 2, 0},
             {s.LTAL / 2, 0},
             {s.LTAL / 2, s.HCTAL},
             {s.LGTAL / 2, s.HCTAL + s.HBTAL},
             {s.EAME / 2, h.HTAL},
             {s.EAME / 2, P - h.HTET},
             {s.LGOUS / 2, h.HTAL + s.HAME + s.HBGOUS},
             {s.LGOUS / 2, P - s.HCTET - s.HBTET},
             {s.LTET / 2, P - s.HCTET},
             {s.LTET / 2, P},
             {-s.LTET / 2, P}}};
}

// The shoelace sums run over consecutive pairs only, with no wrap to the first vertex, so the span
// must end with a copy of its first vertex. For the unit square (0,0),(1,0),(1,1),(0,1),(0,0), c
// is 0, 1, 1, 0, giving area 1, first moment 3/6 = 0.5 and inertia about Z = 0 of 4/12 = 1/3.
SommesPolygone sommesPolygone(std::span<const Sommet> v) {
    SommesPolygone r;
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        const Sommet& p = v[i];
        const Sommet& q = v[i + 1];
        const double c = p.X * q.Z - q.X * p.Z;
        r.aire += c;
        r.momentStatique += c * (p.Z + q.Z);
        r.inertie0 += c * (p.Z * p.Z + p.Z * q.Z + q.Z * q.Z);
    }
    r.aire /= 2;
    r.momentStatique /= 6;
    r.inertie0 /= 12;
    return r;
}

// Each case returns k for r = t/d from its own formula; the caller must keep t > 0, since Saada
// and Vipp67 divide d by t.
double coefficientTorsion(double t, double d, FormuleAlpha formule) {
    const double r = t / d;
    switch (formule) {
    case FormuleAlpha::Saada: // 1/3 − (64/π⁵)·(t/d)·th(π·d/2t)
        return 1.0 / 3 - 64 / std::pow(std::numbers::pi, 5) * r * std::tanh(std::numbers::pi * d / (2 * t));
    case FormuleAlpha::Vipp67: // 1/3 − (0.051 + 0.168·t/d)·exp(−0.13·d/t)
        return 1.0 / 3 - (0.051 + 0.168 * r) * std::exp(-0.13 * d / t);
    case FormuleAlpha::Aster: // (16/3 − 3.36·(t/d)·(1 − (t/d)⁴/12)) / 16
        return (16.0 / 3 - 3.36 * r * (1 - std::pow(r, 4) / 12)) * 0.0625;
    }
    // Reached only for a value outside the three enumerators, for example one cast from an
    // unexpected item index.
    throw std::invalid_argument("formule alpha");
}

// Swaps b and the possibly doubled height so that t is the shorter side and d the longer, as
// coefficientTorsion expects.
double ITORSRECT(double b, double h, bool AMESETRA, FormuleAlpha formule, std::vector<std::string>& lignes) {
    // A zero side returns early, before coefficientTorsion would divide by a zero t, and appends
    // no report line.
    if (b == 0 || h == 0) return 0;
    const double hk = AMESETRA ? 2 * h : h;
    const double t = b > hk ? hk : b; // the shorter side
    const double d = b > hk ? b : hk;
    const double k = coefficientTorsion(t, d, formule);
    double K = k * t * t * t * d;
    // Halving after k·t³·d of the doubled rectangle gives the web half the inertia of a section
    // twice its height.
    if (AMESETRA) K /= 2;

    // Both branches print the smaller of b and h as the base and the larger as the height.
    lignes.push_back(h > b ? ui::format("***** Rectangle base %.4f x hauteur %.4fm", b, h)
                           : ui::format("***** Rectangle base %.4f x hauteur %.4fm", h, b));
    lignes.push_back(ui::format("α torsion: %.7f Itorsion = a.h.b^3 = %11.8f m4", k, K));
    if (AMESETRA)
        lignes.push_back("Calcul du coefficient α avec une hauteur double de la hauteur réelle de l'âme.");
    return K;
}

// Checks run in order and the first failure is returned, so with several faults only the negative
// input in the lowest row is reported.
std::optional<std::string> refusSection(const SectionPoutreDalle& s, double nu, bool setra) {
    for (int row = 1; row <= kEntreesSection; ++row)
        if (entree(s, row) < 0)
            return std::string(kNomsSection[row - 1]) +
                   " ne peut pas être négatif : " + ui::generalText(entree(s, row)) + ".";
    // every unit rigidity is per metre of LDAL, and the slab's centroid divides by its thickness
    if (s.LDAL == 0)
        return std::string("LDAL, la largeur de la dalle (écartement des poutres), doit être "
                           "strictement positive.");
    // Every input is already non-negative here, so a zero sum means both thicknesses are zero.
    if (s.EDALG + s.EDALD == 0)
        return std::string("EDALG et EDALD, les épaisseurs de la dalle, ne peuvent pas être nulles toutes "
                           "les deux.");
    // Only checked with a heel present: when HTAL is 0, ITORSRECT gets a zero height and returns 0
    // whatever LTAL − EAME is.
    if (setra && hauteurs(s).HTAL > 0 && s.LTAL < s.EAME)
        return std::string("LTAL, la largeur du talon, doit être au moins égale à EAME, l'épaisseur de "
                           "l'âme : la méthode SETRA prend pour base du talon LTAL - EAME.");
    // Written as a negated range test so that a NaN ν is refused too.
    if (!(nu > -1 && nu < 1))
        return "Le coefficient de Poisson ν = " + ui::generalText(nu) + " doit être compris entre -1 et 1.";
    return std::nullopt;
}

// Relies on refusSection having passed: LDAL and EDALG + EDALD are divided by without further
// checks.
Rigidites calculRigidites(const SectionPoutreDalle& s, double nu, FormuleAlpha formule, bool setra) {
    Rigidites r;
    r.h = hauteurs(s);
    const Hauteurs& h = r.h;
    std::vector<std::string>& lignes = r.lignesRectangles;

    const auto PT = contourPoutre(s);
    const SommesPolygone p = sommesPolygone(PT);
    r.AIREPOUT = p.aire;
    // A beam of zero outline area keeps its centroid at 0 instead of dividing by zero, so a
    // slab-only section still computes.
    r.ZGPOUT = r.AIREPOUT == 0 ? 0 : p.momentStatique / r.AIREPOUT;
    r.IPOUT = p.inertie0 - r.AIREPOUT * r.ZGPOUT * r.ZGPOUT;

    // the slab: a trapezoid of thicknesses a and b over LDAL, flat underside at HPOUT
    const double a = s.EDALG;
    const double b = s.EDALD;
    r.AIREDAL = s.LDAL * h.HDAL;
    // Centroid of the trapezoid above its flat underside; with a = b = 0.2, (0.04 + 0.04 +
    // 0.04)/3/0.4 = 0.1, half the thickness.
    r.ZGDAL = h.HPOUT + (a * a + a * b + b * b) / 3 / (a + b);
    // Own inertia of the trapezoid; with a = b it reduces to LDAL·(6a⁴)/(72a) = LDAL·a³/12, the
    // rectangle's value.
    r.IDAL =
        s.LDAL * (std::pow(a, 4) + std::pow(b, 4) + 2 * (a * a * a * b + b * b * b * a)) / (36 * (a + b));

    // Huygens: I about the composite's centroid = own I + S·d²
    r.AIRE = r.AIREDAL + r.AIREPOUT;
    // AIRE cannot be zero once refusSection has passed, since AIREDAL = LDAL·HDAL is then
    // positive.
    r.ZG = (r.AIREDAL * r.ZGDAL + r.AIREPOUT * r.ZGPOUT) / r.AIRE;
    r.DistDalle = r.ZGDAL - r.ZG;
    r.DistPoutre = r.ZGPOUT - r.ZG;
    r.InertieD = r.IDAL + r.AIREDAL * r.DistDalle * r.DistDalle;
    r.InertieP = r.IPOUT + r.AIREPOUT * r.DistPoutre * r.DistPoutre;
    r.IDP = r.InertieD + r.InertieP;

    // ρ = E·I/LDAL, the slab's share with 1/(1 − ν²); RIGFLEXPD adds the two as shown (8 decimals)
    r.RIGFLEXDAL = s.YoungD * r.InertieD / s.LDAL / (1 - nu * nu);
    r.RIGFLEXPOUT = s.YoungP * r.InertieP / s.LDAL;
    // a value out of range stays non-finite, for toutFini to refuse
    auto affiche = [](double v) { return std::isfinite(v) ? ui::parseOr0(ui::fixedText(v, 8)) : v; };
    // Each term is rounded to 8 decimals through its text before adding, so RIGFLEXPD matches the
    // sum of the two displayed values.
    r.RIGFLEXPD = affiche(r.RIGFLEXPOUT) + affiche(r.RIGFLEXDAL);

    // G = E/(2(1 + ν)); ν > −1 from refusSection keeps the denominator positive.
    r.Gd = s.YoungD / 2 / (nu + 1);
    r.Gp = s.YoungP / 2 / (nu + 1);

    // Slab of half its mean thickness; only shown in the report and in its informative
    // beam-plus-half-slab rigidity, never added into ITORSION.
    r.ITORSMOITIEDAL = ITORSRECT(s.LDAL, h.HDAL / 2, false, formule, lignes);

    // Head area as stacked pieces: flange rectangle, bevel trapezoid LTET to LGOUS, haunch
    // rectangle, bevel trapezoid LGOUS to EAME.
    r.AIRETET = s.LTET * s.HCTET + s.HBTET * (s.LTET + s.LGOUS) / 2 + s.LGOUS * s.HCGOUS +
                s.HBGOUS * (s.LGOUS + s.EAME) / 2;
    // Heel area likewise: straight rectangle, then trapezoids LTAL to LGTAL and LGTAL to EAME.
    r.AIRETAL = s.HCTAL * s.LTAL + s.HBTAL * (s.LTAL + s.LGTAL) / 2 + s.HGTAL * (s.LGTAL + s.EAME) / 2;

    if (setra) {
        // slab coefficient imposed at 1/3; no head; web of doubled height; heel LTAL − EAME by HTAL/2
        r.ITORSDAL = s.LDAL * h.HDAL * h.HDAL * h.HDAL / 3;
        r.ITORSTET = 0;
        r.ITORSAME = ITORSRECT(s.EAME, h.HPOUT, true, formule, lignes);
        // Base LTAL − EAME stays non-negative through refusSection whenever HTAL > 0, and a zero
        // base or height yields 0.
        r.ITORSTAL = ITORSRECT(s.LTAL - s.EAME, h.HTAL / 2, false, formule, lignes);
    } else {
        // the head and the heel as rectangles of their full width and equal area; the web over HPD
        r.ITORSDAL = ITORSRECT(s.LDAL, h.HDAL, false, formule, lignes);
        // Height AIRETET / LTET spreads the head's area over its full width; a head of zero width
        // is skipped instead of dividing by zero.
        r.ITORSTET = s.LTET == 0 ? 0 : ITORSRECT(s.LTET, r.AIRETET / s.LTET, false, formule, lignes);
        r.ITORSAME = ITORSRECT(s.EAME, h.HPD, false, formule, lignes);
        // Same width-spreading for the heel, guarded against LTAL = 0 before the division by LTAL.
        r.ITORSTAL = s.LTAL == 0
                         ? 0
                         : ITORSRECT(s.LTAL, s.HCTAL + (s.HBTAL + s.HGTAL) * (s.LTAL + s.EAME) / 2 / s.LTAL,
                                     false, formule, lignes);
    }
    // Beam alone: heel, web and head; the slab's share is added separately just below.
    r.ITORSPOUT = r.ITORSTAL + r.ITORSAME + r.ITORSTET;
    // the GMB method takes half the slab's torsion inertia
    r.ITORSION = r.ITORSPOUT + r.ITORSDAL / 2;

    // γ = G·K/LDAL; the slab alone G·e³/6; the beam's modulus also for the slab's share
    r.RIGTORSDAL = r.Gd * h.HDAL * h.HDAL * h.HDAL / 6;
    r.RIGTORSPOUT = r.ITORSPOUT * r.Gp / s.LDAL;
    // Uses ITORSION, which already holds half the slab's inertia, with the beam's modulus Gp.
    r.RIGTORSPD = r.ITORSION * r.Gp / s.LDAL;
    return r;
}

// Scans each listed derived value and stops at the first NaN or infinity; lignesRectangles is not
// checked.
bool toutFini(const Rigidites& r) {
    const double values[] = {
        r.h.HDAL,      r.h.HPOUT,   r.h.HPD,      r.AIREPOUT,    r.ZGPOUT,    r.IPOUT,      r.AIREDAL,
        r.ZGDAL,       r.IDAL,      r.AIRE,       r.ZG,          r.DistDalle, r.DistPoutre, r.InertieD,
        r.InertieP,    r.IDP,       r.Gd,         r.Gp,          r.AIRETET,   r.AIRETAL,    r.ITORSMOITIEDAL,
        r.ITORSDAL,    r.ITORSTET,  r.ITORSAME,   r.ITORSTAL,    r.ITORSPOUT, r.ITORSION,   r.RIGFLEXDAL,
        r.RIGFLEXPOUT, r.RIGFLEXPD, r.RIGTORSDAL, r.RIGTORSPOUT, r.RIGTORSPD};
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

// Builds the report in the fixed order of its sections; the setra branch changes only the torsion
// explanation lines.
std::vector<std::string> rapportRigidites(const SectionPoutreDalle& s, const Rigidites& r, double nu,
                                          bool setra, const TextesRapport& textes) {
    using ui::format;
    const Hauteurs& h = r.h;
    const double unSurUnMoinsNu2 = 1 / (1 - nu * nu);
    std::vector<std::string> l;
    // Reserve only avoids regrowth; the vector still grows if more lines are added.
    l.reserve(70);
    l.push_back("***** Coefficients α de torsion déterminés par la " + textes.formule);
    l.push_back("***** Hauteur de la structure composée par la Poutre+Dalle");
    l.push_back(format("Hauteur totale : %6.4fm pour une poutre de %6.4fm.", h.HPD, h.HPOUT));
    l.push_back(format("Epaisseur Dalle: %6.4fm", h.HDAL));
    l.push_back("***** PRISE EN CONSIDERATION DES EFFETS DU COEFFICIENT DE POISSON");
    l.push_back("coefficient v = " + ui::generalText(nu) + format(" -->  1/(1-v²)=%.6f", unSurUnMoinsNu2));
    // ν = 0 is the ultimate limit state of concrete, any other ν a service state
    l.push_back(nu == 0 ? "La situation examinée est aux Etats Limites Ultimes ELU."
                        : "La situation examinée est aux Etats Limites de Service ELS.");
    l.push_back("***** Surfaces transversales de la structure");
    l.push_back(format("DALLE SEULE : %.6f m²", r.AIREDAL));
    l.push_back(format("TETE POUTRE : %.6f m²", r.AIRETET));
    l.push_back(format("TALON POUTRE: %.6f m²", r.AIRETAL));
    l.push_back(format("POUTRE SEULE: %.6f m²", r.AIREPOUT));
    l.push_back(format("POUTRE+DALLE: %.6f m²", r.AIRE));
    l.push_back("***** Positions altimétriques des Centres de gravité Yg / axe horizontal 0x");
    l.push_back(format("DALLE SEULE : %.8f m", r.ZGDAL));
    l.push_back(format("POUTRE SEULE: %.8f m", r.ZGPOUT));
    l.push_back(format("DALLE+POUTRE: %.8f m", r.ZG));
    l.push_back("***** Distances entre les centres de gravité / centre de Gravité de la POUTRE+DALLE");
    l.push_back(format("DALLE : %9.6f m", r.DistDalle));
    l.push_back(format("POUTRE: %9.6f m", r.DistPoutre));
    l.push_back("***** Moments principaux INERTIE DE FLEXION / Centres de gravité propres");
    l.push_back(format("DALLE SEULE  IgxD:%11.8f m4", r.IDAL));
    l.push_back(format("POUTRE SEULE IgxP:%11.8f m4", r.IPOUT));
    l.push_back("***** Moments INERTIE DE FLEXION / Axe passant par centre de gravité POUTRE+DALLE");
    l.push_back("Application du théorème de Huygens : Igx + S.d² = Iaxe");
    l.push_back(format("DALLE SEULE  Id:%11.8f m4", r.InertieD));
    l.push_back(format("POUTRE SEULE Ip:%11.8f m4", r.InertieP));
    l.push_back(format("POUTRE+DALLE I :%11.8f m4", r.IDP));
    l.push_back("***** Modules YOUNG de déformation longitudinale de la structure");
    l.push_back(format("DALLE SEULE  Ed:%10.3f MPa", s.YoungD));
    l.push_back(format("POUTRE SEULE Ep:%10.3f MPa", s.YoungP));
    l.push_back("***** Modules de cisaillement ou de coulomb ou de rigidité G = E/2(1+v)");
    l.push_back(format("DALLE SEULE  Gd: %6.3f MPa", r.Gd));
    l.push_back(format("POUTRE SEULE Gp: %6.3f MPa", r.Gp));
    l.push_back("***** RAPPEL SUR LES CALCULS DES RIGIDITES UNITAIRES FLEXIONNELLES ρ");
    l.push_back(format("Ecartement transversal entre les poutres ecart: %1.4f m", s.LDAL));
    l.push_back("Rigidité flexionnelle unitaire : ρ'i = Ei x Ii / ecart  avec i=d ou p");
    l.push_back("Rigidité flexionnelle unitaire DALLE SEULE : ρd' = Ed x Id/[ecart.(1-v²)]");
    l.push_back("Rigidité flexionnelle unitaire POUTRE+DALLE: ρp  = Ep x Ip/ecart + EdxId/ecart/(1-v²)");
    l.push_back("Rigidité flexionnelle bande de Dalle de largeur unitaire ρd = Ed x eDal^3 / 12(1-v²)");
    // Plain slab-strip rigidity E·HDAL³/(12(1 − ν²)), computed here for display only and not
    // stored in Rigidites.
    l.push_back(format("Rigidité flexionnelle DALLE SEULE SANS AUCUNE ENTRETOISE ρd = %.6fMNm²/m",
                       s.YoungD * h.HDAL * h.HDAL * h.HDAL / ((1 - nu * nu) * 12)));
    l.push_back("***** RIGIDITES UNITAIRES DE TORSION γ");
    l.push_back("La méthode GMB impose de ne considérer que la moitié de l'inertie de torsion de la dalle.");
    l.push_back("Formule traditionnelle : γp = Gi x Ki / Ldal avec i = d ou p");
    l.push_back("Rigidité unitaire à la torsion de la Dalle : G.eDal^3/6");
    l.push_back("Détermination du coefficient α de torsion par la " + textes.formule);
    l.push_back("***** INFORMATIONS SUR LES CALCULS DE DETERMINATION DE LA TORSION");
    l.push_back("Le module EF du logiciel libre RDM IUT Le Mans définit mieux les inerties de torsion.");
    l.push_back(textes.captionMode);
    if (setra) {
        l.push_back("Coefficient de torsion imposé à 1/3 pour la dalle \"élancée\"");
        l.push_back("On ne tient pas compte de la rigidité à la torsion de la tête de poutre.");
        l.push_back("Nervure ou âme : (analogie de la membrane de Prandtl) Calcul coef alpha torsion avec "
                    "Hauteur âme = 2 x HPOUT");
        l.push_back("Hauteur talon = HTAL / 2 et Base = LTAL - EAME");
    } else {
        l.push_back("La rigidité à la torsion de la tête de poutre est considérée.");
        l.push_back(s.LTET == 0 ? std::string("La poutre décrite ne comporte pas une zone de tête.")
                                : format("Hauteur tête  = %.4fm", r.AIRETET / s.LTET));
        l.push_back(format("Hauteur âme   = HPD totalité poutre + dalle = %.3fm", h.HPD));
        l.push_back(s.LTAL == 0 ? std::string("La poutre décrite ne comporte pas de zone de talon.")
                                : format("Hauteur talon = HCTAL + (HBTAL+HGTAL)(LTAL+EAME)/2LTAL = %.4fm",
                                         s.HCTAL + (s.HBTAL + s.HGTAL) * (s.LTAL + s.EAME) / 2 / s.LTAL));
    }
    // torsion inertias are in m⁴
    l.push_back("***** INERTIES DE TORSION Ki)");
    // Shows the full slab inertia next to the half that ITORSION actually adds.
    l.push_back(format("DALLE SEULE                      :%11.8f m4 -> Kd /2 = %11.8f m4", r.ITORSDAL,
                       r.ITORSDAL / 2));
    l.push_back(format("DALLE EPAISSEUR REDUITE DE MOITIE:%11.8f m4 à titre informatif", r.ITORSMOITIEDAL));
    l.push_back(format("TETE MEMBRURE SUPERIEURE POUTRE  :%11.8f m4", r.ITORSTET));
    l.push_back(format("AME VERTICALE DE LA POUTRE       :%11.8f m4", r.ITORSAME));
    l.push_back(format("TALON GOUSSET INFERIEUR POUTRE   :%11.8f m4", r.ITORSTAL));
    l.push_back(format("POUTRE SEULE SANS LA DALLE       :%11.8f m4", r.ITORSPOUT));
    l.push_back(format("TORSION POUTRE+DALLE/2           :%11.8f m4", r.ITORSION));
    // Alternative total using the half-thickness slab instead of half the full slab's inertia,
    // shown for comparison only.
    l.push_back(format("TORSION POUTRE+1/2DALLE          :%11.8f m4", r.ITORSPOUT + r.ITORSMOITIEDAL));
    l.push_back("***** RIGIDITE UNITAIRE PARTICULIERE");
    l.push_back(format("POUTRE+1/2DALLE :%11.8f MNm²/m pour information",
                       (r.ITORSPOUT + r.ITORSMOITIEDAL) * r.Gp / s.LDAL));
    // a wide, thin slab strip: Saint-Venant's constant would describe its torsion better
    if (s.LDAL > 5 * h.HPOUT)
        l.push_back("Il serait utile de comparer l'inertie de torsion à la constante de Saint Venant.");
    return l;
}

// Example: LDAL = 2, EDALG = 0.2, EDALD = 0.3 gives 2·0.1/(6·0.5) ≈ 0.0667 m toward the right
// edge; equal thicknesses give 0.
double XGDalle(const SectionPoutreDalle& s) {
    const double e = s.EDALG + s.EDALD;
    // A slab of zero total thickness returns 0 instead of dividing by zero.
    return e == 0 ? 0 : s.LDAL * (s.EDALD - s.EDALG) / (6 * e);
}

} // namespace structure
