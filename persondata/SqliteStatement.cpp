#include "persondata/SqliteStatement.h"

#include "persondata/PersonConnection.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(PersonConnection& connection, const QString& sql) : connection_(connection) {
    const QByteArray utf8 = sql.toUtf8();
    check(sqlite3_prepare_v2(connection.handle(), utf8.constData(), int(utf8.size()), &statement_, nullptr));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindText(int parameter, QByteArrayView utf8) {
    check(sqlite3_bind_text(statement_, parameter, utf8.data(), int(utf8.size()), SQLITE_STATIC));
}

void SqliteStatement::bindNull(int parameter) {
    check(sqlite3_bind_null(statement_, parameter));
}

void SqliteStatement::bindInteger(int parameter, qint64 value) {
    check(sqlite3_bind_int64(statement_, parameter, value));
}

void SqliteStatement::run() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_DONE || result == SQLITE_ROW) {
        sqlite3_reset(statement_);
        return;
    }
    const DatabaseError error = connection_.statementError(result);
    sqlite3_reset(statement_);
    throw error;
}

void SqliteStatement::check(int result) {
    if (result != SQLITE_OK)
        throw connection_.statementError(result);
}
