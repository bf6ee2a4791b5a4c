#include "persondata/PersonImport.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonRecords.h"
#include "persondata/PersonSchema.h"
#include "platform/AnsiCodec.h"
#include "platform/CommaText.h"

namespace {

const PersonField& personField(const QList<PersonField>& fields, const QString& name) {
    for (const PersonField& field : fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    throw DatabaseError(("No person field " + name).toStdString());
}

} // namespace

PersonImport::PersonImport(PersonConnection& connection, const QList<PersonField>& fields,
                           const QList<Pairing>& pairs)
    : connection_(connection) {
    const QStringList tableColumns = connection.columns(PersonSchema::MainData);
    QStringList names;
    QStringList assignments;
    for (const Pairing& pair : pairs) {
        paired_.append(personField(fields, pair.field));
        columns_.append(pair.column);
        const QString column = PersonSchema::checkedFieldColumn(tableColumns, pair.field);
        names.append(column);
        assignments.append(column + QStringLiteral(" = ?"));
    }
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), names.size() + 1);
    insert_ = connection.prepare(
        QStringLiteral("INSERT INTO MainData (OrderBH%1) VALUES (%2)")
            .arg(names.isEmpty() ? QString() : ", " + names.join(", "), placeholders.join(", ")));
    if (!assignments.isEmpty())
        update_ = connection.prepare(
            QStringLiteral("UPDATE MainData SET %1 WHERE AutoId = ?").arg(assignments.join(", ")));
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
    for (qsizetype i = 0; i < paired_.size(); ++i) {
        const QString text = cells.value(columns_[i]);
        try {
            PersonRecords::checkLength(paired_[i], text);
        } catch (const DatabaseError& error) {
            throw RowRejected(error.what());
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

PersonImport::Outcome PersonImport::importRow(const QStringList& cells) {
    QVariantList bound = values(cells);
    if (updating_) {
        const qint64 autoId = findKey(cells);
        if (autoId >= 0) {
            if (!paired_.isEmpty()) {
                bound.append(autoId);
                connection_.run(update_, bound);
            }
            return Outcome::Updated;
        }
        if (!addMissing_)
            return Outcome::Skipped;
    }
    bound.prepend(nextOrder_++);
    connection_.run(insert_, bound);
    return Outcome::Added;
}

ImportCounts PersonImport::appendRows(PersonConnection& connection, const QList<PersonField>& fields,
                                      const QList<Pairing>& pairs, const QList<QStringList>& rows) {
    ImportCounts counts;
    connection.transaction([&] {
        PersonImport import(connection, fields, pairs);
        for (const QStringList& row : rows) {
            try {
                counts.count(import.importRow(row));
            } catch (const RowRejected&) {
                ++counts.rejected;
            }
        }
    });
    return counts;
}

QList<QStringList> PersonImport::commaFileRows(const QByteArray& bytes) {
    QList<QStringList> rows;
    for (const QString& line : CommaText::records(AnsiCodec::decodeExternalText(bytes)))
        rows.append(CommaText::split(line));
    return rows;
}
