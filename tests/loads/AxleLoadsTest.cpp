/*
 * Checks loads::layoutAxles, which turns one AxleInput (ec, ed, Les, Lr, the first position e, the
 * loads P1 to P3 and the gaps e1 and e2) into a row of LoadZone footprints for a given family,
 * lane count and deck. It also checks the per-kind family and lane limit. Most cases start from
 * the lm1 sample on kDeck and change a few fields. Each expected number can then be traced by hand
 * from those defaults.
 */
#include "loads/AxleLoads.h"
#include "AxleSamples.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using loads::AxleInput;
using loads::AxleLayout;
using loads::DeckEdges;
using loads::Family;
using loads::layoutAxles;

using loads::samples::kDeck;
using loads::samples::lm1;

// Kind 0 is the strip family, kinds 13 and 14 are the roller, and the other kinds checked are
// wheeled; the lane limit is 3, 2 or 1 depending on the kind.
TEST(AxleLoadsTest, KindsHaveTheirFamilyAndLaneLimit) {
    struct Case {
        int kind;
        Family family;
        int lanes;
    };
    const Case cases[] = {{0, Family::Strips, 3},  {1, Family::Wheeled, 3}, {2, Family::Wheeled, 2},
                          {3, Family::Wheeled, 1}, {4, Family::Wheeled, 1}, {5, Family::Wheeled, 3},
                          {6, Family::Wheeled, 1}, {9, Family::Wheeled, 1}, {12, Family::Wheeled, 1},
                          {13, Family::Roller, 1}, {14, Family::Roller, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(loads::familyOf(c.kind), c.family) << c.kind;
        EXPECT_EQ(loads::maxLanes(c.kind), c.lanes) << c.kind;
    }
}

// Wheels sit at e and e + Les; each further axle starts e1 (then e2) after the previous right
// wheel, giving -2.5, -0.5, 0.5, 2.5, 3.5 and 5.5. Each footprint is ±Lr/2 = ±0.2, and each
// multiplier is that axle's load over P1 (200/300 and 100/300).
TEST(AxleLoadsTest, ThreeAxlesSideBySideTakeTheirPlacesSpreadsAndMultipliers) {
    const AxleLayout L = layoutAxles(lm1(), Family::Wheeled, 3, kDeck);
    ASSERT_EQ(L.count, 6);
    // impact = Lr + 2·ec + ed
    EXPECT_NEAR(L.impact, 1.08, 1e-12);
    const double centres[6] = {-2.5, -0.5, 0.5, 2.5, 3.5, 5.5};
    const double multipliers[6] = {1, 1, 2.0 / 3, 2.0 / 3, 1.0 / 3, 1.0 / 3};
    for (int i = 0; i < 6; ++i) {
        const loads::LoadZone& z = L.loads[i];
        EXPECT_DOUBLE_EQ(z.centre, centres[i]) << i;
        EXPECT_DOUBLE_EQ(z.left, centres[i] - 0.2) << i;
        EXPECT_DOUBLE_EQ(z.right, centres[i] + 0.2) << i;
        EXPECT_DOUBLE_EQ(z.CoefM, multipliers[i]) << i;
    }
    // Each zone is the centre ± impact/2, so -2.5 ± 0.54.
    EXPECT_NEAR(L.loads[0].zoneLeft, -3.04, 1e-12);
    EXPECT_NEAR(L.loads[0].zoneRight, -1.96, 1e-12);
    // wheel 5 reaches the right footway, wheel 6 is wholly beyond the deck edge
    EXPECT_FALSE(L.loads[3].onFootway);
    EXPECT_TRUE(L.loads[4].onFootway);
    EXPECT_TRUE(L.loads[5].inVoid);
    EXPECT_FALSE(L.loads[5].onFootway);
    // its zone collapses to the edge
    EXPECT_DOUBLE_EQ(L.loads[5].zoneLeft, 4.5);
    EXPECT_DOUBLE_EQ(L.loads[5].zoneRight, 4.5);
    // rightEnd is the right side of the last footprint, 5.5 + 0.2, even when that lies beyond the
    // deck.
    EXPECT_DOUBLE_EQ(L.rightEnd, 5.7);
    EXPECT_FALSE(L.RoueTrotG);
    EXPECT_TRUE(L.RoueTrotD);
    EXPECT_FALSE(L.zeroGap);
}

// With Lr = 0.5 the spread half-width is 0.59. A footprint counts as in the void only when no part
// of it lies strictly inside (-4.5, 4.5), and every zone is clamped to -4.5. Each left wheel
// reaches past the carriageway edge at -3.5, which sets RoueTrotG.
TEST(AxleLoadsTest, DeckEdgesDecideVoidAndClamping) {
    struct Case {
        const char* what;
        double e;
        bool inVoid;
        double zoneLeft, zoneRight;
    };
    // wheels of width 0.5 centred on e and e + 2, spread 0.5 + 0.68 = 1.18
    const Case cases[] = {
        {"footprint ending exactly at -btab", -4.75, true, -4.5, -4.16},
        {"footprint astride the left edge", -4.625, false, -4.5, -4.035},
        {"footprint touching the edge from inside", -4.25, false, -4.5, -3.66},
    };
    for (const Case& c : cases) {
        AxleInput in = lm1();
        in.Lr = 0.5;
        in.e = c.e;
        // With one lane the second wheel sits at e + 2, well inside the deck, so only wheel 0 is
        // examined.
        const AxleLayout L = layoutAxles(in, Family::Wheeled, 1, kDeck);
        EXPECT_EQ(L.loads[0].inVoid, c.inVoid) << c.what;
        EXPECT_NEAR(L.loads[0].zoneLeft, c.zoneLeft, 1e-12) << c.what;
        EXPECT_NEAR(L.loads[0].zoneRight, c.zoneRight, 1e-12) << c.what;
        EXPECT_TRUE(L.RoueTrotG) << c.what;
    }
    // a footprint starting exactly at +btab is in the void too
    AxleInput in = lm1();
    in.Lr = 0.5;
    // Wheel 2 sits at 4.75, so its footprint [4.5, 5.0] starts exactly on the edge.
    in.e = 2.75;
    EXPECT_TRUE(layoutAxles(in, Family::Wheeled, 1, kDeck).loads[1].inVoid);
}

TEST(AxleLoadsTest, PointLoadsAndCoincidentWheels) {
    AxleInput in = lm1();
    // With no width and no spread the impact is 0, so each zone shrinks to its wheel centre.
    in.Lr = in.ec = in.ed = 0;
    AxleLayout L = layoutAxles(in, Family::Wheeled, 1, kDeck);
    EXPECT_EQ(L.impact, 0);
    EXPECT_EQ(L.loads[0].zoneLeft, -2.5);
    EXPECT_EQ(L.loads[0].zoneRight, -2.5);
    EXPECT_EQ(L.loads[1].zoneLeft, -0.5);

    in = lm1();
    // With Les = 0 both wheels of the axle sit at -2.5 and share one zone; the second wheel
    // belongs to the first axle, so its multiplier stays 1.
    in.Les = 0;
    L = layoutAxles(in, Family::Wheeled, 1, kDeck);
    EXPECT_EQ(L.loads[0].zoneLeft, L.loads[1].zoneLeft);
    EXPECT_EQ(L.loads[0].zoneRight, L.loads[1].zoneRight);
    EXPECT_EQ(L.loads[1].CoefM, 1);
}

TEST(AxleLoadsTest, StripsLieEdgeToEdgeAndEachSpreadsFromItsOwnWidth) {
    AxleInput in;
    in.ec = 0.1;
    in.ed = 0.4;
    in.e = -3.5;
    in.Lr = 3;
    in.P1 = 27;
    in.e1 = 3;
    in.P2 = 7.5;
    in.e2 = 1;
    in.P3 = 2.5;
    // For strips, Lr is the first strip's width and e1 and e2 are the widths of the next strips,
    // laid end to end from e = -3.5. Each zone widens its strip by 2·0.1 + 0.4 = 0.6, that is
    // ±0.3.
    const AxleLayout L = layoutAxles(in, Family::Strips, 3, kDeck);
    ASSERT_EQ(L.count, 3);
    const double lefts[3] = {-3.5, -0.5, 2.5};
    const double rights[3] = {-0.5, 2.5, 3.5};
    const double zoneLefts[3] = {-3.8, -0.8, 2.2};
    const double zoneRights[3] = {-0.2, 2.8, 3.8};
    const double multipliers[3] = {1, 7.5 / 27, 2.5 / 27};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(L.loads[i].left, lefts[i]) << i;
        EXPECT_DOUBLE_EQ(L.loads[i].right, rights[i]) << i;
        EXPECT_DOUBLE_EQ(L.loads[i].centre, (lefts[i] + rights[i]) / 2) << i;
        EXPECT_NEAR(L.loads[i].zoneLeft, zoneLefts[i], 1e-12) << i;
        EXPECT_NEAR(L.loads[i].zoneRight, zoneRights[i], 1e-12) << i;
        EXPECT_DOUBLE_EQ(L.loads[i].CoefM, multipliers[i]) << i;
        EXPECT_FALSE(L.loads[i].inVoid) << i;
    }
    EXPECT_FALSE(L.RoueTrotG);
    EXPECT_FALSE(L.RoueTrotD);

    // a strip wholly beyond the right edge collapses to the edge and still counts
    in.e = 5;
    in.Lr = 1;
    const AxleLayout beyond = layoutAxles(in, Family::Strips, 1, kDeck);
    EXPECT_EQ(beyond.loads[0].zoneLeft, 4.5);
    EXPECT_EQ(beyond.loads[0].zoneRight, 4.5);
    EXPECT_FALSE(beyond.loads[0].inVoid);
    EXPECT_EQ(beyond.loads[0].CoefM, 1);
}

TEST(AxleLoadsTest, TheRollerIsOneStripWhateverItsLoad) {
    AxleInput in = lm1();
    in.Lr = 3.5;
    in.Les = 0;
    in.e = -1;
    in.P1 = 0;
    // The roller ignores the lane count and Les: there is one strip [-1, 2.5] with centre 0.75,
    // and its zone is ±(3.5 + 0.18 + 0.5)/2 = ±2.09. With P1 = 0 its multiplier is still 1.
    const AxleLayout L = layoutAxles(in, Family::Roller, 3, kDeck);
    EXPECT_EQ(L.lanes, 1);
    ASSERT_EQ(L.count, 1);
    EXPECT_DOUBLE_EQ(L.loads[0].centre, 0.75);
    EXPECT_NEAR(L.loads[0].zoneLeft, -1.34, 1e-12);
    EXPECT_NEAR(L.loads[0].zoneRight, 2.84, 1e-12);
    EXPECT_EQ(L.loads[0].CoefM, 1);
    EXPECT_DOUBLE_EQ(L.rightEnd, 2.5);
}

TEST(AxleLoadsTest, ZeroGapsAreFlaggedOnlyForTheLanesLoaded) {
    struct Case {
        int lanes;
        double e1, e2;
        bool zeroGap;
    };
    const Case cases[] = {
        {1, 0, 0, false}, {2, 0, 1, true}, {2, 1, 0, false}, {3, 1, 0, true}, {3, 1, 1, false}};
    for (const Case& c : cases) {
        AxleInput in = lm1();
        in.e1 = c.e1;
        in.e2 = c.e2;
        EXPECT_EQ(layoutAxles(in, Family::Wheeled, c.lanes, kDeck).zeroGap, c.zeroGap)
            << c.lanes << " lanes, e1 " << c.e1 << ", e2 " << c.e2;
    }
}

} // namespace
