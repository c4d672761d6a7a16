// The axles tab: LM1 on three lanes of a 10 m slab deck, θ = 0,5, α = 0,5, 201 fibres × 5 coefficients.
//
// Millimetre rule (TCHEB off): the page's engine time per (fibre, coefficient, sample), in units of
// one exp, against the per-call path (CalculTangentes-free CalculZone one zone at a time) in the same
// run. Nine-point rule (TCHEB on): what the controls, the report and the grid add to the engine's batch.
//
// The worst-position search: LM1 on three lanes of a 10 m carriageway (a 12 m deck), α = 0,5, step
// 0,01 m: the whole envelope (201 fibres × 5 coefficients × every admissible position) against one
// computation at one position with the same settings, both rules, in the same run.

#include "loads/AxleEnvelope.h"
#include "loads/AxlesTab.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"

#include "Timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

/** The main tab and the engine state as a recalculation leaves them for the default deck. */
struct MainTab {
    pages::MainState state;
    gmb::ParamGMB param;
    pages::DeckGeometry deck;
    ui::SpinEdit Precision{"Precision"};
    ui::CheckBox TCHEB{"TCHEB", "TCHEBYCHEV"};
    ui::CheckBox TANGENTE{"TANGENTE", "TANGENTE"};
    ui::RadioGroup Coef{"Coef", "", {"K", "μ", "τ", "ε tranchant", "Σ React.Appui"}, 0};
    ui::RadioGroup Harmonique{"Harmonique", "", {"m = 1", "m = 3"}, 0};
    ui::Toggle BasculENTRETOISES{"BasculENTRETOISES", "ENTRETOISES", "POUTRES"};
    ui::Toggle BasculV{"BasculV", "V Droite", "V Gauche", true};
    ui::NumEdit CoefAlpha{"CoefAlpha", ui::NumEdit::Kind::Real, 5};
    ui::NumEdit CoefTheta{"CoefTheta", ui::NumEdit::Kind::Real, 5};
    ui::NumEdit Largeur{"Largeur", ui::NumEdit::Kind::Real, 3};
    ui::NumEdit Leq{"Leq", ui::NumEdit::Kind::Real, 3};
    pages::SharedView view{
        state,   param,   deck,      Precision, TCHEB,   TANGENTE, Coef, Harmonique, BasculENTRETOISES,
        BasculV, CoefAlpha, CoefTheta, Largeur, Leq};

    /** A deck of width 2·btab with footways of `footway` m (parapets 0,25 m inside the edges). */
    explicit MainTab(bool tcheb, double btab = 5, double footway = 1.5) {
        param.Ltab = param.LDal = 2 * btab;
        param.btab = param.b = btab;
        param.Intrados = 2 * btab - 2;
        param.XEncG = -btab + 1;
        param.XEncD = btab - 1;
        param.Theta = 0.5;
        param.alpha = 0.5;
        param.SATTLER = true;
        deck = {-btab + 0.25, btab - 0.25, -btab + footway, btab - footway, -1.75, 1.75};
        TCHEB.setChecked(tcheb);
        CoefAlpha.setValue(0.5);
        CoefTheta.setValue(0.5);
        Largeur.setValue(2 * btab);
        Leq.setValue(2 * btab);
    }
};

/** The page with LM1 on three lanes. */
struct Page {
    ui::FakeDialogs dialogs;
    MainTab main;
    loads::AxlesTab tab;

    explicit Page(bool tcheb, double btab = 5, double footway = 1.5)
        : main(tcheb, btab, footway), tab(dialogs, main.view) {
        tab.FormCreate();
        tab.NatES.setItemIndex(1);
        tab.NatES.setItemIndex(loads::kKindLM1);
        tab.Nes.setValue(3);
    }

    /** The zones of the last computation's load set that count. */
    std::vector<gmb::ContexteGMB::Zone> zones() const {
        std::vector<gmb::ContexteGMB::Zone> z;
        const loads::AxleLayout& L = tab.chart().layout;
        for (int i = 0; i < L.count; ++i)
            if (!L.loads[i].inVoid) z.push_back({L.loads[i].zoneLeft, L.loads[i].zoneRight});
        return z;
    }
};

/** The engine work of one computation through the batch the page uses. */
double engineBatch(const gmb::ParamGMB& p, const std::vector<double>& y,
                   const std::vector<gmb::ContexteGMB::Zone>& zones, bool tcheb) {
    const gmb::ContexteGMB ctx(p);
    std::vector<double> out(y.size() * zones.size());
    double sum = 0;
    for (std::uint8_t c = 0; c < 5; ++c) {
        ctx.Zones(y, zones, c, tcheb, out);
        for (double v : out)
            sum += v;
    }
    return sum;
}

/** The same values one call at a time. */
double perCall(const gmb::ParamGMB& p, const std::vector<double>& y,
               const std::vector<gmb::ContexteGMB::Zone>& zones, bool tcheb) {
    double sum = 0;
    for (std::uint8_t c = 0; c < 5; ++c)
        for (double yi : y)
            for (const auto& z : zones)
                sum += gmb::CalculZone(p, z.a, z.b, yi, c, tcheb);
    return sum;
}

/** Samples of the millimetre rule over the zones, per fibre and coefficient. */
double samplesPerFibre(const std::vector<gmb::ContexteGMB::Zone>& zones) {
    double n = 0;
    for (const auto& z : zones)
        n += std::floor((z.b - z.a) / 0.001) + 1;
    return n;
}

template <class F> double best(int rounds, F f) {
    double t = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = bench::cpuSeconds();
        f();
        t = std::min(t, bench::cpuSeconds() - t0);
    }
    return t;
}

void pageTchebOn(benchmark::State& state) {
    Page page(true);
    for (auto _ : state)
        page.tab.BtnEffetCONVOIClick();
    benchmark::DoNotOptimize(page.tab.TabEs.cell(1, 1));
}
BENCHMARK(pageTchebOn)->Unit(benchmark::kMillisecond);

void pageTchebOff(benchmark::State& state) {
    Page page(false);
    for (auto _ : state)
        page.tab.BtnEffetCONVOIClick();
    benchmark::DoNotOptimize(page.tab.TabEs.cell(1, 1));
}
BENCHMARK(pageTchebOff)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    ui::setDecimalSeparator(',');
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const double exp1 = bench::expSeconds();
    std::printf("one exp: %.2f ns (CPU)\n", exp1 * 1e9);
    for (const bool tcheb : {false, true}) {
        Page page(tcheb);
        page.tab.BtnEffetCONVOIClick();
        const std::vector<gmb::ContexteGMB::Zone> zones = page.zones();
        const std::vector<double>& y = page.tab.chart().y;
        const gmb::ParamGMB& p = page.main.param;
        const int rounds = tcheb ? 30 : 3;
        // the page, its engine batch and the per-call path alternated, the fastest of each kept
        double tPage = 1e300, tBatch = 1e300, tCall = 1e300;
        for (int i = 0; i < rounds; ++i) {
            tPage = std::min(tPage, best(1, [&] { page.tab.BtnEffetCONVOIClick(); }));
            tBatch =
                std::min(tBatch, best(1, [&] { benchmark::DoNotOptimize(engineBatch(p, y, zones, tcheb)); }));
            tCall = std::min(tCall, best(1, [&] { benchmark::DoNotOptimize(perCall(p, y, zones, tcheb)); }));
        }
        if (!tcheb) {
            const double samples = samplesPerFibre(zones) * static_cast<double>(y.size()) * 5;
            std::printf("TCHEB off: %.0f samples; page %.1f ms, batch %.1f ms, per-call %.1f ms (CPU)\n",
                        samples, tPage * 1e3, tBatch * 1e3, tCall * 1e3);
            std::printf("TCHEB off: exp-eq per (fibre, coefficient, sample): batch %.2f, per-call %.2f, "
                        "per-call / batch %.2f\n",
                        tBatch / samples / exp1, tCall / samples / exp1, tCall / tBatch);
        } else {
            std::printf("TCHEB on: page %.3f ms, batch %.3f ms, per-call %.3f ms (CPU); page / batch %.3f\n",
                        tPage * 1e3, tBatch * 1e3, tCall * 1e3, tPage / tBatch);
        }
    }
    // the worst-position search on a 10 m carriageway
    for (const bool tcheb : {false, true}) {
        Page page(tcheb, 6, 1);
        page.tab.BtnEffetCONVOIClick();
        const gmb::ParamGMB& p = page.main.param;
        const std::vector<double>& y = page.tab.chart().y;
        loads::AxleInput in;
        const double rows[] = {0.09, 0.5, 2, 0.4, 0, 150, 1, 100, 1, 50};
        double* fields[] = {&in.ec, &in.ed, &in.Les, &in.Lr, &in.e, &in.P1, &in.e1, &in.P2, &in.e2, &in.P3};
        for (int r = 0; r < 10; ++r)
            *fields[r] = rows[r];
        const loads::DeckEdges edges{p.btab, page.main.deck.BCHAUSG, page.main.deck.BCHAUSD};
        const loads::EnvelopePositions pos = loads::envelopePositions(
            in, loads::Family::Wheeled, 3, page.main.deck.BCHAUSG, page.main.deck.BCHAUSD, 0.01);
        const int rounds = tcheb ? 10 : 3;
        double tOne = 1e300, tEnvelope = 1e300;
        for (int i = 0; i < rounds; ++i) {
            tOne = std::min(tOne, best(1, [&] { page.tab.BtnEffetCONVOIClick(); }));
            tEnvelope = std::min(tEnvelope, best(1, [&] {
                const loads::AxleEnvelopeSearch search(p, in, loads::Family::Wheeled, 3, edges, y, pos.e, tcheb);
                benchmark::DoNotOptimize(search.run());
            }));
        }
        std::printf("envelope, TCHEB %s: %zu positions; one computation %.2f ms, whole envelope %.2f ms (CPU); "
                    "ratio %.2f (goal %d)\n",
                    tcheb ? "on" : "off", pos.e.size(), tOne * 1e3, tEnvelope * 1e3, tEnvelope / tOne,
                    tcheb ? 20 : 5);
    }
    benchmark::Shutdown();
    return 0;
}
