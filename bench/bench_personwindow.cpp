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
#include <ctime>

namespace {

// Milliseconds this thread ran: on a busy machine the clock on the wall also counts the
// time others ran.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// A program folder whose default database holds the given number of persons, every field
// filled, each with a photo of 10 to 30 KB when asked for.
struct ProgramWithPersons {
    enum class Photos { None, One };
    explicit ProgramWithPersons(int count, Photos photos = Photos::None) {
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
        if (photos == Photos::One)
            addPhotos();
    }
    ~ProgramWithPersons() { PersonDatabaseFiles::switchCurrentDatabase(""); }

    // JPEG-like bytes that do not compress, of a size that varies from record to record.
    static void addPhotos() {
        QByteArray noise(64 * 1024, Qt::Uninitialized);
        quint32 state = 1;
        for (char& byte : noise) {
            state = state * 1664525u + 1013904223u;
            byte = char(state >> 24);
        }
        PersonConnection& connection = SharedConnection();
        connection.transaction([&] {
            QSqlQuery update = connection.prepare("UPDATE MainData SET WPhoto = ? WHERE AutoId = ?");
            QSqlQuery ids = connection.exec("SELECT AutoId FROM MainData");
            while (ids.next()) {
                const qint64 autoId = ids.value(0).toLongLong();
                const int size = 10 * 1024 + int(autoId * 7919 % (20 * 1024));
                connection.run(update, {"\xff\xd8\xff\xe0" + noise.mid(int(autoId % 1024), size), autoId});
            }
        });
    }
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
static void titleClicks(benchmark::State& state, ProgramWithPersons::Photos photos) {
    ProgramWithPersons program(int(state.range(0)), photos);
    TPersonsFrm window(program.dir.path());
    window.resize(1200, 800);
    window.show();
    QElapsedTimer firstClick;
    firstClick.start();
    const double firstClickStart = threadMilliseconds();
    window.DBGMain->clickTitle(2);
    benchmark::DoNotOptimize(window.grab());
    state.counters["first_click_ms"] = double(firstClick.elapsed());
    state.counters["first_click_cpu_ms"] = threadMilliseconds() - firstClickStart;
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

static void BM_SortPersonsByTitleClick(benchmark::State& state) {
    titleClicks(state, ProgramWithPersons::Photos::None);
}
BENCHMARK(BM_SortPersonsByTitleClick)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same where every person has a photo, as on an ID card.
static void BM_SortPersonsWithPhotosByTitleClick(benchmark::State& state) {
    titleClicks(state, ProgramWithPersons::Photos::One);
}
BENCHMARK(BM_SortPersonsWithPhotosByTitleClick)->Arg(100000)->Unit(benchmark::kMillisecond);
