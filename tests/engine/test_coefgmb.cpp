#include "Slab.h"
#include "engine/CalculCoefsGUYON.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

using gmb::CoefGMB;
using gmb::ParamGMB;

constexpr double Pi = 3.141592653589793;

using gmb::test::slab;

// Mean of f over [lo, hi], Simpson's rule on both sides of the kink or jump at mid.
double meanOver(const std::function<double(double)>& f, double lo, double mid, double hi) {
    auto simpson = [&](double a, double b) {
        const int n = 1000;
        const double h = (b - a) / n;
        double s = f(a) + f(b);
        for (int i = 1; i < n; ++i)
            s += f(a + i * h) * (i % 2 ? 4 : 2);
        return s * h / 3;
    };
    return (simpson(lo, mid) + simpson(mid, hi)) / (hi - lo);
}

// Published values, independent of our formulas; tolerance half a unit of the last printed digit.
TEST(CoefGMB, MassonnetBaresTablesIsotropicSlab) {
    struct Case {
        double theta, y, e, K;
    } const cases[] = {
        {0.5, 0, 0, 1.115},
        {0.5, 1, 1, 2.136},
        {1.0, 0, 0, 1.632},
        {1.0, 1, 1, 4.189},
    };
    for (const Case& c : cases) {
        const ParamGMB p = slab(c.theta, 1, 0, 1);
        EXPECT_NEAR(CoefGMB(p, c.y, c.e, gmb::CoefK), c.K, 0.0005) << "θ " << c.theta << " y/b " << c.y;
    }
}

TEST(CoefGMB, CourseExampleHalfWidth525) {
    struct Case {
        double y, e, K0, K1;
    } const cases[] = {
        {5.03, -5.25, -0.261, 0.130},
        {5.03, -3.9375, -0.358, 0.186},
        {3.593, -5.25, -0.403, 0.193},
        {3.593, -3.938, -0.268, 0.265},
    };
    const double theta = 2.484 / Pi;
    for (const Case& c : cases) {
        EXPECT_NEAR(CoefGMB(slab(theta, 0, 0, 5.25), c.y, c.e, gmb::CoefK), c.K0, 0.0005)
            << c.y << " " << c.e;
        EXPECT_NEAR(CoefGMB(slab(theta, 1, 0, 5.25), c.y, c.e, gmb::CoefK), c.K1, 0.0005)
            << c.y << " " << c.e;
    }
}

// The cross-beam support reaction at α = 1 is the edge reaction Q_y + ∂M_xy/∂x (the cross-beam shear plus
// τ/(1 − ν)); the form Q_y − ∂M_xy/∂x would give −0.035341 here and would not vanish at a free edge.
TEST(CoefGMB, CrossBeamReactionIsShearPlusTorsionTerm) {
    ParamGMB p = slab(0.5, 1, 0, 2.0);
    const double y = 0.25 * p.b, e = -0.5 * p.b;
    const double reaction = CoefGMB(p, y, e, gmb::CoefReaction);
    const double shear = CoefGMB(p, y, e, gmb::CoefTranchant);
    EXPECT_NEAR(reaction, -0.257690, 5e-7);
    EXPECT_NEAR(2 * shear - reaction, -0.035341, 5e-7);

    for (double nu : {0.0, 0.15, 0.3}) {
        p.poisson = nu;
        const double tau = CoefGMB(p, y, e, gmb::CoefTau);
        EXPECT_NEAR(CoefGMB(p, y, e, gmb::CoefReaction),
                    CoefGMB(p, y, e, gmb::CoefTranchant) + tau / (1 - nu), 1e-13);
        // towards a free edge the reaction tends to 0, linearly in the distance to it
        for (double e2 : {-0.5 * p.b, 0.3 * p.b}) {
            const double near = CoefGMB(p, p.b * (1 - 1e-4), e2, gmb::CoefReaction);
            const double nearer = CoefGMB(p, p.b * (1 - 1e-5), e2, gmb::CoefReaction);
            EXPECT_LT(std::fabs(near), 1e-3) << nu;
            EXPECT_NEAR(nearer, near / 10, 1e-6) << nu;
        }
    }
}

TEST(CoefGMB, Symmetries) {
    struct Case {
        double theta, alpha, nu;
        bool sattler;
    } const cases[] = {
        {0.05, 0, 0, false},  {0.3, 0, 0.3, false}, {0.8, 0.4, 0.15, false}, {0.8, 0.4, 0.15, true},
        {1.7, 1, 0.3, false}, {4.5, 0.7, 0, true},  {4.5, 1, 0.15, false},
    };
    const double pts[][2] = {{0.2, 0.7}, {-0.9, 0.35}, {1.0, -0.45}, {0.0, 0.6}, {-1.0, -0.1}};
    for (const Case& c : cases) {
        ParamGMB p = slab(c.theta, c.alpha, c.nu, 3.5);
        p.SATTLER = c.sattler;
        for (const auto& pt : pts) {
            const double y = pt[0] * p.b, e = pt[1] * p.b;
            const double K = CoefGMB(p, y, e, gmb::CoefK);
            const double tol = 1e-12 * std::max(1.0, std::fabs(K));
            EXPECT_NEAR(CoefGMB(p, e, y, gmb::CoefK), K, tol)
                << c.theta << " " << c.alpha << " " << y << " " << e;
            EXPECT_NEAR(CoefGMB(p, -y, -e, gmb::CoefK), K, tol);
            EXPECT_NEAR(CoefGMB(p, -y, -e, gmb::CoefMu), CoefGMB(p, y, e, gmb::CoefMu), 1e-13);
            EXPECT_NEAR(CoefGMB(p, -y, -e, gmb::CoefTau), -CoefGMB(p, y, e, gmb::CoefTau), 1e-13);
        }
    }
}

// Without TRANCHANTPOUTRE, ε jumps by exactly 1 across e = y; VyeGauche picks the limit from the left.
TEST(CoefGMB, CrossBeamEpsilonJumpsByOneAcrossTheLoad) {
    for (double alpha : {0.0, 0.3, 1.0}) {
        for (std::uint8_t coef : {gmb::CoefTranchant, gmb::CoefReaction}) {
            for (double fy : {-0.8, 0.0, 0.35, 0.9}) {
                ParamGMB p = slab(0.9, alpha, 0.15, 4.0);
                const double y = fy * p.b;
                const double below = CoefGMB(p, y, y - 1e-9, coef);
                const double above = CoefGMB(p, y, y + 1e-9, coef);
                EXPECT_NEAR(above - below, 1.0, 1e-7) << alpha << " " << int(coef) << " " << y;
                EXPECT_NEAR(CoefGMB(p, y, y, coef), above, 1e-7);
                p.VyeGauche = true;
                EXPECT_NEAR(CoefGMB(p, y, y, coef), below, 1e-7);
            }
        }
    }
}

TEST(CoefGMB, MeanOfKOverTheSlabIsOneWithoutPoisson) {
    struct Case {
        double theta, alpha, nu, fy;
    } const cases[] = {
        {0.3, 0, 0, 0.0},   {1.5, 0, 0.3, 1.0}, {0.8, 0, 0.15, -0.6}, {0.3, 1, 0, 1.0},
        {2.5, 1, 0, -0.25}, {0.7, 0.5, 0, 0.5}, {0.05, 0.2, 0, 1.0},
    };
    for (const Case& c : cases) {
        const ParamGMB p = slab(c.theta, c.alpha, c.nu, 2.5);
        const double y = c.fy * p.b;
        const double mean = meanOver([&](double e) { return CoefGMB(p, y, e, gmb::CoefK); }, -p.b, y, p.b);
        EXPECT_NEAR(mean, 1.0, 1e-9) << c.theta << " " << c.alpha << " " << c.nu;
    }
}

TEST(CoefGMB, MeanOfBeamEpsilonIsOneOverTwoPi) {
    for (double alpha : {0.0, 1.0}) {
        for (std::uint8_t coef : {gmb::CoefTranchant, gmb::CoefReaction}) {
            for (double theta : {0.3, 1.2}) {
                ParamGMB p = slab(theta, alpha, 0.15, 3.0);
                p.TRANCHANTPOUTRE = true;
                const double y = 0.4 * p.b;
                const double mean = meanOver([&](double e) { return CoefGMB(p, y, e, coef); }, -p.b, y, p.b);
                EXPECT_NEAR(mean, 1 / (2 * Pi), 1e-9) << alpha << " " << int(coef) << " " << theta;
            }
        }
    }
}

// Where the exact value is 0 the engine returns +0, never rounding noise or −0 (which would print as
// zero crossings or as "-0,0000").
TEST(CoefGMB, ExactZerosAtAFreeEdge) {
    for (double alpha : {0.0, 0.5, 1.0}) {
        for (double nu : {0.0, 0.15, 0.3}) {
            for (double theta : {0.1, 0.7, 3.0}) {
                const ParamGMB p = slab(theta, alpha, nu, 5.25);
                for (double y : {-p.b, p.b}) {
                    for (double fe : {-1.0, -0.62, 0.0, 0.31, 1.0}) {
                        const double mu = CoefGMB(p, y, fe * p.b, gmb::CoefMu);
                        EXPECT_EQ(mu, 0.0) << alpha << " " << nu << " " << theta << " " << y << " " << fe;
                        EXPECT_FALSE(std::signbit(mu));
                    }
                }
            }
        }
    }
    // no torsion moment without torsional stiffness
    const ParamGMB p = slab(0.6, 0, 0.15, 5.25);
    for (double y : {-5.25, 0.3, 4.0}) {
        for (double e : {-2.0, 0.3, 5.25})
            EXPECT_EQ(CoefGMB(p, y, e, gmb::CoefTau), 0.0);
    }
}

TEST(CoefGMB, CrossBeamEpsilonAtAFreeEdge) {
    for (std::uint8_t coef : {gmb::CoefTranchant, gmb::CoefReaction}) {
        const ParamGMB p1 = slab(0.8, 1, 0.15, 4.0);
        for (double fe : {-1.0, -0.3, 0.5, 0.999}) {
            const double v = CoefGMB(p1, p1.b, fe * p1.b, coef);
            EXPECT_EQ(v, 0.0) << int(coef) << " " << fe;
            EXPECT_FALSE(std::signbit(v));
        }
        EXPECT_EQ(CoefGMB(p1, p1.b, p1.b, coef), 1.0);
        const ParamGMB p0 = slab(0.8, 0, 0.15, 4.0);
        EXPECT_EQ(CoefGMB(p0, p0.b, p0.b, coef), 1.0);
        EXPECT_FALSE(std::signbit(CoefGMB(p0, p0.b, 0.2, coef)));
    }
}

// Interpolated K and μ are G0 + (G1 − G0)·w; Sattler's exponent changes at θ = 0.1 and θ = 1.
TEST(CoefGMB, InterpolationWeightForKAndMu) {
    const double alpha = 0.3;
    struct Case {
        double theta;
        bool sattler;
        double exponent;
    } const cases[] = {
        {0.1, true, 0.05},
        {std::nextafter(0.1, 1.0), true, 1 - std::exp((0.065 - 0.1) / 0.663)},
        {1.0, true, 1 - std::exp((0.065 - 1.0) / 0.663)},
        {std::nextafter(1.0, 2.0), true, 0.5},
        {0.05, true, 0.05},
        {0.5, false, 0.5},
        {0.05, false, 0.5},
    };
    for (const Case& c : cases) {
        for (std::uint8_t coef : {gmb::CoefK, gmb::CoefMu}) {
            ParamGMB p = slab(c.theta, alpha, 0.15, 2.0);
            p.SATTLER = c.sattler;
            const double y = 0.3, e = -0.7;
            ParamGMB p0 = p, p1 = p;
            p0.alpha = 0;
            p1.alpha = 1;
            const double G0 = CoefGMB(p0, y, e, coef), G1 = CoefGMB(p1, y, e, coef);
            EXPECT_NEAR(CoefGMB(p, y, e, coef), G0 + (G1 - G0) * std::pow(alpha, c.exponent), 1e-14)
                << c.theta << " " << c.sattler << " " << int(coef);
        }
    }
    // the switch at θ = 1 is abrupt
    ParamGMB p = slab(1.0, alpha, 0, 1.0);
    p.SATTLER = true;
    const double at1 = CoefGMB(p, 0.5, 0.5, gmb::CoefK);
    p.Theta = std::nextafter(1.0, 2.0);
    EXPECT_GT(std::fabs(CoefGMB(p, 0.5, 0.5, gmb::CoefK) - at1), 0.01);
}

TEST(CoefGMB, CantileverTangentRule) {
    for (std::uint8_t coef = 0; coef <= 4; ++coef) {
        for (double y : {-2.1, 0.4, 3.0}) {
            ParamGMB p = slab(0.7, 0.35, 0.15, 4.0);
            p.XEncG = -3.2;
            p.XEncD = 3.6;
            p.ENCORBTANGENTE = true;
            p.PenteG = p.OrdG = p.PenteD = p.OrdD = 99; // left over from another fibre
            gmb::CalculTangentes(p, y, coef);
            ParamGMB noTangent = p;
            noTangent.ENCORBTANGENTE = false;
            const double atRootG = CoefGMB(noTangent, y, p.XEncG, coef);
            const double atRootD = CoefGMB(noTangent, y, p.XEncD, coef);
            // the roots themselves are computed by the formulas
            EXPECT_EQ(CoefGMB(p, y, p.XEncG, coef), atRootG);
            EXPECT_EQ(CoefGMB(p, y, p.XEncD, coef), atRootD);
            // beyond them, the lines, which pass through the root values and 1 mm inside (the line's
            // value through Extrapol, which takes eG as the double passed to CoefGMB: written out here,
            // x87 would multiply by the unrounded difference still in its register)
            const double eG = p.XEncG - 0.001, eD = p.XEncD + 0.001;
            EXPECT_EQ(CoefGMB(p, y, eG, coef), gmb::Extrapol(eG, p.PenteG, p.OrdG));
            EXPECT_EQ(CoefGMB(p, y, eD, coef), gmb::Extrapol(eD, p.PenteD, p.OrdD));
            EXPECT_NEAR(gmb::Extrapol(p.XEncG, p.PenteG, p.OrdG), atRootG, 1e-14);
            EXPECT_NEAR(gmb::Extrapol(p.XEncD, p.PenteD, p.OrdD), atRootD, 1e-14);
            EXPECT_NEAR(gmb::Extrapol(p.XEncG + 0.001, p.PenteG, p.OrdG),
                        CoefGMB(noTangent, y, p.XEncG + 0.001, coef), 1e-14);
            EXPECT_NEAR(gmb::Extrapol(p.XEncD - 0.001, p.PenteD, p.OrdD),
                        CoefGMB(noTangent, y, p.XEncD - 0.001, coef), 1e-14);
            // far out on the cantilever, still the line
            EXPECT_EQ(CoefGMB(p, y, -4.5, coef), gmb::Extrapol(-4.5, p.PenteG, p.OrdG));
        }
    }
}

TEST(CoefGMB, DroiteAndExtrapol) {
    double pente = 0, ord = 0;
    gmb::Droite(1.0, 3.0, 3.0, 7.0, pente, ord);
    EXPECT_EQ(pente, 2.0);
    EXPECT_EQ(ord, 1.0);
    EXPECT_EQ(gmb::Extrapol(-2.0, pente, ord), -3.0);
}

TEST(CoefGMB, FiniteUpToThetaMax) {
    for (double theta : {0.01, 10.0, 30.0, gmb::ThetaMax}) {
        for (double alpha : {0.0, 0.5, 1.0}) {
            for (int flags = 0; flags < 4; ++flags) {
                ParamGMB p = slab(theta, alpha, 0.3, 1.5);
                p.TRANCHANTPOUTRE = flags & 1;
                p.SATTLER = flags & 2;
                for (std::uint8_t coef = 0; coef <= 4; ++coef) {
                    for (double fy : {-1.0, -0.5, 0.0, 0.75, 1.0}) {
                        for (double fe : {-1.0, -0.25, 0.0, 0.75, 1.0}) {
                            const double v = CoefGMB(p, fy * p.b, fe * p.b, coef);
                            EXPECT_TRUE(std::isfinite(v)) << theta << " " << alpha << " " << int(coef);
                        }
                    }
                }
            }
        }
    }
}

// CoefGMB depends on its arguments only: no value survives from one parameter set to the next.
TEST(CoefGMB, NoStateBetweenCalls) {
    const ParamGMB a = slab(0.6, 0.5, 0.15, 2.0), b = slab(2.2, 0.5, 0.3, 7.0);
    const double first = CoefGMB(a, 0.5, -0.5, gmb::CoefMu);
    CoefGMB(b, 3.0, 1.0, gmb::CoefMu);
    EXPECT_EQ(CoefGMB(a, 0.5, -0.5, gmb::CoefMu), first);
}

// The nine Chebyshev nodes integrate the even powers up to t^8 (mean over [−1, 1]: 1/(k + 1)).
TEST(CoefGMB, TchebNodesAreTheNinePointRule) {
    for (int k = 0; k <= 9; ++k) {
        double mean = 0;
        for (double t : gmb::Tcheb)
            mean += std::pow(t, k) / 9;
        EXPECT_NEAR(mean, k % 2 ? 0.0 : 1.0 / (k + 1), 1e-9) << k;
    }
}

} // namespace
