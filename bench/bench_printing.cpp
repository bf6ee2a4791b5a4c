#include "designer/ComponentClasses.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuQRCode.h"
#include "platform/DsnStage.h"
#include "printing/PrintOutput.h"
#include "printing/PrintPanel.h"
#include "printing/SheetLayout.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Person records with a name, an id and a note of about 40 characters.
class PersonRecords : public TBindingValues {
public:
    int current = 0;
    bool FieldExists(const QString& name) const override {
        return name == "Name" || name == "Id" || name == "Note";
    }
    QString FieldValue(const QString& name) const override {
        if (name == "Name")
            return QStringLiteral("张三%1").arg(current);
        if (name == "Id")
            return QStringLiteral("ID%1").arg(current, 6, 10, QChar('0'));
        return QStringLiteral("Brevolant staff card %1 valid 2026-12-31").arg(current, 6, 10, QChar('0'));
    }
};

// An ID-1 card (85.6 x 54 mm): a name, the id as Code 128 and a QR code of the note.
struct IdCard {
    QWidget owner;
    TDsnStage stage{&owner};

    IdCard() {
        RegisterElementClasses();
        stage.SetWidth(324);
        stage.SetHeight(204);
        auto* name = add<TVemtuGDILB>("Name", QRect(10, 10, 180, 40));
        name->SetCaption("Name");
        auto* id = add<TVemtuGDIBarCode>("Id", QRect(10, 100, 190, 80));
        id->SetBarCodeType(bcCode128);
        id->SetCode("ID000000");
        add<TVemtuQRCode>("Note", QRect(210, 60, 104, 104));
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

// Records bound and printed ten to an A4 page on a PDF printer at 600 dots per inch.
static void BM_PrintBoundCardsToPdf(benchmark::State& state) {
    const int cards = int(state.range(0));
    IdCard card;
    TPrintPanel panel;
    panel.CloneStage(card.stage);
    const TSheetLayout layout(TSheetSettings{}, panel.CardSize());
    QTemporaryDir folder;
    PersonRecords records;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("cards.pdf"));
        printer.setResolution(600);
        TPrinterTarget target(printer);
        const TRunResult result = PrintBoundCards(
            panel, cards,
            [&](int index) {
                records.current = index;
                panel.Bind(records);
            },
            layout, target);
        if (!result.Succeeded())
            state.SkipWithError(result.error.toStdString().c_str());
    }
    state.counters["cards_per_second"] =
        benchmark::Counter(double(cards) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_memory_MB"] = double(peakMemoryKb()) / 1024;
}
BENCHMARK(BM_PrintBoundCardsToPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
