#include "loads/AxleEnvelope.h"
#include "AxleSamples.h"

#include "engine/CalculCoefsGUYON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using loads::AxleEnvelopeSearch;
using loads::AxleInput;
using loads::DeckEdges;
using loads::Family;

/** A slab deck of half-width btab (the equivalent slab as wide), cantilevers of `cantilever` m. */
gmb::ParamGMB deck(double btab, double theta, double alpha, double cantilever = 0, bool tangent = false) {
    gmb::ParamGMB p;
    p.Ltab = p.LDal = 2 * btab;
    p.btab = p.b = btab;
    p.XEncG = -btab + cantilever;
    p.XEncD = btab - cantilever;
    p.Intrados = 2 * btab - 2 * cantilever;
    p.Theta = theta;
    p.alpha = alpha;
    p.poisson = 0.15;
    p.SATTLER = true;
    p.ENCORBTANGENTE = tangent;
    return p;
}

AxleInput wheels(double Lr, double Les, double P1, double e1 = 0, double P2 = 0, double e2 = 0, double P3 = 0) {
    AxleInput in;
    in.ec = 0.09;
    in.ed = 0.5;
    in.Lr = Lr;
    in.Les = Les;
    in.P1 = P1;
    in.e1 = e1;
    in.P2 = P2;
    in.e2 = e2;
    in.P3 = P3;
    return in;
}

struct Case {
    const char* what;
    gmb::ParamGMB p;
    AxleInput in;
    Family family;
    int lanes;
    DeckEdges edges;
    double lo, hi; ///< limits of the footprints
    double step;
};

/** The load sets and decks the search must reproduce, each by both rules. */
std::vector<Case> cases() {
    const DeckEdges d10{5, -3.5, 3.5};
    AxleInput strips = wheels(3, 0, 27, 3, 7.5, 1, 2.5);
    AxleInput roller = wheels(3.5, 0, 220);
    // widths that put the zones' ends on different millimetre grids
    AxleInput odd = wheels(0.4125, 2.0333, 150, 0.8337, 100, 0.7771, 50);
    // ε of the beams; the cross-beams' ε from the left on a deck too stiff for the engine's products
    gmb::ParamGMB beams = deck(5, 0.7, 0.4, 1, true), steep = deck(5, 25, 0.6);
    beams.TRANCHANTPOUTRE = true;
    steep.VyeGauche = true;
    return {
        {"LM1, one lane", deck(5, 0.5, 0.5), wheels(0.4, 2, 150), Family::Wheeled, 1, d10, -3.5, 3.5, 0.07},
        {"LM1, two lanes", deck(5, 0.8, 0.3), wheels(0.4, 2, 150, 1, 100), Family::Wheeled, 2, d10, -3.5, 3.5,
         0.05},
        {"LM1, three lanes between the parapets", deck(5, 0.5, 0.5), wheels(0.4, 2, 150, 1, 100, 1, 50),
         Family::Wheeled, 3, d10, -4.75, 4.75, 0.03},
        {"Bc, three lanes, α = 0", deck(5, 0.6, 0), wheels(0.25, 2, 60, 0.5, 60, 0.5, 60), Family::Wheeled, 3,
         d10, -4.75, 4.75, 0.04},
        {"Bt, two lanes, α = 1", deck(5, 1.2, 1), wheels(0.6, 2, 80, 1, 80), Family::Wheeled, 2, d10, -3.5, 3.5,
         0.06},
        {"tracked tank Mc80", deck(5, 0.5, 0.5), wheels(0.85, 2.8, 360), Family::Wheeled, 1, d10, -3.5, 3.5,
         0.09},
        {"roller tank Me80", deck(5, 0.5, 0.5), roller, Family::Roller, 1, d10, -3.5, 3.5, 0.07},
        {"three distributed strips", deck(5, 0.7, 0.4), strips, Family::Strips, 3, d10, -3.5, 3.5, 0.05},
        {"cantilevers on their tangent lines", deck(5, 0.5, 0.5, 1.5, true), wheels(0.4, 2, 150, 1, 100),
         Family::Wheeled, 2, d10, -4.75, 4.75, 0.08},
        {"zones clamped at both deck edges", deck(5, 0.9, 0.2, 1, true), wheels(0.4, 2, 150, 1, 100),
         Family::Wheeled, 2, d10, -5, 5, 0.11},
        {"ends on several millimetre grids", deck(5, 0.5, 0.5), odd, Family::Wheeled, 3, d10, -5, 5, 0.07},
        {"strips astride both edges", deck(5, 0.5, 0.5), strips, Family::Strips, 3, d10, -5, 5, 0.3},
        {"shear of the beams", beams, wheels(0.4, 2, 150, 1, 100), Family::Wheeled, 2, d10, -4.75, 4.75, 0.08},
        {"θ beyond the engine's products", steep, wheels(0.6, 2, 80, 1, 80), Family::Wheeled, 2, d10, -3.5, 3.5,
         0.06},
    };
}

/** What the per-position computation gives at every position, fibre and coefficient, against the
 *  search. Returns the largest difference relative to the largest coefficient. */
double compare(const Case& c, bool tcheb, double tolerance) {
    const std::vector<double> y = loads::axleFibres(c.p);
    const loads::EnvelopePositions pos = loads::envelopePositions(c.in, c.family, c.lanes, c.lo, c.hi, c.step);
    EXPECT_FALSE(pos.e.empty()) << c.what;
    const AxleEnvelopeSearch search(c.p, c.in, c.family, c.lanes, c.edges, y, pos.e, tcheb);
    // fibres spread over the deck, the edges included; the brute force costs a computation per position
    std::vector<std::size_t> fibres;
    for (std::size_t f = 0; f < y.size(); f += 20)
        fibres.push_back(f);
    fibres.push_back(y.size() - 1);
    std::vector<double> ys;
    for (std::size_t f : fibres)
        ys.push_back(y[f]);

    const std::size_t P = pos.e.size();
    std::array<std::vector<double>, 5> found;
    for (int k = 0; k < 5; ++k) {
        found[k].resize(y.size() * P);
        search.values(0, y.size(), static_cast<std::uint8_t>(k), found[k]);
    }
    double largest = 0, worst = 0;
    AxleInput at = c.in;
    for (std::size_t i = 0; i < P; ++i) {
        at.e = pos.e[i];
        const loads::AxleLayout L = loads::layoutAxles(at, c.family, c.lanes, c.edges);
        const auto brute = loads::axleCoefficients(c.p, L, ys, tcheb);
        for (int k = 0; k < 5; ++k)
            for (std::size_t j = 0; j < fibres.size(); ++j) {
                const double want = (*brute)[k][j];
                const double got = found[k][fibres[j] * P + i];
                largest = std::max(largest, std::abs(want));
                worst = std::max(worst, std::abs(got - want));
                EXPECT_NEAR(got, want, tolerance)
                    << c.what << (tcheb ? ", nine points" : ", millimetres") << ": e = " << pos.e[i]
                    << ", y = " << ys[j] << ", coefficient " << k;
            }
    }
    return worst / largest;
}

TEST(AxleEnvelopeTest, EveryPositionGivesWhatTheComputationAtThatPositionGives) {
    double worstMm = 0, worstTcheb = 0;
    for (const Case& c : cases()) {
        worstTcheb = std::max(worstTcheb, compare(c, true, 1e-9));
        // the millimetre rule's samples are taken where its own running abscissa puts them
        worstMm = std::max(worstMm, compare(c, false, 1e-9));
    }
    std::printf("largest difference / largest coefficient: nine points %.2e, millimetres %.2e\n", worstTcheb,
                worstMm);
    EXPECT_LT(worstMm, 1e-5);
}

TEST(AxleEnvelopeTest, TheExtremesAreThoseOfThePositionsAndTiesKeepTheLeftmost) {
    const Case c = cases()[1];
    const std::vector<double> y = loads::axleFibres(c.p);
    const loads::EnvelopePositions pos = loads::envelopePositions(c.in, c.family, c.lanes, c.lo, c.hi, 0.01);
    const AxleEnvelopeSearch search(c.p, c.in, c.family, c.lanes, c.edges, y, pos.e, false);
    const auto env = search.run();
    ASSERT_TRUE(env);
    ASSERT_TRUE(env->finite);
    const std::size_t P = pos.e.size();
    std::vector<double> v(y.size() * P);
    for (int k = 0; k < 5; ++k) {
        search.values(0, y.size(), static_cast<std::uint8_t>(k), v);
        for (std::size_t f = 0; f < y.size(); ++f) {
            const auto row = v.begin() + static_cast<std::ptrdiff_t>(f * P);
            const auto hi = std::max_element(row, row + static_cast<std::ptrdiff_t>(P));
            const auto lo = std::min_element(row, row + static_cast<std::ptrdiff_t>(P));
            double scale = 0;
            for (std::size_t i = 0; i < P; ++i)
                scale = std::max(scale, std::abs(row[i]));
            // the value shown is the one at the position shown, within rounding of the true extreme
            EXPECT_EQ(env->max[k][f], row[env->atMax[k][f]]);
            EXPECT_EQ(env->min[k][f], row[env->atMin[k][f]]);
            EXPECT_NEAR(env->max[k][f], *hi, 1e-11 * scale);
            EXPECT_NEAR(env->min[k][f], *lo, 1e-11 * scale);
            // no position to its left reaches it
            EXPECT_LE(env->atMax[k][f], hi - row) << k << " " << f;
            EXPECT_LE(env->atMin[k][f], lo - row) << k << " " << f;
            for (int i = 0; i < env->atMax[k][f]; ++i)
                EXPECT_LT(row[i], env->max[k][f] - 1e-11 * scale) << k << " " << f << " " << i;
            for (int i = 0; i < env->atMin[k][f]; ++i)
                EXPECT_GT(row[i], env->min[k][f] + 1e-11 * scale) << k << " " << f << " " << i;
        }
    }
}

// A plateau of the exact values comes out of the arithmetic with rounding noise that differs between
// builds (x87 against SSE2): the leftmost of the tied positions is reported all the same.
TEST(AxleEnvelopeTest, RoundingNoiseOnAPlateauDoesNotMoveTheReportedPosition) {
    struct Row {
        const char* what;
        std::vector<double> v;
        std::size_t max, min;
    };
    const double u = 0x1p-52;
    const Row rows[] = {
        {"distinct values", {0.2, 0.9, 0.5, -0.3, 0.1}, 1, 3},
        {"exact plateau", {0.2, 0.9, 0.9, 0.9, 0.1}, 1, 4},
        {"noisy plateau", {0.2, 0.9 - 2 * u, 0.9 + 3 * u, 0.9 + u, -0.1, -0.1 - 4 * u}, 1, 4},
        {"a real step above the noise", {0.2, 0.9, 0.9 + 1e-9, 0.1}, 2, 3},
        {"one position", {-0.4}, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(loads::leftmostExtreme(r.v, true), r.max) << r.what;
        EXPECT_EQ(loads::leftmostExtreme(r.v, false), r.min) << r.what;
    }
}

TEST(AxleEnvelopeTest, PositionsKeepEveryFootprintWithinTheLimits) {
    struct Row {
        const char* what;
        AxleInput in;
        Family family;
        int lanes;
        double lo, hi, step;
        std::vector<double> first; ///< the first positions
        double last;
        std::size_t count;
        double excess;
    };
    const Row rows[] = {
        // footprints [e − 0,2, e + 2,2] within [−3,5, 3,5]: e from −3,3 to 1,3
        {"one LM1 axle", wheels(0.4, 2, 150), Family::Wheeled, 1, -3.5, 3.5, 0.01, {-3.3, -3.29}, 1.3, 461, 0},
        // 4,6 m of range by 0,7 m: the last position 1,3 follows 0,9, 0,4 m apart
        {"a step that does not divide the range", wheels(0.4, 2, 150), Family::Wheeled, 1, -3.5, 3.5, 0.7,
         {-3.3, -2.6}, 1.3, 8, 0},
        // strips start at e: [e, e + 7]
        {"three strips", wheels(3, 0, 27, 3, 7.5, 1, 2.5), Family::Strips, 3, -4.75, 4.75, 0.5, {-4.75, -4.25},
         -2.25, 6, 0},
        // the ends rounded inward to the millimetre: e from −3,2995 up to −3,299
        {"limits off the millimetre", wheels(0.4, 2, 150), Family::Wheeled, 1, -3.4995, 3.4995, 0.01,
         {-3.299, -3.289}, 1.299, 461, 0},
        {"a load set wider than the limits", wheels(0.4, 2, 150, 1, 100, 1, 50), Family::Wheeled, 3, -3.5, 3.5,
         0.01, {}, 0, 0, 1.4},
    };
    for (const Row& r : rows) {
        const loads::EnvelopePositions p = loads::envelopePositions(r.in, r.family, r.lanes, r.lo, r.hi, r.step);
        ASSERT_EQ(p.e.size(), r.count) << r.what;
        EXPECT_NEAR(p.excess, r.excess, 1e-12) << r.what;
        for (std::size_t i = 0; i < r.first.size(); ++i)
            EXPECT_DOUBLE_EQ(p.e[i], r.first[i]) << r.what;
        if (r.count == 0) continue;
        EXPECT_DOUBLE_EQ(p.e.back(), r.last) << r.what;
        const loads::FootprintExtent x = loads::footprintExtent(r.in, r.family, r.lanes);
        for (double e : p.e) {
            EXPECT_GE(e + x.left, r.lo - 1e-12) << r.what;
            EXPECT_LE(e + x.right, r.hi + 1e-12) << r.what;
            // whole millimetres, as the grid of positions and the axle grid show them
            EXPECT_EQ(e, std::round(e * 1000) / 1000) << r.what;
        }
    }
}

} // namespace
