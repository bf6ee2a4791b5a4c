#include "persondata/PersonImport.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonRecords.h"
#include "persondata/PersonSchema.h"

#include <algorithm>

namespace {

const PersonField& personField(const QList<PersonField>& fields, const QString& name) {
    for (const PersonField& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    throw DatabaseError(("No person field " + name).toStdString());
}

// The named placeholders ":p0", ":p1", ... of a statement's values, bound by name: Qt Sql
// binds a value by position at many times the cost, making up a name for the position each time.
QStringList namedPlaceholders(qsizetype count) {
    QStringList names;
    for (qsizetype i = 0; i < count; ++i)
        names.append(QStringLiteral(":p%1").arg(i));
    return names;
}

// An insert of rows of values into the columns, each row's values bound to its placeholders.
QString insertStatement(const QStringList& columns, const QStringList& placeholders, qsizetype rows) {
    QStringList tuples;
    for (qsizetype row = 0; row < rows; ++row)
        tuples.append('(' + placeholders.mid(row * columns.size(), columns.size()).join(", ") + ')');
    return QStringLiteral("INSERT INTO MainData (%1) VALUES %2").arg(columns.join(", "), tuples.join(", "));
}

// About as many values as one insert of many rows binds: enough to spread the cost of running a
// statement over its rows, far below SQLite's limit of placeholders.
constexpr qsizetype ValuesPerBatch = 1000;

} // namespace

PersonImport::PersonImport(PersonConnection& connection, const QList<PersonField>& fields,
                           const QList<Pairing>& pairs)
    : connection_(connection) {
    const QStringList tableColumns = connection.columns(PersonSchema::MainData);
    // Both statements take the paired fields' values and then a number: the order or the record.
    placeholders_ = namedPlaceholders(pairs.size() + 1);
    QStringList names;
    QStringList assignments;
    for (const Pairing& pair : pairs) {
        paired_.append(personField(fields, pair.field));
        columns_.append(pair.column);
        const QString column = PersonSchema::checkedFieldColumn(tableColumns, pair.field);
        names.append(column);
        assignments.append(column + " = " + placeholders_[assignments.size()]);
    }
    names.append(QStringLiteral("OrderBH"));
    insert_ = connection.prepare(insertStatement(names, placeholders_, 1));
    const qsizetype batchRows = std::max<qsizetype>(ValuesPerBatch / names.size(), 1);
    batchPlaceholders_ = namedPlaceholders(batchRows * names.size());
    batchInsert_ = connection.prepare(insertStatement(names, batchPlaceholders_, batchRows));
    if (!assignments.isEmpty())
        update_ = connection.prepare(QStringLiteral("UPDATE MainData SET %1 WHERE AutoId = %2")
                                         .arg(assignments.join(", "), placeholders_.last()));
    nextOrder_ = PersonRecords::nextOrderNumber(connection);
}

void PersonImport::setUpdateKey(const QString& field, int column, bool addMissing) {
    const QString key = PersonSchema::checkedFieldColumn(connection_.columns(PersonSchema::MainData), field);
    find_ = connection_.prepare(QStringLiteral("SELECT AutoId FROM MainData WHERE COALESCE(%1, '') = ? "
                                               "COLLATE NOCASE ORDER BY OrderBH, AutoId LIMIT 1")
                                    .arg(key));
    updating_ = true;
    keyColumn_ = column;
    addMissing_ = addMissing;
}

QVariantList PersonImport::values(const QStringList& cells) const {
    QVariantList bound;
    bound.reserve(paired_.size() + 1);
    for (qsizetype i = 0; i < paired_.size(); ++i) {
        const QString text = cells.value(columns_[i]);
        try {
            PersonRecords::checkLength(paired_[i], text);
        } catch (const DatabaseError& error) {
            throw RowRejected(error);
        }
        bound.append(text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
    }
    return bound;
}

qint64 PersonImport::findKey(const QStringList& cells) {
    connection_.run(find_, {cells.value(keyColumn_)});
    const qint64 autoId = find_.next() ? find_.value(0).toLongLong() : -1;
    find_.finish();
    return autoId;
}

void PersonImport::run(QSqlQuery& statement, const QStringList& placeholders, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bindValue(placeholders[i], values[i]);
    connection_.run(statement, {});
}

void PersonImport::addInBatch(const QStringList& cells) {
    pending_ += values(cells);
    pending_.append(nextOrder_++);
    if (pending_.size() == batchPlaceholders_.size())
        addPending();
}

void PersonImport::addPending() {
    if (pending_.size() == batchPlaceholders_.size()) {
        run(batchInsert_, batchPlaceholders_, pending_);
    } else {
        for (qsizetype row = 0; row < pending_.size(); row += placeholders_.size())
            run(insert_, placeholders_, pending_.mid(row, placeholders_.size()));
    }
    pending_.clear();
}

PersonImport::Outcome PersonImport::importRow(const QStringList& cells) {
    QVariantList bound = values(cells);
    if (updating_) {
        const qint64 autoId = findKey(cells);
        if (autoId >= 0) {
            if (!paired_.isEmpty()) {
                bound.append(autoId);
                run(update_, placeholders_, bound);
            }
            return Outcome::Updated;
        }
        if (!addMissing_)
            return Outcome::Skipped;
    }
    bound.append(nextOrder_++);
    run(insert_, placeholders_, bound);
    return Outcome::Added;
}

ImportCounts PersonImport::appendRows(PersonConnection& connection, const QList<PersonField>& fields,
                                      const QList<Pairing>& pairs, const NextRow& nextRow) {
    ImportCounts counts;
    connection.transaction([&] {
        PersonImport import(connection, fields, pairs);
        for (QStringList row; nextRow(row);) {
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
