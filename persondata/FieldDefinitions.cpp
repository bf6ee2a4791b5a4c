/*
 * Reads the field dictionary TbRec into rows for editing and writes edited rows back, keeping the
 * columns of MainData in step. Saving works out which loaded names have gone, then in one
 * transaction finds the highest field number used, drops the removed fields, and updates or adds
 * the rest in order. The number has to be found before anything is dropped, because the dropped
 * names may be the only trace of it. It is then kept in a small table of its own for later saves.
 */
#include "persondata/FieldDefinitions.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"

#include <QRegularExpression>
#include <algorithm>

namespace FieldDefinitions {

namespace {

// Remembers the highest field number ever given, past removed fields.
const QString NumberTable = QStringLiteral("TbRecNumbers");

// "fd12" and "FD12" give 12, any name of another form gives 0. Nine digits at most always fit an
// int.
int fieldNumber(const QString& name) {
    static const QRegularExpression added(QStringLiteral("^fd([0-9]{1,9})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = added.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Asks the columns, the dictionary and the remembered number, so a number counts even if only one
// of them knows it. An empty number table yields NULL, which toInt reads as 0.
int highestFieldNumber(PersonConnection& connection) {
    int highest = 0;
    for (const QString& column : connection.columns(PersonSchema::MainData))
        highest = std::max(highest, fieldNumber(column));
    for (const PersonSchema::FieldDefinition& field : PersonSchema::readFieldDictionary(connection))
        highest = std::max(highest, fieldNumber(field.name));
    if (connection.hasTable(NumberTable))
        highest = std::max(highest, connection.scalar("SELECT MAX(LastNumber) FROM " + NumberTable).toInt());
    return highest;
}

// Clearing before inserting leaves a single row. This runs inside save's transaction, so a failed
// save also restores the former number.
void rememberHighestNumber(PersonConnection& connection, int number) {
    connection.exec("CREATE TABLE IF NOT EXISTS " + NumberTable + " (LastNumber INTEGER)");
    connection.exec("DELETE FROM " + NumberTable);
    connection.exec("INSERT INTO " + NumberTable + " (LastNumber) VALUES (?)", {number});
}

// The dictionary row goes even when the table has no such column; the drop is then skipped, as it
// would fail. A column name cannot be a bound parameter, so it passes through checkedFieldColumn
// before it joins the statement.
void removeFields(PersonConnection& connection, const QStringList& names) {
    const QStringList columns = connection.columns(PersonSchema::MainData);
    for (const QString& name : names) {
        connection.exec(QStringLiteral("DELETE FROM TbRec WHERE FEName = ? COLLATE NOCASE"), {name});
        if (columns.contains(name, Qt::CaseInsensitive))
            connection.exec("ALTER TABLE MainData DROP COLUMN " +
                            PersonSchema::checkedFieldColumn(columns, name));
    }
}

} // namespace

QList<Row> load(PersonConnection& connection) {
    QList<Row> rows;
    for (const PersonSchema::FieldDefinition& field : PersonSchema::readFieldDictionary(connection))
        rows.append({field.caption, field.name, field.size, field.hidden});
    return rows;
}

// With fd1, fd2 and fd3 loaded and the rows fd1, an unnamed one and fd3, fd2 is dropped; if 3 was
// the highest number, the unnamed row becomes fd4. Names are compared with regard to case here, so
// rows must carry them as loaded.
void save(PersonConnection& connection, const QList<Row>& rows, const QStringList& loadedNames) {
    QStringList removed = loadedNames;
    for (const Row& row : rows) {
        if (!row.name.isEmpty())
            removed.removeAll(row.name);
    }
    connection.transaction([&] {
        // Read before the removals: if fd9 were dropped first, its number could be given again.
        const int highest = highestFieldNumber(connection);
        int lastNumber = highest;
        removeFields(connection, removed);
        int order = 0;
        for (const Row& row : rows) {
            ++order;
            if (!row.name.isEmpty()) {
                // The size is left out on purpose of the statement: a changed row.size has no
                // effect on a saved field, whose column keeps its length.
                connection.exec(QStringLiteral("UPDATE TbRec SET FCName = ?, OrderId = ?, IsSingle = ? "
                                               "WHERE FEName = ? COLLATE NOCASE"),
                                {row.caption, order, row.hidden ? 1 : 0, row.name});
                continue;
            }
            const QString name = QStringLiteral("fd") + QString::number(++lastNumber);
            // A size of 0 becomes 1 and 300 becomes 255; dictionary and column both get this
            // clamped value, so they agree.
            const int size = std::clamp(row.size, 1, 255);
            connection.exec(
                QStringLiteral("INSERT INTO TbRec (OrderId, FEName, FCName, FSize, FType, IsSingle) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {order, name, row.caption, size, QStringLiteral("字符"), row.hidden ? 1 : 0});
            connection.exec(QStringLiteral("ALTER TABLE MainData ADD COLUMN %1 VARCHAR(%2) COLLATE NOCASE")
                                .arg(PersonSchema::quotedName(name))
                                .arg(size));
        }
        // A removal alone is recorded too, since after fd9 is dropped nothing else shows that 9
        // was used.
        if (lastNumber > highest || !removed.isEmpty())
            rememberHighestNumber(connection, lastNumber);
    });
}

} // namespace FieldDefinitions
