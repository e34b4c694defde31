// SPDX-License-Identifier: MIT
// One full paint of the colour wheel, the work behind every repaint of a wheel window.
#include "GUIWheels.h"

#include <QFont>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_PaintWheel(benchmark::State& state) {
    const int side = int(state.range(1));
    const TWheel wheel{0x0080FF, TWheelKind(state.range(2)), int(state.range(0))};
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintWheel(wheel, QSize(side, side), font, QColor(0xEFEFEF)));
}
BENCHMARK(BM_PaintWheel)
    ->ArgNames({"colours", "side", "ryb"})
    ->Args({54, 1000, 0})
    ->Args({54, 1000, 1})
    ->Args({18, 370, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Painting needs fonts and a GUI application, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
