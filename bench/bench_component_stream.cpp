/*
 * Times writing a card side's elements to a byte list and reading such a list back. Both
 * benchmarks build a side with the requested number of lines outside the timed loop. The reading
 * one writes its list once and then reads it into a second window.
 */
#include "cardfile/ComponentStream.h"
#include "elements/VemtuLine.h"
#include "platform/DsnStage.h"

#include <benchmark/benchmark.h>

namespace {

// A card side with the given number of line elements, each off a few defaults.
struct Side {
    // The window must be declared before the stage, which is built with its address and is
    // destroyed first.
    QWidget window;
    TDsnStage stage{&window};

    explicit Side(int elements) {
        stage.SetParent(&window);
        for (int i = 0; i < elements; ++i) {
            auto* line = new TVemtuLine(&window);
            line->SetParent(&stage);
            line->SetName(QStringLiteral("VemtuLine%1").arg(i + 1));
            line->SetBounds(10 * i, 20, 120, 40);
            line->SetHint(QStringLiteral("姓名"));
            line->SetPenColor(0x123456);
        }
    }
};

} // namespace

static void BM_WriteElementList(benchmark::State& state) {
    Side side(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComponentStream::writeElementList(side.stage, side.window));
}
BENCHMARK(BM_WriteElementList)->Arg(50);

static void BM_ReadElementList(benchmark::State& state) {
    Side side(int(state.range(0)));
    const QByteArray list = ComponentStream::writeElementList(side.stage, side.window);
    // Starts without elements, so the lines it receives come from the list alone.
    Side target(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComponentStream::readElementList(list, target.window, target.stage));
}
BENCHMARK(BM_ReadElementList)->Arg(50);
