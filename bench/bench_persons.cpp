/*
 * Times adding persons to a database in a temporary folder and listing them back. Both benchmarks
 * create a ProgramFolder first, since the later calls name no folder and find its database through
 * SharedConnection and CurrentDBPath. The insert run makes a new folder in each iteration, so it
 * starts from a fresh database, while the listing run fills one folder before its loop and reads
 * it repeatedly.
 */
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder whose default database is current.
struct ProgramFolder {
    ProgramFolder() { PersonDatabase(dir.path()).prepareAtStartup(); }
    QTemporaryDir dir;
};

QStringList personFieldNames() {
    QStringList names;
    for (const PersonField& field : BuildPersonFields(CurrentDBPath))
        names.append(field.name);
    return names;
}

// Persons with every field filled, as an import hands them over.
QList<QStringList> personRows(const QStringList& names, int count) {
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QStringList row;
        // Each value is the field's name followed by the row number, so a field "WName" holds
        // "WName0" in the first row and "WName2" in the third.
        for (const QString& name : names)
            row.append(name + QString::number(i));
        rows.append(row);
    }
    return rows;
}

} // namespace

static void BM_InsertPersons(benchmark::State& state) {
    for (auto _ : state) {
        // Preparing the database and building the rows stay off the clock.
        state.PauseTiming();
        ProgramFolder program;
        const QStringList names = personFieldNames();
        const QList<QStringList> rows = personRows(names, int(state.range(0)));
        state.ResumeTiming();
        PersonRecords::appendRecords(SharedConnection(), names, rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertPersons)->Arg(100000)->Unit(benchmark::kMillisecond);

// The person window's listing: every record with its fields, in display order.
static void BM_ListPersons(benchmark::State& state) {
    ProgramFolder program;
    const QList<PersonField> fields = BuildPersonFields(CurrentDBPath);
    PersonRecords::appendRecords(SharedConnection(), personFieldNames(),
                                 personRows(personFieldNames(), int(state.range(0))));
    for (auto _ : state) {
        QSqlQuery query =
            PersonRecords::listRecords(SharedConnection(), fields, PersonRecords::PhotoFilter::All);
        qint64 characters = 0;
        while (query.next()) {
            // The fields' values start at column 2: with 10 fields, columns 2 to 11 are read.
            for (int column = 2; column < fields.size() + 2; ++column)
                characters += query.value(column).toString().size();
        }
        // Using the sum keeps the compiler from dropping the work that produced it.
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListPersons)->Arg(100000)->Unit(benchmark::kMillisecond);
