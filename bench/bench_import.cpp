#include "persondata/CommaFileRows.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonImport.h"
#include "persondata/SharedRoutines.h"
#include "persondata/Workbook.h"
#include "platform/CommaText.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

// A program folder whose default database is current.
struct ProgramFolder {
    ProgramFolder() { PersonDatabase(dir.path()).prepareAtStartup(); }
    QTemporaryDir dir;
};

// Persons as a spreadsheet of them holds them: a header, then every field filled.
QList<QStringList> sourceRows(const QList<PersonField>& fields, int count) {
    QList<QStringList> rows;
    QStringList header;
    for (const PersonField& field : fields)
        header.append(field.label);
    rows.append(header);
    for (int i = 0; i < count; ++i) {
        QStringList row;
        for (const PersonField& field : fields)
            row.append(field.name + QString::number(i));
        rows.append(row);
    }
    return rows;
}

QList<PersonImport::Pairing> pairsInOrder(const QList<PersonField>& fields) {
    QList<PersonImport::Pairing> pairs;
    for (int i = 0; i < fields.size(); ++i)
        pairs.append({fields[i].name, i});
    return pairs;
}

void writeCsv(const QString& path, const QList<QStringList>& rows) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (const QStringList& row : rows)
        file.write(CommaText::join(row).toUtf8() + "\r\n");
}

void writeXlsx(const QString& path, const QList<QStringList>& rows) {
    QByteArray sheet = "<worksheet><sheetData>";
    for (const QStringList& row : rows) {
        sheet += "<row>";
        for (const QString& cell : row)
            sheet += "<c t=\"inlineStr\"><is><t>" + cell.toUtf8() + "</t></is></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const QList<std::pair<const char*, QByteArray>> members = {
        {"xl/workbook.xml",
         R"(<workbook xmlns:r="r"><sheets><sheet name="S" r:id="a"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="a" Target="s.xml"/></Relationships>)"},
        {"xl/s.xml", sheet}};
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : members)
        zip_file_add(archive, name,
                     zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    zip_close(archive);
}

// Reads the file and appends its rows after the header as the import windows do:
// `import` reads the file at the path and hands its rows to PersonImport::appendRows.
template <class Import> void importRows(benchmark::State& state, Import import, bool csv) {
    for (auto _ : state) {
        state.PauseTiming();
        ProgramFolder program;
        const QList<PersonField> fields = BuildPersonFields(CurrentDBPath);
        const QString path = program.dir.filePath(csv ? "persons.csv" : "persons.xlsx");
        if (csv)
            writeCsv(path, sourceRows(fields, int(state.range(0))));
        else
            writeXlsx(path, sourceRows(fields, int(state.range(0))));
        state.ResumeTiming();
        const auto append = [&](const PersonImport::NextRow& nextRow) {
            return PersonImport::appendRows(SharedConnection(), fields, pairsInOrder(fields), nextRow);
        };
        const ImportCounts counts = import(path, append);
        benchmark::DoNotOptimize(counts.added);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

static void BM_ImportCsv(benchmark::State& state) {
    importRows(
        state,
        [](const QString& path, const auto& append) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            CommaFileRows rows(file.readAll());
            QStringList header;
            rows.next(header);
            return append([&](QStringList& cells) { return rows.next(cells); });
        },
        true);
}
BENCHMARK(BM_ImportCsv)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_ImportXlsx(benchmark::State& state) {
    importRows(
        state,
        [](const QString& path, const auto& append) {
            const Workbook workbook = Workbook::read(path);
            const Worksheet& sheet = workbook.sheet(0);
            int row = 1;
            return append([&](QStringList& cells) {
                if (row >= sheet.rowCount)
                    return false;
                cells = sheet.cells(row++, 0, sheet.lastColumn + 1);
                return true;
            });
        },
        false);
}
BENCHMARK(BM_ImportXlsx)->Arg(100000)->Unit(benchmark::kMillisecond);
