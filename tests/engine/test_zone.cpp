#include "Agreement.h"
#include "Slab.h"
#include "engine/CalculCoefsGUYON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using gmb::CalculZone;
using gmb::CoefGMB;
using gmb::ParamGMB;

using gmb::test::slab;

// An influence line equal to pente·e + ord over [0, 1]: the whole zone lies left of the cantilever root,
// so CoefGMB returns the tangent line.
ParamGMB straightLine(double pente, double ord) {
    ParamGMB p = slab(0.5, 0.5, 0, 5);
    p.ENCORBTANGENTE = true;
    p.XEncG = 10;
    p.XEncD = 20;
    p.PenteG = pente;
    p.OrdG = ord;
    return p;
}

// Samples at 0, 0.001 … 0.999 (1000 of them), 999 strips, divided by 1 m and by 1000.
TEST(CalculZone, MillimetreRuleLeavesTheLastStripOut) {
    struct Case {
        double pente, ord, expected;
    } const cases[] = {
        {0, 1, 0.999},
        {0, 0.8, 0.999 * 0.8},
        {1, 0, 0.999 * 0.999 / 2}, // trapezoids are exact for a line: ∫ e de over [0, 0.999]
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CalculZone(straightLine(c.pente, c.ord), 0, 1, 0, gmb::CoefK, false), c.expected, 1e-12)
            << c.pente << " " << c.ord;
    }
}

TEST(CalculZone, NinePointRuleIsExactForALine) {
    EXPECT_NEAR(CalculZone(straightLine(0, 0.8), 0, 1, 0, gmb::CoefK, true), 0.8, 1e-15);
    EXPECT_NEAR(CalculZone(straightLine(1, 0.25), 0.2, 0.9, 0.4, gmb::CoefK, true), 0.8, 1e-10);
}

TEST(CalculZone, PointAndEmptyZones) {
    const ParamGMB p = slab(0.8, 0.4, 0.15, 3.0);
    for (bool tcheb : {true, false}) {
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            EXPECT_EQ(CalculZone(p, 1.2, 1.2, 0.5, coef, tcheb), CoefGMB(p, 0.5, 1.2, coef));
            EXPECT_EQ(CalculZone(p, 1.3, 1.2, 0.5, coef, tcheb), 0.0);
        }
    }
}

// A zone narrower than one millimetre has a single sample and no strip: its mean is the point value.
TEST(CalculZone, MillimetreRuleOnAZoneNarrowerThanAStep) {
    const ParamGMB p = slab(0.8, 0.4, 0.15, 3.0);
    for (std::uint8_t coef = 0; coef <= 4; ++coef) {
        EXPECT_EQ(CalculZone(p, -0.7, -0.7 + 0.0004, 0.5, coef, false), CoefGMB(p, 0.5, -0.7, coef));
    }
}

double ninePoints(const ParamGMB& p, double a, double b, double y, std::uint8_t coef) {
    const double c = (a + b) / 2, h = (b - a) / 2;
    double sum = 0;
    for (double t : gmb::Tcheb)
        sum += CoefGMB(p, y, c + h * t, coef);
    return sum / 9;
}

// A zone with the fibre strictly inside is split there for μ, τ and ε, never for K.
TEST(CalculZone, NinePointRuleSplitsAtTheFibre) {
    struct Case {
        std::uint8_t coef;
        double a, b, y;
        bool split;
    } const cases[] = {
        {gmb::CoefK, -1.5, 2.0, 0.4, false},        {gmb::CoefMu, -1.5, 2.0, 0.4, true},
        {gmb::CoefTau, -1.5, 2.0, 0.4, true},       {gmb::CoefTranchant, -1.5, 2.0, 0.4, true},
        {gmb::CoefReaction, -1.5, 2.0, 0.4, true},  {gmb::CoefMu, -1.5, 0.4, 0.4, false}, // ends at the fibre
        {gmb::CoefMu, 0.4, 2.0, 0.4, false}, // starts at the fibre
        {gmb::CoefTranchant, 0.5, 2.0, 0.4, false},
    };
    ParamGMB p = slab(0.9, 0.6, 0.15, 3.0);
    for (const Case& c : cases) {
        const double expected = c.split ? (ninePoints(p, c.a, c.y, c.y, c.coef) * (c.y - c.a) +
                                           ninePoints(p, c.y, c.b, c.y, c.coef) * (c.b - c.y)) /
                                              (c.b - c.a)
                                        : ninePoints(p, c.a, c.b, c.y, c.coef);
        // the same operations in the same order: equal to the last bits where every one rounds to
        // double; under x87 the weighted halves keep extended digits where the compiler chooses (the
        // coefficients of this slab are of order one)
        if constexpr (gmb::test::ExtendedPrecision)
            EXPECT_NEAR(CalculZone(p, c.a, c.b, c.y, c.coef, true), expected,
                        gmb::test::extendedTolerance(expected))
                << int(c.coef) << " [" << c.a << ", " << c.b << "] y " << c.y;
        else
            EXPECT_DOUBLE_EQ(CalculZone(p, c.a, c.b, c.y, c.coef, true), expected)
                << int(c.coef) << " [" << c.a << ", " << c.b << "] y " << c.y;
    }
}

// Splitting is what keeps the mean right across the jump of the cross-beam shear.
TEST(CalculZone, SplitZoneMeanAcrossTheJump) {
    const ParamGMB p = slab(0.9, 1, 0.15, 3.0);
    const double a = -1.0, b = 2.0, y = 0.4;
    const double millimetres = CalculZone(p, a, b, y, gmb::CoefTranchant, false);
    EXPECT_NEAR(CalculZone(p, a, b, y, gmb::CoefTranchant, true), millimetres, 5e-4);
    EXPECT_GT(std::fabs(ninePoints(p, a, b, y, gmb::CoefTranchant) - millimetres), 0.02);
}

// Over the whole slab the exact mean of K is 1 (α = 0): the millimetre rule stays within 0.1 %, the
// nine-point rule is close for small θ and drifts by a few per cent near θ = 1.5.
TEST(CalculZone, MeanOfKOverTheWholeSlab) {
    struct Case {
        double theta;
        bool tcheb;
        double tolerance;
    } const cases[] = {
        {0.3, false, 1e-3},
        {1.5, false, 1e-3},
        {0.3, true, 2e-4},
        {1.5, true, 0.05},
    };
    for (const Case& c : cases) {
        const ParamGMB p = slab(c.theta, 0, 0.15, 4.0);
        for (double y : {0.0, 2.0, 4.0}) {
            EXPECT_NEAR(CalculZone(p, -p.b, p.b, y, gmb::CoefK, c.tcheb), 1.0, c.tolerance)
                << c.theta << " " << c.tcheb << " " << y;
        }
    }
}

} // namespace
