// A full recalculation at the defaults with θ1 = 0,5 against the engine calls it makes alone.
// The ratio recalculation / engine is what matters: it says what the control models and the
// number formatting add to the mathematics.

#include "app/Fibres.h"
#include "app/TForm1.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"

#include "Timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Window {
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form;

    explicit Window(bool tcheb, double alpha = 1) : form(dialogs, clipboard) {
        form.TCHEB.setChecked(tcheb);
        form.CoefTheta.setValue(0.5);
        form.CoefAlpha.setValue(alpha);
        form.CALCUL(nullptr);
    }
};

/** The engine calls of one recalculation, with the arguments it passes. */
struct EngineReplay {
    gmb::ParamGMB p;
    std::array<double, 23> kFibre{};  // fibre of each row of K (1..22)
    std::array<double, 23> t1Fibre{}; // fibre of each row of T1, as displayed
    std::array<double, 13> points{};
    std::array<std::array<double, 2>, 6> zones{};
    bool tcheb;

    explicit EngineReplay(const Window& w) : p(w.form.param), tcheb(w.form.TCHEB.checked()) {
        const app::TForm1& f = w.form;
        for (int r = 1; r <= 22; ++r) {
            kFibre[r] = r == 22 ? f.Fibrey.value() : p.b * app::fibre[r];
            t1Fibre[r] = r == 22 ? f.Fibrey.value() : f.T1.getFloat(0, r + 1);
        }
        for (int c = 1; c <= 13; ++c)
            points[c - 1] = f.T1.getFloat(c, 1);
        const pages::DeckGeometry& d = f.deck;
        zones = {{{d.XGCG, d.BCHAUSG},
                  {d.BCHAUSG, d.BCHAUSD},
                  {d.BCHAUSG, 0},
                  {0, d.BCHAUSD},
                  {d.BCHAUSD, d.XGCD},
                  {d.EG, d.ED}}};
    }

    double run() const {
        const gmb::ContexteGMB ctx(p);
        double sum = 0;
        for (int r = 1; r <= 22; ++r) {
            for (int c = 1; c <= app::kFibres; ++c)
                sum += ctx.CoefGMB(kFibre[r], p.b * app::fibre[c], 0);
            for (double e : points)
                sum += ctx.CoefGMB(t1Fibre[r], e, 0);
            for (const auto& z : zones)
                sum += ctx.CalculZone(z[0], z[1], t1Fibre[r], 0, tcheb);
        }
        return sum;
    }

    // The same values through the batches: fibres × positions for K and T1's points, fibres × zones
    // for T1's zones (the millimetre samples shared by the 22 rows).
    double runBatches() const {
        const gmb::ContexteGMB ctx(p);
        std::array<double, app::kFibres> kPositions{};
        for (int c = 1; c <= app::kFibres; ++c)
            kPositions[c - 1] = p.b * app::fibre[c];
        std::array<gmb::ContexteGMB::Zone, 6> z{};
        for (std::size_t i = 0; i < zones.size(); ++i)
            z[i] = {zones[i][0], zones[i][1]};
        const std::span<const double> kRows(kFibre.data() + 1, 22), t1Rows(t1Fibre.data() + 1, 22);
        std::vector<double> k(22 * kPositions.size()), t1(22 * points.size()), means(22 * z.size());
        ctx.Grille(kRows, kPositions, 0, k);
        ctx.Grille(t1Rows, points, 0, t1);
        ctx.Zones(t1Rows, z, 0, tcheb, means);
        double sum = 0;
        for (const std::vector<double>* v : {&k, &t1, &means})
            for (double x : *v)
                sum += x;
        return sum;
    }
};

void calcul(benchmark::State& state, bool tcheb) {
    Window w(tcheb);
    for (auto _ : state)
        w.form.CALCUL(nullptr);
    benchmark::DoNotOptimize(w.form.K.cell(1, 3));
}

void engineAlone(benchmark::State& state, bool tcheb) {
    const Window w(tcheb);
    const EngineReplay replay(w);
    for (auto _ : state)
        benchmark::DoNotOptimize(replay.run());
}

// the machine is shared: the ratios take the least disturbed of several repetitions, in CPU time
constexpr int kRepetitions = 5;
BENCHMARK_CAPTURE(calcul, tcheb_on, true)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(engineAlone, tcheb_on, true)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(calcul, tcheb_off, false)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK_CAPTURE(engineAlone, tcheb_off, false)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

/** The console report, keeping the smallest CPU time per iteration of each benchmark. */
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double t = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.run_name.function_name;
            if (!seconds.contains(name) || t < seconds[name]) seconds[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

/** The two runs alternated, the fastest of each kept: other load on the machine hits both alike. */
std::pair<double, double> pairedSeconds(bool tcheb, int rounds) {
    Window w(tcheb);
    const EngineReplay replay(w);
    double calculBest = 1e300;
    double engineBest = 1e300;
    for (int i = 0; i < rounds; ++i) {
        double t0 = bench::cpuSeconds();
        w.form.CALCUL(nullptr);
        calculBest = std::min(calculBest, bench::cpuSeconds() - t0);
        t0 = bench::cpuSeconds();
        benchmark::DoNotOptimize(replay.run());
        engineBest = std::min(engineBest, bench::cpuSeconds() - t0);
    }
    return {calculBest, engineBest};
}

/** The recalculation with the millimetre rule in exp-equivalents (one std::exp = 1, measured in the
 *  same run), at α = 0,5, 1 and 0: the whole CALCUL, and its engine values one call each (the path
 *  before the batches) and through the batches. */
void millimetreRuleInExpEquivalents() {
    const double expSeconds = bench::expSeconds();
    std::printf(
        "\nMillimetre rule (TCHEB off), theta1 = 0,5, in exp-equivalents (1 std::exp = %.2f ns, CPU):\n",
        expSeconds * 1e9);
    for (const double alpha : {0.5, 1.0, 0.0}) {
        Window w(false, alpha);
        const EngineReplay replay(w);
        const double all = bench::bestSeconds(15, [&] { w.form.CALCUL(nullptr); });
        const double perCall = bench::bestSeconds(15, [&] { benchmark::DoNotOptimize(replay.run()); });
        const double batches = bench::bestSeconds(15, [&] { benchmark::DoNotOptimize(replay.runBatches()); });
        std::printf(
            "  alpha = %.1f: recalculation %.3f ms = %.2f million; engine one call each %.2f million, "
            "batches %.2f million (goal for alpha = 0,5: recalculation <= 1,2 million)\n",
            alpha, all * 1e3, all / expSeconds * 1e-6, perCall / expSeconds * 1e-6,
            batches / expSeconds * 1e-6);
    }
}

} // namespace

int main(int argc, char** argv) {
    ui::setDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* variant : {"tcheb_on", "tcheb_off"}) {
        const double all = reporter.seconds["calcul/" + std::string(variant)];
        const double engine = reporter.seconds["engineAlone/" + std::string(variant)];
        if (all > 0 && engine > 0) std::printf("%s, benchmarks above: ratio %.3f\n", variant, all / engine);
    }
    for (const bool tcheb : {true, false}) {
        const char* variant = tcheb ? "tcheb_on" : "tcheb_off";
        const auto [all, engine] = pairedSeconds(tcheb, tcheb ? 2000 : 40);
        if (all > 0 && engine > 0)
            std::printf(
                "%s, alternated runs: recalculation %.3f ms, engine alone %.3f ms (CPU), ratio %.3f\n",
                variant, all * 1e3, engine * 1e3, all / engine);
    }
    millimetreRuleInExpEquivalents();
    benchmark::Shutdown();
    return 0;
}
