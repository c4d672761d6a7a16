/*
 * Checks the chart scale helpers: roundLengthAtMost picks a round length no larger than its
 * argument, niceScale widens a range to ticks at a round step and labels them, and shareGrid
 * adjusts two scales so they share one grid.
 */
#include "pages/Chart.h"

#include "ui/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pages::chart::Scale;

TEST(ChartScale, RoundLengthsAndLabelsWithoutANegativeZero) {
    ui::setDecimalSeparator(',');
    struct Case {
        double most, length;
    };
    // Each expected length is 1, 2 or 5 times a power of ten: 4.99 gives 2, 5 gives itself, 0.0009
    // gives 0.0005.
    for (const Case& c : {Case{0.37, 0.2}, Case{1, 1}, Case{4.99, 2}, Case{5, 5}, Case{12, 10}, Case{0.0009, 0.0005}})
        EXPECT_NEAR(pages::chart::roundLengthAtMost(c.most), c.length, c.length * 1e-12) << c.most;

    // The range −0.3 to 0.3 widens outward to whole steps, so tick 0 is −0.4.
    const Scale sc = pages::chart::niceScale(-0.3, 0.3, 5);
    EXPECT_EQ(sc.step, 0.2);
    EXPECT_EQ(sc.decimals, 1);
    // -0.4 + 2 × 0.2 is not exactly 0
    EXPECT_EQ(sc.label(sc.tick(2)), "0,0");
    EXPECT_EQ(sc.label(sc.tick(0)), "-0,4");
}

TEST(ChartScale, TwoAxesOnOneGridShareTheirZeroLineAndTheirIntervals) {
    struct Case {
        double kLo, kHi, mLo, mHi;
    };
    const Case cases[] = {{0, 2.6, -1.2, 3.4}, {-0.5, 1.8, 0, 40}, {0.2, 0.9, -12, -1}, {-3, -1, 5, 7}};
    for (const Case& c : cases) {
        Scale k = pages::chart::niceScale(c.kLo, c.kHi, 5);
        Scale m = pages::chart::niceScale(c.mLo, c.mHi, 5);
        pages::chart::shareGrid(k, m);
        EXPECT_EQ(k.intervals(), m.intervals()) << c.kLo << " " << c.mLo;
        // 0 at the same height on both axes, and every value still inside its axis
        EXPECT_NEAR(-k.lo / (k.hi - k.lo), -m.lo / (m.hi - m.lo), 1e-12);
        // Zero must fall inside each axis even when a range lies wholly on one side of it, as k
        // from −3 to −1.
        EXPECT_TRUE(k.lo <= std::min(c.kLo, 0.0) && k.hi >= std::max(c.kHi, 0.0));
        EXPECT_TRUE(m.lo <= std::min(c.mLo, 0.0) && m.hi >= std::max(c.mHi, 0.0));
    }
}

} // namespace
