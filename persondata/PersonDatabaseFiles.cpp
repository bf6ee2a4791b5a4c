/*
 * Decides which person database is current and keeps the remembered one and the list of known ones
 * in the settings file. A switch runs a file through acceptDatabase, which converts a Jet file and
 * then checks the result, and only then moves CurrentDBPath, the shared connection and the
 * ImageLst query to it together. Failures of conversion or check come back as text in the
 * Acceptance instead of exceptions. Switching does not write the settings; rememberDatabase does
 * that separately.
 */
#include "persondata/PersonDatabaseFiles.h"

#include "persondata/DataTables.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/JetPersonDatabase.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/IniFile.h"
#include "platform/Multilanguage.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The section holds a count and numbered keys from 1; two files are stored as FCount=2, DBFile1
// and DBFile2.
const QString ListSection = QStringLiteral("DBFiles");
const QString CountKey = QStringLiteral("FCount");
const QString FileKey = QStringLiteral("DBFile");

// The remembered database as the settings name it, or the default one when none is or the file is missing.
QString rememberedEntry(const QString& programFolder) {
    // A folder at the remembered path counts as missing too. The default path is returned without
    // a look at whether it exists.
    const QString path = TIniFile(ProgramSettingsFile(programFolder))
                             .ReadString(QStringLiteral("LastOpenDB"), QStringLiteral("DBName"), QString());
    return !path.isEmpty() && QFileInfo(path).isFile() ? path
                                                       : PersonDatabaseFiles::defaultDatabase(programFolder);
}

// Being the one way into the list, this keeps its rules for settings and folder alike: no empty
// path, no missing file, and "A.jDB" and "a.jdb" in the same folder as one entry, spelled as it
// came first.
void appendUnlisted(QStringList& list, const QString& path) {
    if (!path.isEmpty() && !list.contains(path, Qt::CaseInsensitive) && QFileInfo(path).isFile())
        list.append(path);
}

} // namespace

namespace PersonDatabaseFiles {

QString databaseFolder(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("DBFiles"));
}

QString defaultDatabase(const QString& programFolder) {
    return QDir(databaseFolder(programFolder)).filePath(QStringLiteral("Tarnvilo.jDB"));
}

QString templateDatabase(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("DBTpl.DB_"));
}

QString shippedTemplate(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("TarnviloDBTpl.DB_"));
}

bool isDefaultDatabase(const QString& path) {
    return QFileInfo(path).fileName().toUpper() == QLatin1String("TARNVILO.JDB");
}

// Answers without converting or switching anything. The Jet test comes first because such a file
// would fail the SQLite check, although it can still become current.
QString rememberedDatabase(const QString& programFolder) {
    const QString path = rememberedEntry(programFolder);
    // An original database is converted when it becomes current.
    const bool usable = DataTables::isJetDatabase(path) || personDatabaseRefusal(path).isEmpty();
    return usable ? path : defaultDatabase(programFolder);
}

// Returns the result of the remembered file even when the default one was opened in its place, so
// that the caller can tell the user why.
Acceptance openRememberedDatabase(const QString& programFolder) {
    const Acceptance remembered = switchCurrentDatabase(rememberedEntry(programFolder));
    if (!remembered.accepted())
        switchCurrentDatabase(defaultDatabase(programFolder));
    return remembered;
}

void rememberDatabase(const QString& programFolder, const QString& path) {
    TIniFile(ProgramSettingsFile(programFolder))
        .WriteString(QStringLiteral("LastOpenDB"), QStringLiteral("DBName"), path);
}

// A gap in the numbered keys reads as an empty path and is passed over. The settings come before
// the folder, so a file found in both keeps its remembered place; those found just in the folder
// follow by name.
QStringList databaseList(const QString& programFolder, bool withLegacyFiles) {
    const TIniFile settings(ProgramSettingsFile(programFolder));
    QStringList list;
    const int count = settings.ReadCount(ListSection, CountKey, settings.ReadSection(ListSection).size());
    for (int i = 1; i <= count; ++i)
        appendUnlisted(list, settings.ReadString(ListSection, FileKey + QString::number(i), QString()));
    QStringList masks = {QStringLiteral("*.jDB")};
    if (withLegacyFiles)
        masks.append(QStringLiteral("*.qDB"));
    const QDir folder(databaseFolder(programFolder));
    for (const QString& name : folder.entryList(masks, QDir::Files, QDir::Name))
        appendUnlisted(list, folder.filePath(name));
    return list;
}

void saveDatabaseList(const QString& programFolder, const QStringList& paths) {
    TIniFile settings(ProgramSettingsFile(programFolder));
    // The old keys go first, or a shorter list would leave some behind: going from five paths to
    // three deletes DBFile1 to DBFile5 and then writes DBFile1 to DBFile3.
    const int oldCount = settings.ReadCount(ListSection, CountKey, settings.ReadSection(ListSection).size());
    for (int i = 1; i <= oldCount; ++i)
        settings.DeleteKey(ListSection, FileKey + QString::number(i));
    settings.WriteInteger(ListSection, CountKey, int(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        settings.WriteString(ListSection, FileKey + QString::number(i + 1), paths[i]);
}

// Uses a connection of its own, so the shared one stays on its database while another file is
// tried. Failing to open and failing the check both end as the returned text.
QString personDatabaseRefusal(const QString& path) {
    try {
        PersonConnection connection(path);
        PersonSchema::checkPersonDatabase(connection);
        return {};
    } catch (const DatabaseError& error) {
        return DatabaseErrorText(error);
    }
}

// The order matters: the check reads through SQLite and needs the converted file. After a failed
// conversion the check is skipped, since the file is refused anyway and the notice already holds
// the reason.
Acceptance acceptDatabase(const QString& path) {
    Acceptance acceptance;
    acceptance.conversion = convertOriginalDatabase(path);
    if (acceptance.conversion.outcome != ConversionNotice::Failed)
        acceptance.refusal = personDatabaseRefusal(path);
    return acceptance;
}

// A missing or empty path gets a default Acceptance, which counts as accepted, so the switch goes
// ahead without conversion or check.
Acceptance switchCurrentDatabase(const QString& path) {
    // A missing file is reported by the first use of the connection.
    const Acceptance acceptance = QFileInfo::exists(path) ? acceptDatabase(path) : Acceptance{};
    if (!acceptance.accepted())
        return acceptance;
    // Nothing has been changed up to here, so a refused file leaves the former database current.
    // The new path must be set before ImageLst is created for it.
    CurrentDBPath = path;
    SharedConnection().setPath(path);
    ImageLstQuery.Close();
    CreateImageLstTable(path);
    return acceptance;
}

// Has no folder parameter, so the template comes from the running program's folder. A file that is
// not a Jet database gives the same empty notice as an empty path.
ConversionNotice convertOriginalDatabase(const QString& path) {
    if (path.isEmpty())
        return {};
    try {
        const auto conversion =
            JetPersonDatabase::convertIfJet(path, templateDatabase(ProgramFolder::path()));
        if (!conversion)
            return {};
        return {ConversionNotice::Converted, JetPersonDatabase::report(path, *conversion)};
    } catch (const DatabaseError& error) {
        // Both texts go into one arg() call, which fills the places in a single pass; with chained
        // calls a "%2" in the path would be taken for the second place.
        return {ConversionNotice::Failed, GetLangStr(QStringLiteral("JetConversionFailed"),
                                                     QStringLiteral("“%1”是原系统的数据库，转换失败：%2"))
                                              .arg(QDir::toNativeSeparators(path), DatabaseErrorText(error))};
    }
}

} // namespace PersonDatabaseFiles
