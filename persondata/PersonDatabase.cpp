/*
 * Builds the program folder's person databases step by step, each from the one before: the schema
 * text becomes the shipped template, an upgrade turns that into the template, and a copy of the
 * template becomes the default database. A file that is there already ends the need for the steps
 * before it, so prepareAtStartup can run at every start. Upgrade steps go through tryStatement,
 * which turns a DatabaseError into false, while the making of files throws. Clearing works on the
 * shared connection instead: it deletes, closes, compacts into a temporary file and copies that
 * back over the database.
 */
#include "persondata/PersonDatabase.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/FileSave.h"
#include "platform/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Runs a statement whose failure the upgrade ignores; true when it ran.
bool tryStatement(PersonConnection& connection, const QString& sql, const QVariantList& values = {}) {
    try {
        connection.exec(sql, values);
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}

// Adding the column doubles as the test whether the upgrade is still due. When OrderBH exists the
// ALTER fails and the function leaves at once; going on would overwrite the stored order with
// AutoId.
void addOrderNumbers(PersonConnection& connection) {
    if (!tryStatement(connection, QStringLiteral("ALTER TABLE MainData ADD COLUMN OrderBH INTEGER")))
        return;
    // Records already in the table keep their order of entry: the one with AutoId 7 gets OrderBH
    // 7.
    tryStatement(connection, QStringLiteral("UPDATE MainData SET OrderBH = AutoId"));
    tryStatement(connection, QStringLiteral("CREATE INDEX MainDataOrderBH ON MainData (OrderBH)"));
}

// CREATE TABLE fails when TbRec exists, and that keeps the default fields from being inserted a
// second time.
void addFieldDictionary(PersonConnection& connection) {
    if (!tryStatement(connection, QStringLiteral("CREATE TABLE TbRec ("
                                                 "OrderId DOUBLE, "
                                                 "FEName VARCHAR(50) COLLATE NOCASE NOT NULL, "
                                                 "FCName VARCHAR(50) COLLATE NOCASE NOT NULL, "
                                                 "FSize INTEGER, "
                                                 "FType VARCHAR(6) COLLATE NOCASE, "
                                                 "IsSingle BOOLEAN, "
                                                 "ValeLst VARCHAR(200) COLLATE NOCASE, "
                                                 "ColWidth INTEGER)")))
        return;
    // OrderId follows the order of defaultFields(), counted from 0. The first insert that fails
    // ends the filling and leaves the rows before it in the table.
    int orderId = 0;
    for (const PersonSchema::DefaultField& field : PersonSchema::defaultFields()) {
        if (!tryStatement(
                connection,
                QStringLiteral(
                    "INSERT INTO TbRec (OrderId, FEName, FCName, FSize, FType) VALUES (?, ?, ?, ?, ?)"),
                {orderId++, field.name, field.caption, PersonSchema::DefaultFieldSize,
                 QStringLiteral("字符")}))
            return;
    }
}

// The SQL statements of a schema text: "--" lines are comments, ";" ends a statement.
QStringList statementsOf(const QString& schema) {
    // Comment lines go before the split, so a ";" inside one ends no statement: "-- a; b" followed
    // by "CREATE TABLE x (y);" gives the single statement "CREATE TABLE x (y)". The split knows no
    // SQL, so the schema text must keep ";" out of string literals and trigger bodies, and a
    // comment needs a line of its own.
    QStringList lines = schema.split('\n');
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
    QStringList statements;
    for (const QString& statement : lines.join('\n').split(';')) {
        if (!statement.trimmed().isEmpty())
            statements.append(statement.trimmed());
    }
    return statements;
}

// The ":/" path is a Qt resource, built into the program, so making the template needs no file on
// disk.
QString shippedSchema() {
    QFile file(QStringLiteral(":/schema/TarnviloDBTpl.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError("The person database schema is missing");
    return QString::fromUtf8(file.readAll());
}

// Copies a file over another at once: the target is either replaced whole or left as it was.
void replaceFile(const QString& source, const QString& target) {
    QFile in(source);
    FileSave out(target);
    if (!in.open(QIODevice::ReadOnly))
        throw DatabaseError("Save file failed!");
    // Goes in pieces of 1 MiB, so that a large database is not held in memory whole. An empty
    // piece before the end of the file means that reading failed; the throw then comes before
    // commit().
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || !out.write(chunk))
            throw DatabaseError(out.failure().toStdString());
    }
    if (!out.commit())
        throw DatabaseError(out.failure().toStdString());
}

// Writes a compacted copy of the database; its counters start again after the
// largest key left, as they do after the engine's compaction.
void compactInto(const QString& database, const QString& compacted) {
    {
        // The inner block ends this connection before the copy is opened.
        PersonConnection source(database);
        source.exec(QStringLiteral("VACUUM INTO ?"), {compacted});
    }
    // SQLite has the sqlite_sequence table once a table with AUTOINCREMENT was created, hence the
    // question first. Without its row there, a table counts on from its largest key, and an empty
    // one from 1.
    PersonConnection copy(compacted);
    if (copy.hasTable(QStringLiteral("sqlite_sequence")))
        copy.exec(QStringLiteral("DELETE FROM sqlite_sequence"));
}

} // namespace

PersonDatabase::PersonDatabase(const QString& programFolder) : programFolder_(programFolder) {}

PersonDatabaseFiles::Acceptance PersonDatabase::prepareAtStartup() const {
    QDir().mkpath(PersonDatabaseFiles::databaseFolder(programFolder_));
    // The upgrade renames the shipped template to the template, so a later start finds the
    // template and skips this whole branch.
    if (!QFileInfo::exists(PersonDatabaseFiles::templateDatabase(programFolder_))) {
        const QString shipped = PersonDatabaseFiles::shippedTemplate(programFolder_);
        if (!QFileInfo::exists(shipped))
            createShippedTemplate(shipped);
        UpgradePersonDatabase(shipped, true);
    }
    // Has to follow the template, from which it is copied. A default database that exists is left
    // untouched.
    const QString defaultDatabase = PersonDatabaseFiles::defaultDatabase(programFolder_);
    if (!QFileInfo::exists(defaultDatabase) && !createDatabase(defaultDatabase))
        throw DatabaseError(("Cannot create " + defaultDatabase).toStdString());
    // Comes last because a refused remembered file makes the default database current, which by
    // now exists.
    return PersonDatabaseFiles::openRememberedDatabase(programFolder_);
}

void PersonDatabase::UpgradePersonDatabase(const QString& path, bool isTemplate) const {
    {
        // The three steps do not depend on one another: a WPhoto1 column that exists stops neither
        // the order numbers nor the field dictionary. The block ends the connection before the
        // file is renamed.
        PersonConnection connection(path);
        tryStatement(connection, QStringLiteral("ALTER TABLE MainData ADD COLUMN WPhoto1 BLOB"));
        addOrderNumbers(connection);
        addFieldDictionary(connection);
    }
    // Matches the ending in any case: "a.QDB" becomes "a.jDB".
    const QString target = isTemplate ? PersonDatabaseFiles::templateDatabase(programFolder_)
                                      : QString(path).replace(".qDB", ".jDB", Qt::CaseInsensitive);
    // QFile::rename does not overwrite, so a file already at the target stays.
    QFile::rename(path, target);
}

bool PersonDatabase::createDatabase(const QString& path) const {
    // QFile::copy refuses an existing target, so no database is ever replaced by an empty one
    // here.
    if (!QFile::copy(PersonDatabaseFiles::templateDatabase(programFolder_), path))
        return false;
    // An installed template may be read-only; the new database is the user's.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return true;
}

void PersonDatabase::createShippedTemplate(const QString& path) const {
    // Read before the file is made, so a missing schema leaves no empty file behind.
    const QStringList statements = statementsOf(shippedSchema());
    // PersonConnection opens existing files only, so an empty one is made first; SQLite takes an
    // empty file as a new database. NewOnly fails on an existing file, and that throw lies outside
    // the try block, so the removal below touches just the file made here.
    QFile file(path);
    if (!file.open(QIODevice::NewOnly))
        throw DatabaseError(("Cannot create " + path).toStdString());
    file.close();
    try {
        PersonConnection connection(path);
        for (const QString& statement : statements)
            connection.exec(statement);
    } catch (const DatabaseError&) {
        // A half-built template must not stay: the next start would find it and upgrade it as if
        // it were complete.
        QFile::remove(path);
        throw;
    }
}

void PersonDatabase::clearAndCompact() {
    // The temporary path is settled before the DELETE, so that without one no person is lost.
    const QString compacted = TempFiles::path(QStringLiteral("Tarnvilo.db_"));
    if (compacted.isEmpty())
        throw DatabaseError("No temporary folder for the compaction");
    PersonConnection& shared = SharedConnection();
    shared.exec(QStringLiteral("DELETE FROM MainData"));
    const QString database = shared.path();
    // VACUUM INTO fails when its target exists with content, such as a copy left from an earlier
    // run.
    QFile::remove(compacted);
    // The file is about to be replaced, so the shared connection lets go of it; it opens again on
    // its next use.
    shared.close();
    try {
        compactInto(database, compacted);
        replaceFile(compacted, database);
    } catch (const DatabaseError&) {
        QFile::remove(compacted);
        throw;
    }
    QFile::remove(compacted);
}
