/*
 * Tests the section and skew-slab computations against values worked out by hand.
 * sectionProperties returns a signed area whose sign follows the order of the points, a centroid,
 * the inertia about the horizontal axis through the centroid, and the overall width and height. It
 * returns no value when the outline has no area. The span functions and mechanicalSkew are checked
 * one by one. skewSlabSpans then combines them and returns either a SkewSlabSpans result or a
 * SkewSlabRefusal. defaults holds the page's default inputs, and each test edits one or two fields
 * of it.
 */
#include "structure/SkewSlab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using structure::SectionVertex;
using structure::SkewSlabData;
using structure::SkewSlabRefusal;
using structure::SkewSlabSpans;

constexpr double kPi = std::numbers::pi;

/** The default outline of the page, entered clockwise from the top. */
const std::vector<SectionVertex> kDeck = {
    {0, 1.32}, {3.5, 1.39}, {5, 1.39},   {5, 1.19}, {4, 0.8},   {3.5, 0.3}, {3.5, 0},
    {0, 0},    {-3.5, 0},   {-3.5, 0.3}, {-4, 0.8}, {-5, 1.05}, {-5, 1.25}, {-3.5, 1.25},
};

// Reversing the point order turns a counter-clockwise outline into a clockwise one. This flips the
// sign of the area.
std::vector<SectionVertex> reversed(std::vector<SectionVertex> v) {
    return {v.rbegin(), v.rend()};
}

// Moves every point by (dx, dz). This checks that results do not depend on where the frame's
// origin is.
std::vector<SectionVertex> shifted(std::vector<SectionVertex> v, double dx, double dz) {
    for (SectionVertex& p : v) {
        p.X += dx;
        p.Z += dz;
    }
    return v;
}

// Worked out by hand: rectangle b × h: A = bh, I = bh³/12; trapezoid of bases a (top) and b (bottom),
// depth h: A = h(a + b)/2, zG = h(2a + b)/(3(a + b)), I = h³(a² + 4ab + b²)/(36(a + b)).
TEST(SectionProperties, HandWorkedShapesInEitherDirection) {
    struct Case {
        const char* name;
        std::vector<SectionVertex> outline; // counter-clockwise
        double area, XG, YG, Igx, width, height;
    };
    // For the trapezoid, a = 2 and b = 4 over h = 2, so A = 2·6/2 = 6 and zG = 2·8/18. For the
    // right triangle, I = bh³/36 = 3·27/36.
    const Case cases[] = {
        {"rectangle 2 x 1", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 2, 1, 0.5, 2.0 / 12, 2, 1},
        {"trapezoid 4/2 x 2", {{0, 0}, {4, 0}, {3, 2}, {1, 2}}, 6, 2, 16.0 / 18, 8.0 * 52 / 216, 4, 2},
        {"triangle 3 x 3", {{0, 0}, {3, 0}, {0, 3}}, 4.5, 1, 1, 3.0 * 27 / 36, 3, 3},
        // the frame's origin far from the section: the extents start from the first point
        {"rectangle with Z in [10, 11]", {{0, 10}, {2, 10}, {2, 11}, {0, 11}}, 2, 1, 10.5, 2.0 / 12, 2, 1},
        {"rectangle 1000 m away", shifted({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 1000, -1000), 2, 1001, -999.5,
         2.0 / 12, 2, 1},
    };
    for (const Case& c : cases) {
        for (bool clockwise : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clockwise ? " clockwise" : " counter-clockwise"));
            // Each shape is run in both directions. Clockwise input is the reversed
            // counter-clockwise list.
            const auto s = structure::sectionProperties(clockwise ? reversed(c.outline) : c.outline);
            ASSERT_TRUE(s.has_value());
            // Only the area's sign depends on direction. The centroid and inertia are expected to
            // be identical either way.
            EXPECT_NEAR(s->area, clockwise ? -c.area : c.area, 1e-12);
            EXPECT_NEAR(s->XG, c.XG, 1e-9);
            EXPECT_NEAR(s->YG, c.YG, 1e-9);
            EXPECT_NEAR(s->Igx, c.Igx, 1e-9);
            // Exact equality is used because the extents are differences of the coordinates, and
            // here those differences are exact even 1000 m from the origin.
            EXPECT_DOUBLE_EQ(s->width, c.width);
            EXPECT_DOUBLE_EQ(s->height, c.height);
        }
    }
}

TEST(SectionProperties, TheDefaultDeckInFullPrecision) {
    // kDeck is entered clockwise, so its area comes out negative.
    const auto cw = structure::sectionProperties(kDeck);
    const auto ccw = structure::sectionProperties(reversed(kDeck));
    ASSERT_TRUE(cw && ccw);
    EXPECT_NEAR(cw->area, -10.73, 1e-12);
    EXPECT_NEAR(cw->XG, 0.10601118359739, 1e-12);
    EXPECT_NEAR(cw->YG, 0.71124262193228, 1e-12);
    // not the 1.5965? of a table rounded to five decimals at each step
    EXPECT_NEAR(cw->Igx, 1.59659109837423, 1e-12);
    // X runs from -5 to 5 and Z from 0 to 1.39.
    EXPECT_DOUBLE_EQ(cw->width, 10);
    EXPECT_DOUBLE_EQ(cw->height, 1.39);
    EXPECT_NEAR(ccw->area, 10.73, 1e-12);
    EXPECT_NEAR(ccw->XG, cw->XG, 1e-12);
    EXPECT_NEAR(ccw->YG, cw->YG, 1e-12);
    EXPECT_NEAR(ccw->Igx, cw->Igx, 1e-12);
}

TEST(SectionProperties, AnOutlineWithoutAreaIsNoSection) {
    const std::vector<std::vector<SectionVertex>> cases = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0.1, 0.3}, {0.2, 0.6}, {0.3, 0.9}}, // on one line, up to rounding
        {{1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, // a bow tie: its two loops cancel
    };
    // Every outline here encloses no net area, so each must give no value. The index shows which
    // case failed.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(structure::sectionProperties(cases[i]).has_value()) << "case " << i;
}

TEST(SpanFormulas, EquivalentSpans) {
    const double L = 17, p = 1;
    // a span fixed at its right end: MD = pL²/8
    EXPECT_NEAR(structure::equivalentSpanMoments(L, p, 0, 36.125), L * std::pow(0.4, 0.25), 1e-12);
    EXPECT_NEAR(structure::zeroMomentSpan(L, p, 0, 36.125), 0.75 * L, 1e-12);
    // fixed at both ends: MG = MD = pL²/12, zero moments L/√3 apart
    EXPECT_NEAR(structure::zeroMomentSpan(L, p, L * L / 12, L * L / 12), L / std::sqrt(3.0), 1e-12);
    // no end moments: the span itself
    EXPECT_DOUBLE_EQ(structure::zeroMomentSpan(L, p, 0, 0), L);
    EXPECT_DOUBLE_EQ(structure::equivalentSpanMoments(L, p, 0, 0), L);
    // 5pL⁴/(384 E f) with the deflection of that same span gives back I
    const double E = 35982e3, I = 0.065;
    // f is the midspan deflection of a simply supported span with inertia I. equivalentInertia
    // must invert this formula exactly.
    const double f = 5 * p * std::pow(12.75, 4) / (384 * E * I);
    EXPECT_NEAR(structure::equivalentInertia(12.75, p, E, f), I, 1e-15);
}

TEST(SpanFormulas, MechanicalSkew) {
    struct Case {
        double phi, eta, psi;
    };
    // These cases fix the values at η = 0, at η = 1, and at η = 2 and above, where the result
    // equals Φ. Φ = π/2 returns π/2 for any η.
    const Case cases[] = {
        {1.2, 2, 1.2},     // η exactly 2
        {1.2, 5, 1.2},     // wide slab: the geometric skew
        {1.2, 0, kPi / 2}, // no width: square
        {1.2, 1, 1.2 + (kPi / 2 - 1.2) / 4},
        {kPi / 2, 0.7, kPi / 2}, // a square slab stays square
    };
    for (const Case& c : cases)
        EXPECT_NEAR(structure::mechanicalSkew(c.phi, c.eta), c.psi, 1e-15) << c.phi << " " << c.eta;
}

TEST(SpanFormulas, EquivalentRectangleKeepsTheInertia) {
    // This is kDeck's inertia. A rectangle of depth 1.25 with the same inertia has B = 12I/1.25³ ≈
    // 9.809, and depthForWidth brings back 1.25.
    const double I = 1.5965910983742333;
    const double B = structure::widthForDepth(I, 1.25);
    EXPECT_NEAR(B, 9.8094557084, 1e-9);
    EXPECT_NEAR(structure::depthForWidth(I, B), 1.25, 1e-12);
}

// The page's default inputs. EMPa is in MPa; it is reported as 35982000 in kPa.
SkewSlabData defaults() {
    SkewSlabData d;
    d.L = 17;
    d.phiGrades = 88.888888;
    d.MG = 0;
    d.MD = 36.125;
    d.p = 1;
    d.LD = 10;
    d.EMPa = 35982;
    d.f = 0.000148;
    return d;
}

// A refusal is recorded as a test failure with its message, and default spans are returned so the
// calling test can still run its other checks.
SkewSlabSpans spansOf(const SkewSlabData& d) {
    const auto r = structure::skewSlabSpans(d);
    if (const auto* no = std::get_if<SkewSlabRefusal>(&r)) ADD_FAILURE() << no->message;
    return std::holds_alternative<SkewSlabSpans>(r) ? std::get<SkewSlabSpans>(r) : SkewSlabSpans{};
}

TEST(SkewSlabSpans, DefaultsWithEndMoments) {
    const SkewSlabSpans k = spansOf(defaults());
    EXPECT_TRUE(k.hyperstatic);
    // With end moments and constant inertia, Leq comes from the moments formula, giving the same
    // 17·0.4^¼ as above.
    EXPECT_NEAR(k.Leq, 17 * std::pow(0.4, 0.25), 1e-12);
    EXPECT_NEAR(k.Lod, 13.314209217589, 1e-9);
    EXPECT_NEAR(k.LB, 10.154266143857, 1e-9);
    // η = LB / L0d
    EXPECT_NEAR(k.eta, k.LB / k.Lod, 1e-15);
    EXPECT_NEAR(k.psi, 1.463065902072, 1e-9);
    EXPECT_NEAR(k.Lom, 13.441225035083, 1e-9);
    EXPECT_NEAR(k.bm, 5.029155584313, 1e-9);
    EXPECT_NEAR(k.theta, 0.374159019820, 1e-9);
    EXPECT_NEAR(k.RapMeca, 1 / std::sin(k.psi), 1e-15);
    // Ieq is only worked out for variable inertia.
    EXPECT_DOUBLE_EQ(k.Ieq, 0);
}

TEST(SkewSlabSpans, VariableInertiaTakesTheZeroMomentSpan) {
    SkewSlabData d = defaults();
    d.variableInertia = true;
    const SkewSlabSpans k = spansOf(d);
    // With variable inertia, Leq is the zero-moment span 12.75. Ieq is equivalentInertia(12.75, p,
    // E in kPa, f).
    EXPECT_NEAR(k.Leq, 0.75 * 17, 1e-12);
    EXPECT_NEAR(k.Ieq, 0.0646148743944, 1e-12);
    EXPECT_DOUBLE_EQ(k.EkPa, 35982000);
    EXPECT_NEAR(k.theta, 0.397172040484, 1e-9);
}

TEST(SkewSlabSpans, IndependentAndSquareSpans) {
    SkewSlabData d = defaults();
    // With no end moments, the slab is not hyperstatic and Leq is L itself.
    d.MD = 0;
    SkewSlabSpans k = spansOf(d);
    EXPECT_FALSE(k.hyperstatic);
    EXPECT_DOUBLE_EQ(k.Leq, 17);

    // no skew: ψ = Φ = π/2 on either side of η = 2
    for (double LD : {10.0, 40.0}) {
        d = defaults();
        // 100 grades is π/2, a square slab. The square spans equal Leq, and θ = (LD/2)/Leq.
        d.phiGrades = 100;
        d.LD = LD;
        k = spansOf(d);
        EXPECT_NEAR(k.Lod, k.Leq, 1e-12);
        EXPECT_NEAR(k.LB, LD, 1e-12);
        EXPECT_NEAR(k.psi, kPi / 2, 1e-15);
        EXPECT_NEAR(k.Lom, k.Leq, 1e-12);
        EXPECT_NEAR(k.theta, LD / 2 / k.Leq, 1e-12);
    }

    // η exactly 2 on a square slab (LB = LD = 2·L0d): ψ = Φ
    d = defaults();
    d.phiGrades = 100;
    d.MD = 0;
    // LD = 34 = 2·17, so η is exactly 2 and ψ takes the geometric skew.
    d.LD = 34;
    k = spansOf(d);
    EXPECT_DOUBLE_EQ(k.eta, 2);
    EXPECT_DOUBLE_EQ(k.psi, k.phi);
}

TEST(SkewSlabSpans, InputsThatLeaveAFormulaUndefinedAreRefused) {
    struct Case {
        const char* name;
        void (*edit)(SkewSlabData&);
        bool divisionByZero;
        const char* says;
    };
    // With p = 1 and L = 17, the moment limit is 289·5/24 ≈ 60.21, so MD = 61 exceeds it. p = 4.8,
    // L = 1, MD = 1 sits exactly on the limit and is refused too. Only p = 0 or L = 0 with end
    // moments are flagged as division by zero.
    const Case cases[] = {
        {"p = 0 with end moments", [](SkewSlabData& d) { d.p = 0; }, true, "Division par zéro"},
        {"L = 0 with end moments", [](SkewSlabData& d) { d.L = 0; }, true, "Division par zéro"},
        {"L = 0 without moments", [](SkewSlabData& d) { d.L = 0, d.MD = 0; }, false, "portée réelle L"},
        {"negative L", [](SkewSlabData& d) { d.L = -17; }, false, "portée réelle L"},
        {"Φ = 0", [](SkewSlabData& d) { d.phiGrades = 0; }, false, "biais PHI"},
        {"Φ = 200", [](SkewSlabData& d) { d.phiGrades = 200; }, false, "biais PHI"},
        {"Φ = 250", [](SkewSlabData& d) { d.phiGrades = 250; }, false, "biais PHI"},
        {"LD = 0", [](SkewSlabData& d) { d.LD = 0; }, false, "largeur droite LD"},
        {"moments beyond pL²·5/24", [](SkewSlabData& d) { d.MD = 61; }, false, "trop forts"},
        {"moments of exactly pL²·5/24", [](SkewSlabData& d) { d.p = 4.8, d.L = 1, d.MD = 1; }, false, "Leq"},
        {"variable inertia, p = 0", [](SkewSlabData& d) { d.variableInertia = true, d.MD = 0, d.p = 0; },
         false, "charge répartie p"},
        {"variable inertia, negative under the root",
         [](SkewSlabData& d) { d.variableInertia = true, d.MG = 40, d.MD = 40; }, false,
         "points de moment nul"},
        {"variable inertia, E = 0", [](SkewSlabData& d) { d.variableInertia = true, d.EMPa = 0; }, false,
         "module E"},
        {"variable inertia, f = 0", [](SkewSlabData& d) { d.variableInertia = true, d.f = 0; }, false,
         "déformée"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkewSlabData d = defaults();
        c.edit(d);
        const auto r = structure::skewSlabSpans(d);
        // ASSERT stops the case here because std::get would throw if a result came back instead of
        // a refusal.
        ASSERT_TRUE(std::holds_alternative<SkewSlabRefusal>(r));
        const SkewSlabRefusal& no = std::get<SkewSlabRefusal>(r);
        EXPECT_EQ(no.divisionByZero, c.divisionByZero);
        EXPECT_NE(no.message.find(c.says), std::string::npos) << no.message;
    }
}

} // namespace
