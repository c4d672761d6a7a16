// The context of one parameter set: its plate solution kept in place, the single values and zones, and
// the batches (Grille, Zones) over the batch class.
#include "engine/CalculCoefsGUYON.h"

#include "engine/Batch.h"
#include "engine/ClosedForms.h"
#include "engine/Lanes.h"
#include "engine/Plaque.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace gmb {

using detail::Batch;
using detail::FibreTerms;
using detail::Plaque;
using detail::PositionTerms;

namespace {

// Code built for AVX that returns without a vzeroupper (Qt's start-up does so) leaves the upper halves
// of the AVX registers in use. Every SSE instruction of the engine then merges with them, and on some
// processors runs many times slower (a print job 15 times) until something clears them. Each batch of
// the engine (a context, a zone, the tangents of a fibre) clears them first: one instruction, though
// not a cheap one, so the single evaluation of the free CoefGMB leaves them alone.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroUpperHalves() {
    _mm256_zeroupper();
}
void clearUpperHalves() {
    if (__builtin_cpu_supports("avx")) zeroUpperHalves();
}
#else
void clearUpperHalves() {}
#endif

// Bit patterns compared, so that a NaN matches itself.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void checkSize(std::size_t have, std::size_t rows, std::size_t cols) {
    if (have != rows * cols) throw std::length_error("ContexteGMB : taille du tableau de résultats");
}

} // namespace

// The context keeps its Plaque in place: no destructor to run, copied as a whole.
static_assert(std::is_trivially_copyable_v<Plaque> && std::is_trivially_destructible_v<Plaque>);

const Plaque& ContexteGMB::c() const {
    static_assert(sizeof(Plaque) <= PlaqueSize && alignof(Plaque) <= alignof(double));
    return *std::launder(reinterpret_cast<const Plaque*>(c_));
}

Plaque& ContexteGMB::c() {
    return *std::launder(reinterpret_cast<Plaque*>(c_));
}

ContexteGMB::ContexteGMB(const ParamGMB& p) : p_(&p) {
    ::new (static_cast<void*>(c_)) Plaque(detail::plaqueOf(p, detail::AllCoefs));
    // a batch of calls follows
    clearUpperHalves();
}

ContexteGMB::ContexteGMB(const ParamGMB& p, OneCall call) : p_(&p) {
    ::new (static_cast<void*>(c_)) Plaque(detail::plaqueOf(p, detail::bit(call.Coef)));
}

ContexteGMB::ContexteGMB(const ContexteGMB& other) : p_(other.p_) {
    ::new (static_cast<void*>(c_)) Plaque(other.c());
}

ContexteGMB& ContexteGMB::operator=(const ContexteGMB& other) {
    p_ = other.p_;
    c() = other.c();
    return *this;
}

bool ContexteGMB::current() const {
    const ParamGMB& p = *p_;
    const Plaque& k = c();
    return sameBits(p.Theta, k.Theta) && sameBits(p.poisson, k.poisson) && sameBits(p.b, k.b) &&
           sameBits(p.alpha, k.alpha) && p.SATTLER == k.SATTLER;
}

double ContexteGMB::CoefGMB(double y, double e, std::uint8_t Coef) const {
    if (!current()) [[unlikely]]
        return ContexteGMB(*p_).CoefGMB(y, e, Coef);
    double line;
    if (detail::beyondRoot(*p_, e, line)) return line;
    // + 0.0 turns a −0 (from a vanishing product) into +0, which prints without a sign
    return detail::coefSlab(*p_, c(), y, e, Coef) + 0.0;
}

double ContexteGMB::CalculZone(double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) const {
    clearUpperHalves();
    if (a >= b) return a == b ? CoefGMB(y, a, Coef) : 0;
    if (MethodeTcheb) {
        // μ, τ and ε have a kink or a jump at e = y: a zone straddling the fibre is split there
        // (K is smooth enough and is never split)
        if (a < y && y < b && Coef != CoefK) {
            return (CalculZone(a, y, y, Coef, true) * (y - a) + CalculZone(y, b, y, Coef, true) * (b - y)) /
                   (b - a);
        }
        const double c = (a + b) / 2, h = (b - a) / 2;
        double sum = 0;
        for (double t : Tcheb)
            sum += CoefGMB(y, c + h * t, Coef);
        return sum / 9;
    }
    // Millimetre trapezoids. X advances by a running sum, so it drifts slightly; the samples are the
    // X ≤ b it reaches and the last strip, shorter than 1 mm, is left out ([0, 1]: 0 … 0.999).
    double X = a, previous = 0, sum = 0;
    int strips = 0;
    do {
        const double V = CoefGMB(y, X, Coef);
        if (X != a) {
            sum += (previous + V) / 2;
            ++strips;
        }
        previous = V;
        // a double at every step, as the 64-bit build keeps it: a sum left in an x87 register would
        // carry extended digits and could reach b one sample earlier or later
        X = lanes::rounded(X + 0.001);
    } while (X <= b);
    // a zone narrower than a millimetre has one sample and no strip: its mean is the value at a
    if (strips == 0) return previous;
    return sum / (b - a) / 1000;
}

void Tangentes::poserDans(ParamGMB& p) const {
    p.PenteG = PenteG;
    p.OrdG = OrdG;
    p.PenteD = PenteD;
    p.OrdD = OrdD;
}

Tangentes ContexteGMB::TangentesFibre(double y, std::uint8_t Coef) const {
    const ParamGMB& p = *p_;
    clearUpperHalves();
    // both points of each line lie on the slab side of the root, where CoefGMB uses the formulas
    const double gA = CoefGMB(y, p.XEncG, Coef);
    const double gB = CoefGMB(y, p.XEncG + 0.001, Coef);
    const double dA = CoefGMB(y, p.XEncD - 0.001, Coef);
    const double dB = CoefGMB(y, p.XEncD, Coef);
    Tangentes t;
    Droite(p.XEncG, gA, p.XEncG + 0.001, gB, t.PenteG, t.OrdG);
    Droite(p.XEncD - 0.001, dA, p.XEncD, dB, t.PenteD, t.OrdD);
    return t;
}

void ContexteGMB::LigneInfluence(double y, std::span<const double> e, std::uint8_t Coef,
                                 std::span<double> out) const {
    Grille(std::span<const double>(&y, 1), e, Coef, out);
}

ContexteGMB ContexteGMB::freshFor(const ParamGMB& q) const {
    // a set changed since construction is worked out afresh, as a call would
    ContexteGMB ctx = current() ? *this : ContexteGMB(*p_);
    ctx.p_ = &q;
    return ctx;
}

void ContexteGMB::Grille(std::span<const double> y, std::span<const double> e, std::uint8_t Coef,
                         std::span<double> out) const {
    checkSize(out.size(), y.size(), e.size());
    // the tangent lines of each fibre go into a copy, read by a copy of this context
    ParamGMB q = *p_;
    const ContexteGMB ctx = freshFor(q);
    clearUpperHalves();
    const Batch batch(q, ctx.c(), Coef);
    // the positions' terms serve every fibre; for one fibre only the side it uses is worked out
    if (y.size() == 1) {
        if (q.ENCORBTANGENTE) ctx.TangentesFibre(y[0], Coef).poserDans(q);
        if (batch.line(y[0], e, out)) return;
    } else if (batch.needsSlab1() && batch.sharedPositions(e)) {
        // evenly spaced positions: each fibre by the terms of its sides (see Zones)
        for (std::size_t i = 0; i < y.size(); ++i) {
            if (q.ENCORBTANGENTE) ctx.TangentesFibre(y[i], Coef).poserDans(q);
            batch.sharedLine(y[i], batch.fibre(y[i]), e, q, out.subspan(i * e.size(), e.size()));
        }
        return;
    }
    thread_local std::vector<PositionTerms> positions;
    batch.positions(e, y.size() == 1 ? y.data() : nullptr, positions);
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (q.ENCORBTANGENTE && y.size() > 1) ctx.TangentesFibre(y[i], Coef).poserDans(q);
        const FibreTerms f = batch.fibre(y[i]);
        double* row = out.data() + i * e.size();
        for (std::size_t j = 0; j < e.size(); ++j) {
            if (detail::beyondRoot(q, e[j], row[j])) continue;
            row[j] = batch.value(f, positions[j]);
        }
    }
}

void ContexteGMB::Zones(std::span<const double> y, std::span<const Zone> zones, std::uint8_t Coef,
                        bool MethodeTcheb, std::span<double> out) const {
    checkSize(out.size(), y.size(), zones.size());
    ParamGMB q = *p_;
    const ContexteGMB ctx = freshFor(q);
    clearUpperHalves();
    // each fibre's set with its tangent lines
    std::vector<ParamGMB> lines(y.size(), q);
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (q.ENCORBTANGENTE) {
            ctx.TangentesFibre(y[i], Coef).poserDans(q);
            lines[i] = q;
        }
    }
    const std::size_t columns = zones.size();
    if (MethodeTcheb) {
        // nine nodes a zone, placed about the fibre when the zone straddles it: nothing to share
        for (std::size_t i = 0; i < y.size(); ++i) {
            q = lines[i];
            for (std::size_t k = 0; k < columns; ++k)
                out[i * columns + k] = ctx.CalculZone(zones[k].a, zones[k].b, y[i], Coef, true);
        }
        return;
    }
    // Millimetre trapezoids: every fibre samples a zone at the same positions, those of CalculZone's
    // running sum, reproduced here step for step.
    const Batch batch(q, ctx.c(), Coef);
    std::vector<FibreTerms> fibres;
    fibres.reserve(y.size());
    for (double yi : y)
        fibres.push_back(batch.fibre(yi));
    std::vector<double> X;
    thread_local std::vector<PositionTerms> samples;
    thread_local std::vector<double> row;
    // per fibre: the running trapezoid sum and the last value
    std::vector<double> sum(y.size()), previous(y.size());
    for (std::size_t k = 0; k < columns; ++k) {
        const double a = zones[k].a, b = zones[k].b;
        if (a >= b) {
            for (std::size_t i = 0; i < y.size(); ++i) {
                q = lines[i];
                out[i * columns + k] = ctx.CalculZone(a, b, y[i], Coef, false);
            }
            continue;
        }
        std::fill(sum.begin(), sum.end(), 0.0);
        std::size_t taken = 0;
        // the samples in blocks, so that a wide zone needs no more memory than a narrow one
        constexpr std::size_t Block = 4096;
        double x = a;
        bool more = true;
        while (more) {
            X.clear();
            do {
                X.push_back(x);
                x = lanes::rounded(x + 0.001);
                more = x <= b;
            } while (more && X.size() < Block);
            // the running sums, in the order of CalculZone
            const auto accumulate = [&](std::size_t i, const auto& valueAt) {
                double p = previous[i], s = sum[i];
                for (std::size_t j = 0; j < X.size(); ++j) {
                    const double V = valueAt(j);
                    if (taken + j > 0) s += (p + V) / 2;
                    p = V;
                }
                previous[i] = p;
                sum[i] = s;
            };
            // without the α = 1 solution a cell of the positions' terms is two products, fewer than
            // the side's terms ask
            if (batch.needsSlab1() && batch.sharedPositions(X)) {
                row.resize(X.size());
                for (std::size_t i = 0; i < y.size(); ++i) {
                    batch.sharedLine(y[i], fibres[i], X, lines[i], row);
                    accumulate(i, [&](std::size_t j) { return row[j]; });
                }
            } else {
                batch.positions(X, nullptr, samples);
                for (std::size_t i = 0; i < y.size(); ++i) {
                    const ParamGMB& fibreSet = lines[i];
                    accumulate(i, [&](std::size_t j) {
                        double V;
                        if (!detail::beyondRoot(fibreSet, samples[j].e, V))
                            V = batch.value(fibres[i], samples[j]);
                        return V;
                    });
                }
            }
            taken += X.size();
        }
        // a zone narrower than a millimetre has one sample and no strip: its mean is the value at a
        for (std::size_t i = 0; i < y.size(); ++i)
            out[i * columns + k] = taken == 1 ? previous[i] : sum[i] / (b - a) / 1000;
    }
}

namespace {

// The nodes of the nine-point rule over [a, b] (one node for a point zone), as CalculZone places them.
void pushTcheb(std::vector<double>& x, std::vector<std::size_t>& starts, double a, double b) {
    if (a < b) {
        const double c = (a + b) / 2, h = (b - a) / 2;
        for (double t : Tcheb)
            x.push_back(c + h * t);
    } else {
        x.push_back(a);
    }
    starts.push_back(x.size());
}

} // namespace

void ContexteGMB::ZonesTcheb(std::span<const double> y, std::span<const Zone> zones, std::uint8_t Coef,
                             std::span<double> out) const {
    checkSize(out.size(), y.size(), zones.size());
    // the tangent lines of each fibre go into a copy, read by a copy of this context
    ParamGMB q = *p_;
    const ContexteGMB ctx = freshFor(q);
    clearUpperHalves();
    const Batch batch(q, ctx.c(), Coef);
    // the nodes of every zone, a group each (none for an empty zone), summed once for all the fibres
    thread_local std::vector<double> x;
    thread_local std::vector<std::size_t> starts, groupOf;
    thread_local std::vector<PositionTerms> terms;
    thread_local detail::Groups groups;
    thread_local std::vector<double> means;
    x.clear();
    starts.assign(1, 0);
    groupOf.assign(zones.size(), 0);
    for (std::size_t k = 0; k < zones.size(); ++k) {
        groupOf[k] = starts.size() - 1;
        if (zones[k].a <= zones[k].b) pushTcheb(x, starts, zones[k].a, zones[k].b);
    }
    batch.positions(x, nullptr, terms);
    batch.groupSums(terms, starts, groups);
    means.resize(groups.sums.size());
    std::vector<std::uint8_t> split(groups.sums.size(), 0);
    // per fibre: the two parts of each zone split about it, one group per distinct end
    struct End {
        double x;
        std::size_t zone;
    };
    std::vector<End> lefts, rights;
    std::vector<std::size_t> leftOf(zones.size()), rightOf(zones.size());
    std::vector<double> partLeft(zones.size()), partRight(zones.size());
    std::vector<double> subX;
    std::vector<std::size_t> subStarts;
    std::vector<PositionTerms> subTerms;
    detail::Groups subGroups;
    std::vector<double> subMeans;
    // the factors of each zone's ends, worked out the first time a fibre splits it
    std::vector<detail::Batch::SplitFactors> endFactors;
    std::vector<std::uint8_t> endReady;
    if (Coef != CoefK) {
        endFactors.resize(2 * Tcheb.size() * zones.size());
        endReady.assign(zones.size(), 0);
    }
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double yi = y[i];
        if (q.ENCORBTANGENTE) ctx.TangentesFibre(yi, Coef).poserDans(q);
        const FibreTerms f = batch.fibre(yi);
        // μ, τ and ε have a kink or a jump at e = y: a zone straddling the fibre is split there
        // (K is smooth enough and is never split)
        lefts.clear();
        rights.clear();
        if (Coef != CoefK)
            for (std::size_t k = 0; k < zones.size(); ++k)
                if (zones[k].a < yi && yi < zones[k].b) {
                    lefts.push_back({zones[k].a, k});
                    rights.push_back({zones[k].b, k});
                    split[groupOf[k]] = 1;
                }
        batch.groupMeans(f, terms, starts, groups, q, means, split);
        for (const End& end : lefts)
            split[groupOf[end.zone]] = 0;
        double* row = out.data() + i * zones.size();
        for (std::size_t k = 0; k < zones.size(); ++k)
            row[k] = zones[k].a <= zones[k].b ? means[groupOf[k]] : 0;
        if (lefts.empty()) continue;
        const auto byEnd = [](std::vector<End>& ends) {
            std::sort(ends.begin(), ends.end(), [](const End& u, const End& v) { return u.x < v.x; });
        };
        byEnd(lefts);
        byEnd(rights);
        if (batch.separable(f)) {
            // each part from the factors of the fibre and of its end (see Batch::splitMean), once for
            // the zones that share the end
            std::array<detail::Batch::SplitFactors, Tcheb.size()> fibreLeft, fibreRight;
            batch.splitFactors(yi, true, true, fibreLeft.data());
            batch.splitFactors(yi, false, true, fibreRight.data());
            const auto sideLeft = batch.sideSums(f, 1), sideRight = batch.sideSums(f, 0);
            const auto parts = [&](const std::vector<End>& ends, std::vector<double>& part, bool left) {
                for (std::size_t n = 0; n < ends.size(); ++n) {
                    const std::size_t k = ends[n].zone;
                    if (n > 0 && ends[n].x == ends[n - 1].x) {
                        part[k] = part[ends[n - 1].zone];
                        continue;
                    }
                    detail::Batch::SplitFactors* factors = endFactors.data() + 2 * Tcheb.size() * k;
                    if (!endReady[k]) {
                        batch.splitFactors(zones[k].a, true, false, factors);
                        batch.splitFactors(zones[k].b, false, false, factors + Tcheb.size());
                        endReady[k] = 1;
                    }
                    part[k] = left ? batch.splitMean(f, sideLeft, q, zones[k].a, yi, true, fibreLeft.data(),
                                                     factors)
                                   : batch.splitMean(f, sideRight, q, yi, zones[k].b, false,
                                                     fibreRight.data(), factors + Tcheb.size());
                }
            };
            parts(lefts, partLeft, true);
            parts(rights, partRight, false);
            for (const End& end : lefts) {
                const Zone& z = zones[end.zone];
                row[end.zone] =
                    (partLeft[end.zone] * (yi - z.a) + partRight[end.zone] * (z.b - yi)) / (z.b - z.a);
            }
            continue;
        }
        subX.clear();
        subStarts.assign(1, 0);
        const auto place = [&](const std::vector<End>& ends, std::vector<std::size_t>& where, bool left) {
            for (std::size_t n = 0; n < ends.size(); ++n) {
                if (n == 0 || ends[n].x != ends[n - 1].x) {
                    if (left)
                        pushTcheb(subX, subStarts, ends[n].x, yi);
                    else
                        pushTcheb(subX, subStarts, yi, ends[n].x);
                }
                where[ends[n].zone] = subStarts.size() - 2;
            }
        };
        place(lefts, leftOf, true);
        place(rights, rightOf, false);
        batch.positions(subX, &yi, subTerms);
        batch.groupSums(subTerms, subStarts, subGroups);
        subMeans.resize(subGroups.sums.size());
        batch.groupMeans(f, subTerms, subStarts, subGroups, q, subMeans);
        for (const End& end : lefts) {
            const Zone& z = zones[end.zone];
            row[end.zone] =
                (subMeans[leftOf[end.zone]] * (yi - z.a) + subMeans[rightOf[end.zone]] * (z.b - yi)) /
                (z.b - z.a);
        }
    }
}

} // namespace gmb
