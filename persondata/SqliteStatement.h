#pragma once

#include <QByteArrayView>
#include <QString>

class PersonConnection;
struct sqlite3_stmt;

// A statement prepared on a person connection's SQLite handle and bound through
// SQLite's own interface: text goes in as UTF-8 without passing through Qt Sql.
// For statements run very many times; the connection stays open while it lives.
class SqliteStatement {
public:
    // Parameters are written "?" and counted from 1. Throws DatabaseError.
    SqliteStatement(PersonConnection& connection, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // The text is not copied: it stays unchanged until run() returns.
    void bindText(int parameter, QByteArrayView utf8);
    void bindNull(int parameter);
    void bindInteger(int parameter, qint64 value);
    // Runs the statement once with the values bound; throws DatabaseError.
    void run();

private:
    void check(int result);

    PersonConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};
