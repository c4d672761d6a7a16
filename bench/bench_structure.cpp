// A click of the edge-beam page's button (104 fibres: +a, −a, y and the 101 across the deck; K and μ for
// loads at e, +a and −a) against the same engine values asked one by one, tangent lines prepared for each
// fibre and coefficient. The ratio click / one by one says what the engine's batches save and what the
// grids and the number text cost on top.

#include "app/TForm1.h"

#include "engine/CalculCoefsGUYON.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Window {
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    app::TForm1 form;

    Window(bool tangent, bool spread) : form(dialogs, clipboard) {
        ui::setDecimalSeparator(',');
        form.TANGENTE.setChecked(tangent);
        form.CoefTheta.setValue(0.5);
        structure::EdgeBeamsTab& p = form.ONGLETRIVES;
        p.WIP1.setValue(1.5);
        p.WIP2.setValue(1.2);
        p.Wa.setValue(4.5);
        p.We.setValue(3.5);
        p.WY.setValue(2);
        p.WLARG.setValue(spread ? 1.5 : 0);
    }
};

void BM_EdgeBeamsClick(benchmark::State& state) {
    Window w(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state) {
        w.form.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
        benchmark::DoNotOptimize(w.form.ONGLETRIVES.TKRENF.cell(2, 51).data());
    }
    if (!w.dialogs.messages.empty()) state.SkipWithError("the computation was refused");
}

void BM_EdgeBeamsOneByOne(benchmark::State& state) {
    Window w(state.range(0) != 0, state.range(1) != 0);
    const bool spread = state.range(1) != 0;
    const structure::EdgeBeamsTab& p = w.form.ONGLETRIVES;
    const double a = p.Wa.value(), e = p.We.value(), c = p.WLARG.value(), btab = w.form.param.btab;
    std::vector<double> fibres = {a, -a, p.WY.value()};
    for (int k = -50; k <= 50; ++k)
        fibres.push_back(btab * k / 50);
    const bool tcheb = w.form.TCHEB.checked();
    gmb::ParamGMB q = w.form.param;
    for (auto _ : state) {
        double sum = 0;
        for (double y : fibres)
            for (std::uint8_t coef : {gmb::CoefK, gmb::CoefMu}) {
                if (q.ENCORBTANGENTE) gmb::CalculTangentes(q, y, coef);
                sum += spread ? gmb::CalculZone(q, e - c / 2, e + c / 2, y, coef, tcheb)
                              : gmb::CoefGMB(q, y, e, coef);
                sum += gmb::CoefGMB(q, y, a, coef) + gmb::CoefGMB(q, y, -a, coef);
            }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

// {tangent lines, spread load}
BENCHMARK(BM_EdgeBeamsClick)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdgeBeamsOneByOne)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
