#include "elements/VemtuGDILB.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

// A framed, justified multi-line text box drawn onto a page image at screen scale
// (100) and at printer scale (625: 600 dpi over 96 design pixels per inch).
static void BM_TextBoxDrawTo(benchmark::State& state) {
    TRichEdit richEdit;
    TVemtuGDILB box(nullptr);
    box.SetShowType(TVemtuGDILB::stNone);
    box.SetBounds(0, 0, 200, 80);
    box.SetPenWidth(2);
    box.SetIsOKAlign(true);
    box.SetLinkRichEdit(&richEdit);
    box.SetCaption(QStringLiteral("中华人民共和国居民身份证明书 Staff card of the year 2024"));
    QImage page(2480, 1240, QImage::Format_ARGB32);
    for (auto _ : state) {
        QPainter painter(&page);
        TCanvas canvas(&painter);
        box.DrawTo(canvas, 10, 10, float(state.range(0)) / 100);
    }
}
BENCHMARK(BM_TextBoxDrawTo)->Arg(100)->Arg(625);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
