#pragma once

#include "persondata/DataTables.h"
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
#include <optional>
#include <string_view>
#include <vector>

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
    // A source row's texts as UTF-8 (as QString::toUtf8() writes them), by column; they stay
    // valid while the row is imported.
    using Utf8Cells = std::vector<std::string_view>;
    using NextUtf8Row = std::function<bool(Utf8Cells& cells)>;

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
    // The same for rows of UTF-8 texts.
    static ImportCounts appendUtf8Rows(PersonConnection& connection, const QList<PersonField>& fields,
                                       const QList<Pairing>& pairs, const NextUtf8Row& nextRow);

    // The field and source column by which rows update records.
    struct UpdateKey {
        QString field; // FEName
        int column = 0;
        bool addMissing = false; // a row whose key is not found is added, else skipped
    };
    // How a run of importRows goes on, row by row (rows count from 0 in the source).
    struct RowSteps {
        // Asked before each row is taken: false stops the run.
        std::function<bool(qint64 row)> carryOn;
        // Whether the row is imported; the others are read past.
        std::function<bool(qint64 row)> wanted;
        // A row that was added or updated.
        std::function<void(qint64 row)> imported;
        // A row whose values do not fit: false stops the run.
        std::function<bool(qint64 row, const RowRejected& error)> rejected;
    };
    // Imports the source's rows in one transaction, added, or updating records by the key
    // when one is given; the tally goes into `counts`. Returns false when the run was
    // stopped: nothing is written then. Throws DatabaseError or DataTableError (and
    // nothing is written) when the database or the source fails.
    static bool importRows(PersonConnection& connection, const QList<PersonField>& fields,
                           const QList<Pairing>& pairs, const std::optional<UpdateKey>& key, TableRows& rows,
                           const RowSteps& steps, ImportCounts& counts);

private:
    // Rows of either kind: QStringList or Utf8Cells.
    template <class Cells, class Next>
    static ImportCounts appendRowsOf(PersonConnection& connection, const QList<PersonField>& fields,
                                     const QList<Pairing>& pairs, const Next& nextRow);
    // Throws RowRejected for a row that does not fit.
    template <class Cells> void checkFits(const Cells& cells) const;
    // Queues the row's paired values, as UTF-8, and a number bound after them (the order or the record).
    template <class Cells> void stage(const Cells& cells, qint64 number);
    qsizetype roomFor(const QString& text) const { return utf8_.requiredSpace(text.size()); }
    static qsizetype roomFor(std::string_view utf8) { return qsizetype(utf8.size()); }
    char* appendUtf8(char* out, const QString& text) { return utf8_.appendToBuffer(out, text); }
    static char* appendUtf8(char* out, std::string_view utf8);
    // Runs the statement with the queued rows' values bound in order; none are queued after.
    void runStaged(SqliteStatement& statement);
    void clearStaged();
    qint64 findKey(const QStringList& cells);
    // Adds rows many at a time, by one statement; addPending() adds those still waiting.
    template <class Cells> void addInBatch(const Cells& cells);
    void addPending();

    PersonConnection& connection_;
    QList<PersonField> paired_;
    QList<int> lengthLimits_; // of each paired field
    QList<int> columns_;
    QStringList insertColumns_;
    std::unique_ptr<SqliteStatement> insert_;
    qsizetype batchRows_ = 1;
    std::unique_ptr<SqliteStatement> batchInsert_;
    std::unique_ptr<SqliteStatement> update_;
    QSqlQuery find_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray stagedText_;             // the queued values one after another
    std::vector<qsizetype> stagedEnds_; // where each queued value ends in stagedText_
    QList<qint64> stagedNumbers_;       // each queued row's number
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
