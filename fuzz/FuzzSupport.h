#pragma once

#include "cardfile/CardDocument.h"
#include "cardfile/CardFile.h"
#include "persondata/DataTables.h"
#include "persondata/Workbook.h"
#include "platform/DsnStage.h"

#include <QByteArray>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The entry points every fuzz target defines; libFuzzer or the replay test calls them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Starts Qt on the offscreen platform (unless an application exists) with the element
// classes registered, and answers every modal request with Cancel so that no input waits
// for a user.
void startFuzzing(int* argc, char*** argv);

QByteArray fuzzInput(const std::uint8_t* data, std::size_t size);

// A file of that name in a folder of the process.
QString fuzzPath(const QString& name);
// Writes the bytes to that file, for readers that take a path as the program hands them
// one; returns the path.
QString fuzzFile(const QByteArray& bytes, const QString& name);

// Reads the bytes as a workbook file of that name and takes its first and its active sheet
// as the import windows do.
void readWorkbookFile(const QByteArray& bytes, const QString& fileName);
// Takes the rows of a sheet below its first row as the import wizard does.
void takeSheetRows(const Worksheet& sheet);
// Reads the bytes as a table file of that name through the opener, as the import wizard does.
void readTableFile(const QByteArray& bytes, const QString& fileName,
                   std::unique_ptr<TableSource> (*open)(const QString&));
// Reads rows as the import wizard does: its preview from the first rows, then every row again
// as the import takes them. Whole rows: each has a value for each column.
void previewAndImport(const std::function<std::unique_ptr<TableRows>()>& openRows, bool wholeRows);

// Stops the target with the reason, so that the fuzzer keeps the input.
[[noreturn]] void fuzzFault(const char* reason);

// A document window with its three sides, as a card file fills them.
struct FuzzCard {
    QWidget window;
    TDsnStage front{&window};
    TDsnStage back{&window};
    TDsnStage pageBackground{&window};
    TCardDocument document;
    CardFileContent content{&window, &front, &back, &pageBackground, &document, {}};

    FuzzCard();
};
