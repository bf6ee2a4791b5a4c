/*
 * Gives the fuzz targets a Qt application without a display, turns their input into bytes or
 * files, and drives workbook and table readers through preview and import. A target calls
 * startFuzzing once before anything that needs widgets. Errors the readers throw for bad input are
 * accepted outcomes, while a broken expectation ends the process through fuzzFault.
 */
#include "FuzzSupport.h"

#include "persondata/ImportPreview.h"
#include "platform/Dialogs.h"
#include "platform/MainStack.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void startFuzzing(int* argc, char*** argv) {
    MainStack::ensure(*argv);
    // Must precede the QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The replay test brings its own; under libFuzzer it lives as long as the process.
    if (!QCoreApplication::instance())
        new QApplication(*argc, *argv);
    // Every dialog is answered with cancel at once, since nobody is there to close it.
    Dialogs::setHook([](const Dialogs::Request&) {
        Dialogs::Answer answer;
        answer.result = Dialogs::IDCANCEL;
        answer.accepted = false;
        return answer;
    });
}

QByteArray fuzzInput(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString fuzzPath(const QString& name) {
    static QTemporaryDir folder;
    return folder.filePath(name);
}

QString fuzzFile(const QByteArray& bytes, const QString& name) {
    const QString path = fuzzPath(name);
    QFile file(path);
    // A short write is a fault too, or the reader would be tested on other bytes than the input.
    // The file is flushed and closed on return, before the caller opens the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFault("the input cannot be written to a file");
    return path;
}

void readWorkbookFile(const QByteArray& bytes, const QString& fileName) {
    try {
        const Workbook workbook = Workbook::read(fuzzFile(bytes, fileName));
        // The wizard opens the first sheet, the simple import the active one.
        takeSheetRows(workbook.sheet(0));
        if (workbook.activeSheet() != 0)
            takeSheetRows(workbook.sheet(workbook.activeSheet()));
    } catch (const WorkbookError&) {
    }
}

void readTableFile(const QByteArray& bytes, const QString& fileName,
                   std::unique_ptr<TableSource> (*open)(const QString&)) {
    try {
        const auto source = open(fuzzFile(bytes, fileName));
        const QString table = source->tableNames().value(0);
        previewAndImport([&] { return source->openRows(table); }, true);
    } catch (const DataTableError&) {
    }
}

void takeSheetRows(const Worksheet& sheet) {
    previewAndImport([&] { return std::make_unique<SheetRows>(sheet, 0); }, false);
}

// Calls openRows twice, as reading the preview uses up rows; it must return a fresh reader each
// time. With wholeRows a row needs exactly one value per column, otherwise it may be shorter: two
// values for three columns pass for a sheet but not for a table.
void previewAndImport(const std::function<std::unique_ptr<TableRows>()>& openRows, bool wholeRows) {
    const std::unique_ptr<TableRows> previewed = openRows();
    const ImportPreview preview = ImportPreview::read(*previewed);
    if (preview.rows.size() > ImportPreview::MaxRows)
        fuzzFault("the preview holds more rows than it shows");
    const std::unique_ptr<TableRows> rows = openRows();
    for (QVariantList values; rows->next(values);) {
        if (wholeRows ? values.size() != rows->columns().size() : values.size() > rows->columns().size())
            fuzzFault("a row does not have a value for each column");
        ImportPreview::texts(values);
    }
}

// Aborts instead of throwing, so the catch blocks of the readers above cannot swallow a fault.
void fuzzFault(const char* reason) {
    std::fprintf(stderr, "fuzz target fault: %s\n", reason);
    std::abort();
}

FuzzCard::FuzzCard() {
    window.setObjectName("ChildFrm");
    const char* names[] = {"DsnStage", "DsnStage_Back", "DsnStage_PageBg"};
    TDsnStage* stages[] = {&front, &back, &pageBackground};
    for (int i = 0; i < 3; ++i) {
        stages[i]->SetName(names[i]);
        stages[i]->SetParent(&window);
    }
}
