/*
 * Checks the engine's fast exp and sinCos against the standard library. Arguments come from
 * arguments(), which mixes fixed edge values with seeded random draws. exp must be within a
 * relative bound and must return the library's own result outside its range, and for NaN. sin and
 * cos must be within an absolute bound, and exactly equal to the library's far away. The
 * two-argument forms must match the single ones bit for bit.
 */
#include "engine/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

namespace fm = gmb::fastmath;

// The fixed values come first: both signed zeros, a tiny value and a few small ones. Then come n
// uniform draws in [-range, range) from a generator seeded with seed, so every run tests the same
// arguments.
std::vector<double> arguments(double range, int n, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> u(-range, range);
    std::vector<double> xs{0.0, -0.0, 1e-300, -1e-17, 0.5, -0.7, 1.0, std::log(2.0) / 128};
    for (int i = 0; i < n; ++i)
        xs.push_back(u(gen));
    return xs;
}

// Within 2 units in the last place of the library's value.
TEST(FastMath, ExpAgreesWithTheLibrary) {
    for (double range : {1.0, 30.0, 707.9}) {
        for (double x : arguments(range, 200000, 1)) {
            const double ref = std::exp(x);
            // The bound scales with the reference, so 2·epsilon·ref is two units in the last place
            // whatever the magnitude.
            ASSERT_LE(std::fabs(fm::exp(x) - ref), 2 * std::numeric_limits<double>::epsilon() * ref) << x;
        }
    }
}

TEST(FastMath, ExpHandsOverOutsideItsRange) {
    for (double x : {708.5, -708.5, 750.0, -800.0, 1e6})
        EXPECT_EQ(fm::exp(x), std::exp(x)) << x;
    EXPECT_TRUE(std::isnan(fm::exp(std::nan(""))));
}

// Absolute error: the engine uses sin and cos as bounded factors.
TEST(FastMath, SinCosAgreeWithTheLibrary) {
    for (double range : {1.0, 40.0, 99999.0}) {
        for (double x : arguments(range, 200000, 2)) {
            const fm::SinCos sc = fm::sinCos(x);
            ASSERT_NEAR(sc.sin, std::sin(x), 3e-16) << x;
            ASSERT_NEAR(sc.cos, std::cos(x), 3e-16) << x;
        }
    }
    // 2e5 lies past every sampled range, where sinCos must give exactly the library's results.
    const fm::SinCos far = fm::sinCos(2e5);
    EXPECT_EQ(far.sin, std::sin(2e5));
    EXPECT_EQ(far.cos, std::cos(2e5));
}

// The engine's results must not depend on which arguments share a register.
TEST(FastMath, PairsGiveTheSingleResultsBitForBit) {
    const std::vector<double> xs = arguments(50.0, 20000, 3);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double a = xs[i], b = xs[i + 1];
        const auto [ea, eb] = fm::exp(a, b);
        EXPECT_EQ(ea, fm::exp(a));
        EXPECT_EQ(eb, fm::exp(b));
        const auto [sa, sb] = fm::sinCos(a, b);
        EXPECT_EQ(sa.sin, fm::sinCos(a).sin);
        EXPECT_EQ(sa.cos, fm::sinCos(a).cos);
        EXPECT_EQ(sb.sin, fm::sinCos(b).sin);
        EXPECT_EQ(sb.cos, fm::sinCos(b).cos);
    }
    // A pair with one argument beyond exp's range: the in-range half still equals the single call,
    // and the other equals std::exp.
    const auto [e1, e2] = fm::exp(3.0, 900.0);
    EXPECT_EQ(e1, fm::exp(3.0));
    EXPECT_EQ(e2, std::exp(900.0));
}

} // namespace
