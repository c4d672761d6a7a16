#include "loads/AxleEnvelope.h"

#include "engine/Lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace loads {

namespace {

/** The millimetre rule's spacing (m) and its inverse. */
constexpr double kMm = 0.001;
constexpr double kPerMm = 1000;
/** Two abscissae closer than this are one point of a millimetre grid (m). */
constexpr double kSameGrid = 1e-9;
/** A sample this close (m) to a place where a coefficient jumps may fall on either side of it: it is
 *  evaluated where the rule's running abscissa puts it. ε jumps at the fibre and where |y| + |e| crosses
 *  3b/4 (its weight in α changes there). */
constexpr double kOnFibre = 1e-9;
/** Samples of the lines kept at once for a group of fibres (doubles). */
constexpr std::size_t kGroupValues = 1 << 21;

} // namespace

FootprintExtent footprintExtent(const AxleInput& in, Family family, int lanes) {
    AxleInput at = in;
    at.e = 0;
    // the footprints do not depend on the deck
    const AxleLayout L = layoutAxles(at, family, lanes, DeckEdges{1e9, -1e9, 1e9});
    return {L.leftEnd, L.rightEnd};
}

EnvelopePositions envelopePositions(const AxleInput& in, Family family, int lanes, double lo, double hi,
                                    double step) {
    EnvelopePositions out;
    const FootprintExtent x = footprintExtent(in, family, lanes);
    const double eMin = lo - x.left, eMax = hi - x.right;
    // whole millimetres within [eMin, eMax], a hair of rounding allowed at each end
    const long kLo = static_cast<long>(std::ceil(eMin * kPerMm - 1e-6));
    const long kHi = static_cast<long>(std::floor(eMax * kPerMm + 1e-6));
    if (kLo > kHi) {
        out.excess = std::max(0.0, (x.right - x.left) - (hi - lo));
        return out;
    }
    const long stepMm = std::max(1L, std::lround(step * kPerMm));
    for (long k = kLo; k <= kHi; k += stepMm)
        out.e.push_back(static_cast<double>(k) / kPerMm);
    if ((kHi - kLo) % stepMm != 0) out.e.push_back(static_cast<double>(kHi) / kPerMm);
    return out;
}

AxleEnvelopeSearch::AxleEnvelopeSearch(const gmb::ParamGMB& p, const AxleInput& in, Family family, int lanes,
                                       const DeckEdges& deck, std::vector<double> y, std::vector<double> e,
                                       bool tcheb)
    : p_(p), y_(std::move(y)), e_(std::move(e)), tcheb_(tcheb) {
    AxleInput at = in;
    for (std::size_t i = 0; i < e_.size(); ++i) {
        at.e = e_[i];
        const AxleLayout L = layoutAxles(at, family, lanes, deck);
        loads_ = static_cast<std::size_t>(L.count);
        for (int r = 0; r < L.count; ++r) {
            const LoadZone& z = L.loads[r];
            Member m;
            m.a = z.zoneLeft;
            m.b = z.zoneRight;
            m.weight = z.CoefM;
            m.counted = !z.inVoid && m.a <= m.b;
            members_.push_back(m);
        }
    }

    if (tcheb_) {
        for (Member& m : members_) {
            if (!m.counted) continue;
            m.zone = zones_.size();
            zones_.push_back({m.a, m.b});
        }
        return;
    }

    // Millimetre rule: the samples of each load, counted by the rule's own running abscissa, on the
    // millimetre grid of its left end
    struct Grid {
        double base;
        std::vector<std::pair<long, long>> spans; // samples j0 … j1 of each member
        std::vector<std::size_t> members;
    };
    std::vector<Grid> grids;
    std::vector<long> j0Of(members_.size(), 0);
    std::vector<std::size_t> gridOf(members_.size(), 0);
    onFibre_.assign(y_.size(), {});
    const std::size_t F = y_.size();
    const double y0 = F ? y_.front() : 0;
    const double dy = F > 1 ? (y_.back() - y_.front()) / static_cast<double>(F - 1) : 1;
    // as the engine computes it: doubles, the limit and the sums compared with it and the abscissae (x87
    // would keep extended digits and decide otherwise than the engine)
    const double axisLimit = gmb::lanes::rounded(3 * p_.b / 4);
    for (std::size_t idx = 0; idx < members_.size(); ++idx) {
        Member& m = members_[idx];
        if (!m.counted) continue;
        std::size_t g = 0;
        for (; g < grids.size(); ++g) {
            const double steps = (m.a - grids[g].base) * kPerMm;
            if (std::abs(steps - std::round(steps)) * kMm < kSameGrid) break;
        }
        if (g == grids.size()) grids.push_back({m.a, {}, {}});
        const double base = grids[g].base;
        const long j0 = std::lround((m.a - base) * kPerMm);
        int n = 0;
        double X = m.a;
        do {
            if (F > 0) {
                // the fibre itself, and for ε the fibres whose |y| + |X| is the limit 3b/4 of its weights
                const double rest = axisLimit - std::abs(X);
                const long near[3] = {std::lround((X - y0) / dy), std::lround((rest - y0) / dy),
                                      std::lround((-rest - y0) / dy)};
                for (int t = 0; t < 3; ++t) {
                    const long f = near[t];
                    if (f < 0 || f >= static_cast<long>(F) || (t > 0 && f == near[0]) || (t == 2 && f == near[1]))
                        continue;
                    const double yf = y_[f];
                    if (std::abs(X - yf) > kOnFibre && std::abs(std::abs(X) + std::abs(yf) - axisLimit) > kOnFibre)
                        continue;
                    // the grid's sample stands for it unless a jump lies between the two
                    const double G = gmb::lanes::rounded(base + static_cast<double>(j0 + n) * kMm);
                    const bool apart = (X < yf) != (G < yf) || (X > yf) != (G > yf) ||
                                       (gmb::lanes::rounded(std::abs(yf) + std::abs(X)) <= axisLimit) !=
                                           (gmb::lanes::rounded(std::abs(yf) + std::abs(G)) <= axisLimit);
                    if (apart) onFibre_[f].push_back({idx, n, X});
                }
            }
            ++n;
            X = gmb::lanes::rounded(X + kMm);
        } while (X <= m.b);
        m.samples = n;
        grids[g].spans.push_back({j0, j0 + n - 1});
        grids[g].members.push_back(idx);
        j0Of[idx] = j0;
        gridOf[idx] = g;
    }
    // each grid's stretches: the members' samples merged where they meet or nearly so
    constexpr long kJoin = 64;
    for (std::size_t g = 0; g < grids.size(); ++g) {
        std::vector<std::pair<long, long>> spans = grids[g].spans;
        std::sort(spans.begin(), spans.end());
        const std::size_t firstRun = runs_.size();
        for (const auto& [a, b] : spans) {
            if (runs_.size() > firstRun && a <= runs_.back().j1 + kJoin) {
                runs_.back().j1 = std::max(runs_.back().j1, b);
                continue;
            }
            runs_.push_back({grids[g].base, a, b, 0});
        }
        for (std::size_t idx : grids[g].members) {
            const long j0 = j0Of[idx];
            for (std::size_t r = firstRun; r < runs_.size(); ++r)
                if (runs_[r].j0 <= j0 && j0 <= runs_[r].j1) {
                    // the offset within the run; the run's place is added below
                    members_[idx].first = static_cast<std::size_t>(j0 - runs_[r].j0);
                    gridOf[idx] = r;
                    break;
                }
        }
    }
    for (Run& r : runs_) {
        r.at = bufferSize_;
        bufferSize_ += static_cast<std::size_t>(r.j1 - r.j0 + 1);
    }
    for (std::size_t idx = 0; idx < members_.size(); ++idx)
        if (members_[idx].counted) members_[idx].first += runs_[gridOf[idx]].at;
}

std::size_t AxleEnvelopeSearch::fibresPerGroup() const {
    const std::size_t width = std::max<std::size_t>(1, tcheb_ ? zones_.size() : bufferSize_);
    return std::clamp<std::size_t>(kGroupValues / width, 1, 256);
}

void AxleEnvelopeSearch::values(std::size_t first, std::size_t count, std::uint8_t c,
                                std::span<double> out) const {
    if (first + count > y_.size() || out.size() != count * e_.size())
        throw std::length_error("AxleEnvelopeSearch : taille du tableau de résultats");
    std::fill(out.begin(), out.end(), 0.0);
    if (count == 0 || e_.empty()) return;
    if (tcheb_)
        valuesTcheb(first, count, c, out);
    else
        valuesMillimetre(first, count, c, out);
}

void AxleEnvelopeSearch::valuesMillimetre(std::size_t first, std::size_t count, std::uint8_t c,
                                          std::span<double> out) const {
    const std::span<const double> ys(y_.data() + first, count);
    const gmb::ContexteGMB ctx(p_);
    // every fibre's line over the stretches of the grids; the buffers stay from one group to the next
    // (fresh pages of this size cost more than the values)
    thread_local std::vector<double> line, xs, part, T;
    line.resize(count * bufferSize_);
    for (const Run& run : runs_) {
        const std::size_t n = static_cast<std::size_t>(run.j1 - run.j0 + 1);
        xs.resize(n);
        for (std::size_t j = 0; j < n; ++j)
            xs[j] = run.base + static_cast<double>(run.j0 + static_cast<long>(j)) * kMm;
        part.resize(count * n);
        ctx.Grille(ys, xs, c, part);
        for (std::size_t k = 0; k < count; ++k)
            std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(k * n), n,
                        line.begin() + static_cast<std::ptrdiff_t>(k * bufferSize_ + run.at));
    }
    T.resize(bufferSize_);
    std::vector<std::pair<double, double>> exact;
    const std::size_t P = e_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const double* L = line.data() + k * bufferSize_;
        // running trapezoid sums: a zone's sum is the difference of two
        double s = 0;
        for (std::size_t j = 0; j < bufferSize_; ++j) {
            if (j > 0) s += (L[j - 1] + L[j]) / 2;
            T[j] = s;
        }
        double* row = out.data() + k * P;
        for (std::size_t i = 0; i < P; ++i) {
            double sum = 0;
            for (std::size_t r = 0; r < loads_; ++r) {
                const Member& m = members_[i * loads_ + r];
                if (!m.counted) continue;
                const double mean = m.samples == 1
                                        ? L[m.first]
                                        : (T[m.first + m.samples - 1] - T[m.first]) / (m.b - m.a) / kPerMm;
                sum += m.weight * mean;
            }
            row[i] = sum;
        }
        // samples on the fibre, at the rule's own abscissa: a coefficient may jump there
        const std::vector<OnFibre>& on = onFibre_[first + k];
        if (on.empty()) continue;
        gmb::ParamGMB q = p_;
        if (q.ENCORBTANGENTE) ctx.TangentesFibre(ys[k], c).poserDans(q);
        exact.clear();
        for (const OnFibre& o : on) {
            auto it = std::find_if(exact.begin(), exact.end(), [&](const auto& v) { return v.first == o.x; });
            if (it == exact.end()) {
                exact.push_back({o.x, gmb::CoefGMB(q, ys[k], o.x, c)});
                it = exact.end() - 1;
            }
            const Member& m = members_[o.member];
            const double delta = it->second - L[m.first + static_cast<std::size_t>(o.k)];
            double& v = row[o.member / loads_];
            if (m.samples == 1)
                v += m.weight * delta;
            else
                v += m.weight * ((o.k == 0 || o.k == m.samples - 1) ? delta / 2 : delta) / (m.b - m.a) / kPerMm;
        }
    }
}

void AxleEnvelopeSearch::valuesTcheb(std::size_t first, std::size_t count, std::uint8_t c,
                                     std::span<double> out) const {
    const std::span<const double> ys(y_.data() + first, count);
    const gmb::ContexteGMB ctx(p_);
    // every zone at every position for all the fibres at once
    thread_local std::vector<double> at;
    at.resize(count * zones_.size());
    if (!zones_.empty()) ctx.ZonesTcheb(ys, zones_, c, at);
    const std::size_t P = e_.size();
    for (std::size_t k = 0; k < count; ++k) {
        const double* V = at.data() + k * zones_.size();
        double* row = out.data() + k * P;
        for (std::size_t i = 0; i < P; ++i) {
            double sum = 0;
            for (std::size_t r = 0; r < loads_; ++r) {
                const Member& m = members_[i * loads_ + r];
                if (m.counted) sum += m.weight * V[m.zone];
            }
            row[i] = sum;
        }
    }
}

std::size_t leftmostExtreme(std::span<const double> row, bool largest) {
    if (row.empty()) return 0;
    double scale = 0;
    std::size_t best = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        scale = std::max(scale, std::abs(row[i]));
        if (largest ? row[i] > row[best] : row[i] < row[best]) best = i;
    }
    const double tie = 1e-11 * scale;
    for (std::size_t i = 0; i < best; ++i)
        if (largest ? row[i] >= row[best] - tie : row[i] <= row[best] + tie) return i;
    return best;
}

std::optional<AxleEnvelope> AxleEnvelopeSearch::run(const Progress& progress) const {
    AxleEnvelope env;
    env.y = y_;
    env.e = e_;
    const std::size_t F = y_.size(), P = e_.size();
    for (int c = 0; c < 5; ++c) {
        env.max[c].assign(F, 0.0);
        env.min[c].assign(F, 0.0);
        env.atMax[c].assign(F, 0);
        env.atMin[c].assign(F, 0);
    }
    if (P == 0) return env;
    const std::size_t group = fibresPerGroup();
    const int groups = static_cast<int>((F + group - 1) / group);
    std::vector<double> v;
    for (int c = 0; c < 5; ++c) {
        for (std::size_t first = 0; first < F; first += group) {
            const std::size_t count = std::min(group, F - first);
            v.resize(count * P);
            values(first, count, static_cast<std::uint8_t>(c), v);
            for (std::size_t k = 0; k < count; ++k) {
                const double* row = v.data() + k * P;
                for (std::size_t i = 0; i < P; ++i)
                    if (!std::isfinite(row[i])) env.finite = false;
                const std::span<const double> values(row, P);
                const std::size_t hi = leftmostExtreme(values, true), lo = leftmostExtreme(values, false);
                env.max[c][first + k] = row[hi];
                env.min[c][first + k] = row[lo];
                env.atMax[c][first + k] = static_cast<int>(hi);
                env.atMin[c][first + k] = static_cast<int>(lo);
            }
            const int done = c * groups + static_cast<int>(first / group) + 1;
            if (progress && !progress(done, 5 * groups)) return std::nullopt;
        }
    }
    return env;
}

} // namespace loads
