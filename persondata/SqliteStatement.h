#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

class PersonConnection;
struct sqlite3;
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
    // Binds a value as Qt's SQLite driver does: integers as integers, a double as a
    // real number, anything else as its text (a date as yyyy-MM-dd).
    void bindValue(int parameter, const QVariant& value);
    // Runs the statement once with the values bound; throws DatabaseError.
    void run();

    // Steps a query to its next row; false after the last, when the statement is reset.
    // Throws DatabaseError.
    bool next();
    // The columns of the current row, counted from 0.
    bool isNull(int column) const;
    qint64 integer(int column) const;
    // The column as UTF-8 text, valid until the next step.
    QByteArrayView text(int column) const;
    // The same, none for NULL.
    std::optional<QByteArrayView> optionalText(int column) const;

private:
    void check(int result);
    void throwStepError(int result);

    PersonConnection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// One read transaction while it lives: the statements run meanwhile see the database in
// one state. Nothing when the connection is in a transaction already. Throws DatabaseError.
class SqliteReadTransaction {
public:
    explicit SqliteReadTransaction(PersonConnection& connection);
    ~SqliteReadTransaction();
    SqliteReadTransaction(const SqliteReadTransaction&) = delete;
    SqliteReadTransaction& operator=(const SqliteReadTransaction&) = delete;

private:
    sqlite3* handle_ = nullptr; // while it holds a transaction of its own
};
