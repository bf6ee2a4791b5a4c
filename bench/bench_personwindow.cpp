#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "platform/DBGridEh.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder whose default database holds the given number of persons, every field filled.
struct ProgramWithPersons {
    explicit ProgramWithPersons(int count) {
        PersonDatabase(dir.path()).prepareAtStartup();
        QStringList names;
        for (const PersonField& field : BuildPersonFields(CurrentDBPath))
            names.append(field.name);
        QList<QStringList> rows;
        rows.reserve(count);
        for (int i = 0; i < count; ++i) {
            QStringList row;
            for (const QString& name : names)
                row.append(name + QString::number(count - i));
            rows.append(row);
        }
        PersonRecords::appendRecords(SharedConnection(), names, rows);
    }
    ~ProgramWithPersons() { PersonDatabaseFiles::switchCurrentDatabase(""); }
    QTemporaryDir dir;
};

} // namespace

// Opening the person window on a long table, then scrolling to its last row and painting it.
static void BM_OpenPersonWindowAndScrollToEnd(benchmark::State& state) {
    ProgramWithPersons program(int(state.range(0)));
    for (auto _ : state) {
        TPersonsFrm window(program.dir.path());
        window.resize(1200, 800);
        window.show();
        window.DBGMain->scrollToBottom();
        benchmark::DoNotOptimize(window.grab());
        if (window.QryMain->rowCount() != state.range(0))
            state.SkipWithError("records missing");
    }
}
BENCHMARK(BM_OpenPersonWindowAndScrollToEnd)->Arg(100000)->Unit(benchmark::kMillisecond);

// A title click: the loaded records ordered by a text column, in turn ascending and
// descending. The first click after opening the window is also given on its own, and a
// click that orders by a column met before after another column ordered the records.
static void BM_SortPersonsByTitleClick(benchmark::State& state) {
    ProgramWithPersons program(int(state.range(0)));
    TPersonsFrm window(program.dir.path());
    window.resize(1200, 800);
    window.show();
    QElapsedTimer firstClick;
    firstClick.start();
    window.DBGMain->clickTitle(2);
    benchmark::DoNotOptimize(window.grab());
    state.counters["first_click_ms"] = double(firstClick.elapsed());
    window.DBGMain->clickTitle(3);
    QElapsedTimer columnMetBefore;
    columnMetBefore.start();
    window.DBGMain->clickTitle(2);
    benchmark::DoNotOptimize(window.grab());
    state.counters["column_met_before_ms"] = double(columnMetBefore.elapsed());
    for (auto _ : state) {
        window.DBGMain->clickTitle(2);
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_SortPersonsByTitleClick)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
