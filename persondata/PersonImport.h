#pragma once

#include "persondata/SharedRoutines.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <stdexcept>

class PersonConnection;
struct ImportCounts;

// A source row whose values the person table cannot take; nothing of it was written.
class RowRejected : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

    // Throws DatabaseError for a pairing that names no person field.
    PersonImport(PersonConnection& connection, const QList<PersonField>& fields, const QList<Pairing>& pairs);
    // Update mode: a row whose key is not found is skipped, or added when addMissing.
    void setUpdateKey(const QString& field, int column, bool addMissing);

    // Throws RowRejected for a row that does not fit, DatabaseError when the database fails.
    Outcome importRow(const QStringList& cells);

    // Adds the rows in one transaction; rows that do not fit are left out and
    // counted. Throws DatabaseError (and nothing is added) when the database fails.
    static ImportCounts appendRows(PersonConnection& connection, const QList<PersonField>& fields,
                                   const QList<Pairing>& pairs, const QList<QStringList>& rows);
    // The values of each line of a comma-separated text file.
    static QList<QStringList> commaFileRows(const QByteArray& bytes);

private:
    QVariantList values(const QStringList& cells) const;
    qint64 findKey(const QStringList& cells);

    PersonConnection& connection_;
    QList<PersonField> paired_;
    QList<int> columns_;
    QSqlQuery insert_;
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
