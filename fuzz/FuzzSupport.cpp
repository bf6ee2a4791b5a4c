#include "FuzzSupport.h"

#include "cardfile/ComponentClasses.h"
#include "platform/Dialogs.h"
#include "platform/MainStack.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

void startFuzzing(int* argc, char*** argv) {
    MainStack::ensure(*argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The replay test brings its own; under libFuzzer it lives as long as the process.
    if (!QCoreApplication::instance())
        new QApplication(*argc, *argv);
    RegisterElementClasses();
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFault("the input cannot be written to a file");
    return path;
}

void readWorkbookFile(const QByteArray& bytes, const QString& fileName) {
    try {
        const Workbook workbook = Workbook::read(fuzzFile(bytes, fileName));
        for (int i = 0; i < workbook.sheetCount(); ++i)
            takeSheetTexts(workbook.sheet(i));
    } catch (const WorkbookError&) {
    }
}

void readTableFile(const QByteArray& bytes, const QString& fileName,
                   std::unique_ptr<TableSource> (*open)(const QString&)) {
    try {
        const auto source = open(fuzzFile(bytes, fileName));
        const DataTable table = source->readTable(source->tableNames().value(0));
        for (const QVariantList& row : table.rows) {
            if (row.size() != table.columns.size())
                fuzzFault("a row does not have a value for each column");
        }
    } catch (const DataTableError&) {
    }
}

void takeSheetTexts(const Worksheet& sheet) {
    const int columns = std::min(sheet.columnCount(), 1024);
    for (auto row = sheet.usedRows.cbegin(); row != sheet.usedRows.cend(); ++row) {
        if (sheet.cells(row.key(), sheet.firstColumn, columns).size() != columns)
            fuzzFault("a row of a sheet does not hold its used columns");
    }
}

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
