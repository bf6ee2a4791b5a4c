/*
 * Writes table rows into MainData through prepared statements, inside one transaction for a whole
 * import. A row is first checked against the fields' lengths, then staged as UTF-8 bytes in one
 * buffer, then bound and run. Appending collects many rows for one insert and needs addPending
 * after the last; importRow writes its row at once, because it may have to find an existing record
 * by key. A row that is too long raises RowRejected before anything is staged, so the import can
 * go on, while a failing statement ends the import and undoes it.
 */
#include "persondata/PersonImport.h"

#include "persondata/ImportPreview.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecords.h"
#include "persondata/PersonSchema.h"

#include <algorithm>

namespace {

// Returns a reference into the caller's list, which must outlive its use. Names match in any case.
const PersonField& personField(const QList<PersonField>& fields, const QString& name) {
    for (const PersonField& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    throw DatabaseError(("No person field " + name).toStdString());
}

// An insert of rows of values into the columns, each row's values bound in order.
QString insertStatement(const QStringList& columns, qsizetype rows) {
    // For the columns A and OrderBH and two rows this gives "INSERT INTO MainData (A, OrderBH)
    // VALUES (?, ?), (?, ?)".
    const QString tuple = '(' + QStringList(columns.size(), QStringLiteral("?")).join(", ") + ')';
    return QStringLiteral("INSERT INTO MainData (%1) VALUES %2")
        .arg(columns.join(", "), QStringList(rows, tuple).join(", "));
}

// About as many values as one insert of many rows binds: enough to spread the cost of running a
// statement over its rows, far below SQLite's limit of parameters.
constexpr qsizetype ValuesPerBatch = 1000;

// Raised inside an import's transaction to undo it.
struct ImportStopped {};

// The text of the row's cell in the column; empty when the row is shorter.
const QString& cellText(const QStringList& cells, int column) {
    // The function returns a reference, so a missing cell needs an empty text that outlives the
    // call.
    static const QString none;
    return column < cells.size() ? cells[column] : none;
}

std::string_view cellText(const PersonImport::Utf8Cells& cells, int column) {
    return size_t(column) < cells.size() ? cells[size_t(column)] : std::string_view();
}

qsizetype utf16Length(const QString& text) {
    return text.size();
}

// Whether the text is sure to be no longer than `limit` UTF-16 units without counting them.
bool surelyWithin(const QString& text, qsizetype limit) {
    return text.size() <= limit;
}

// UTF-8 takes at least one byte for each UTF-16 unit.
bool surelyWithin(std::string_view utf8, qsizetype limit) {
    return qsizetype(utf8.size()) <= limit;
}

// The UTF-16 units of valid UTF-8: one for each character, two for one beyond the BMP (a four-byte one).
qsizetype utf16Length(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) add nothing, a lead byte adds one, and one from F0 up adds
    // two. Characters of 2, 3 and 4 bytes thus make 1 + 1 + 2 = 4 units out of 9 bytes. The cast
    // to quint8 matters where char is signed: F0 would compare as negative.
    qsizetype units = 0;
    for (const char c : utf8)
        units += qsizetype((quint8(c) & 0xC0) != 0x80) + qsizetype(quint8(c) >= 0xF0);
    return units;
}

} // namespace

PersonImport::PersonImport(PersonConnection& connection, const QList<PersonField>& fields,
                           const QList<Pairing>& pairs)
    : connection_(connection) {
    const QStringList tableColumns = connection.columns(PersonSchema::MainData);
    // Both statements take the paired fields' values and then a number: the order or the record.
    QStringList assignments;
    // paired_, lengthLimits_ and columns_ grow together, so one index means the same pair in all
    // three. Column names cannot be bound as parameters and go into the SQL text, so they pass
    // through checkedFieldColumn first.
    for (const Pairing& pair : pairs) {
        paired_.append(personField(fields, pair.field));
        lengthLimits_.append(PersonRecords::lengthLimit(paired_.constLast()));
        columns_.append(pair.column);
        const QString column = PersonSchema::checkedFieldColumn(tableColumns, pair.field);
        insertColumns_.append(column);
        assignments.append(column + " = ?");
    }
    insertColumns_.append(QStringLiteral("OrderBH"));
    insert_ = std::make_unique<SqliteStatement>(connection, insertStatement(insertColumns_, 1));
    // Four paired fields and OrderBH make 5 columns, so a batch has 1000 / 5 = 200 rows. The lower
    // bound of 1 covers tables with more columns than values in a batch.
    batchRows_ = std::max<qsizetype>(ValuesPerBatch / insertColumns_.size(), 1);
    batchInsert_ = std::make_unique<SqliteStatement>(connection, insertStatement(insertColumns_, batchRows_));
    // With no pairs the SET list would be empty and the SQL invalid, so update_ stays null and
    // importRow has to test it.
    if (!assignments.isEmpty())
        update_ = std::make_unique<SqliteStatement>(
            connection,
            QStringLiteral("UPDATE MainData SET %1 WHERE AutoId = ?").arg(assignments.join(", ")));
    // Read once and then counted up in memory, which is why the object is made inside the import's
    // transaction.
    nextOrder_ = PersonRecords::nextOrderNumber(connection);
}

// Has to be called before the first importRow; without it each row is added. Empty texts are
// stored as NULL, so COALESCE is what lets an empty key find them. Among several records with the
// same key the one lowest in order is updated.
void PersonImport::setUpdateKey(const QString& field, int column, bool addMissing) {
    const QString key = PersonSchema::checkedFieldColumn(connection_.columns(PersonSchema::MainData), field);
    find_ = connection_.prepare(QStringLiteral("SELECT AutoId FROM MainData WHERE COALESCE(%1, '') = ? "
                                               "COLLATE NOCASE ORDER BY OrderBH, AutoId LIMIT 1")
                                    .arg(key));
    updating_ = true;
    keyColumn_ = column;
    addMissing_ = addMissing;
}

// Returns -1 when no record has the key. finish() ends the select before the row is written.
qint64 PersonImport::findKey(const QStringList& cells) {
    connection_.run(find_, {cells.value(keyColumn_)});
    const qint64 autoId = find_.next() ? find_.value(0).toLongLong() : -1;
    find_.finish();
    return autoId;
}

// The cheap test settles most texts; for UTF-8 it compares bytes, so a text over the limit in
// bytes may still fit and is counted exactly. It runs before staging, so a rejected row leaves no
// bytes behind and uses up no order number.
template <class Cells> void PersonImport::checkFits(const Cells& cells) const {
    for (qsizetype i = 0; i < paired_.size(); ++i) {
        const auto& text = cellText(cells, columns_[i]);
        if (surelyWithin(text, lengthLimits_[i]))
            continue;
        try {
            PersonRecords::checkLength(paired_[i], utf16Length(text));
        } catch (const DatabaseError& error) {
            throw RowRejected(error);
        }
    }
}

template <class Cells> void PersonImport::stage(const Cells& cells, qint64 number) {
    // Room for the row's values at their longest, cut to what they take once they are in.
    qsizetype room = 0;
    for (const int column : std::as_const(columns_))
        room += roomFor(cellText(cells, column));
    // The write pointer is taken after the resize, which may move the buffer. For the same reason
    // the ends are kept as offsets: they stay valid when later rows make it grow. In an empty
    // buffer the cells "ab", "" and "c" give the ends 2, 2 and 3.
    const qsizetype start = stagedText_.size();
    stagedText_.resize(start + room);
    char* end = stagedText_.data() + start;
    for (const int column : std::as_const(columns_)) {
        end = appendUtf8(end, cellText(cells, column));
        stagedEnds_.push_back(end - stagedText_.constData());
    }
    stagedText_.resize(end - stagedText_.constData());
    stagedNumbers_.append(number);
}

char* PersonImport::appendUtf8(char* out, std::string_view utf8) {
    return std::copy(utf8.begin(), utf8.end(), out);
}

// The statement must have been prepared for exactly as many rows as are staged. SQLite counts
// parameters from 1. With the ends 2, 2 and 3 the values are bytes 0 to 2, NULL, and byte 2 to 3;
// start runs on across rows because their texts lie end to end.
void PersonImport::runStaged(SqliteStatement& statement) {
    int parameter = 1;
    qsizetype value = 0;
    qsizetype start = 0;
    for (const qint64 number : std::as_const(stagedNumbers_)) {
        for (qsizetype i = 0; i < paired_.size(); ++i) {
            const qsizetype end = stagedEnds_[value++];
            if (end == start) // an empty text is stored as no value
                statement.bindNull(parameter++);
            else
                statement.bindText(parameter++, QByteArrayView(stagedText_).sliced(start, end - start));
            start = end;
        }
        statement.bindInteger(parameter++, number);
    }
    // The texts are bound as views into stagedText_, so it stays unchanged until run() is done.
    // Staged rows are dropped after a failure too, or they would go in again with the next row.
    try {
        statement.run();
    } catch (const DatabaseError&) {
        clearStaged();
        throw;
    }
    clearStaged();
}

void PersonImport::clearStaged() {
    stagedText_.resize(0); // keeps the room for the next rows
    stagedEnds_.clear();
    stagedNumbers_.clear();
}

// The order number is taken when the row is staged, not when it is inserted, so rows keep the
// order they came in.
template <class Cells> void PersonImport::addInBatch(const Cells& cells) {
    checkFits(cells);
    stage(cells, nextOrder_);
    ++nextOrder_;
    if (stagedNumbers_.size() == batchRows_)
        runStaged(*batchInsert_);
}

// Must follow the last addInBatch, or the rows of an unfilled batch are lost. Of 450 rows in
// batches of 200, the last 50 go in here, with an insert of their own because the batch statement
// has a fixed number of rows.
void PersonImport::addPending() {
    if (stagedNumbers_.isEmpty())
        return;
    SqliteStatement rest(connection_, insertStatement(insertColumns_, stagedNumbers_.size()));
    runStaged(rest);
}

// Lengths are checked before the key is looked up, so an overlong row is rejected even where it
// would have been skipped. Added rows alone use up an order number.
PersonImport::Outcome PersonImport::importRow(const QStringList& cells) {
    checkFits(cells);
    if (updating_) {
        const qint64 autoId = findKey(cells);
        if (autoId >= 0) {
            // Without paired fields there is nothing to write, yet a found record still counts as
            // updated.
            if (update_) {
                stage(cells, autoId);
                runStaged(*update_);
            }
            return Outcome::Updated;
        }
        if (!addMissing_)
            return Outcome::Skipped;
    }
    stage(cells, nextOrder_);
    ++nextOrder_;
    runStaged(*insert_);
    return Outcome::Added;
}

ImportCounts PersonImport::appendRows(PersonConnection& connection, const QList<PersonField>& fields,
                                      const QList<Pairing>& pairs, const NextRow& nextRow) {
    return appendRowsOf<QStringList>(connection, fields, pairs, nextRow);
}

// The views in a row need to last just until the next one is asked for, since staging copies their
// bytes.
ImportCounts PersonImport::appendUtf8Rows(PersonConnection& connection, const QList<PersonField>& fields,
                                          const QList<Pairing>& pairs, const NextUtf8Row& nextRow) {
    return appendRowsOf<Utf8Cells>(connection, fields, pairs, nextRow);
}

template <class Cells, class Next>
ImportCounts PersonImport::appendRowsOf(PersonConnection& connection, const QList<PersonField>& fields,
                                        const QList<Pairing>& pairs, const Next& nextRow) {
    ImportCounts counts;
    // The import object lives inside the transaction's function, so its statements are gone before
    // the commit or rollback. Added rows are counted when staged; should their batch fail later,
    // the exception leaves before the counts are returned.
    connection.transaction([&] {
        PersonImport import(connection, fields, pairs);
        for (Cells row; nextRow(row);) {
            try {
                import.addInBatch(row);
                ++counts.added;
            } catch (const RowRejected&) {
                ++counts.rejected;
            }
        }
        import.addPending();
    });
    return counts;
}

bool PersonImport::importRows(PersonConnection& connection, const QList<PersonField>& fields,
                              const QList<Pairing>& pairs, const std::optional<UpdateKey>& key,
                              TableRows& rows, const RowSteps& steps, ImportCounts& counts) {
    try {
        connection.transaction([&] {
            PersonImport import(connection, fields, pairs);
            if (key)
                import.setUpdateKey(key->field, key->column, key->addMissing);
            QVariantList values;
            // The row number counts from 0 and includes unwanted rows. carryOn is asked before
            // wanted, so the import can also be stopped during a long stretch of unwanted rows.
            for (qint64 row = 0; rows.next(values); ++row) {
                if (!steps.carryOn(row))
                    throw ImportStopped();
                if (!steps.wanted(row))
                    continue;
                // A rejected row was refused before any statement wrote it, so the transaction can
                // simply go on.
                try {
                    const Outcome outcome = import.importRow(ImportPreview::texts(values));
                    counts.count(outcome);
                    if (outcome != Outcome::Skipped)
                        steps.imported(row);
                } catch (const RowRejected& error) {
                    ++counts.rejected;
                    if (!steps.rejected(row, error))
                        throw ImportStopped();
                }
            }
        });
    } catch (const ImportStopped&) {
        // The exception has passed through transaction(), which rolled back all rows. Leaving the
        // function by a plain return would have committed those done so far. counts still holds
        // what was counted up to the stop.
        return false;
    }
    return true;
}
