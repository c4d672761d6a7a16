// The influence-line print job of the 21 standard fibres into a real PDF file, beside the engine
// calls it makes alone: the ratio says what drawing and writing the pages add to the arithmetic.
// The job runs inside the click handler, so its time is how long the window stops answering.
#include "print/CourbesGuyon.h"
#include "print/InfluenceJob.h"
#include "shell/Memory.h"
#include "ui/Locale.h"
#include "ui/RecordingSurface.h"
#include "ui/WindowlessDialogs.h"
#include "ui/qt/PrinterSurface.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kFibre[21] = {-1,    -0.8, -0.75, -2.0 / 3, -0.5, -0.4, -1.0 / 3, -0.25, -0.2, -0.125, 0,
                               0.125, 0.2,  0.25,  1.0 / 3,  0.4,  0.5,  2.0 / 3,  0.75,  0.8,  1};

// The window's default deck with θ1 = 0,5 and the cantilever tangents on.
gmb::ParamGMB deck() {
    gmb::ParamGMB p;
    p.Ltab = 10;
    p.btab = 5;
    p.LDal = 10;
    p.b = 5;
    p.XEncG = -4;
    p.XEncD = 4;
    p.Intrados = 8;
    p.alpha = 1;
    p.Theta = 0.5;
    p.ENCORBTANGENTE = true;
    return p;
}

// The same deck 100 m wide: ten times the load positions of each page on the same 21 pages, and an
// axis of 1 000 tenths of a metre where 0,1 m is under 0,2 mm of paper
gmb::ParamGMB deck100() {
    gmb::ParamGMB p = deck();
    p.Ltab = 100;
    p.btab = 50;
    p.LDal = 100;
    p.b = 50;
    p.XEncG = -49;
    p.XEncD = 49;
    p.Intrados = 98;
    return p;
}

print::InfluenceJob job(const gmb::ParamGMB& p) {
    print::InfluenceJob j{.CoefTheta = 0.5,
                          .Coef = gmb::CoefK,
                          .fibres = {},
                          .alpha = "1",
                          .theta = "0,5",
                          .poisson = "0",
                          .EncG = 1,
                          .EncD = 1,
                          .GCG = 0.25,
                          .GCD = 0.25,
                          .LTG = 1.5,
                          .LTD = 1.5,
                          .Commentaire = true,
                          .etude = {},
                          .fichierPropose = {}};
    for (double f : kFibre)
        j.fibres.push_back(p.b * f);
    return j;
}

/** Dialogs whose printer set-up hands out the surface the benchmark makes. */
class BenchDialogs : public ui::WindowlessDialogs {
  public:
    BenchDialogs() : WindowlessDialogs(Answer::Cancel) {}
    std::function<std::unique_ptr<ui::Surface>()> make;
    std::unique_ptr<ui::Surface> printerSetup() override { return make(); }
};

// The job as it was before its drawing was batched (one segment and one pen per sample, font metrics
// rebuilt per text), CPU ms, measured on the development machine
constexpr double kJobBeforeMs = 82.1;
// the job's CPU ms measured by BM_JobIntoPdf in this run (0: not run), and on the 100 m deck
double jobNowMs = 0;
double job100Ms = 0;

struct Call {
    double y, e;
};

/** The engine calls of the job, fibre by fibre, as the pages make them. */
std::vector<std::vector<Call>> recordCalls() {
    gmb::ParamGMB p = deck();
    print::PrintSettings settings;
    print::CourbesGuyon c(p, settings);
    std::vector<std::vector<Call>> calls;
    c.setCoefSource([&](const gmb::ParamGMB& set, double y, double e, std::uint8_t k) {
        if (calls.empty() || calls.back().front().y != y) calls.emplace_back();
        calls.back().push_back({y, e});
        return gmb::CoefGMB(set, y, e, k);
    });
    BenchDialogs dialogs;
    dialogs.make = [] { return std::make_unique<ui::RecordingSurface>(); };
    print::printInfluenceLines(c, p, dialogs, job(p));
    return calls;
}

/** The same arithmetic without a page: tangents and samples of each fibre. */
double engineAlone(const std::vector<std::vector<Call>>& calls) {
    gmb::ParamGMB p = deck();
    const gmb::ContexteGMB ctx(p);
    double sum = 0;
    for (const auto& fibre : calls) {
        ctx.TangentesFibre(fibre.front().y, gmb::CoefK).poserDans(p);
        for (const Call& c : fibre)
            sum += ctx.CoefGMB(c.y, c.e, gmb::CoefK);
    }
    return sum;
}

// CPU time of this thread: the ratio stays meaningful on a machine busy with other work
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double secondsOf(const std::function<void()>& f, int repeats) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const double t0 = cpuSeconds();
        f();
        best = std::min(best, cpuSeconds() - t0);
    }
    return best;
}

void BM_EngineCallsOfTheJob(benchmark::State& state) {
    const auto calls = recordCalls();
    std::size_t n = 0;
    for (const auto& f : calls)
        n += f.size();
    for (auto _ : state)
        benchmark::DoNotOptimize(engineAlone(calls));
    state.counters["calls"] = static_cast<double>(n);
}
BENCHMARK(BM_EngineCallsOfTheJob)->Unit(benchmark::kMillisecond);

void BM_JobOnRecordingSurface(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    gmb::ParamGMB p = deck();
    print::PrintSettings settings;
    print::CourbesGuyon c(p, settings);
    BenchDialogs dialogs;
    dialogs.make = [] { return std::make_unique<ui::RecordingSurface>(); };
    const print::InfluenceJob j = job(p);
    for (auto _ : state)
        benchmark::DoNotOptimize(print::printInfluenceLines(c, p, dialogs, j));
}
BENCHMARK(BM_JobOnRecordingSurface)->Unit(benchmark::kMillisecond);

// The figure: the whole 21-page job into a PDF, and its ratio to the engine calls alone.
void BM_JobIntoPdf(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lignes.pdf"));
    gmb::ParamGMB p = deck();
    print::PrintSettings settings;
    print::CourbesGuyon c(p, settings);
    BenchDialogs dialogs;
    dialogs.make = [&] { return ui::qt::PrinterSurface::pdf(path); };
    const print::InfluenceJob j = job(p);
    const auto calls = recordCalls();
    const double engine = secondsOf([&] { benchmark::DoNotOptimize(engineAlone(calls)); }, 20);
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        benchmark::DoNotOptimize(print::printInfluenceLines(c, p, dialogs, j));
        total += cpuSeconds() - t0;
        ++runs;
    }
    state.counters["engine_cpu_ms"] = engine * 1e3;
    state.counters["job_cpu_ms"] = total / runs * 1e3;
    std::size_t n = 0;
    for (const auto& f : calls)
        n += f.size();
    state.counters["calls"] = static_cast<double>(n);
    state.counters["x_engine"] = total / runs / engine;
    state.counters["x_before"] = total / runs * 1e3 / kJobBeforeMs;
    jobNowMs = total / runs * 1e3;
}
BENCHMARK(BM_JobIntoPdf)->Unit(benchmark::kMillisecond);

// The 100 m deck's job into a PDF, beside the default deck's in the same run: the goal is at most
// twice its time (three times before the ticks were thinned to what the paper shows).
void BM_JobIntoPdf100m(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lignes100.pdf"));
    gmb::ParamGMB p = deck100();
    print::PrintSettings settings;
    print::CourbesGuyon c(p, settings);
    BenchDialogs dialogs;
    dialogs.make = [&] { return ui::qt::PrinterSurface::pdf(path); };
    const print::InfluenceJob j = job(p);
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double t0 = cpuSeconds();
        benchmark::DoNotOptimize(print::printInfluenceLines(c, p, dialogs, j));
        total += cpuSeconds() - t0;
        ++runs;
    }
    job100Ms = total / runs * 1e3;
    state.counters["job_cpu_ms"] = job100Ms;
    if (jobNowMs > 0) state.counters["x_default_deck"] = job100Ms / jobNowMs;
}
BENCHMARK(BM_JobIntoPdf100m)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    shell::keepFreedMemory(); // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // the engine clears the AVX upper halves Qt's start-up leaves in use (see bench_ui_qt)
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // the goal is 0.6 × the job before batching; on a busy machine the ratio to the engine calls
    // measured in the same run (79 before) says the same
    std::printf("\nBefore batching: BM_JobIntoPdf job_cpu_ms = %.1f (engine_cpu_ms = 1.04); goal: job_cpu_ms "
                "<= %.1f (x_before <= 0.6), or job_cpu_ms / engine_cpu_ms <= 47\n",
                kJobBeforeMs, 0.6 * kJobBeforeMs);
    if (jobNowMs > 0)
        std::printf("Now: BM_JobIntoPdf job_cpu_ms = %.1f, %.2f x the job before batching\n", jobNowMs,
                    jobNowMs / kJobBeforeMs);
    if (jobNowMs > 0 && job100Ms > 0)
        std::printf("100 m deck: BM_JobIntoPdf100m job_cpu_ms = %.1f, %.2f x the default deck's (goal <= 2)\n",
                    job100Ms, job100Ms / jobNowMs);
    benchmark::Shutdown();
    return 0;
}
