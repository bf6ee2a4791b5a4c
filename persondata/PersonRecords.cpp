/*
 * Keeps the rows of MainData: appending, renumbering, photos, OrderBH lookups and ordered
 * listings, all through a PersonConnection. Column names go into the SQL text after a check or
 * from fixed literals, while values are bound as parameters. Both append functions share
 * insertStatement, whose first placeholder is OrderBH, so the bound values must start with the
 * order number. The length checks are separate: appending does not call them, so a caller that
 * wants the limits kept runs checkLength first.
 */
#include "persondata/PersonRecords.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SqliteStatement.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace {

// SQL cannot bind a column name as a parameter, so the name is put into the statement text; it
// comes from these two literals alone.
QString photoColumn(PersonRecords::Photo photo) {
    return photo == PersonRecords::Photo::WPhoto ? QStringLiteral("WPhoto") : QStringLiteral("WPhoto1");
}

// An insert of OrderBH and the named fields, their columns checked against the table.
QString insertStatement(PersonConnection& connection, const QStringList& fieldNames) {
    const QStringList columns = connection.columns(PersonSchema::MainData);
    // OrderBH stays first because appendRecord and appendRecords both bind the order number ahead
    // of the field values.
    QStringList names = {QStringLiteral("OrderBH")};
    for (const QString& field : fieldNames)
        names.append(PersonSchema::checkedFieldColumn(columns, field));
    QStringList placeholders;
    // One placeholder per column: for WName and Tel the columns are OrderBH, "WName", "Tel" and
    // the values ?, ?, ?.
    placeholders.fill(QStringLiteral("?"), names.size());
    return QStringLiteral("INSERT INTO MainData (%1) VALUES (%2)")
        .arg(names.join(", "), placeholders.join(", "));
}

// Databases made before column widths were kept lack the column; one that
// cannot take it is shown with the default widths.
void addColumnWidths(PersonConnection& connection) {
    if (connection.columns(PersonSchema::TbRec).contains(QStringLiteral("ColWidth"), Qt::CaseInsensitive))
        return;
    // After a failure readFieldDictionary finds no ColWidth and reports 0 for each row, which
    // shownFields turns into DefaultColumnWidth.
    try {
        connection.exec(QStringLiteral("ALTER TABLE TbRec ADD COLUMN ColWidth INTEGER"));
    } catch (const DatabaseError&) {
    }
}

// Marks a record without an OrderBH. It sorts below any other number, and 0 and negative numbers
// stay usable as real values.
constexpr qint64 NoOrderNumber = std::numeric_limits<qint64>::min();

// Few records are read one by one through their keys.
std::vector<qint64> orderNumbersByKey(PersonConnection& connection, const std::vector<qint64>& autoIds) {
    std::vector<qint64> numbers(autoIds.size(), NoOrderNumber);
    SqliteStatement query(connection, QStringLiteral("SELECT OrderBH FROM MainData WHERE AutoId = ?"));
    for (std::size_t i = 0; i < autoIds.size(); ++i) {
        query.bindInteger(1, autoIds[i]);
        // A missing record gives no row and a NULL is skipped, so both leave NoOrderNumber in
        // place.
        while (query.next())
            if (!query.isNull(0))
                numbers[i] = query.integer(0);
    }
    return numbers;
}

// Many records are read in one pass over the OrderBH index: OrderBH is stored after the
// photos, which a pass over the table would read past in every record.
std::vector<qint64> orderNumbersByIndex(PersonConnection& connection, const std::vector<qint64>& autoIds) {
    // The list must not be empty, since the lowest and highest elements are dereferenced below;
    // orderNumbers sends only long lists here.
    std::vector<qint64> numbers(autoIds.size(), NoOrderNumber);
    // Where each AutoId is asked for: a table over their range while it is dense, else a hash.
    const auto [lowest, highest] = std::minmax_element(autoIds.cbegin(), autoIds.cend());
    const qint64 low = *lowest;
    // The table may have about four times as many slots as there are AutoIds. With 3000 AutoIds
    // from 1 to 10000, the difference 9999 is below 4 * 3000 + 1024 = 13024, so a table of 10000
    // slots is used.
    const bool dense = quint64(*highest - low) < 4 * autoIds.size() + 1024;
    std::vector<int> denseIndex(dense ? std::size_t(*highest - low) + 1 : 0, -1);
    QHash<qint64, int> sparseIndex;
    // Each AutoId must occur once: a repeat would overwrite the earlier position, and that earlier
    // result would stay NoOrderNumber.
    for (std::size_t i = 0; i < autoIds.size(); ++i)
        if (dense)
            denseIndex[std::size_t(autoIds[i] - low)] = int(i);
        else
            sparseIndex.insert(autoIds[i], int(i));
    const auto indexOf = [&](qint64 autoId) {
        if (!dense)
            return sparseIndex.value(autoId, -1);
        // The query returns every record, also those not asked for. AutoIds outside the range must
        // be turned away before indexing; those in a gap find the initial -1.
        return autoId < low || autoId - low >= qint64(denseIndex.size())
                   ? -1
                   : denseIndex[std::size_t(autoId - low)];
    };
    SqliteStatement query(connection,
                          QStringLiteral("SELECT AutoId, OrderBH FROM MainData ORDER BY OrderBH"));
    // Each number lands in the slot of its AutoId, so results follow the order of autoIds and not
    // that of the query.
    while (query.next())
        if (const int i = indexOf(query.integer(0)); i >= 0 && !query.isNull(1))
            numbers[std::size_t(i)] = query.integer(1);
    return numbers;
}

} // namespace

namespace PersonRecords {

std::vector<qint64> orderNumbers(PersonConnection& connection, const std::vector<qint64>& autoIds) {
    // 2048 AutoIds are still read by key, 2049 by index. An empty list takes the key path and
    // gives an empty result.
    constexpr std::size_t ReadByKey = 2048;
    return autoIds.size() <= ReadByKey ? orderNumbersByKey(connection, autoIds)
                                       : orderNumbersByIndex(connection, autoIds);
}

void checkLength(const QList<PersonField>& fields, const QString& field, const QString& text) {
    // A field name that matches none of the fields passes without a check.
    for (const PersonField& person : fields) {
        if (person.name.compare(field, Qt::CaseInsensitive) == 0)
            checkLength(person, text);
    }
}

QList<ShownField> shownFields(PersonConnection& connection) {
    // Must come before the dictionary is read, so that a newly added ColWidth is already part of
    // that result. Asking for the shown fields can therefore change the table.
    addColumnWidths(connection);
    const QList<PersonSchema::FieldDefinition> dictionary = PersonSchema::readFieldDictionary(connection);
    QList<ShownField> shown;
    for (const PersonSchema::FieldDefinition& field : dictionary) {
        if (!field.hidden)
            shown.append({field.name, field.columnWidth > 0 ? field.columnWidth : DefaultColumnWidth});
    }
    return shown;
}

// The filters count photos from 1 but the columns do not: photo 1 is WPhoto and photo 2 is
// WPhoto1.
QString photoFilterCondition(PhotoFilter filter) {
    switch (filter) {
    case PhotoFilter::WithPhoto1:
        return QStringLiteral("WPhoto IS NOT NULL");
    case PhotoFilter::WithoutPhoto1:
        return QStringLiteral("WPhoto IS NULL");
    case PhotoFilter::WithPhoto2:
        return QStringLiteral("WPhoto1 IS NOT NULL");
    case PhotoFilter::WithoutPhoto2:
        return QStringLiteral("WPhoto1 IS NULL");
    case PhotoFilter::All:
        break;
    }
    return {};
}

int nextOrderNumber(PersonConnection& connection) {
    // MAX over an empty table is NULL, which toInt makes 0, giving 1. Gaps are not filled: after
    // 1, 2 and 7 comes 8.
    return connection.scalar(QStringLiteral("SELECT MAX(OrderBH) FROM MainData")).toInt() + 1;
}

qint64 appendRecord(PersonConnection& connection, const QList<std::pair<QString, QString>>& values) {
    QStringList fieldNames;
    QVariantList bound = {nextOrderNumber(connection)};
    for (const auto& [field, value] : values) {
        fieldNames.append(field);
        bound.append(value);
    }
    return connection.exec(insertStatement(connection, fieldNames), bound).lastInsertId().toLongLong();
}

void appendRecords(PersonConnection& connection, const QStringList& fieldNames,
                   const QList<QStringList>& rows) {
    // Built before the transaction, so a refused field name throws before it begins.
    const QString sql = insertStatement(connection, fieldNames);
    connection.transaction([&] {
        QSqlQuery statement = connection.prepare(sql);
        // Read once and counted on in memory: if the largest is 7, three rows get 8, 9 and 10.
        int orderNumber = nextOrderNumber(connection);
        for (const QStringList& row : rows) {
            // The statement has one placeholder per field, so a shorter or longer row could not be
            // matched to its columns.
            if (row.size() != fieldNames.size())
                throw DatabaseError("A record's values do not match its fields");
            QVariantList values = {orderNumber++};
            for (const QString& value : row)
                values.append(value);
            connection.run(statement, values);
        }
    });
}

void checkLength(const PersonField& field, const QString& text) {
    checkLength(field, text.size());
}

int lengthLimit(const PersonField& field) {
    return field.size > 0 ? field.size : PersonSchema::DefaultFieldSize;
}

void checkLength(const PersonField& field, qsizetype length) {
    // A text exactly at the limit passes: with a size of 20, 20 units are accepted and 21 throw.
    const int size = lengthLimit(field);
    if (length > size)
        throw DatabaseError(DatabaseError::Reason::FieldTooLong, field.label,
                            QStringLiteral("The field is too small to accept the amount of data you "
                                           "attempted to add (%1: at most %2 characters).")
                                .arg(field.label)
                                .arg(size)
                                .toStdString(),
                            size);
}

void renumber(PersonConnection& connection) {
    // AutoId settles equal numbers, so the result is definite. AutoIds 3, 1 and 2 with OrderBH 5,
    // 5 and 9 become 2, 1 and 3. Records with a NULL OrderBH sort first in SQLite and get the
    // lowest numbers.
    connection.exec(QStringLiteral("UPDATE MainData SET OrderBH = ranked.number FROM "
                                   "(SELECT AutoId, ROW_NUMBER() OVER (ORDER BY OrderBH, AutoId) AS number "
                                   "FROM MainData) AS ranked WHERE MainData.AutoId = ranked.AutoId"));
}

void setPhoto(PersonConnection& connection, qint64 autoId, Photo photo, const QByteArray& bytes) {
    // An empty value that is not NULL would pass the IS NOT NULL tests of photoFilterCondition, so
    // empty bytes become a typed null.
    const QVariant value = bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
    connection.exec(QStringLiteral("UPDATE MainData SET %1 = ? WHERE AutoId = ?").arg(photoColumn(photo)),
                    {value, autoId});
}

QByteArray photoBytes(PersonConnection& connection, qint64 autoId, Photo photo) {
    return connection
        .scalar(QStringLiteral("SELECT %1 FROM MainData WHERE AutoId = ?").arg(photoColumn(photo)), {autoId})
        .toByteArray();
}

QSqlQuery listRecords(PersonConnection& connection, const QList<PersonField>& fields, PhotoFilter filter) {
    const QStringList columns = connection.columns(PersonSchema::MainData);
    // These two come first, so the given fields start at column 2 of the result, in the order of
    // fields.
    QStringList names = {QStringLiteral("AutoId"), QStringLiteral("OrderBH")};
    for (const PersonField& field : fields)
        names.append(PersonSchema::checkedFieldColumn(columns, field.name));
    const QString condition = photoFilterCondition(filter);
    return connection.exec(
        QStringLiteral("SELECT %1 FROM MainData%2 ORDER BY OrderBH")
            .arg(names.join(", "), condition.isEmpty() ? QString() : " WHERE " + condition));
}

} // namespace PersonRecords
