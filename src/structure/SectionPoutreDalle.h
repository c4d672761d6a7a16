#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace structure {

/**
 * One precast beam with the strip of deck slab it carries (width LDAL = the beam spacing), as the
 * rows of the grid GEOM describe it. Young's moduli in MPa, every other value in metres.
 * X is horizontal, 0 on the web axis; Z points up, 0 at the underside of the heel. The beam is
 * symmetric about its web axis; the slab sits on it with a flat underside at Z = HPOUT and a
 * thickness varying linearly from EDALG (left edge) to EDALD (right edge).
 */
struct SectionPoutreDalle {
    double YoungD = 0; ///< slab modulus (MPa)
    double YoungP = 0; ///< beam modulus (MPa)
    double LDAL = 0;   ///< slab width = beam spacing
    double EDALG = 0;  ///< slab thickness at its left edge
    double EDALD = 0;  ///< slab thickness at its right edge
    double LTET = 0;   ///< top flange width
    double HCTET = 0;  ///< top flange straight height
    double HBTET = 0;  ///< bevel under the flange, LTET narrowing to LGOUS
    double LGOUS = 0;  ///< haunch width
    double HCGOUS = 0; ///< haunch straight height
    double HBGOUS = 0; ///< bevel LGOUS narrowing to EAME
    double EAME = 0;   ///< web thickness
    double HAME = 0;   ///< web height
    double HGTAL = 0;  ///< bevel EAME widening to LGTAL
    double HBTAL = 0;  ///< bevel LGTAL widening to LTAL
    double HCTAL = 0;  ///< heel straight height
    double LGTAL = 0;  ///< width at the top of the heel bevel
    double LTAL = 0;   ///< heel width
};

/** The 18 inputs in the order of the grid rows 1 to 18, with their names. */
inline constexpr int kEntreesSection = 18;
extern const std::array<const char*, kEntreesSection> kNomsSection;
/** The member of row r (1 to 18). */
double& entree(SectionPoutreDalle& s, int row);
double entree(const SectionPoutreDalle& s, int row);

/** Derived heights (m). */
struct Hauteurs {
    double HDAL = 0;  ///< mean slab thickness (EDALG + EDALD)/2
    double HGOUS = 0; ///< HCGOUS + HBGOUS
    double HTET = 0;  ///< HCTET + HBTET + HGOUS
    double HTAL = 0;  ///< HGTAL + HBTAL + HCTAL
    double HPOUT = 0; ///< beam height HTAL + HAME + HTET
    double HPD = 0;   ///< beam plus slab HPOUT + HDAL
};
Hauteurs hauteurs(const SectionPoutreDalle& s);

struct Sommet {
    double X = 0;
    double Z = 0;
};

/** The beam outline PT: 19 vertices, the last equal to the first, counter-clockwise from the top
 *  left corner (down the left side, along the underside, up the right side). */
std::array<Sommet, 19> contourPoutre(const SectionPoutreDalle& s);

/** Area, first moment and second moment about Z = 0 of a closed polygon (last vertex = first),
 *  from c_i = X_i·Z_(i+1) − X_(i+1)·Z_i; positive when walked counter-clockwise. */
struct SommesPolygone {
    double aire = 0;
    double momentStatique = 0; ///< Σ c_i (Z_i + Z_(i+1)) / 6
    double inertie0 = 0;       ///< Σ c_i (Z_i² + Z_i Z_(i+1) + Z_(i+1)²) / 12
};
SommesPolygone sommesPolygone(std::span<const Sommet> sommets);

/** Formula of the torsion coefficient k of a rectangle (item index of FormulALPHA). */
enum class FormuleAlpha { Saada = 0, Vipp67 = 1, Aster = 2 };

/** k of a rectangle of shorter side t and longer side d (0 < t ≤ d). */
double coefficientTorsion(double t, double d, FormuleAlpha formule);

/**
 * Torsion inertia (m⁴) of a rectangle of sides b and h (either may be the longer): k·t³·d.
 * With AMESETRA the web rule of doubled height: k is taken for a rectangle of height 2h and the
 * inertia is half that of the doubled rectangle. A zero side gives 0 and no line; otherwise the
 * rectangle's report lines are appended to `lignes`.
 */
double ITORSRECT(double b, double h, bool AMESETRA, FormuleAlpha formule, std::vector<std::string>& lignes);

/** Everything the rigidities computation works out, in the units of the inputs (MPa, m). */
struct Rigidites {
    Hauteurs h;
    double AIREPOUT = 0, ZGPOUT = 0, IPOUT = 0; ///< beam alone, about its own centroid
    double AIREDAL = 0, ZGDAL = 0, IDAL = 0;    ///< slab alone
    double AIRE = 0, ZG = 0;                    ///< beam plus slab
    double DistDalle = 0, DistPoutre = 0;       ///< ZGDAL − ZG, ZGPOUT − ZG
    double InertieD = 0, InertieP = 0, IDP = 0; ///< about the composite's centroid (Huygens)
    double Gd = 0, Gp = 0;                      ///< shear moduli E/2(1 + ν), MPa
    double AIRETET = 0, AIRETAL = 0;            ///< head and heel areas
    double ITORSMOITIEDAL = 0, ITORSDAL = 0, ITORSTET = 0, ITORSAME = 0, ITORSTAL = 0;
    double ITORSPOUT = 0, ITORSION = 0;
    /** Unit rigidities, MNm²/m. RIGFLEXPD is the sum of the other two as shown with 8 decimals. */
    double RIGFLEXDAL = 0, RIGFLEXPOUT = 0, RIGFLEXPD = 0;
    double RIGTORSDAL = 0, RIGTORSPOUT = 0, RIGTORSPD = 0;
    /** The lines of the ITORSRECT calls, in call order. */
    std::vector<std::string> lignesRectangles;
};

/**
 * Why the inputs cannot be computed, in French and naming the input; nothing when they can:
 * a negative value, LDAL = 0, a slab of zero thickness, a heel narrower than the web under the
 * SETRA rule (its base LTAL − EAME would be negative), ν outside ]−1, 1[.
 */
std::optional<std::string> refusSection(const SectionPoutreDalle& s, double nu, bool setra);

/** The computation, for inputs refusSection accepts. ν: Poisson's ratio; setra: the SETRA VIPP67
 *  way of building the torsion inertias, else the adapted one. */
Rigidites calculRigidites(const SectionPoutreDalle& s, double nu, FormuleAlpha formule, bool setra);

/** True when every value of the result is a finite number. */
bool toutFini(const Rigidites& r);

/** Texts the report takes from the page's controls. */
struct TextesRapport {
    std::string formule;     ///< the chosen item of FormulALPHA
    std::string captionMode; ///< the caption of TORSIONSETRA in its current state
};

/** The report after the rectangle lines, with the locale's decimal separator. */
std::vector<std::string> rapportRigidites(const SectionPoutreDalle& s, const Rigidites& r, double nu,
                                          bool setra, const TextesRapport& textes);

/** Abscissa (m) of the slab's centroid: a trapezoid thickening from EDALG to EDALD leans to the
 *  thicker side, x̄ = LDAL (EDALD − EDALG) / (6 (EDALG + EDALD)). */
double XGDalle(const SectionPoutreDalle& s);

} // namespace structure
