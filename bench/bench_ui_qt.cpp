// The recalculation in a process where Qt has started, as in the program. Creating the application
// can leave the upper halves of the AVX registers in use ("dirty"); SSE code that runs in that state
// pays for it on some processors (every instruction merges the upper halves), until a vzeroupper.
// The engine clears them where its batches start; this program times the recalculation (θ1 = 0,5,
// millimetre zones) before and after Qt's start-up and checks, without timing, that building an
// engine context leaves the registers clean.
#include "app/TForm1.h"
#include "engine/CalculCoefsGUYON.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"

#include "Timing.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

struct Window {
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form{dialogs, clipboard};

    Window() {
        form.TCHEB.setChecked(false);
        form.CoefTheta.setValue(0.5);
    }
};

double recalculationSeconds(Window& w) {
    const double t0 = bench::cpuSeconds();
    w.form.CALCUL(nullptr);
    return bench::cpuSeconds() - t0;
}

/** The first recalculation, then the least disturbed of `rounds` more. */
struct Timing {
    double first, best;
};
Timing timeRecalculation(Window& w, int rounds) {
    Timing t{recalculationSeconds(w), 1e300};
    for (int i = 0; i < rounds; ++i)
        t.best = std::min(t.best, recalculationSeconds(w));
    return t;
}

#if defined(__x86_64__) || defined(__i386__)
// XGETBV with ECX = 1 gives the state components in use; bit 2 is the upper halves of ymm0–15.
bool upperStateReadable() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4) != 0;
}
bool upperHalvesInUse() {
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4) != 0;
}
// all ones into ymm0 from plain assembly: a function compiled for AVX would end with a vzeroupper.
// Called only where the processor has AVX.
__attribute__((noinline)) void dirtyUpperHalves() {
    asm volatile("vcmptrueps %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}
#else
bool upperStateReadable() {
    return false;
}
bool upperHalvesInUse() {
    return false;
}
void dirtyUpperHalves() {}
#endif

const char* state() {
    if (!upperStateReadable()) return "not readable";
    return upperHalvesInUse() ? "dirty" : "clean";
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::setDecimalSeparator(',');
    constexpr int Rounds = 30;

    Window w;
    const Timing before = timeRecalculation(w, Rounds);
    std::printf("Recalculation (theta1 = 0,5, millimetre zones), CPU time\n");
    std::printf("  before Qt starts:  first %7.3f ms, best %7.3f ms; upper halves %s\n", before.first * 1e3,
                before.best * 1e3, state());

    QApplication application(argc, argv);
    std::printf("  Qt started: upper halves %s\n", state());
    const Timing after = timeRecalculation(w, Rounds);
    std::printf("  after Qt started:  first %7.3f ms, best %7.3f ms; upper halves %s\n", after.first * 1e3,
                after.best * 1e3, state());

    // the regression check: whatever ran before, an engine context starts its batch in the clean state
    if (!upperStateReadable()) {
        std::printf("Upper register state not readable on this processor: not checked\n");
        return 0;
    }
    dirtyUpperHalves();
    const bool dirtied = upperHalvesInUse();
    const gmb::ContexteGMB ctx(w.form.param);
    const bool clean = !upperHalvesInUse();
    std::printf("Engine context on dirty upper halves (dirtied: %s): %s\n", dirtied ? "yes" : "no",
                clean ? "cleared, ok" : "LEFT DIRTY: the engine's SSE code would pay the transition penalty");
    return clean ? 0 : 1;
}
