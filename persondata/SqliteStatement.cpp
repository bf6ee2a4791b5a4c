/*
 * Wraps one prepared SQLite statement and a read transaction around the C interface, turning error
 * codes into exceptions. Values are bound first, then run() executes a command or next() walks
 * through a query's rows. Both reset the statement when done, and a reset keeps the bindings, so
 * only changed parameters need binding again.
 */
#include "persondata/SqliteStatement.h"

#include "persondata/PersonConnection.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(PersonConnection& connection, const QString& sql) : connection_(connection) {
    const QByteArray utf8 = sql.toUtf8();
    // When preparing fails, SQLite sets the statement to null, so nothing is left to finalize
    // although the destructor does not run after a throw.
    check(sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int parameter, QByteArrayView utf8) {
    // SQLite binds NULL for a null data pointer, so a view without data is stored as NULL and not
    // as empty text.
    check(sqlite3_bind_text(statement_, parameter, utf8.data(), int(utf8.size()), SQLITE_STATIC));
}

void SqliteStatement::bindNull(int parameter) {
    check(sqlite3_bind_null(statement_, parameter));
}

void SqliteStatement::bindInteger(int parameter, qint64 value) {
    check(sqlite3_bind_int64(statement_, parameter, value));
}

void SqliteStatement::bindValue(int parameter, const QVariant& value) {
    if (value.isNull())
        return bindNull(parameter);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return bindInteger(parameter, value.toLongLong());
    case QMetaType::Double:
        return check(sqlite3_bind_double(statement_, parameter, value.toDouble()));
    default:
        const QByteArray utf8 = value.toString().toUtf8();
        // The bytes die with this block, so SQLite has to make its own copy, unlike in bindText().
        check(sqlite3_bind_text(statement_, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }
}

void SqliteStatement::run() {
    const int result = sqlite3_step(statement_);
    // A first row counts as success too; further rows are not fetched.
    if (result != SQLITE_DONE && result != SQLITE_ROW)
        throwStepError(result);
    // Without the reset, SQLite would refuse the next bind.
    sqlite3_reset(statement_);
}

bool SqliteStatement::next() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        throwStepError(result);
    sqlite3_reset(statement_);
    return false;
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

QByteArrayView SqliteStatement::text(int column) const {
    // The text is asked for before its length: this call may convert the value to UTF-8, and the
    // length has to be that of the converted text.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return QByteArrayView(utf8, sqlite3_column_bytes(statement_, column));
}

std::optional<QByteArrayView> SqliteStatement::optionalText(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A null pointer alone could also come from a failed conversion, so the column type decides.
    if (!utf8 && isNull(column))
        return std::nullopt;
    return QByteArrayView(utf8, sqlite3_column_bytes(statement_, column));
}

void SqliteStatement::throwStepError(int result) {
    // The error is made before the reset, which may change what the connection reports as its last
    // error.
    const DatabaseError error = connection_.statementError(result);
    sqlite3_reset(statement_);
    throw error;
}

void SqliteStatement::check(int result) {
    if (result != SQLITE_OK)
        throw connection_.statementError(result);
}

SqliteReadTransaction::SqliteReadTransaction(PersonConnection& connection) {
    sqlite3* handle = connection.handle();
    // Autocommit is off while a transaction is open. SQLite does not nest BEGIN, and the outer
    // transaction already gives one state.
    if (!sqlite3_get_autocommit(handle))
        return;
    SqliteStatement(connection, QStringLiteral("BEGIN")).run();
    // Set only once BEGIN has succeeded, so the destructor ends no transaction but its own.
    handle_ = handle;
}

SqliteReadTransaction::~SqliteReadTransaction() {
    // A destructor must not throw, so the results go no further; a failed COMMIT is followed by
    // ROLLBACK so that the transaction does not stay open.
    if (handle_ && sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}
