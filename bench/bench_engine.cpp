// Cost of CoefGMB and CalculZone in exp-equivalents: ns per call divided by ns per std::exp, both
// measured in the same run, so the figures do not depend on the machine's speed. The free CoefGMB
// works out its parameter set on every call; ContexteGMB once, as the hot loops use it.
#include "engine/CalculCoefsGUYON.h"

#include "Timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t N = 1024; // inputs cycled through, so that nothing is constant-folded

struct Inputs {
    std::array<double, N> y, e;
};

const Inputs& inputs() {
    static const Inputs in = [] {
        Inputs r;
        std::mt19937_64 gen(42);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (std::size_t i = 0; i < N; ++i) {
            r.y[i] = unit(gen);
            r.e[i] = unit(gen);
        }
        return r;
    }();
    return in;
}

gmb::ParamGMB deck(double alpha, bool sattler) {
    gmb::ParamGMB p;
    p.b = 5.25;
    p.Theta = 0.7; // Sattler's exponent 1 − exp((0.065 − θ)/0.663) applies: the costliest weight
    p.poisson = 0.15;
    p.alpha = alpha;
    p.SATTLER = sattler;
    return p;
}

void benchCoef(benchmark::State& state, gmb::ParamGMB p, std::uint8_t coef) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gmb::CoefGMB(p, in.y[i] * p.b, in.e[i] * p.b, coef));
        i = (i + 1) % N;
    }
}

void benchContextCoef(benchmark::State& state, gmb::ParamGMB p, std::uint8_t coef) {
    const Inputs& in = inputs();
    const gmb::ContexteGMB ctx(p);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ctx.CoefGMB(in.y[i] * p.b, in.e[i] * p.b, coef));
        i = (i + 1) % N;
    }
}

void benchContextConstruction(benchmark::State& state, gmb::ParamGMB p) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(&p);
        const gmb::ContexteGMB ctx(p);
        benchmark::DoNotOptimize(&ctx);
    }
}

void benchZone(benchmark::State& state, gmb::ParamGMB p, std::uint8_t coef, bool tcheb) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        // the 3.5 m carriageway between −1.75 m and +1.75 m, fibre anywhere on the deck
        benchmark::DoNotOptimize(gmb::CalculZone(p, -1.75, 1.75, in.y[i] * p.b, coef, tcheb));
        i = (i + 1) % N;
    }
}

// The millimetre rule's positions over a 3.5 m zone: 3 500 values along a line.
std::vector<double> millimetres() {
    std::vector<double> e;
    for (double X = -1.75; X <= 1.75; X += 0.001)
        e.push_back(X);
    e.resize(3500);
    return e;
}

std::vector<double> fibres(std::size_t n, double b) {
    std::vector<double> y(n);
    for (std::size_t i = 0; i < n; ++i)
        y[i] = n == 1 ? 0.3 * b : -b + 2 * b * double(i) / double(n - 1);
    return y;
}

// The same fibres × positions by one call each through the context, as before the batches.
void benchPerCall(benchmark::State& state, gmb::ParamGMB p, std::uint8_t coef, std::size_t nFibres) {
    const gmb::ContexteGMB ctx(p);
    const std::vector<double> e = millimetres(), y = fibres(nFibres, p.b);
    for (auto _ : state) {
        for (double yi : y) {
            for (double ej : e)
                benchmark::DoNotOptimize(ctx.CoefGMB(yi, ej, coef));
        }
    }
}

void benchBatch(benchmark::State& state, gmb::ParamGMB p, std::uint8_t coef, std::size_t nFibres) {
    const gmb::ContexteGMB ctx(p);
    const std::vector<double> e = millimetres(), y = fibres(nFibres, p.b);
    std::vector<double> out(e.size() * y.size());
    for (auto _ : state) {
        if (nFibres == 1) {
            ctx.LigneInfluence(y[0], e, coef, out);
        } else {
            ctx.Grille(y, e, coef, out);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

// Shows the median of the repetitions of each benchmark and keeps the best (the least disturbed by
// other load on the machine) for the table of ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> medians;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) {
                const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find("/repeats:"));
                const double t = r.GetAdjustedCPUTime() * (r.time_unit == benchmark::kMicrosecond ? 1000 : 1);
                auto it =
                    std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.first == name; });
                if (it == best.end()) {
                    best.emplace_back(name, t);
                } else {
                    it->second = std::min(it->second, t);
                }
            } else if (r.aggregate_name == "median") {
                medians.push_back(r);
            }
        }
        if (!medians.empty()) ConsoleReporter::ReportRuns(medians);
    }
    std::vector<std::pair<std::string, double>> best; // name, best ns per iteration
};

} // namespace

int main(int argc, char** argv) {
    constexpr int Repeats = 5;
    const char* const symbols[] = {"K", "mu", "tau", "eps", "Sigma"};
    const std::pair<const char*, gmb::ParamGMB> slabs[] = {
        {"alpha=0", deck(0, false)},
        {"alpha=1", deck(1, false)},
        {"alpha=0.4/Guyon", deck(0.4, false)},
        {"alpha=0.4/Sattler", deck(0.4, true)},
    };
    for (const auto& [label, p] : slabs) {
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            const std::string name = std::string("CoefGMB/") + label + "/" + symbols[coef];
            benchmark::RegisterBenchmark(name.c_str(), benchCoef, p, coef)
                ->Unit(benchmark::kNanosecond)
                ->Repetitions(Repeats);
        }
    }
    for (const auto& [label, p] : slabs) {
        for (std::uint8_t coef = 0; coef <= 4; ++coef) {
            const std::string name = std::string("ContexteGMB/") + label + "/" + symbols[coef];
            benchmark::RegisterBenchmark(name.c_str(), benchContextCoef, p, coef)
                ->Unit(benchmark::kNanosecond)
                ->Repetitions(Repeats);
        }
        const std::string name = std::string("ContexteGMB/") + label + "/construction";
        benchmark::RegisterBenchmark(name.c_str(), benchContextConstruction, p)
            ->Unit(benchmark::kNanosecond)
            ->Repetitions(Repeats);
    }
    for (std::uint8_t coef : {gmb::CoefK, gmb::CoefMu}) {
        for (bool tcheb : {true, false}) {
            const std::string name = std::string("CalculZone/3.5m/alpha=0.4/Sattler/") + symbols[coef] +
                                     (tcheb ? "/nine-point" : "/millimetre");
            benchmark::RegisterBenchmark(name.c_str(), benchZone, deck(0.4, true), coef, tcheb)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(Repeats);
        }
    }

    // values per iteration of the batch benchmarks, for the figures per value
    std::vector<std::pair<std::string, double>> perValue;
    for (const auto& [label, p] : {slabs[0], slabs[1], std::pair{"alpha=0.5/Guyon", deck(0.5, false)}}) {
        for (std::uint8_t coef : {gmb::CoefK, gmb::CoefMu}) {
            for (std::size_t n : {std::size_t{1}, std::size_t{201}}) {
                const std::string shape = n == 1 ? "line/1x3500/" : "grid/201x3500/";
                const std::string tail = std::string(label) + "/" + symbols[coef];
                const std::string batch = "batch/" + shape + tail, calls = "per-call/" + shape + tail;
                benchmark::RegisterBenchmark(calls.c_str(), benchPerCall, p, coef, n)
                    ->Unit(benchmark::kMicrosecond)
                    ->Repetitions(Repeats);
                benchmark::RegisterBenchmark(batch.c_str(), benchBatch, p, coef, n)
                    ->Unit(benchmark::kMicrosecond)
                    ->Repetitions(Repeats);
                perValue.emplace_back(calls, 3500.0 * double(n));
                perValue.emplace_back(batch, 3500.0 * double(n));
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // the unit, timed as in every benchmark: one std::exp over several milliseconds
    const double expNs = bench::expSeconds() * 1e9;
    std::printf("\nRatio: best of %d runs, in exp-equivalents (1 std::exp = %.2f ns)\n", Repeats, expNs);
    for (const auto& [name, t] : reporter.best) {
        double values = 1;
        for (const auto& [n, v] : perValue) {
            if (n == name) values = v;
        }
        if (values > 1) {
            std::printf("  %-48s %12.2f ns %10.2f per value (goal: batch line <= 3, grid cell <= 2)\n",
                        name.c_str(), t / values, t / values / expNs);
        } else {
            std::printf("  %-48s %12.1f ns %10.1f\n", name.c_str(), t, t / expNs);
        }
    }
    return 0;
}
