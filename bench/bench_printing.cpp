#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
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
#include <functional>
#include <sys/resource.h>

namespace {

// A program folder whose default database holds persons, the fields' values of each made by row.
struct PersonDatabaseWith {
    PersonDatabaseWith(int persons, const QStringList& fields, const std::function<QStringList(int)>& row) {
        PersonDatabase(dir.path()).prepareAtStartup();
        QList<QStringList> rows;
        for (int i = 0; i < persons; ++i)
            rows.append(row(i));
        PersonRecords::appendRecords(SharedConnection(), fields, rows);
    }
    QTemporaryDir dir;
};

QString idOf(int person) {
    return QStringLiteral("ID%1").arg(person, 6, 10, QChar('0'));
}

// Persons with a name, an id and a note.
PersonDatabaseWith namesAndNotes(int persons) {
    return PersonDatabaseWith(persons, {"WName", "WId", "Addr"}, [](int i) {
        return QStringList{QStringLiteral("张三%1").arg(i), idOf(i),
                           QStringLiteral("Brevolant staff card %1 valid 2026-12-31").arg(idOf(i))};
    });
}

// An ID-1 card (85.6 x 54 mm) that elements are added to.
struct IdCard {
    QWidget owner;
    TDsnStage stage{&owner};

    IdCard() {
        stage.SetWidth(324);
        stage.SetHeight(204);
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

// A name, the id as Code 128 and a QR code of the note.
struct LightCard : IdCard {
    LightCard() {
        add<TVemtuGDILB>("WName", QRect(10, 10, 180, 40))->SetCaption("Name");
        auto* id = add<TVemtuGDIBarCode>("WId", QRect(10, 100, 190, 80));
        id->SetBarCodeType(bcCode128);
        id->SetCode("ID000000");
        add<TVemtuQRCode>("Addr", QRect(210, 60, 104, 104));
    }
};

// Persons as a staff card shows them: a name, a department with the id below it, the id,
// and a link of 30 characters.
PersonDatabaseWith staff(int persons) {
    return PersonDatabaseWith(persons, {"WName", "DepName", "WId", "CodeBar"}, [](int i) {
        return QStringList{QStringLiteral("张三%1").arg(i),
                           QStringLiteral("研发部 软件组\r\n工号 %1").arg(idOf(i)), idOf(i),
                           QStringLiteral("https://brv.example/s/%1").arg(idOf(i))};
    });
}

// A staff card: a filled header box with a static caption, the bound name, the bound two-line
// department and number, the number as Code 128 with its text and a QR code of the link.
struct StaffCard : IdCard {
    StaffCard() {
        auto* header = add<TVemtuGDIShape>("", QRect(0, 0, 324, 44));
        header->SetVemtuShapeType(qzRectangle);
        header->SetIsBrush(true);
        header->SetBrushColor(TColor(0x8B4513));
        header->SetCaption(QStringLiteral("Brevolant 员工证"));
        add<TVemtuGDILB>("WName", QRect(12, 52, 190, 34))->SetCaption("Name");
        add<TVemtuGDILB>("DepName", QRect(12, 88, 190, 40))->SetCaption("Department");
        auto* id = add<TVemtuGDIBarCode>("WId", QRect(12, 134, 190, 62));
        id->SetBarCodeType(bcCode128);
        id->SetCode("ID000000");
        id->SetShowCode(true);
        add<TVemtuQRCode>("CodeBar", QRect(214, 70, 100, 100));
    }
};

// The PDF of a run: where BENCH_PDF names, to compare the pages of two builds, else in the
// database's folder.
QString outputPdf(const PersonDatabaseWith& database) {
    const QString kept = qEnvironmentVariable("BENCH_PDF");
    return kept.isEmpty() ? database.dir.filePath("cards.pdf") : kept;
}

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Records read from the person database, bound and printed ten to an A4 page on a PDF
// printer as the print dialog runs it: every record's codes checked first, then the cards.
void printRecordsToPdf(benchmark::State& state, const QString& pdf, IdCard& card, int dotsPerInch) {
    TPrintPanel panel;
    panel.CloneStage(card.stage);
    const TSheetLayout layout(TSheetSettings{}, panel.CardSize());
    for (auto _ : state) {
        TRecordCards records(SharedConnection(), TRecordSelection{});
        if (!CardsWithUncodableCodes(panel, panel, psFront, records).isEmpty())
            state.SkipWithError("codes not encoded");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dotsPerInch);
        TPrinterTarget target(printer);
        const TRunResult result = PrintRecordCards({.front = panel, .back = panel}, records, layout, target);
        if (!result.Succeeded())
            state.SkipWithError(result.error.toStdString().c_str());
    }
    state.counters["cards_per_second"] =
        benchmark::Counter(double(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_memory_MB"] = double(peakMemoryKb()) / 1024;
}

} // namespace

// The light card at 600 dots per inch.
static void BM_PrintRecordsToPdf(benchmark::State& state) {
    PersonDatabaseWith database = namesAndNotes(int(state.range(0)));
    LightCard card;
    printRecordsToPdf(state, database.dir.filePath("cards.pdf"), card, 600);
}
BENCHMARK(BM_PrintRecordsToPdf)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The staff card at the print dialog's 1,200 dots per inch.
static void BM_PrintStaffCardsToPdf(benchmark::State& state) {
    PersonDatabaseWith database = staff(int(state.range(0)));
    StaffCard card;
    printRecordsToPdf(state, outputPdf(database), card, 1200);
}
BENCHMARK(BM_PrintStaffCardsToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A preview of the records opened, its first and last pages shown at 100 %.
static void BM_PreviewRecords(benchmark::State& state) {
    const int persons = int(state.range(0));
    PersonDatabaseWith database = namesAndNotes(persons);
    LightCard card;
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
