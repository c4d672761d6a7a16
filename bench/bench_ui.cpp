// Cost of the models on the path of a table recalculation: cells written through the grid's
// format, general-format texts, and reading cells back as shown.
#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/StringGrid.h"

#include <benchmark/benchmark.h>

namespace {

// Values like the coefficients of a table, varied so the digits are not always the same.
double coefficient(int i) {
    return -0.35 + 0.0137 * (i % 97) + 1e-7 * i;
}

void BM_GridSetFloat(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    ui::StringGrid grid("K", 22, 25);
    grid.setFloatFormat("%.4f");
    int i = 0;
    for (auto _ : state) {
        grid.setFloat(1 + i % 21, 3 + (i / 21) % 21, coefficient(i));
        ++i;
    }
    benchmark::DoNotOptimize(grid.cell(1, 3));
}
BENCHMARK(BM_GridSetFloat);

// A full table refill as the recalculation does it: 21 × 21 cells in one batch.
void BM_GridRefill441(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    ui::StringGrid grid("K", 22, 25);
    grid.setFloatFormat("%.4f");
    int calls = 0;
    grid.changed.connect([&] { ++calls; });
    int k = 0;
    for (auto _ : state) {
        ui::UpdateGuard batch(grid);
        for (int r = 3; r < 24; ++r)
            for (int c = 1; c < 22; ++c)
                grid.setFloat(c, r, coefficient(k + r * 22 + c));
        ++k;
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_GridRefill441);

void BM_GridGetFloat(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    ui::StringGrid grid("T1", 20, 24);
    for (int r = 2; r < 23; ++r)
        grid.setFloat(0, r, coefficient(r));
    int i = 0;
    double sum = 0;
    for (auto _ : state) {
        sum += grid.getFloat(0, 2 + i % 21);
        ++i;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GridGetFloat);

void BM_GeneralText(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    int i = 0;
    for (auto _ : state) {
        std::string s = ui::generalText(coefficient(i++));
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_GeneralText);

void BM_FormatReportLine(benchmark::State& state) {
    ui::setDecimalSeparator(',');
    int i = 0;
    for (auto _ : state) {
        std::string s = ui::format("Roue ou chenille gauche %d : [%7.4f ..<%7.4f>.. %7.4f]", 1 + i % 3,
                                   coefficient(i), coefficient(i + 1), coefficient(i + 2));
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_FormatReportLine);

} // namespace

BENCHMARK_MAIN();
