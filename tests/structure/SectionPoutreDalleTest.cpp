/*
 * Unit tests of the beam-and-slab section calculations, run without the window. They check the
 * outline polygon and its area, static moment and second-moment sums, and the torsion constant of
 * a rectangle under the three α formulas and the SETRA web rule. They also check the full
 * rigidities of the start section in both modes, the effect of Poisson's ratio, the report line by
 * line, the refusal of inputs by name and the slab centroid offset. Helper functions build the
 * start section, a plain rectangle and a T from the section's input fields. The suite sets the
 * comma decimal separator once, before its first test, so every formatted number compared reads
 * with a comma.
 */
#include "structure/SectionPoutreDalle.h"

#include "ui/Locale.h"
#include "ui/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace structure;

/** The section the window starts with. */
SectionPoutreDalle sectionDepart() {
    // Same values as the window's starting grid; HCGOUS = 0 and HBTAL = 0 give the outline
    // repeated vertices, which a later test relies on.
    SectionPoutreDalle s;
    s.YoungD = 35220;
    s.YoungP = 35220;
    s.LDAL = 3;
    s.EDALG = 0.1775;
    s.EDALD = 0.2375;
    s.LTET = 1.8;
    s.HCTET = 0.1;
    s.HBTET = 0.05;
    s.LGOUS = 0.5;
    s.HCGOUS = 0;
    s.HBGOUS = 0.15;
    s.EAME = 0.2;
    s.HAME = 1.1;
    s.HGTAL = 0.4;
    s.HBTAL = 0;
    s.HCTAL = 0.2;
    s.LGTAL = 0.5;
    s.LTAL = 0.5;
    return s;
}

/** A beam of constant width w and height h: every width w, every bevel and haunch of zero height. */
SectionPoutreDalle rectangle(double w, double h) {
    // Every width of the beam is w, so head, haunch, web and heel line up as one w × h rectangle;
    // the slab is 2 wide and 0.2 thick at both edges.
    SectionPoutreDalle s;
    s.YoungD = s.YoungP = 30000;
    s.LDAL = 2;
    s.EDALG = s.EDALD = 0.2;
    s.LTET = s.LGOUS = s.EAME = s.LGTAL = s.LTAL = w;
    s.HAME = h;
    return s;
}

/** A T: flange B × tf on a web bw × hw, no heel. */
SectionPoutreDalle te(double B, double tf, double bw, double hw) {
    // Only the head changes from the rectangle: its width becomes the flange width and its height
    // the flange thickness.
    SectionPoutreDalle s = rectangle(bw, hw);
    s.LTET = B;
    s.HCTET = tf;
    return s;
}

class SectionTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test, so expected strings such as "0,5000" match the
    // formatter.
    static void SetUpTestSuite() { ui::setDecimalSeparator(','); }
};

// Worked T: A = 1.2·0.2 + 0.3·1.0 = 0.54; z̄ = (0.3·0.5 + 0.24·1.1)/0.54 = 0.414/0.54 ≈ 0.7667.
// Rectangle: A = 0.6, z̄ = 0.75, I = 0.4·3.375/12 = 0.1125.
TEST_F(SectionTest, PolygonSumsMatchSectionsWorkedOutByHand) {
    // T: A = B·tf + bw·hw; z̄ = (bw·hw·hw/2 + B·tf·(hw + tf/2))/A; I by Huygens on the two rectangles
    const double B = 1.2, tf = 0.2, bw = 0.3, hw = 1.0;
    const double aT = B * tf + bw * hw;
    const double zT = (bw * hw * hw / 2 + B * tf * (hw + tf / 2)) / aT;
    const double iT = bw * hw * hw * hw / 12 + bw * hw * std::pow(hw / 2 - zT, 2) + B * tf * tf * tf / 12 +
                      B * tf * std::pow(hw + tf / 2 - zT, 2);
    struct Case {
        const char* name;
        SectionPoutreDalle s;
        double aire, zg, ig;
    } cases[] = {
        {"rectangle 0.4 x 1.5", rectangle(0.4, 1.5), 0.6, 0.75, 0.4 * std::pow(1.5, 3) / 12},
        {"T 1.2 x 0.2 on 0.3 x 1.0", te(B, tf, bw, hw), aT, zT, iT},
        // head 0.29 + web 0.2 × 1.1 + heel 0.24
        {"the start section", sectionDepart(), 0.75, 1.16, -1},
    };
    // A negative expected inertia marks a case whose centroid is only known to about 0.005, so its
    // inertia is not compared.
    for (const Case& c : cases) {
        const auto pt = contourPoutre(c.s);
        const SommesPolygone p = sommesPolygone(pt);
        EXPECT_NEAR(p.aire, c.aire, 1e-12) << c.name;
        // The centroid height is the static moment about Z = 0 divided by the area.
        const double zg = p.momentStatique / p.aire;
        if (c.ig < 0) {
            EXPECT_NEAR(zg, c.zg, 0.005) << c.name;
            continue;
        }
        EXPECT_NEAR(zg, c.zg, 1e-12) << c.name;
        // inertie0 is taken about the Z = 0 axis, so subtracting A·z̄² (the parallel axis rule)
        // gives the centroidal inertia.
        EXPECT_NEAR(p.inertie0 - p.aire * zg * zg, c.ig, 1e-12) << c.name;
    }
}

// The outline repeats its first vertex at the end and starts at the top of the beam (Z = HPOUT).
TEST_F(SectionTest, TheOutlineIsClosedCounterClockwiseAndRepeatedVerticesChangeNothing) {
    const auto pt = contourPoutre(sectionDepart());
    EXPECT_EQ(pt.front().X, pt.back().X);
    EXPECT_EQ(pt.front().Z, pt.back().Z);
    EXPECT_DOUBLE_EQ(pt[0].Z, hauteurs(sectionDepart()).HPOUT);

    // HCGOUS = 0 and HBTAL = 0 make vertices 3–4 and 7–8 coincide; without the repeats the sums agree
    std::vector<Sommet> sansDoubles;
    // Drops only consecutive duplicates, which is all the zero-height haunch and bevel produce.
    for (const Sommet& v : pt)
        if (sansDoubles.empty() || v.X != sansDoubles.back().X || v.Z != sansDoubles.back().Z)
            sansDoubles.push_back(v);
    // Makes sure at least one vertex was dropped, so the equality checks below compare different
    // polygons.
    ASSERT_LT(sansDoubles.size(), pt.size());
    const SommesPolygone a = sommesPolygone(pt);
    const SommesPolygone b = sommesPolygone(sansDoubles);
    EXPECT_DOUBLE_EQ(a.aire, b.aire);
    EXPECT_DOUBLE_EQ(a.momentStatique, b.momentStatique);
    EXPECT_DOUBLE_EQ(a.inertie0, b.inertie0);

    // walked the other way the signed area turns negative
    std::vector<Sommet> inverse(pt.rbegin(), pt.rend());
    // Reversing the walk flips the sign of the area, which shows the sums use a signed
    // (counter-clockwise positive) formula.
    EXPECT_DOUBLE_EQ(sommesPolygone(inverse).aire, -a.aire);
}

// Worked at t/d = 1: 64/π⁵ ≈ 0.20914 and th(π/2) ≈ 0.91715, so Sâada ≈ 0.3333 − 0.1918 = 0.1415;
// VIPP67 ≈ 0.3333 − 0.2192·0.8781 = 0.1410; ASTER ≈ (5.3333 − 3.08)/16 = 0.1408.
TEST_F(SectionTest, TheThreeFormulasOnASquare) {
    // t/d = 1: Sâada 1/3 − (64/π⁵)·th(π/2); the three near 0.14 in the order Sâada > VIPP67 > ASTER
    const double saada = 1.0 / 3 - 64 / std::pow(std::numbers::pi, 5) * std::tanh(std::numbers::pi / 2);
    const double vipp = 1.0 / 3 - 0.219 * std::exp(-0.13);
    const double aster = (16.0 / 3 - 3.36 * (1 - 1.0 / 12)) / 16;
    struct Case {
        FormuleAlpha f;
        double k;
    } cases[] = {{FormuleAlpha::Saada, saada}, {FormuleAlpha::Vipp67, vipp}, {FormuleAlpha::Aster, aster}};
    for (const Case& c : cases) {
        std::vector<std::string> lignes;
        // A 0.5 square: K = k·t³·d = k·0.5⁴ = k·0.0625 for every formula.
        const double K = ITORSRECT(0.5, 0.5, false, c.f, lignes);
        EXPECT_NEAR(K, c.k * std::pow(0.5, 4), 1e-15);
        ASSERT_EQ(lignes.size(), 2u);
        EXPECT_EQ(lignes[0], "***** Rectangle base 0,5000 x hauteur 0,5000m");
        EXPECT_EQ(lignes[1], ui::format("α torsion: %.7f Itorsion = a.h.b^3 = %11.8f m4", c.k, K));
    }
    EXPECT_GT(saada, vipp);
    EXPECT_GT(vipp, aster);
    EXPECT_NEAR(aster, 0.14, 0.005);
}

// Thickness t is the shorter side and d the longer, so 3 × 0.2 and 0.2 × 3 both give k(0.2,
// 3)·0.2³·3.
TEST_F(SectionTest, ARectangleTakesItsShorterSideAsThicknessWhicheverWayItIsGiven) {
    struct Case {
        double b, h;
        bool setra;
        double K;                   // k(t, d)·t³·d, halved for the doubled web
        std::vector<std::string> l; // the rectangle's lines
    };
    auto k = [](double t, double d) { return coefficientTorsion(t, d, FormuleAlpha::Vipp67); };
    const Case cases[] = {
        {3, 0.2, false, k(0.2, 3) * 0.008 * 3, {"***** Rectangle base 0,2000 x hauteur 3,0000m"}},
        {0.2, 3, false, k(0.2, 3) * 0.008 * 3, {"***** Rectangle base 0,2000 x hauteur 3,0000m"}},
        // the web rule: k for a height of 2h, half the doubled rectangle's inertia; the line keeps h
        {0.2,
         2,
         true,
         k(0.2, 4) * 0.008 * 4 / 2,
         {"***** Rectangle base 0,2000 x hauteur 2,0000m", "",
          "Calcul du coefficient α avec une hauteur double de la hauteur réelle de l'âme."}},
        // doubling h makes it the longer side
        {0.3, 0.2, true, k(0.3, 0.4) * 0.027 * 0.4 / 2, {"***** Rectangle base 0,2000 x hauteur 0,3000m"}},
    };
    // SETRA mode always adds two lines (a blank and the doubled-height note); only the case with
    // the full three expected lines checks the note's text.
    for (const Case& c : cases) {
        std::vector<std::string> lignes;
        EXPECT_NEAR(ITORSRECT(c.b, c.h, c.setra, FormuleAlpha::Vipp67, lignes), c.K, 1e-15)
            << c.b << " " << c.h;
        ASSERT_EQ(lignes.size(), c.setra ? 3u : 2u);
        EXPECT_EQ(lignes[0], c.l[0]);
        if (c.l.size() == 3) {
            EXPECT_EQ(lignes[2], c.l[2]);
        }
    }
    // A zero side gives a zero constant and writes no lines, even with the SETRA web rule on.
    for (auto [b, h] : {std::pair{0.0, 1.0}, std::pair{1.0, 0.0}}) {
        std::vector<std::string> lignes;
        EXPECT_EQ(ITORSRECT(b, h, true, FormuleAlpha::Saada, lignes), 0);
        EXPECT_TRUE(lignes.empty());
    }
}

TEST_F(SectionTest, TheStartSectionInTheAdaptedMode) {
    const Rigidites r = calculRigidites(sectionDepart(), 0, FormuleAlpha::Vipp67, false);
    EXPECT_NEAR(r.AIREPOUT, 0.75, 1e-12);
    EXPECT_NEAR(r.AIRETET, 0.29, 1e-12);
    EXPECT_NEAR(r.AIRETAL, 0.24, 1e-12);
    EXPECT_NEAR(r.ZGPOUT, 1.16, 0.005);
    EXPECT_NEAR(r.ZGDAL, 2.10, 0.005);
    EXPECT_NEAR(r.ZG, 1.59, 0.005);
    EXPECT_NEAR(r.IDP, 0.69, 0.005);
    EXPECT_NEAR(r.RIGTORSDAL, 26.2, 0.05);
    EXPECT_NEAR(r.RIGTORSPOUT, 95.0, 0.05);
    EXPECT_NEAR(r.RIGTORSPD, 120.5, 0.05);
    // slab at half thickness, slab, head 1.8 × 0.16, web 0.2 × 2.2075, heel 0.48 × 0.5
    const std::vector<std::string> titres = {
        "***** Rectangle base 0,1037 x hauteur 3,0000m", "***** Rectangle base 0,2075 x hauteur 3,0000m",
        "***** Rectangle base 0,1611 x hauteur 1,8000m", "***** Rectangle base 0,2000 x hauteur 2,2075m",
        "***** Rectangle base 0,4800 x hauteur 0,5000m"};
    ASSERT_EQ(r.lignesRectangles.size(), 10u);
    for (std::size_t i = 0; i < titres.size(); ++i)
        EXPECT_EQ(r.lignesRectangles[2 * i], titres[i]);
}

// SETRA mode gives the head no torsion and yields seven lines: slab 2, web 3 with its note, heel
// 2. The heel is LTAL − EAME = 0.3 wide by HTAL/2 = (0.4 + 0 + 0.2)/2 = 0.3 high.
TEST_F(SectionTest, TheStartSectionInTheSetraMode) {
    const Rigidites r = calculRigidites(sectionDepart(), 0, FormuleAlpha::Vipp67, true);
    EXPECT_NEAR(r.RIGTORSPOUT, 37.6, 0.05);
    EXPECT_NEAR(r.RIGTORSPD, 63.8, 0.05);
    EXPECT_EQ(r.ITORSTET, 0);
    // slab at half thickness; the web with its doubled-height line; the heel LTAL − EAME by HTAL/2
    const std::vector<std::string> attendu = {
        "***** Rectangle base 0,1037 x hauteur 3,0000m",
        r.lignesRectangles[1],
        "***** Rectangle base 0,2000 x hauteur 2,0000m",
        r.lignesRectangles[3],
        "Calcul du coefficient α avec une hauteur double de la hauteur réelle de l'âme.",
        "***** Rectangle base 0,3000 x hauteur 0,3000m",
        r.lignesRectangles[6],
    };
    // The α lines at indexes 1, 3 and 6 are copied from the result itself, so only the titles and
    // the note are checked.
    EXPECT_EQ(r.lignesRectangles, attendu);
    const double hdal = (0.1775 + 0.2375) / 2;
    // The slab is 3 wide at mean thickness 0.2075 with α fixed at 1/3: K = 3·0.2075³/3.
    EXPECT_DOUBLE_EQ(r.ITORSDAL, 3 * hdal * hdal * hdal / 3);
}

// With ν = 0.2, slab flexion divides by 1 − ν² = 0.96 while beam flexion keeps its value. Gp =
// E/(2(1 + ν)) = 35220/2.4 = 14675, and torsion, which scales with G, falls by 1.2 against ν = 0.
TEST_F(SectionTest, PoissonsRatioEntersTheSlabAndTheShearModuli) {
    const Rigidites r0 = calculRigidites(sectionDepart(), 0, FormuleAlpha::Vipp67, false);
    const Rigidites r2 = calculRigidites(sectionDepart(), 0.2, FormuleAlpha::Vipp67, false);
    EXPECT_NEAR(r2.RIGFLEXDAL, r0.RIGFLEXDAL / 0.96, 1e-9);
    EXPECT_DOUBLE_EQ(r2.RIGFLEXPOUT, r0.RIGFLEXPOUT);
    EXPECT_DOUBLE_EQ(r2.Gp, 35220 / 2.4);
    EXPECT_NEAR(r2.RIGTORSPD, r0.RIGTORSPD / 1.2, 1e-9);
}

/** The report of a section: the lines after the rectangles'. */
std::vector<std::string> rapport(const SectionPoutreDalle& s, double nu, bool setra) {
    const Rigidites r = calculRigidites(s, nu, FormuleAlpha::Vipp67, setra);
    return rapportRigidites(s, r, nu, setra,
                            {"Formule guide VIPP67 du SETRA", setra ? "mode SETRA" : "mode adapté"});
}

// Total height 2.2075 is the 2.0 beam plus the slab's mean thickness (0.1775 + 0.2375)/2; at ν =
// 0, Gd = 35220/2 = 17610 and the spacing equals LDAL.
TEST_F(SectionTest, TheReportLineByLine) {
    const std::vector<std::string> l = rapport(sectionDepart(), 0, false);
    ASSERT_EQ(l.size(), 64u); // 48 lines, 5 mode lines, 11 torsion lines
    EXPECT_EQ(l[0], "***** Coefficients α de torsion déterminés par la Formule guide VIPP67 du SETRA");
    EXPECT_EQ(l[2], "Hauteur totale : 2,2075m pour une poutre de 2,0000m.");
    EXPECT_EQ(l[5], "coefficient v = 0 -->  1/(1-v²)=1,000000");
    EXPECT_EQ(l[6], "La situation examinée est aux Etats Limites Ultimes ELU.");
    EXPECT_EQ(l[11], "POUTRE SEULE: 0,750000 m²");
    EXPECT_EQ(l[29], "DALLE SEULE  Ed: 35220,000 MPa");
    EXPECT_EQ(l[32], "DALLE SEULE  Gd: 17610,000 MPa");
    EXPECT_EQ(l[35], "Ecartement transversal entre les poutres ecart: 3,0000 m");
    EXPECT_EQ(l[45], "Détermination du coefficient α de torsion par la Formule guide VIPP67 du SETRA");
    const std::vector<std::string> mode(l.begin() + 48, l.begin() + 53);
    EXPECT_EQ(mode, (std::vector<std::string>{
                        "mode adapté", "La rigidité à la torsion de la tête de poutre est considérée.",
                        "Hauteur tête  = 0,1611m", "Hauteur âme   = HPD totalité poutre + dalle = 2,208m",
                        "Hauteur talon = HCTAL + (HBTAL+HGTAL)(LTAL+EAME)/2LTAL = 0,4800m"}));
    EXPECT_EQ(l[53], "***** INERTIES DE TORSION Ki)");
    // torsion inertias are m⁴; only the rigidity of the last line is in MNm²/m
    for (int i = 54; i <= 61; ++i) {
        EXPECT_NE(l[i].find(" m4"), std::string::npos) << l[i];
        EXPECT_EQ(l[i].find("MNm"), std::string::npos) << l[i];
    }
    // The first 34 characters pad the label to a fixed column before the colon.
    EXPECT_EQ(l[54].substr(0, 34), "DALLE SEULE                      :");
    EXPECT_NE(l[63].find("MNm²/m pour information"), std::string::npos);
}

TEST_F(SectionTest, TheModeLinesFollowTheSectionAndTheMode) {
    // A T with a flange of zero thickness, then no head or heel width; the web height 1.4 is 1.2
    // of beam plus the 0.2 slab.
    SectionPoutreDalle sansTeteNiTalon = te(0.3, 0, 0.3, 1.2);
    sansTeteNiTalon.LTET = 0;
    sansTeteNiTalon.LTAL = 0;
    struct Case {
        const char* name;
        SectionPoutreDalle s;
        bool setra;
        std::vector<std::string> mode;
    } cases[] = {
        {"SETRA",
         sectionDepart(),
         true,
         {"mode SETRA", "Coefficient de torsion imposé à 1/3 pour la dalle \"élancée\"",
          "On ne tient pas compte de la rigidité à la torsion de la tête de poutre.",
          "Nervure ou âme : (analogie de la membrane de Prandtl) Calcul coef alpha torsion avec Hauteur âme "
          "= "
          "2 x HPOUT",
          "Hauteur talon = HTAL / 2 et Base = LTAL - EAME"}},
        {"no head, no heel",
         sansTeteNiTalon,
         false,
         {"mode adapté", "La rigidité à la torsion de la tête de poutre est considérée.",
          "La poutre décrite ne comporte pas une zone de tête.",
          "Hauteur âme   = HPD totalité poutre + dalle = 1,400m",
          "La poutre décrite ne comporte pas de zone de talon."}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> l = rapport(c.s, 0, c.setra);
        const std::vector<std::string> mode(l.begin() + 48, l.begin() + 53);
        EXPECT_EQ(mode, c.mode) << c.name;
    }
}

TEST_F(SectionTest, ServiceStateWithPoissonsRatio) {
    const std::vector<std::string> l = rapport(sectionDepart(), 0.2, false);
    EXPECT_EQ(l[5], "coefficient v = 0,2 -->  1/(1-v²)=1,041667");
    EXPECT_EQ(l[6], "La situation examinée est aux Etats Limites de Service ELS.");
}

// With HPOUT = 2 the threshold is 10: a strip of exactly 5·HPOUT adds nothing, the next larger
// double adds the line at the end (65 lines), and 3 stays at 64.
TEST_F(SectionTest, AWideSlabStripAddsTheSaintVenantLine) {
    const std::string saintVenant =
        "Il serait utile de comparer l'inertie de torsion à la constante de Saint Venant.";
    SectionPoutreDalle s = sectionDepart();
    const double hpout = hauteurs(s).HPOUT;
    struct Case {
        double LDAL;
        bool ligne;
    } cases[] = {{5 * hpout, false}, {std::nextafter(5 * hpout, 100.0), true}, {3, false}};
    for (const Case& c : cases) {
        s.LDAL = c.LDAL;
        const std::vector<std::string> l = rapport(s, 0, false);
        EXPECT_EQ(l.back() == saintVenant, c.ligne) << c.LDAL;
        EXPECT_EQ(l.size(), c.ligne ? 65u : 64u) << c.LDAL;
    }
}

// Row numbers follow the input order used by entree: 1 YoungD, 3 LDAL, 4 EDALG, 12 EAME, 18 LTAL.
// A null name means the input must be accepted.
TEST_F(SectionTest, InputsThatCannotBeComputedAreRefusedByName) {
    struct Case {
        const char* name;
        int row; // 0: none
        double value;
        bool setra;
        double nu;
        const char* nomme; // a word the message must hold; nullptr: accepted
    } cases[] = {
        {"start section", 0, 0, false, 0, nullptr},
        {"start section, SETRA", 0, 0, true, 0.2, nullptr},
        {"negative web", 12, -0.2, false, 0, "EAME"},
        {"negative modulus", 1, -1, false, 0, "YoungD"},
        {"zero width", 3, 0, false, 0, "LDAL"},
        {"no slab, left", 4, 0, false, 0, nullptr},
        {"heel narrower than the web, SETRA", 18, 0.1, true, 0, "LTAL"},
        {"heel narrower than the web, adapted", 18, 0.1, false, 0, nullptr},
        {"ν = 1", 0, 0, false, 1, "Poisson"},
    };
    for (const Case& c : cases) {
        SectionPoutreDalle s = sectionDepart();
        // Row 0 leaves the start section unchanged.
        if (c.row) entree(s, c.row) = c.value;
        const auto refus = refusSection(s, c.nu, c.setra);
        if (!c.nomme) {
            // On an unexpected refusal the message is printed alongside the failure.
            EXPECT_FALSE(refus) << c.name << ": " << refus.value_or("");
            if (!refus) {
                // Each accepted case must also compute to finite values, checked here with the
                // Sâada formula.
                EXPECT_TRUE(toutFini(calculRigidites(s, c.nu, FormuleAlpha::Saada, c.setra))) << c.name;
            }
            continue;
        }
        ASSERT_TRUE(refus) << c.name;
        EXPECT_NE(refus->find(c.nomme), std::string::npos) << c.name << ": " << *refus;
    }
    // One slab edge at zero thickness is accepted as a triangle; both at zero is refused, and the
    // message names both edges.
    SectionPoutreDalle sansDalle = sectionDepart();
    sansDalle.EDALG = sansDalle.EDALD = 0;
    const auto refus = refusSection(sansDalle, 0, false);
    ASSERT_TRUE(refus);
    EXPECT_NE(refus->find("EDALG"), std::string::npos);
    EXPECT_NE(refus->find("EDALD"), std::string::npos);
}

// The offset is positive when the right edge is thicker, negative when the left is, and zero when
// they match.
TEST_F(SectionTest, TheSlabCentroidLeansToTheThickerEdge) {
    SectionPoutreDalle s = sectionDepart();
    EXPECT_GT(XGDalle(s), 0);
    std::swap(s.EDALG, s.EDALD);
    EXPECT_LT(XGDalle(s), 0);
    s.EDALG = s.EDALD;
    EXPECT_EQ(XGDalle(s), 0);
    // a triangle (one edge of zero thickness): a third of the width from the thick edge
    s.EDALG = 0;
    s.EDALD = 0.3;
    // A triangle 3 wide has its centroid 1 from the thick edge, which is 1.5 − 1 = 0.5 = 3/6 from
    // the middle.
    EXPECT_NEAR(XGDalle(s), 3.0 / 6, 1e-12);
}

} // namespace
