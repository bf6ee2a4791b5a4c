/*
 * Wraps one named Qt SQLite connection that opens itself when first needed. Statements go from
 * exec or scalar through prepare, which translates Jet SQL and asks database() for the open
 * connection, to run, which binds and executes. Failures become a DatabaseError whose reason is
 * drawn from SQLite's result code. Closing keeps the path, so the next statement opens the file
 * again. SharedConnection hands out one such connection for the whole application.
 */
#include "persondata/PersonConnection.h"

#include "persondata/ChineseCollator.h"
#include "persondata/JetSql.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <sqlite3.h>

namespace {

// Compares the extended code, unlike reasonOf, which keeps its low byte: 2067 (unique) and 1555
// (primary key) both reduce to 19, SQLITE_CONSTRAINT.
bool isUniqueConstraint(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY;
}

// An error without a numeric code converts to 0 and ends as Other.
DatabaseError::Reason reasonOf(const QSqlError& error) {
    switch (error.nativeErrorCode().toInt() & 0xFF) { // the primary result code of SQLite
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Reason::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DatabaseError::Reason::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
        return DatabaseError::Reason::Damaged;
    case SQLITE_FULL:
        return DatabaseError::Reason::DiskFull;
    case SQLITE_CANTOPEN:
        return DatabaseError::Reason::CannotOpen;
    case SQLITE_NOTADB:
        return DatabaseError::Reason::NotADatabase;
    case SQLITE_CONSTRAINT:
        return isUniqueConstraint(error) ? DatabaseError::Reason::Duplicate : DatabaseError::Reason::Refused;
    default:
        return DatabaseError::Reason::Other;
    }
}

DatabaseError errorOf(const QString& path, const QSqlError& error) {
    const DatabaseError::Reason reason = reasonOf(error);
    // A refusal by the database's own rules (a trigger) is told in the rule's words.
    const QString subject = reason == DatabaseError::Reason::Refused ? error.databaseText() : path;
    return DatabaseError(reason, subject, (path + ": " + error.text()).toStdString());
}

// Qt finds connections by name, so each object needs its own; a repeated name would replace
// another object's connection.
QString nextConnectionName() {
    static int count = 0;
    return QStringLiteral("PersonConnection%1").arg(++count);
}

// An SQLite URI that opens the file for reading and writing but never creates it.
QString uriOf(const QString& path) {
    // The full encoding keeps characters such as ? and # in a file name from being read as parts
    // of the URI. With mode=rw a missing file fails to open instead of becoming a new, empty
    // database.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

// SQLite passes lengths in bytes and text without a closing null, so both views must be built with
// their lengths.
int compareChinese(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    return ChineseCollator::instance().compare(QByteArrayView(static_cast<const char*>(left), leftBytes),
                                               QByteArrayView(static_cast<const char*>(right), rightBytes));
}

// The SQLite handle under Qt's driver; null when the driver is not SQLite's.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    // The variant holds the pointer itself, so its data is the address of an sqlite3*; the type
    // name is checked before the cast because another driver would hold something else.
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// Makes PersonConnection::ChineseCollation known to the open database.
bool registerChineseCollation(const QSqlDatabase& db) {
    sqlite3* sqlite = sqliteHandle(db);
    return sqlite && sqlite3_create_collation_v2(sqlite, PersonConnection::ChineseCollation, SQLITE_UTF8,
                                                 nullptr, compareChinese, nullptr) == SQLITE_OK;
}

} // namespace

PersonConnection::PersonConnection(const QString& path)
    : path_(path), connectionName_(nextConnectionName()) {}

PersonConnection::~PersonConnection() {
    close();
}

// Does not open the new file; the next statement does.
void PersonConnection::setPath(const QString& path) {
    close();
    path_ = path;
}

bool PersonConnection::isOpen() const {
    // The false keeps Qt from opening the connection merely because it was asked for.
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

// Does nothing when already open, so database() can call it before each use. A failed attempt
// leaves no connection registered, and a later call starts afresh.
void PersonConnection::open() {
    if (isOpen())
        return;
    if (path_.isEmpty())
        throw DatabaseError(DatabaseError::Reason::NoDatabase, {}, "No person database is chosen");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // Makes the driver accept the name as a URI, which the mode=rw of uriOf depends on.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    db.setDatabaseName(uriOf(path_));
    // The collation belongs to the connection, not the file, so it is registered at each opening.
    if (db.open() && registerChineseCollation(db))
        return;
    // The error is taken first, since lastError is lost with db. Then db must let go of the
    // connection, because Qt warns when one is removed while a copy still refers to it.
    const DatabaseError error = db.isOpen() ? DatabaseError("The Chinese collation cannot be registered")
                                            : errorOf(path_, db.lastError());
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    throw error;
}

void PersonConnection::close() {
    if (!QSqlDatabase::contains(connectionName_))
        return;
    QSqlDatabase::database(connectionName_, false).close();
    QSqlDatabase::removeDatabase(connectionName_);
}

// Two stamps differ when data has been written between them: the first number counts rows changed
// through this connection, the second moves when another connection commits. Compare stamps only
// within one opening, as both belong to the open connection.
std::pair<qint64, qint64> PersonConnection::writeStamp() {
    return {sqlite3_total_changes64(handle()), scalar(QStringLiteral("PRAGMA data_version")).toLongLong()};
}

QSqlDatabase PersonConnection::database() {
    open();
    return QSqlDatabase::database(connectionName_, false);
}

sqlite3* PersonConnection::handle() {
    sqlite3* sqlite = sqliteHandle(database());
    if (!sqlite)
        throw DatabaseError("The person database is not an SQLite database");
    return sqlite;
}

// For statements stepped directly on handle(). Call it before anything else uses the handle, since
// sqlite3_errmsg tells only of the latest call. The code travels as text because reasonOf reads it
// from nativeErrorCode.
DatabaseError PersonConnection::statementError(int code) {
    // The error Qt's driver makes of a failed step.
    const QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                          QString::fromUtf8(sqlite3_errmsg(handle())), QSqlError::ConnectionError,
                          QString::number(code));
    return errorOf(path_, error);
}

QSqlQuery PersonConnection::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query = prepare(sql);
    run(query, values);
    return query;
}

// The result can be run repeatedly with new values, as a bulk insert does. Forward-only spares Qt
// from keeping rows already passed, so callers can only step with next.
QSqlQuery PersonConnection::prepare(const QString& sql) {
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.prepare(JetSql::toSqlite(sql)))
        throw errorOf(path_, query.lastError());
    return query;
}

// Values bind by position from 0, in the order of the placeholders.
void PersonConnection::run(QSqlQuery& statement, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bindValue(int(i), values[i]);
    if (!statement.exec())
        throw errorOf(path_, statement.lastError());
}

// An invalid QVariant means no row came back, while a NULL in the first row is valid but null;
// hasTable relies on this difference.
QVariant PersonConnection::scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery query = exec(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

QStringList PersonConnection::columns(const QString& table) {
    QSqlQuery query = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

bool PersonConnection::hasTable(const QString& table) {
    return scalar(
               QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               {table})
        .isValid();
}

void PersonConnection::begin() {
    if (!database().transaction())
        throw errorOf(path_, database().lastError());
}

void PersonConnection::commit() {
    if (!database().commit())
        throw errorOf(path_, database().lastError());
}

PersonConnection& SharedConnection() {
    // Closed with the application, and never destroyed after Qt's own globals are gone.
    static PersonConnection* const shared = [] {
        // Runs when the QCoreApplication is destroyed, while the SQL drivers can still close the
        // file. The object itself is deliberately never deleted.
        qAddPostRoutine([] { SharedConnection().close(); });
        return new PersonConnection;
    }();
    return *shared;
}
