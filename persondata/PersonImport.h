#pragma once

#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>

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
    QVariantList values(const QStringList& cells) const;
    qint64 findKey(const QStringList& cells);
    // Runs a statement with each value bound to its placeholder.
    void run(QSqlQuery& statement, const QStringList& placeholders, const QVariantList& values);
    // Adds rows many at a time, by one statement; addPending() adds those still waiting.
    void addInBatch(const QStringList& cells);
    void addPending();

    PersonConnection& connection_;
    QList<PersonField> paired_;
    QList<int> columns_;
    QStringList placeholders_;
    QSqlQuery insert_;
    QStringList batchPlaceholders_;
    QSqlQuery batchInsert_;
    QVariantList pending_;
    QSqlQuery update_;
    QSqlQuery find_;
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
