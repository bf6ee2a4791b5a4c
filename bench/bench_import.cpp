/*
 * Times the import of large person files through the import window, once from CSV and once from an
 * xlsx package. SourceRows takes titles and fields from the person window's grid and makes rows on
 * demand, and writeCsv or writeXlsx turns them into a file. importThroughWindow then builds a new
 * program folder and window for each pass, answers the dialogs through a hook and checks the final
 * report. Only the work of the import window is timed; preparing and clearing up are paused.
 */
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persons/ImportDataFrm.h"
#include "persons/PersonsFrm.h"
#include "platform/CommaText.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <zip.h>

namespace {

// A program folder whose default database is current and empty.
struct ProgramFolder {
    ProgramFolder() { PersonDatabase(dir.path()).prepareAtStartup(); }
    // The body runs before the member dir is destroyed, so the current database is switched while
    // the temporary folder still exists.
    ~ProgramFolder() { PersonDatabaseFiles::switchCurrentDatabase(""); }
    QTemporaryDir dir;
};

// Persons as a spreadsheet of them holds them: the grid's column titles, then rows with
// every column of the grid filled. Rows are made as they are written, so that the files of a
// million persons take no memory of the benchmark's own.
struct SourceRows {
    explicit SourceRows(const PersonRecordModel& grid) {
        // Column 0 of the grid is left out. Titles and field names are added in step, so the same
        // index means the same column in both lists.
        for (int column = 1; column < grid.columnCount(); ++column) {
            header.append(grid.headerData(column, Qt::Horizontal).toString());
            fields.append(grid.fieldOfColumn(column));
        }
    }
    QStringList row(int i) const {
        QStringList cells;
        // A cell is the field name followed by the row number: a field named Tel gives Tel7 in row
        // 7. Each cell thus shows where it came from.
        for (const QString& field : fields)
            cells.append(field + QString::number(i));
        return cells;
    }

    QStringList header;
    QStringList fields;
};

// The rows without the header, which the window would take as a person.
void writeCsv(const QString& path, const SourceRows& source, int count) {
    // Rows are written one by one in UTF-8 without a byte-order mark, each ended by a carriage
    // return and a line feed.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < count; ++i)
        file.write(CommaText::join(source.row(i)).toUtf8() + "\r\n");
}

// The column letters of a cell reference: A to Z, then AA, AB, ...
QByteArray columnName(int column) {
    QByteArray name;
    // Letters act as digits from 1 to 26 with no zero, hence the 1 taken off before each division.
    // Column 27 becomes 28: 27 % 26 gives B, 27 / 26 leaves 1, which gives A, so the name is AB.
    // Column 25 gives Z and stops.
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(char('A' + (column - 1) % 26));
    return name;
}

// The part names listed here must match the member names that writeXlsx puts into the archive.
const char* const kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
    R"(</Types>)";

// The entry point of the package: it leads a reader to the workbook part.
const char* const kPackageRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// The sheet's r:id refers to the relationship rId1 in kWorkbookRelationships, so the two must be
// changed together.
const char* const kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView xWindow="0" yWindow="0" windowWidth="28800" windowHeight="12300"/></bookViews>)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets><calcPr calcId="191029"/></workbook>)";

// Targets are relative to the xl folder, where the workbook lies. The ids need not be in order,
// but rId1 must stay the worksheet.
const char* const kWorkbookRelationships =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

// A general style and a bold one for the header row.
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    "\r\n"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="2"><font><sz val="11"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>)"
    R"(<font><b/><sz val="11"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
    R"(<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2" defaultPivotStyle="PivotStyleLight16"/>)"
    R"(</styleSheet>)";

// The header and the rows as a spreadsheet program saves them: every text in the shared strings,
// cells with references and styles, and the package's content types and relationships. The
// large parts are written to files first and packed from there.
void writeXlsx(const QString& path, const SourceRows& source, int count) {
    const int columns = int(source.header.size());
    const QString folder = QFileInfo(path).absolutePath();
    // Both parts grow side by side in the target's own folder, one row at a time, so only the
    // current row is held in memory.
    QFile sheet(folder + "/sheet1.xml"), strings(folder + "/sharedStrings.xml");
    sheet.open(QIODevice::WriteOnly);
    strings.open(QIODevice::WriteOnly);
    // The dimension covers the header as well, hence count + 1 rows, while columnName takes an
    // index from 0. With 28 columns and 100000 persons it reads A1:AB100001.
    sheet.write(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                "\r\n"
                R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                R"(<dimension ref="A1:)" +
                columnName(columns - 1) + QByteArray::number(count + 1) +
                R"("/><sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>)"
                R"(<sheetFormatPr defaultRowHeight="15"/><sheetData>)");
    // Widened to 64 bits before multiplying, so the product cannot overflow an int. Every cell
    // gets an entry of its own, even if a text repeats, so the same number serves as total and
    // unique count.
    const QByteArray stringCount = QByteArray::number(qint64(count + 1) * columns);
    strings.write(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                  "\r\n"
                  R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count=")" +
                  stringCount + R"(" uniqueCount=")" + stringCount + R"(">)");
    const QByteArray spans = "1:" + QByteArray::number(columns);
    // Runs on across all rows. A cell refers to its text by position, so the two files must
    // receive their entries in the same order; with 30 columns the first person's first cell is
    // string 30.
    qint64 stringIndex = 0;
    for (int row = 0; row <= count; ++row) {
        // Row 0 is the header and row 1 holds person 0. Sheet rows count from 1, so that person
        // stands in sheet row 2.
        const QStringList cells = row == 0 ? source.header : source.row(row - 1);
        const QByteArray number = QByteArray::number(row + 1);
        QByteArray rowXml = R"(<row r=")" + number + R"(" spans=")" + spans + R"(">)";
        QByteArray stringsXml;
        for (int column = 0; column < columns; ++column) {
            // Style 1 is the second entry of cellXfs in kStyles, the bold one. Cells without the
            // attribute use style 0.
            rowXml += R"(<c r=")" + columnName(column) + number + (row == 0 ? R"(" s="1)" : "") +
                      R"(" t="s"><v>)" + QByteArray::number(stringIndex++) + "</v></c>";
            // Escaping keeps characters such as & and < from breaking the XML.
            stringsXml += "<si><t>" + cells[column].toHtmlEscaped().toUtf8() + "</t></si>";
        }
        sheet.write(rowXml + "</row>");
        strings.write(stringsXml);
    }
    sheet.write(R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" )"
                R"(footer="0.3"/></worksheet>)");
    strings.write("</sst>");
    // Closing flushes what is still buffered, so the archive takes in complete files.
    sheet.close();
    strings.close();
    // zip_source_buffer does not copy the bytes, and libzip reads them only in zip_close. The list
    // must therefore live until that call is done.
    const QList<std::pair<const char*, QByteArray>> members = {
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRelationships},
        {"xl/workbook.xml", kWorkbook},
        {"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
        {"xl/styles.xml", kStyles}};
    int error = 0;
    // An existing file at this path is emptied and not added to.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : members)
        zip_file_add(archive, name,
                     zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0), 0);
    // Start 0 and length -1 take the whole file. It is read during zip_close as well, not here.
    for (const auto& [name, file] :
         {std::pair{"xl/sharedStrings.xml", &strings}, {"xl/worksheets/sheet1.xml", &sheet}})
        zip_file_add(archive, name,
                     zip_source_file(archive, QFile::encodeName(file->fileName()).constData(), 0, -1), 0);
    // The packing and writing happen in this call, so the two part files may be removed only
    // afterwards.
    zip_close(archive);
    strings.remove();
    sheet.remove();
}

// Imports a file of range(0) persons through the simple import window of the person
// window, as the user does: `choose` picks the file on the window's page (the open dialog
// hands it over), then OK, answered Yes. The window's report must count every row.
template <class Write, class Choose>
void importThroughWindow(benchmark::State& state, Write write, Choose choose) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        // Making the database, the window and the file takes long at these sizes and is kept out
        // of the measurement.
        state.PauseTiming();
        // Each pass gets an empty database, so persons from an earlier pass cannot affect the next
        // one.
        auto program = std::make_unique<ProgramFolder>();
        auto window = std::make_unique<TPersonsFrm>(program->dir.path());
        // The columns come from this window's own grid, so the file has the columns the import
        // expects from it.
        const QString path = write(program->dir.path(), SourceRows(*window->QryMain), count);
        QString report;
        // Stands in for the user: every request gets the same answer, Yes together with the file's
        // path, which serves both the open dialog and the question. Message texts overwrite each
        // other, so the last one, the import's result, remains in report.
        Dialogs::setHook([&](const Dialogs::Request& request) {
            if (request.kind == Dialogs::Request::Kind::Message)
                report = request.text;
            return Dialogs::Answer{Dialogs::IDYES, true, path, {}};
        });
        state.ResumeTiming();
        {
            // The import window lives in a block of its own, so its construction and destruction
            // are timed along with the import.
            TImportDataFrm import(window->QryMain, window.get());
            choose(import);
            import.btnOKClick();
        }
        state.PauseTiming();
        // The hook refers to report and path, which end with this pass, so it is removed before
        // they go.
        Dialogs::setHook({});
        // The window goes before the program folder whose database it works on.
        window.reset();
        program.reset();
        // For 100000 persons the text must be exactly “成功：100000，失败：0”. Any other report, or none,
        // ends the benchmark with that text as the error, so a partial import does not pass as a
        // fast one.
        if (report != QStringLiteral("成功：%1，失败：0").arg(count)) {
            state.SkipWithError(report.toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Lets the library show persons per second, which makes runs of different sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

static void BM_ImportCsv(benchmark::State& state) {
    // The CSV controls are on the second page of the window, so that page is selected before the
    // file button is pressed. The file has no header row, so no start row is set.
    importThroughWindow(
        state,
        [](const QString& folder, const SourceRows& source, int count) {
            const QString path = folder + "/persons.csv";
            writeCsv(path, source, count);
            return path;
        },
        [](TImportDataFrm& import) {
            import.PageControl1->setCurrentIndex(1);
            import.btnCVSSelClick();
        });
}
BENCHMARK(BM_ImportCsv)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The rows after the header row, chosen as the user chooses them.
static void BM_ImportXlsx(benchmark::State& state) {
    // The file is chosen without changing the page. Sheet row 1 holds the titles, so the start row
    // is set to 2; otherwise the titles would count as one more person and the report would not
    // match.
    importThroughWindow(
        state,
        [](const QString& folder, const SourceRows& source, int count) {
            const QString path = folder + "/persons.xlsx";
            writeXlsx(path, source, count);
            return path;
        },
        [](TImportDataFrm& import) {
            import.btnSelFileClick();
            import.SpRow->setValue(2);
        });
}
BENCHMARK(BM_ImportXlsx)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
