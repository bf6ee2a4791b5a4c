#include "cardfile/ComponentClasses.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuQRCode.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonRecords.h"
#include "platform/DsnStage.h"
#include "printing/PrintFrm.h"
#include "printing/PrintOutput.h"
#include "printing/PrintPanel.h"
#include "printing/RecordCards.h"
#include "printing/SheetLayout.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// A program folder whose default database holds persons with a name, an id and a note.
struct PersonDatabaseWith {
    explicit PersonDatabaseWith(int persons) {
        PersonDatabase(dir.path()).prepareAtStartup();
        QList<QStringList> rows;
        for (int i = 0; i < persons; ++i)
            rows.append(
                {QStringLiteral("张三%1").arg(i), QStringLiteral("ID%1").arg(i, 6, 10, QChar('0')),
                 QStringLiteral("Brevolant staff card %1 valid 2026-12-31").arg(i, 6, 10, QChar('0'))});
        PersonRecords::appendRecords(SharedConnection(), {"WName", "WId", "Addr"}, rows);
    }
    QTemporaryDir dir;
};

// An ID-1 card (85.6 x 54 mm): a name, the id as Code 128 and a QR code of the note.
struct IdCard {
    QWidget owner;
    TDsnStage stage{&owner};

    IdCard() {
        RegisterElementClasses();
        stage.SetWidth(324);
        stage.SetHeight(204);
        auto* name = add<TVemtuGDILB>("WName", QRect(10, 10, 180, 40));
        name->SetCaption("Name");
        auto* id = add<TVemtuGDIBarCode>("WId", QRect(10, 100, 190, 80));
        id->SetBarCodeType(bcCode128);
        id->SetCode("ID000000");
        add<TVemtuQRCode>("Addr", QRect(210, 60, 104, 104));
    }
    template <class Element> Element* add(const QString& key, QRect bounds) {
        auto* element = new Element(&owner);
        element->SetName(key + "Element");
        element->SetParent(&stage);
        element->SetHint(key);
        element->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return element;
    }
};

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Records read from the person database, bound and printed ten to an A4 page on a PDF
// printer at 600 dots per inch.
static void BM_PrintRecordsToPdf(benchmark::State& state) {
    const int persons = int(state.range(0));
    PersonDatabaseWith database(persons);
    IdCard card;
    TPrintPanel panel;
    panel.CloneStage(card.stage);
    const TSheetLayout layout(TSheetSettings{}, panel.CardSize());
    for (auto _ : state) {
        TRecordCards records(SharedConnection(), TRecordSelection{});
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(database.dir.filePath("cards.pdf"));
        printer.setResolution(600);
        TPrinterTarget target(printer);
        const TRunResult result = PrintRecordCards({.front = panel, .back = panel}, records, layout, target);
        if (!result.Succeeded())
            state.SkipWithError(result.error.toStdString().c_str());
    }
    state.counters["cards_per_second"] =
        benchmark::Counter(double(persons) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_memory_MB"] = double(peakMemoryKb()) / 1024;
}
BENCHMARK(BM_PrintRecordsToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A preview of the records opened, its first and last pages shown at 100 %.
static void BM_PreviewRecords(benchmark::State& state) {
    const int persons = int(state.range(0));
    PersonDatabaseWith database(persons);
    IdCard card;
    TPrintPanel panel;
    panel.CloneStage(card.stage);
    const TSheetLayout layout(TSheetSettings{}, panel.CardSize());
    for (auto _ : state) {
        TRecordCards records(SharedConnection(), TRecordSelection{});
        TPrintFrm preview;
        preview.SetPages(RecordPageCount(layout, records.Count(), psFront), layout.PageSize(),
                         [&](QPaintDevice& device, int page, double zoom) {
                             TPainterTarget target(device, zoom);
                             PrintRecordCards({.front = panel, .back = panel, .range = {page, page}}, records,
                                              layout, target);
                         });
        benchmark::DoNotOptimize(preview.ImgPage->Picture());
        preview.btnLastClick();
        benchmark::DoNotOptimize(preview.ImgPage->Picture());
    }
    state.counters["peak_memory_MB"] = double(peakMemoryKb()) / 1024;
}
BENCHMARK(BM_PreviewRecords)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
