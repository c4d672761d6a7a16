/*
 * Tests the pure formulas (omega, solveSubstitution, correctedK, momentMx and momentMy) against
 * hand-worked numbers and algebraic properties, without any window. solveSubstitution returns an
 * empty result for a singular system, and the tests check that its forces satisfy both deflection
 * equations, swap under mirroring and are refused when the determinant is zero or vanishingly
 * small.
 */
#include "structure/EdgeBeams.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using structure::correctedK;
using structure::momentMx;
using structure::momentMy;
using structure::omega;
using structure::solveSubstitution;

TEST(EdgeBeams, OmegaIsTwiceTheHalfWidthOverTheExcessOfInertiaTimesTheSpacing) {
    struct Case {
        double b, r, b0, expected;
    };
    const Case cases[] = {
        {5, 1.5, 2, 10},    // 2·5/(0,5·2)
        {4, 3, 1, 4},       // 2·4/(2·1)
        {5, 0.5, 1, -20},   // an edge beam softer than the current ones: ω < 0
        {6, 1.25, 1.5, 32}, // 12/(0,25·1,5)
    };
    // Each case follows omega = 2b/((r − 1)·b0); r < 1 gives a negative ω.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(omega(c.b, c.r, c.b0), c.expected) << "b=" << c.b << " r=" << c.r << " b0=" << c.b0;
}

TEST(EdgeBeams, TheForcesSolveTheSystemOfDeflections) {
    struct Case {
        double w1, w2, Kaa, Kama, Kea, Kema;
    };
    const Case cases[] = {
        {2, 3, 1.5, 0.2, 1.2, 0.4},
        {10, 10, 2.1, -0.3, 0.9, 0.9},
        {-4, 7, 1.8, 0.05, -0.2, 2.4},
        {0.5, 0.25, 3.0, 1.2, 2.5, 0.1},
    };
    for (const Case& c : cases) {
        const auto s = solveSubstitution(c.w1, c.w2, c.Kaa, c.Kama, c.Kea, c.Kema);
        ASSERT_TRUE(s);
        EXPECT_DOUBLE_EQ(s->Dd, c.w1 + c.Kaa);
        EXPECT_DOUBLE_EQ(s->Dg, c.w2 + c.Kaa);
        // The residuals of both equations are checked instead of a closed formula.
        EXPECT_NEAR((c.w1 + c.Kaa) * s->T1 + c.Kama * s->T2, c.Kea, 1e-13);
        EXPECT_NEAR(c.Kama * s->T1 + (c.w2 + c.Kaa) * s->T2, c.Kema, 1e-13);
    }
    // by hand: Dd = 3,5, Dg = 4,5, D = 15,75 − 0,04 = 15,71
    const auto s = solveSubstitution(2, 3, 1.5, 0.2, 1.2, 0.4);
    EXPECT_DOUBLE_EQ(s->D, 15.71);
    EXPECT_NEAR(s->T1, 5.32 / 15.71, 1e-15);
    EXPECT_NEAR(s->T2, 1.16 / 15.71, 1e-15);
}

TEST(EdgeBeams, ExchangingTheBeamsAndMirroringTheLoadExchangesTheForces) {
    // Swapping ω1 with ω2 and Kea with Kema mirrors the system.
    const auto s = solveSubstitution(3, 8, 1.7, 0.3, 1.1, 0.6);
    const auto m = solveSubstitution(8, 3, 1.7, 0.3, 0.6, 1.1);
    ASSERT_TRUE(s && m);
    EXPECT_DOUBLE_EQ(s->T1, m->T2);
    EXPECT_DOUBLE_EQ(s->T2, m->T1);
    // identical beams and a centred load: equal forces
    const auto c = solveSubstitution(5, 5, 1.7, 0.3, 0.8, 0.8);
    EXPECT_DOUBLE_EQ(c->T1, c->T2);
}

TEST(EdgeBeams, ASingularSystemGivesNoForces) {
    // Dd = Dg = K(a,−a): D = 0 exactly
    EXPECT_FALSE(solveSubstitution(-0.5, -0.5, 1.5, 1.0, 1.2, 0.4));
    // the same within the rounding of the terms: (0,1 + 0,2)² − 0,3² is 5,6e-17, not 0
    EXPECT_FALSE(solveSubstitution(0.1, 0.1, 0.2, 0.3, 1.0, 1.0));
    // small but real
    EXPECT_TRUE(solveSubstitution(0.1, 0.1, 0.2, 0.2999, 1.0, 1.0));
}

TEST(EdgeBeams, CorrectedCoefficientAndMoments) {
    // K' = (1 + 1/2 + 1/4)·(1,3 − 0,2·0,9 − 0,1·0,4) = 1,75·1,08
    EXPECT_NEAR(correctedK(2, 4, 1.3, 0.2, 0.9, 0.1, 0.4), 1.89, 1e-14);
    // Mx = K'·P·L²/(Ltab·π²)
    EXPECT_NEAR(momentMx(1.2, 10, 15, 10), 1.2 * 10 * 225 / (10 * 9.869604401089358), 1e-13);
    // With L² = π², P = 1 and Ltab = 1, Mx reduces to K' itself.
    EXPECT_DOUBLE_EQ(momentMx(1, 1, std::sqrt(9.869604401089358), 1), 1);
    // My = P·μ(e,y)·btab − WT1·btab·μ(a,y) − WT2·btab·μ(−a,y)
    EXPECT_NEAR(momentMy(10, 5, 0.05, 2, 0.01, 3, -0.02), 10 * 0.05 * 5 - 2 * 5 * 0.01 + 3 * 5 * 0.02, 1e-14);
}

} // namespace
