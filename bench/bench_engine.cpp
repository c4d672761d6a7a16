// Cost of CoefGMB and CalculZone in exp-equivalents: ns per call divided by ns per std::exp, both
// measured in the same run, so the figures do not depend on the machine's speed. The free CoefGMB
// works out its parameter set on every call; ContexteGMB once, as the hot loops use it.
#include "engine/CalculCoefsGUYON.h"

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
    std::array<double, N> y, e, x;
};

const Inputs& inputs() {
    static const Inputs in = [] {
        Inputs r;
        std::mt19937_64 gen(42);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (std::size_t i = 0; i < N; ++i) {
            r.y[i] = unit(gen);
            r.e[i] = unit(gen);
            r.x[i] = 4 * unit(gen);
        }
        return r;
    }();
    return in;
}

void benchExp(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::exp(in.x[i]));
        i = (i + 1) % N;
    }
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
    benchmark::RegisterBenchmark("exp", benchExp)->Unit(benchmark::kNanosecond)->Repetitions(Repeats);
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

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    double expNs = 0;
    for (const auto& [name, t] : reporter.best) {
        if (name == "exp") expNs = t;
    }
    if (expNs <= 0) return 0;
    std::printf("\nRatio: best of %d runs, in exp-equivalents (1 std::exp = %.2f ns)\n", Repeats, expNs);
    for (const auto& [name, t] : reporter.best) {
        std::printf("  %-48s %12.1f ns %10.1f\n", name.c_str(), t, t / expNs);
    }
    return 0;
}
