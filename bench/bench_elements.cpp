/*
 * Times drawing a left-arc line element at scale 6.25, which is 600 dots per inch against 96, with
 * a new painter and canvas in each pass.
 */
#include "elements/VemtuLine.h"

#include <QPainter>
#include <benchmark/benchmark.h>

// Lines drawn at printer scale onto a page image.
static void BM_LineDrawToAtPrinterScale(benchmark::State& state) {
    TVemtuLine line(nullptr);
    line.SetBounds(0, 0, 200, 100);
    line.SetLineType(qzLeftArc);
    line.SetPenWidth(2);
    QImage page(2480, 1240, QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter painter(&page);
        TCanvas canvas(&painter);
        line.DrawTo(canvas, 10, 10, 6.25f);
    }
}
BENCHMARK(BM_LineDrawToAtPrinterScale);
