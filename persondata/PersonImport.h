#pragma once

#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "persondata/SqliteStatement.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <functional>
#include <memory>

struct ImportCounts;

// A source row whose values the person table cannot take; nothing of it was written.
class RowRejected : public DatabaseError {
public:
    explicit RowRejected(const DatabaseError& error) : DatabaseError(error) {}
};

// Writes rows of source texts into the person table: each paired person field
// takes the text of its source column. Rows are added, or update the first
// record (in OrderBH order) whose key field equals the row's key without
// regard to case. Run it inside a transaction of the connection.
class PersonImport {
public:
    struct Pairing {
        QString field; // FEName
        int column = 0;
    };
    enum class Outcome { Added, Updated, Skipped };
    // Hands over the source rows one at a time: fills `cells` with the next row's
    // texts, or returns false after the last row.
    using NextRow = std::function<bool(QStringList& cells)>;

    // Throws DatabaseError for a pairing that names no person field.
    PersonImport(PersonConnection& connection, const QList<PersonField>& fields, const QList<Pairing>& pairs);
    // Update mode: a row whose key is not found is skipped, or added when addMissing.
    void setUpdateKey(const QString& field, int column, bool addMissing);

    // Throws RowRejected for a row that does not fit, DatabaseError when the database fails.
    Outcome importRow(const QStringList& cells);

    // Adds the rows in one transaction; rows that do not fit are left out and
    // counted. Throws DatabaseError (and nothing is added) when the database fails.
    static ImportCounts appendRows(PersonConnection& connection, const QList<PersonField>& fields,
                                   const QList<Pairing>& pairs, const NextRow& nextRow);

private:
    // Throws RowRejected for a row that does not fit.
    void checkFits(const QStringList& cells) const;
    // Queues the row's paired values, as UTF-8, and a number bound after them (the order or the record).
    void stage(const QStringList& cells, qint64 number);
    // Runs the statement with the queued rows' values bound in order; none are queued after.
    void runStaged(SqliteStatement& statement);
    void clearStaged();
    qint64 findKey(const QStringList& cells);
    // Adds rows many at a time, by one statement; addPending() adds those still waiting.
    void addInBatch(const QStringList& cells);
    void addPending();

    PersonConnection& connection_;
    QList<PersonField> paired_;
    QList<int> columns_;
    QStringList insertColumns_;
    std::unique_ptr<SqliteStatement> insert_;
    qsizetype batchRows_ = 1;
    std::unique_ptr<SqliteStatement> batchInsert_;
    std::unique_ptr<SqliteStatement> update_;
    QSqlQuery find_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray stagedText_;       // the queued values one after another
    QList<qsizetype> stagedEnds_; // where each queued value ends in stagedText_
    QList<qint64> stagedNumbers_; // each queued row's number
    int nextOrder_ = 1;
    bool updating_ = false;
    int keyColumn_ = -1;
    bool addMissing_ = false;
};

// The tally of an import.
struct ImportCounts {
    int added = 0;
    int updated = 0;
    int rejected = 0;
    void count(PersonImport::Outcome outcome) {
        added += outcome == PersonImport::Outcome::Added;
        updated += outcome == PersonImport::Outcome::Updated;
    }
};
