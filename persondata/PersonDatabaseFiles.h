#pragma once

#include <QString>
#include <QStringList>

// Where the person databases lie in the program folder, which of them the
// settings remember, and which one is current.
namespace PersonDatabaseFiles {

QString databaseFolder(const QString& programFolder);   // DBFiles
QString defaultDatabase(const QString& programFolder);  // DBFiles/Tarnvilo.jDB
QString templateDatabase(const QString& programFolder); // DBTpl.DB_
QString shippedTemplate(const QString& programFolder);  // TarnviloDBTpl.DB_
// The default database's list entry cannot be deleted, wherever it lies.
bool isDefaultDatabase(const QString& path);

// The database remembered as current, or the default one when none is remembered
// or the remembered file is missing or no person database.
QString rememberedDatabase(const QString& programFolder);
void rememberDatabase(const QString& programFolder, const QString& path);

// The remembered databases that exist, in their order and each once, then
// those of the database folder not yet listed (with legacy ".qDB" files too
// when asked). Paths are compared without regard to case.
QStringList databaseList(const QString& programFolder, bool withLegacyFiles);
void saveDatabaseList(const QString& programFolder, const QStringList& paths);

// What converting a database of the original program came to; the text tells the user
// what was converted, or why it could not be.
struct ConversionNotice {
    enum Outcome { NothingToConvert, Converted, Failed };
    Outcome outcome = NothingToConvert;
    QString text;
};

// Converts a database of the original program (a Jet file) in place.
ConversionNotice convertOriginalDatabase(const QString& path);

// Why a file is not taken as a person database, naming it; empty when it is one.
QString personDatabaseRefusal(const QString& path);

// Whether a file is taken as a person database, and what the user is told about it.
struct Acceptance {
    ConversionNotice conversion;
    QString refusal; // why the file is refused
    bool accepted() const { return conversion.outcome != ConversionNotice::Failed && refusal.isEmpty(); }
};
// Converts an original database, then checks that the file is a person database.
Acceptance acceptDatabase(const QString& path);

// Makes an existing file the current database, converting an original one first: sets CurrentDBPath, closes
// the shared connection and ImageLstQuery, points the connection there and creates ImageLst when missing.
// An existing file that acceptDatabase refuses changes nothing; a missing file is reported by the
// connection's first use. An empty path leaves no database current.
Acceptance switchCurrentDatabase(const QString& path);
// Makes the remembered database current at the start, or the default one when the remembered file is
// refused; what came of the remembered file.
Acceptance openRememberedDatabase(const QString& programFolder);

} // namespace PersonDatabaseFiles
