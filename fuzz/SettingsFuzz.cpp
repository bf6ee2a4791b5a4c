// Reads arbitrary bytes as the program's INI files: as a language file (message table
// and a window's texts), and through every reading call the settings files use
// (pirvo.ini with its database list, FreeStyle.ini, TJParams.ini, report layouts, tips).
#include "FuzzSupport.h"
#include "persondata/PersonDatabaseFiles.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"
#include "printing/FreePrintStyleFrm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Created on the first call and kept for the life of the process, so every input reuses one folder
// and overwrites the files left by the input before it.
QTemporaryDir& programFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The folder in relativePath must already exist, because QFile does not create folders;
// LLVMFuzzerInitialize makes Lang for that reason. A short write also counts as failure.
void writeFile(const QString& relativePath, const QByteArray& bytes) {
    QFile file(programFolder().filePath(relativePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzzFault("a settings file cannot be written");
}

void readEveryValue(const TIniFile& file) {
    for (const QString& section : file.ReadSections()) {
        file.ReadSectionValues(section);
        for (const QString& key : file.ReadSection(section)) {
            file.ReadString(section, key, {});
            file.ReadInteger(section, key, 0);
            file.ReadBool(section, key, false);
        }
    }
    // Goes through the style reader as well, loading each section that it lists from the same
    // bytes.
    for (const FreeStyles::Style& style : FreeStyles::List(file))
        FreeStyles::Load(file, style.section);
}

// The language object is declared after the window and so is destroyed first. In the other order
// the window would delete a child that lives on the stack.
void applyLanguage() {
    QWidget window;
    window.setObjectName(QStringLiteral("MainFrm"));
    (new QLabel(&window))->setObjectName(QStringLiteral("Label1"));
    (new QPushButton(&window))->setObjectName(QStringLiteral("btnOK"));
    TMultilanguage language(&window);
    language.SetActive(true);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    QDir(programFolder().path()).mkpath(QStringLiteral("Lang"));
    ProgramFolder::setOverride(programFolder().path());
    // Names Fuzz as the language, matching the Lang/Fuzz.ini that every input replaces.
    writeFile(QStringLiteral("Lang/Lang.ini"), "[Default]\r\nLanguage=Fuzz\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzzInput(data, size);
    writeFile(QStringLiteral("Lang/Fuzz.ini"), bytes);
    readEveryValue(TIniFile(ProgramFolder::file(QStringLiteral("Lang/Fuzz.ini"))));
    // The same bytes now serve as pirvo.ini for the database list. Both files have to be on disk
    // before the calls that read them.
    writeFile(QStringLiteral("pirvo.ini"), bytes);
    PersonDatabaseFiles::databaseList(programFolder().path(), true);
    LoadMessageTable();
    GetLangStr(QStringLiteral("SelExcel"), QStringLiteral("请选择Excel文件！"));
    applyLanguage();
    return 0;
}
