#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <stdexcept>

struct sqlite3;

// A failure of a person database; the text is the engine's message. The reason, what it
// concerns (the database file, the field, or for a refusal the database's own words) and
// a field's size let a window tell the user in the user's language.
class DatabaseError : public std::runtime_error {
public:
    enum class Reason {
        Other,
        NoDatabase,
        CannotOpen,
        NotADatabase,
        Busy,
        ReadOnly,
        Damaged,
        DiskFull,
        Duplicate,
        Refused,
        FieldTooLong
    };

    using std::runtime_error::runtime_error;
    DatabaseError(Reason reason, QString subject, const std::string& what, int size = 0)
        : std::runtime_error(what), reason_(reason), subject_(std::move(subject)), size_(size) {}

    Reason reason() const { return reason_; }
    const QString& subject() const { return subject_; }
    int size() const { return size_; }

private:
    Reason reason_ = Reason::Other;
    QString subject_;
    int size_ = 0;
};

// A connection to one person database file (SQLite). Opening never creates a
// file: a missing file is an error. Every statement goes through exec, which
// translates Jet forms and binds the values as parameters.
class PersonConnection {
public:
    // Orders text as a Chinese reader expects (names by pinyin): "ORDER BY x COLLATE CHINESE".
    static constexpr const char* ChineseCollation = "CHINESE";

    explicit PersonConnection(const QString& path = {});
    ~PersonConnection();
    PersonConnection(const PersonConnection&) = delete;
    PersonConnection& operator=(const PersonConnection&) = delete;

    const QString& path() const { return path_; }
    // Closes the connection and points it at another file; it opens on first use.
    void setPath(const QString& path);
    bool isOpen() const;
    void open();
    void close();

    // Runs one statement with its values bound in order; throws DatabaseError.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // A statement prepared once for many runs.
    QSqlQuery prepare(const QString& sql);
    // Runs a prepared statement with its values bound in order.
    void run(QSqlQuery& statement, const QVariantList& values);
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    // Runs the statements as one transaction: all of them or none.
    template <class F> void transaction(F&& statements) {
        begin();
        try {
            statements();
        } catch (...) {
            database().rollback();
            throw;
        }
        commit();
    }
    // The names of a table's columns, in table order; empty when there is no such table.
    QStringList columns(const QString& table);
    bool hasTable(const QString& table);
    // Differs after every write to the database, through this connection or another.
    std::pair<qint64, qint64> writeStamp();

    QSqlDatabase database();
    // The open connection's SQLite handle, for statements bound through SQLite's own interface.
    sqlite3* handle();
    // The failure, with SQLite's result code, of such a statement, told as exec() tells its failures.
    DatabaseError statementError(int code);

private:
    void begin();
    void commit();

    QString path_;
    QString connectionName_;
};

// The main window's shared connection on the current person database; it
// opens on first use and is closed when the application ends.
PersonConnection& SharedConnection();
