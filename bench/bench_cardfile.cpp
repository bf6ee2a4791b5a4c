#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuQRCode.h"
#include "platform/DsnStage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A document window whose front and back hold the given number of elements between them.
struct Card {
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TDsnStage pageBackground{&window};
    TCardDocument document;
    CardFileContent content{&window, &front, &back, &pageBackground, &document, {}};

    explicit Card(int elements) {
        front.SetName("DsnStage");
        back.SetName("DsnStage_Back");
        pageBackground.SetName("DsnStage_PageBg");
        for (TDsnStage* stage : {&front, &back, &pageBackground})
            stage->SetParent(&window);
        for (int i = 0; i < elements; ++i) {
            TGraphicControl* element = i % 5 == 0 ? static_cast<TGraphicControl*>(new TVemtuQRCode(&window))
                                                  : new TVemtuLine(&window);
            element->SetParent(i % 2 ? &back : &front);
            element->SetName(QStringLiteral("xElement%1").arg(i + 1));
            element->SetBounds(10 + i, 20, 120, 40);
            element->SetHint(QStringLiteral("姓名"));
        }
        content.lockedElements = {"xElement1", "xElement2"};
    }
};

QString savedCard(const QTemporaryDir& dir, int elements) {
    const Card card(elements);
    const QString path = dir.filePath("card.bvk");
    saveCardFile(path, card.content, CardFileKind::Card);
    return path;
}

} // namespace

static void BM_SaveCardFile(benchmark::State& state) {
    Card card(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath("card.bvk");
    for (auto _ : state)
        benchmark::DoNotOptimize(saveCardFile(path, card.content, CardFileKind::Card));
}
BENCHMARK(BM_SaveCardFile)->Arg(50);

// Opens the card into a new document window, as File > Open does, until the window has
// handled the events the new elements posted and shown its first paint. The window has its
// native window, as the program's shown main window has: a widget's font looks up the screen there.
static void BM_OpenCardFile(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = savedCard(dir, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<Card>(0);
        target->window.resize(1200, 800);
        target->window.winId();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadCardFile(path, target->content));
        QCoreApplication::sendPostedEvents();
        target->window.show();
        target->window.repaint();
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCardFile)->Arg(50)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Reads the card again over the same card in its window, as restoring a saved state does:
// the elements there are freed first.
static void BM_ReopenCardFile(benchmark::State& state) {
    const QTemporaryDir dir;
    const QString path = savedCard(dir, int(state.range(0)));
    Card target(0);
    target.window.winId();
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadCardFile(path, target.content));
        // Left to pile up, the posted events would make each deletion search them all.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReopenCardFile)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
