#pragma once
// The clock and the unit every benchmark shares: CPU time of the calling thread, the best of several
// runs, and the cost of one std::exp timed over several milliseconds. A clock read costs a few
// microseconds on these machines: a unit timed over a thousand calls between two reads is largely
// the clock, and a unit timed with its arguments computed in the loop is partly arithmetic.
#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <utility>

namespace bench {

/** CPU seconds of the calling thread. */
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/** CPU seconds of the whole process, every thread: work a handler hands to another thread counts. */
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

/** The least CPU seconds of `rounds` runs of f: other load on the machine only ever adds. */
template <class F> double bestSeconds(int rounds, F&& f) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = cpuSeconds();
        f();
        best = std::min(best, cpuSeconds() - t0);
    }
    return best;
}

/** How many runs of f make a batch of at least `minSeconds` (found by doubling). */
template <class F> long runsFor(F& f, double minSeconds, double (*clock)()) {
    long runs = 1;
    for (;;) {
        const double t0 = clock();
        for (long i = 0; i < runs; ++i)
            f();
        if (clock() - t0 >= minSeconds) return runs;
        runs *= 2;
    }
}

/**
 * CPU seconds of one run of f: f repeated until a batch lasts at least `minSeconds`, the best of
 * `rounds` batches divided by the runs of a batch, so that the clock reads weigh nothing against
 * the work. `clock` is cpuSeconds or processCpuSeconds.
 */
template <class F> double secondsPerRun(F&& f, double minSeconds = 0.005, int rounds = 5,
                                        double (*clock)() = cpuSeconds) {
    const long runs = runsFor(f, minSeconds, clock);
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = clock();
        for (long i = 0; i < runs; ++i)
            f();
        best = std::min(best, clock() - t0);
    }
    return best / static_cast<double>(runs);
}

/**
 * The seconds per run of f and of g, as secondsPerRun, their batches alternated: a ratio of the
 * two compares runs made under the same load of the machine.
 */
template <class F, class G>
std::pair<double, double> secondsPerRunOfBoth(F&& f, G&& g, double minSeconds = 0.005, int rounds = 7,
                                              double (*clock)() = cpuSeconds) {
    const long fRuns = runsFor(f, minSeconds, clock);
    const long gRuns = runsFor(g, minSeconds, clock);
    double fBest = 1e300, gBest = 1e300;
    for (int r = 0; r < rounds; ++r) {
        double t0 = clock();
        for (long i = 0; i < fRuns; ++i)
            f();
        fBest = std::min(fBest, clock() - t0);
        t0 = clock();
        for (long i = 0; i < gRuns; ++i)
            g();
        gBest = std::min(gBest, clock() - t0);
    }
    return {fBest / static_cast<double>(fRuns), gBest / static_cast<double>(gRuns)};
}

/**
 * CPU seconds of one std::exp on arguments of the size the engine meets (−4 … 4, read from a
 * table: a load and an addition beside each call), the best of five runs of at least `minSeconds`.
 */
inline double expSeconds(double minSeconds = 0.005) {
    static const std::array<double, 1024> x = [] {
        std::array<double, 1024> a{};
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = -4 + 8 * static_cast<double>(i) / static_cast<double>(a.size());
        return a;
    }();
    volatile double sink = 0;
    const auto run = [&](long passes) {
        double s = 0;
        for (long p = 0; p < passes; ++p)
            for (double v : x)
                s += std::exp(v);
        sink = sink + s;
    };
    // passes enough for minSeconds, found by doubling
    long passes = 1;
    for (;;) {
        const double t0 = cpuSeconds();
        run(passes);
        if (cpuSeconds() - t0 >= minSeconds) break;
        passes *= 2;
    }
    return bestSeconds(5, [&] { run(passes); }) / (static_cast<double>(passes) * static_cast<double>(x.size()));
}

} // namespace bench
