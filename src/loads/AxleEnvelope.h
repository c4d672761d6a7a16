#pragma once

#include "loads/AxleLoads.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loads {

/** The positions e of a load set sliding across the deck as a rigid whole. */
struct EnvelopePositions {
    /** Increasing, each a whole number of millimetres: the first admissible one, then every step,
     *  and the last admissible one. Empty when none is admissible. */
    std::vector<double> e;
    /** When none is admissible: by how much (m) the footprints are wider than the limits. */
    double excess = 0;
};

/** Footprint ends of a load set (wheels, tracks, roller or strips, before the spread) relative to its
 *  position e: the set covers [e + left, e + right]. */
struct FootprintExtent {
    double left = 0, right = 0;
};
FootprintExtent footprintExtent(const AxleInput& in, Family family, int lanes);

/**
 * The positions whose footprints all lie within [lo, hi]: from the smallest admissible e rounded up
 * to the millimetre to the largest rounded down, every `step` (m, taken to the millimetre, at least
 * 1 mm), the last one included even when the step does not divide the range.
 */
EnvelopePositions envelopePositions(const AxleInput& in, Family family, int lanes, double lo, double hi,
                                    double step);

/**
 * The position of the largest (or the smallest) of a fibre's values along the positions: the leftmost
 * whose value ties with it. Values within 1e-11 of the row's largest magnitude are ties: a plateau of
 * the exact values (a load set whose zones all cover the fibre) differs only by rounding, which must not
 * decide which position is reported (it differs between builds).
 */
std::size_t leftmostExtreme(std::span<const double> row, bool largest);

/** For every fibre and each of the five coefficients, the largest and the smallest value over the
 *  positions and the first position (the leftmost) where each is reached: the value is the one at that
 *  position (see leftmostExtreme). */
struct AxleEnvelope {
    std::vector<double> y; ///< fibres
    std::vector<double> e; ///< positions searched
    std::array<std::vector<double>, 5> max, min;
    std::array<std::vector<int>, 5> atMax, atMin; ///< indexes into e
    bool finite = true; ///< false when a value could not be evaluated (the extremes then mean nothing)
};

/**
 * The coefficients of a load set at every position e of a list, for given fibres, as axleCoefficients
 * gives them for the set placed at each e: the same spread zones clamped to the deck, multipliers,
 * wheels in the void skipped, rule and tangent lines.
 *
 * Sliding the set over a fixed fibre only moves its zones along that fibre's influence line, so the
 * line is evaluated once and every position read from it. Millimetre rule: each zone's samples lie on
 * a millimetre grid of its own (positions are whole millimetres), a zone's trapezoid sum is the
 * difference of two running sums along the line, and its number of samples is counted exactly as the
 * rule's own running abscissa counts them; a sample that falls on the fibre (where a coefficient may
 * jump, or where ε changes its weight in α) is taken at the rule's own abscissa. Nine-point rule: the
 * zones of every position go to the engine at once, which sums each zone's nodes once for all the
 * fibres and evaluates per fibre only the parts of the zones split about it.
 */
class AxleEnvelopeSearch {
  public:
    /** p: the engine set with ENCORBTANGENTE as the option to use; y: the fibres; e: the positions. */
    AxleEnvelopeSearch(const gmb::ParamGMB& p, const AxleInput& in, Family family, int lanes,
                       const DeckEdges& deck, std::vector<double> y, std::vector<double> e, bool tcheb);

    std::size_t fibreCount() const { return y_.size(); }
    std::size_t positionCount() const { return e_.size(); }

    /** Coefficient c of fibres first … first + count − 1 at every position: out[k × positions + i]. */
    void values(std::size_t first, std::size_t count, std::uint8_t c, std::span<double> out) const;

    /** The whole envelope; nothing when progress (fibre groups done out of total) stops it. */
    std::optional<AxleEnvelope> run(const Progress& progress = {}) const;

  private:
    /** One load at one position. */
    struct Member {
        double a = 0, b = 0; ///< spread zone, clamped into the deck
        double weight = 0;   ///< its multiplier
        bool counted = false;
        // millimetre rule: where its samples lie in the line buffer, and how many there are
        std::size_t first = 0;
        int samples = 0;
        // nine-point rule: its zone in zones_
        std::size_t zone = 0;
    };
    /** A millimetre sample that falls where a fibre's coefficient may jump (on the fibre, or for ε where
     *  |y| + |e| = 3b/4), at the abscissa the rule's running sum reaches. */
    struct OnFibre {
        std::size_t member;
        int k;
        double x;
    };
    /** A stretch of one millimetre grid: x = base + j·0.001 for j in [j0, j1], stored from `at`. */
    struct Run {
        double base;
        long j0, j1;
        std::size_t at;
    };

    void valuesMillimetre(std::size_t first, std::size_t count, std::uint8_t c, std::span<double> out) const;
    void valuesTcheb(std::size_t first, std::size_t count, std::uint8_t c, std::span<double> out) const;
    std::size_t fibresPerGroup() const;

    gmb::ParamGMB p_;
    std::vector<double> y_, e_;
    bool tcheb_;
    std::size_t loads_ = 0;       ///< loads per position
    std::vector<Member> members_; ///< position i, load r at i × loads_ + r
    // millimetre rule
    std::vector<Run> runs_;
    std::size_t bufferSize_ = 0;
    std::vector<std::vector<OnFibre>> onFibre_; ///< per fibre
    // nine-point rule: the zone of every counted load at every position
    std::vector<gmb::ContexteGMB::Zone> zones_;
};

} // namespace loads
