#include "Agreement.h"
#include "Slab.h"
#include "engine/CalculCoefsGUYON.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using gmb::ContexteGMB;
using gmb::ParamGMB;

// A context reads the set it is given: one built on a temporary would dangle.
static_assert(std::is_constructible_v<ContexteGMB, ParamGMB&>);
static_assert(std::is_constructible_v<ContexteGMB, const ParamGMB&>);
static_assert(!std::is_constructible_v<ContexteGMB, ParamGMB>);

using gmb::test::slab;

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// A slab of half-width b with cantilever roots at ±3,5 and the flags of the bits of `flags`:
// TRANCHANTPOUTRE, ENCORBTANGENTE, VyeGauche, and SATTLER with ν = 0,3 (ν = 0,15 without).
ParamGMB flagged(double theta, double alpha, int flags, double b) {
    ParamGMB p = slab(theta, alpha, flags & 8 ? 0.3 : 0.15, b);
    p.TRANCHANTPOUTRE = flags & 1;
    p.ENCORBTANGENTE = flags & 2;
    p.VyeGauche = flags & 4;
    p.SATTLER = flags & 8;
    p.XEncG = -3.5;
    p.XEncD = 3.5;
    return p;
}

// Every slab field changed after the context was built, the α = 0 or α = 1 part it left out included:
// the context answers for the set as it stands, as the free function does.
TEST(ContexteGMB, FollowsASetChangedAfterConstruction) {
    struct Case {
        const char* what;
        double alpha; // α when the context is built
        std::function<void(ParamGMB&)> change;
    } const cases[] = {
        {"Theta", 0.4, [](ParamGMB& p) { p.Theta = 1.7; }},
        {"poisson", 0.4, [](ParamGMB& p) { p.poisson = 0.3; }},
        {"b", 0.4, [](ParamGMB& p) { p.b = 6.5; }},
        {"SATTLER", 0.4, [](ParamGMB& p) { p.SATTLER = true; }},
        {"alpha within", 0.4, [](ParamGMB& p) { p.alpha = 0.7; }},
        {"alpha from 0", 0.0, [](ParamGMB& p) { p.alpha = 0.5; }},
        {"alpha from 1", 1.0, [](ParamGMB& p) { p.alpha = 0.5; }},
    };
    for (const Case& c : cases) {
        ParamGMB p = slab(0.7, c.alpha, 0.15, 5.0);
        const ContexteGMB ctx(p);
        c.change(p);
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            for (double e : {-4.0, 0.5, 2.5}) {
                EXPECT_EQ(bits(ctx.CoefGMB(1.5, e, coef)), bits(gmb::CoefGMB(p, 1.5, e, coef)))
                    << c.what << " " << int(coef) << " " << e;
            }
        }
    }
}

// One context for the whole pass, the lines written fibre after fibre: the loads beyond the roots take
// the current fibre's lines, the same lines the free functions give.
TEST(ContexteGMB, TangentLinesOfEachFibreAreSeenAtOnce) {
    ParamGMB p = slab(0.7, 0.35, 0.15, 4.0);
    p.XEncG = -3.2;
    p.XEncD = 3.6;
    p.ENCORBTANGENTE = true;
    const ContexteGMB ctx(p);
    for (std::uint8_t coef = 0; coef <= 4; ++coef) {
        for (double y : {-2.1, 0.4, 3.0}) {
            ctx.TangentesFibre(y, coef).poserDans(p);
            ParamGMB alone = p;
            gmb::CalculTangentes(alone, y, coef);
            EXPECT_EQ(bits(p.PenteG), bits(alone.PenteG)) << int(coef) << " " << y;
            EXPECT_EQ(bits(p.OrdG), bits(alone.OrdG));
            EXPECT_EQ(bits(p.PenteD), bits(alone.PenteD));
            EXPECT_EQ(bits(p.OrdD), bits(alone.OrdD));
            for (double e : {-4.0, -3.5, 3.9, 4.0})
                EXPECT_EQ(bits(ctx.CoefGMB(y, e, coef)), bits(gmb::CoefGMB(alone, y, e, coef))) << e;
        }
    }
    // the flag is read on every call too
    p.ENCORBTANGENTE = false;
    EXPECT_EQ(bits(ctx.CoefGMB(0.4, -4.0, gmb::CoefK)), bits(gmb::CoefGMB(p, 0.4, -4.0, gmb::CoefK)));
    EXPECT_NE(ctx.CoefGMB(0.4, -4.0, gmb::CoefK), gmb::Extrapol(-4.0, p.PenteG, p.OrdG));
}

// The lines of a fibre come from the set the context reads and are written nowhere: neither the lines
// the set already holds nor its flag enter them.
TEST(ContexteGMB, TangentLinesOfAFibreLeaveTheSetAlone) {
    ParamGMB p = slab(0.7, 0.35, 0.15, 4.0);
    p.XEncG = -3.2;
    p.XEncD = 3.6;
    const ContexteGMB ctx(p);
    for (bool tangente : {false, true}) {
        p.ENCORBTANGENTE = tangente;
        // stale lines of another fibre
        p.PenteG = 7;
        p.OrdG = -1;
        p.PenteD = -7;
        p.OrdD = 2;
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            const gmb::Tangentes t = ctx.TangentesFibre(-2.1, coef);
            ParamGMB alone = p;
            gmb::CalculTangentes(alone, -2.1, coef);
            EXPECT_EQ(bits(t.PenteG), bits(alone.PenteG)) << tangente << " " << int(coef);
            EXPECT_EQ(bits(t.OrdG), bits(alone.OrdG));
            EXPECT_EQ(bits(t.PenteD), bits(alone.PenteD));
            EXPECT_EQ(bits(t.OrdD), bits(alone.OrdD));
            EXPECT_EQ(p.PenteG, 7);
            EXPECT_EQ(p.OrdG, -1);
            EXPECT_EQ(p.PenteD, -7);
            EXPECT_EQ(p.OrdD, 2);
        }
    }
    // written where the caller wants: the four lines, nothing else
    ParamGMB other = p;
    other.b = 99;
    ctx.TangentesFibre(0.4, gmb::CoefMu).poserDans(other);
    ParamGMB alone = p;
    gmb::CalculTangentes(alone, 0.4, gmb::CoefMu);
    EXPECT_EQ(bits(other.PenteG), bits(alone.PenteG));
    EXPECT_EQ(bits(other.OrdD), bits(alone.OrdD));
    EXPECT_EQ(other.b, 99);
}

TEST(ContexteGMB, ZoneMeansAreTheFreeFunctions) {
    ParamGMB p = slab(0.9, 0.4, 0.15, 5.0);
    p.SATTLER = true;
    const ContexteGMB ctx(p);
    struct Zone {
        double a, b, y;
    } const zones[] = {{-1.75, 1.75, 0.5}, {-4.0, -1.0, 2.0}, {1.2, 1.2, 0.0}, {0.3, 0.3004, -1.0}};
    for (bool tcheb : {true, false}) {
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            for (const Zone& z : zones) {
                EXPECT_EQ(bits(ctx.CalculZone(z.a, z.b, z.y, coef, tcheb)),
                          bits(gmb::CalculZone(p, z.a, z.b, z.y, coef, tcheb)))
                    << tcheb << " " << int(coef) << " " << z.a << " " << z.b;
            }
        }
    }
}

} // namespace

namespace {

// The batches give the values of the one-by-one calls after CalculTangentes for each fibre (up to the
// order of rounding), and leave the set they read as it was (tangent lines included).
TEST(ContexteGMB, BatchesMatchOneByOneCallsWithEachFibresTangents) {
    for (bool tangente : {false, true}) {
        ParamGMB p = slab(0.8, 0.4, 0.15, 5.0);
        p.XEncG = -3.5;
        p.XEncD = 3.5;
        p.ENCORBTANGENTE = tangente;
        p.PenteG = 7; // stale lines of another fibre: a batch never reads them
        const ParamGMB before = p;
        const ContexteGMB ctx(p);
        const double ys[] = {-5, -3.5, -1.2, 0, 2.5, 5};
        const double es[] = {-5, -4.2, -3.5, 0, 1.7, 3.6, 5};
        const ContexteGMB::Zone zones[] = {{-5, -3.5}, {-4, 2}, {1, 1}, {3, 5}};
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            std::vector<double> grid(std::size(ys) * std::size(es)), means(std::size(ys) * std::size(zones));
            ctx.Grille(ys, es, coef, grid);
            ctx.Zones(ys, zones, coef, true, means);
            for (std::size_t i = 0; i < std::size(ys); ++i) {
                ParamGMB q = before;
                if (tangente) gmb::CalculTangentes(q, ys[i], coef);
                std::vector<double> line(std::size(es));
                ctx.LigneInfluence(ys[i], es, coef, line);
                for (std::size_t j = 0; j < std::size(es); ++j) {
                    const double v = gmb::CoefGMB(q, ys[i], es[j], coef);
                    EXPECT_NEAR(grid[i * std::size(es) + j], v, 1e-12)
                        << int(coef) << " " << ys[i] << " " << es[j];
                    EXPECT_NEAR(line[j], v, 1e-12);
                }
                for (std::size_t k = 0; k < std::size(zones); ++k)
                    EXPECT_NEAR(means[i * std::size(zones) + k],
                                gmb::CalculZone(q, zones[k].a, zones[k].b, ys[i], coef, true), 1e-12);
            }
        }
        EXPECT_EQ(p.PenteG, 7);
        EXPECT_EQ(bits(p.OrdD), bits(before.OrdD));
        std::vector<double> wrong(3);
        EXPECT_THROW(ctx.Grille(ys, es, 0, wrong), std::length_error);
    }
}

} // namespace

namespace {

// Batch against one-by-one values over the parameter sets the program meets, at the points where the
// closed forms change branch: the fibre itself (e = y, with either limit of ε), the free edges ±b,
// the axis, the cantilever roots and just beyond them (tangent lines), and ordinary points.
// Tolerance 1e-12 relative to values of order 1 (absolute below 1). Under x87 a value that cancels to
// rounding noise (K far from its fibre at large θ, some 1e-12 beside 200 on the fibre) differs between
// the two evaluations by the noise of the line's largest terms: there, the extended-precision agreement
// of the line's largest value is allowed as well.
TEST(ContexteGMB, BatchesAgreeWithOneByOneCallsOverParameterSetsAndBranchPoints) {
    const double b = 5.0;
    const double ys[] = {-b, -3.5, -1.2, 0, 0.7, 3.5, b};
    const double es[] = {-b, -4.2, -3.5, -1.2, -0.001, 0, 0.7, 3.5, 3.6, b};
    const ContexteGMB::Zone zones[] = {{-b, -3.5}, {-1.75, 1.75}, {0.7, 0.7}, {3.5, b}};
    double worst = 0;
    for (double alpha : {0.0, 0.3, 1.0}) {
        for (double nu : {0.0, 0.15, 0.3}) {
            for (bool sattler : {false, true}) {
                for (double theta : {0.05, 0.3, 0.8, 3.0, 50.0}) {
                    for (int flags = 0; flags < 8; ++flags) {
                        ParamGMB p = slab(theta, alpha, nu, b);
                        p.SATTLER = sattler;
                        p.TRANCHANTPOUTRE = flags & 1;
                        p.VyeGauche = flags & 2;
                        p.ENCORBTANGENTE = flags & 4;
                        p.XEncG = -3.5;
                        p.XEncD = 3.5;
                        const ContexteGMB ctx(p);
                        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
                            std::vector<double> grid(std::size(ys) * std::size(es));
                            ctx.Grille(ys, es, coef, grid);
                            std::vector<double> means(std::size(ys) * std::size(zones));
                            // millimetre sums over the narrow zones only: the wide one costs
                            // thousands of calls a fibre
                            const bool mm = theta == 0.8 && nu == 0.15;
                            if (mm) ctx.Zones(ys, zones, coef, false, means);
                            for (std::size_t i = 0; i < std::size(ys); ++i) {
                                ParamGMB q = p;
                                if (p.ENCORBTANGENTE) gmb::CalculTangentes(q, ys[i], coef);
                                std::vector<double> line(std::size(es));
                                ctx.LigneInfluence(ys[i], es, coef, line);
                                std::vector<double> ones(std::size(es));
                                double largest = 0;
                                for (std::size_t j = 0; j < std::size(es); ++j) {
                                    ones[j] = gmb::CoefGMB(q, ys[i], es[j], coef);
                                    largest = std::max(largest, std::fabs(ones[j]));
                                }
                                for (std::size_t j = 0; j < std::size(es); ++j) {
                                    const double v = ones[j];
                                    double tol = 1e-12 * std::max(1.0, std::fabs(v));
                                    if constexpr (gmb::test::ExtendedPrecision)
                                        tol = std::max(tol, gmb::test::extendedTolerance(largest));
                                    ASSERT_NEAR(grid[i * std::size(es) + j], v, tol)
                                        << "alpha " << alpha << " nu " << nu << " sattler " << sattler
                                        << " theta " << theta << " flags " << flags << " coef " << int(coef)
                                        << " y " << ys[i] << " e " << es[j];
                                    ASSERT_NEAR(line[j], v, tol);
                                    worst = std::max(worst, std::fabs(grid[i * std::size(es) + j] - v) /
                                                                std::max(1.0, std::fabs(v)));
                                }
                                if (!mm) continue;
                                for (std::size_t k = 0; k < std::size(zones); ++k) {
                                    const double v =
                                        gmb::CalculZone(q, zones[k].a, zones[k].b, ys[i], coef, false);
                                    ASSERT_NEAR(means[i * std::size(zones) + k], v,
                                                1e-12 * std::max(1.0, std::fabs(v)))
                                        << "flags " << flags << " coef " << int(coef) << " zone " << k;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    RecordProperty("worst", (std::ostringstream() << worst).str());
}

} // namespace

namespace {

// Zones wider than the batches' blocks of samples: the running sums carry from block to block, and the
// cantilever tangent lines apply beyond the roots.
TEST(ContexteGMB, WideMillimetreZonesAgreeWithOneByOneCalls) {
    ParamGMB p = slab(0.6, 0.5, 0.15, 5.0);
    p.XEncG = -4.0;
    p.XEncD = 4.0;
    p.ENCORBTANGENTE = true;
    const ContexteGMB ctx(p);
    const double ys[] = {-5, -0.7, 3.9};
    const ContexteGMB::Zone zones[] = {{-5, 5}, {-4.5, 4.0965}, {-1, 3.1}};
    for (std::uint8_t coef : {gmb::CoefK, gmb::CoefMu, gmb::CoefReaction}) {
        std::vector<double> means(std::size(ys) * std::size(zones));
        ctx.Zones(ys, zones, coef, false, means);
        for (std::size_t i = 0; i < std::size(ys); ++i) {
            ParamGMB q = p;
            gmb::CalculTangentes(q, ys[i], coef);
            for (std::size_t k = 0; k < std::size(zones); ++k) {
                const double v = gmb::CalculZone(q, zones[k].a, zones[k].b, ys[i], coef, false);
                EXPECT_NEAR(means[i * std::size(zones) + k], v, 1e-12 * std::max(1.0, std::fabs(v)))
                    << int(coef) << " y " << ys[i] << " zone " << k;
            }
        }
    }
}

} // namespace

namespace {

// Long lines, alone or as rows of a grid, take the evenly spaced path (anchored products of
// exponentials and rotations, terms gathered per side of the fibre); each value must still be that of
// its own position, whether the positions are the millimetre rule's running sum (steps not quite
// equal), an exact multiple of a step (either way), or uneven (evaluated one by one). The fibre sits
// inside the line so that both sides of the load are crossed, or on one of its positions (the side
// changes there, and ε takes the limit asked).
TEST(ContexteGMB, LongLinesAgreeWithOneByOneCalls) {
    const double b = 5.0;
    std::vector<double> runningSum;
    for (double X = -5.0; X <= 5.0; X += 0.001)
        runningSum.push_back(X);
    std::vector<double> stepped(801), uneven(300);
    for (std::size_t j = 0; j < stepped.size(); ++j)
        stepped[j] = -b + 0.0125 * double(j);
    for (std::size_t j = 0; j < uneven.size(); ++j)
        uneven[j] = b * std::sin(0.37 * double(j * j)); // scattered over the deck
    // right to left
    const std::vector<double> backwards(stepped.rbegin(), stepped.rend());
    const std::vector<double>* lines[] = {&runningSum, &stepped, &uneven, &backwards};
    double worst = 0;
    for (double alpha : {0.0, 0.3, 1.0}) {
        for (double theta : {0.05, 0.8, 3.0, 20.0}) {
            for (int flags = 0; flags < 16; ++flags) {
                const ParamGMB p = flagged(theta, alpha, flags, b);
                const ContexteGMB ctx(p);
                for (std::uint8_t coef = 0; coef <= 4; ++coef) {
                    for (const std::vector<double>* es : lines) {
                        const std::size_t onFibre = es->size() / 3;
                        const double ys[] = {-b, 0.7, b, (*es)[onFibre]};
                        std::vector<double> grid(std::size(ys) * es->size());
                        ctx.Grille(ys, *es, coef, grid);
                        for (std::size_t i = 0; i < std::size(ys); ++i) {
                            const double y = ys[i];
                            ParamGMB q = p;
                            if (p.ENCORBTANGENTE) gmb::CalculTangentes(q, y, coef);
                            std::vector<double> line(es->size());
                            ctx.LigneInfluence(y, *es, coef, line);
                            const auto check = [&](std::size_t j) {
                                const double v = gmb::CoefGMB(q, y, (*es)[j], coef);
                                const double err = std::max(std::fabs(line[j] - v),
                                                            std::fabs(grid[i * es->size() + j] - v)) /
                                                   std::max(1.0, std::fabs(v));
                                ASSERT_LE(err, 1e-12)
                                    << "alpha " << alpha << " theta " << theta << " flags " << flags
                                    << " coef " << int(coef) << " y " << y << " e " << (*es)[j];
                                worst = std::max(worst, err);
                            };
                            // every 7th position and those about the fibre: the whole line would be
                            // slow in a debug build
                            for (std::size_t j = 0; j < es->size(); j += 7)
                                check(j);
                            for (std::size_t j = onFibre - 1; j <= onFibre + 1; ++j)
                                check(j);
                        }
                    }
                }
            }
        }
    }
    RecordProperty("worst", (std::ostringstream() << worst).str());
}

} // namespace

namespace {

// Many zones at many fibres by the nine-point rule: the nodes summed once for all fibres, the parts of
// zones split about a fibre from factors of the fibre and of the end. Each mean must be CalculZone's
// after the fibre's tangent lines, over the parameter sets and where the sums do not apply whole: zones
// slid across the deck (the envelope of a load set), zones ending on the fibre or a hair beyond it,
// across a cantilever root, across |y| + |e| = 3b/4 (ε changes its weight), at the free edges, point
// zones, an empty zone, and θ beyond the products' range.
TEST(ContexteGMB, ManyZonesByTheNinePointRuleAgreeWithCalculZone) {
    const double b = 5.0;
    const double ys[] = {-b, -3.5, -1.2, 0, 0.7, 2.05, b};
    std::vector<ContexteGMB::Zone> zones;
    for (int i = 0; i < 40; ++i)
        zones.push_back({-4.6 + 0.2 * i, -3.52 + 0.2 * i});
    const ContexteGMB::Zone odd[] = {{-b, -3.5},         {-1.2, 0.3},  {-2, 0.7},  {0.7, 0.7},   {0.7, 4.1},
                                     {0.7 - 1e-15, 0.8}, {-3.6, -3.4}, {1.5, 2.5}, {-2.6, -1.5}, {-1.2, 2.5},
                                     {4.2, b},           {3, 2},       {-b, b}};
    zones.insert(zones.end(), std::begin(odd), std::end(odd));
    double worst = 0;
    for (double alpha : {0.0, 0.3, 1.0}) {
        for (double theta : {0.05, 0.8, 3.0, 20.0, 50.0}) {
            for (int flags = 0; flags < 16; ++flags) {
                const ParamGMB p = flagged(theta, alpha, flags, b);
                const ContexteGMB ctx(p);
                for (std::uint8_t coef = 0; coef <= 4; ++coef) {
                    std::vector<double> means(std::size(ys) * zones.size());
                    ctx.ZonesTcheb(ys, zones, coef, means);
                    for (std::size_t i = 0; i < std::size(ys); ++i) {
                        ParamGMB q = p;
                        if (p.ENCORBTANGENTE) gmb::CalculTangentes(q, ys[i], coef);
                        for (std::size_t k = 0; k < zones.size(); ++k) {
                            const double v = gmb::CalculZone(q, zones[k].a, zones[k].b, ys[i], coef, true);
                            double tol = 1e-12 * std::max(1.0, std::fabs(v));
                            if constexpr (gmb::test::ExtendedPrecision)
                                tol = std::max(tol, gmb::test::extendedTolerance(v));
                            const double got = means[i * zones.size() + k];
                            ASSERT_NEAR(got, v, tol)
                                << "alpha " << alpha << " theta " << theta << " flags " << flags << " coef "
                                << int(coef) << " y " << ys[i] << " zone " << zones[k].a << " " << zones[k].b;
                            worst = std::max(worst, std::fabs(got - v) / std::max(1.0, std::fabs(v)));
                        }
                    }
                }
            }
        }
    }
    std::printf("largest difference from CalculZone (relative above 1): %.2e\n", worst);
    RecordProperty("worst", (std::ostringstream() << worst).str());
    std::vector<double> wrong(3);
    const ParamGMB p = slab(0.8, 0.4, 0.15, b);
    EXPECT_THROW(ContexteGMB(p).ZonesTcheb(ys, zones, 0, wrong), std::length_error);
}

} // namespace
