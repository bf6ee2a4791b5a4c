/*
 * Holds person records in memory as the rows of a table grid and writes them to the MainData table
 * in one transaction. Typing, pasting and photos reach a record through recordAt, which turns the
 * empty last row into a record, and mark it changed. save works on a copy of the records and takes
 * it over only after the transaction succeeds; ids of deleted saved records wait in
 * deletedAutoIds_ until then. setFields has to come first, because the texts of a record are
 * stored by the position of their field in fields_.
 */
#include "persondata/QuickEntryModel.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"

#include <QMap>
#include <algorithm>

namespace {

// An empty text is stored as no value, and so are missing photo bytes.
QVariant storedText(const QString& text) {
    // A null QVariant that still carries its type is bound as SQL NULL.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QVariant storedBytes(const QByteArray& bytes) {
    return bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
}

// writeRecords binds slot 0 to column WPhoto and slot 1 to WPhoto1, so this mapping and the order
// there must stay in step.
int photoIndex(PersonRecords::Photo photo) {
    return photo == PersonRecords::Photo::WPhoto ? 0 : 1;
}

// Bookmarks of records count up from 1, so -1 cannot be taken for one of them.
constexpr qint64 NewRowBookmark = -1;

} // namespace

TQuickEntryModel::TQuickEntryModel(QObject* parent) : QAbstractTableModel(parent) {}

void TQuickEntryModel::setFields(const QList<PersonField>& fields, const QStringList& shownFields) {
    beginResetModel();
    fields_ = fields;
    shownFields_.clear();
    for (const QString& name : shownFields) {
        const int index = fieldIndex(name);
        // Unknown names are dropped. Known ones take their spelling from fields_, because setValue
        // finds the column with a case-sensitive indexOf.
        if (index >= 0)
            shownFields_.append(fields_[index].name);
    }
    // The old records are laid out for the old fields and cannot be kept; pending deletions go
    // with them and will not reach the database.
    records_.clear();
    deletedAutoIds_.clear();
    endResetModel();
}

int TQuickEntryModel::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TQuickEntryModel::value(int row, const QString& field) const {
    const int index = fieldIndex(field);
    return row < recordCount() && index >= 0 ? records_[row].values.value(index) : QString();
}

// The reference holds only until records_ changes again. Callers pass at most recordCount(), so
// the loop adds one record at a time.
TQuickEntryModel::Record& TQuickEntryModel::recordAt(int row) {
    if (row < recordCount())
        return records_[row];
    const int first = recordCount();
    // The view already shows the empty row, so the row reported as inserted is the one below it.
    // With 3 records, typing in row 3 inserts row 4 as the new empty row, and row 3 is only
    // reported as changed.
    beginInsertRows({}, first + 1, row + 1);
    while (recordCount() <= row) {
        Record record;
        record.values.resize(fields_.size());
        // Bookmarks are not reused, not even after setFields, and stay with their record when save
        // sorts the rows.
        record.bookmark = nextBookmark_++;
        records_.append(record);
    }
    endInsertRows();
    // The former empty row now holds a record.
    if (columnCount() > 0)
        emit dataChanged(index(first, 0), index(first, columnCount() - 1));
    return records_[row];
}

// Turns the exception of checkLength into a signal and a result, so that editing can go on.
bool TQuickEntryModel::fits(const QString& field, const QString& text) {
    try {
        PersonRecords::checkLength(fields_, field, text);
        return true;
    } catch (const DatabaseError& error) {
        emit refused(QString::fromUtf8(error.what()));
        return false;
    }
}

bool TQuickEntryModel::setValue(int row, const QString& field, const QString& text) {
    const int index = fieldIndex(field);
    if (index < 0 || row < 0 || row > recordCount())
        return false;
    // Returning here keeps an unchanged record unmarked, and an empty text in the empty row makes
    // no record.
    if (value(row, field) == text)
        return true;
    // This must come before recordAt, or a refused text would leave a new blank record behind.
    if (!fits(field, text))
        return false;
    Record& record = recordAt(row);
    record.values[index] = text;
    record.changed = true;
    // A field that the grid does not show has no cell to repaint.
    const int column = int(shownFields_.indexOf(fields_[index].name));
    if (column >= 0)
        emit dataChanged(this->index(row, column), this->index(row, column));
    return true;
}

QByteArray TQuickEntryModel::photo(int row, PersonRecords::Photo photo) const {
    return row >= 0 && row < recordCount() ? records_[row].photos[photoIndex(photo)] : QByteArray();
}

// Bytes are not compared with the old ones: even the same or empty bytes mark the record changed.
void TQuickEntryModel::setPhoto(int row, PersonRecords::Photo photo, const QByteArray& bytes) {
    if (row < 0 || row > recordCount())
        return;
    Record& record = recordAt(row);
    record.photos[photoIndex(photo)] = bytes;
    record.changed = true;
}

void TQuickEntryModel::deleteRecord(int row) {
    if (row < 0 || row >= recordCount())
        return;
    beginRemoveRows({}, row, row);
    // A record that was never saved has no row in the table, so there is nothing to queue for it.
    if (records_[row].autoId > 0)
        deletedAutoIds_.append(records_[row].autoId);
    records_.removeAt(row);
    endRemoveRows();
}

void TQuickEntryModel::deleteAll() {
    while (recordCount() > 0)
        deleteRecord(recordCount() - 1);
}

TQuickEntryModel::SaveResult TQuickEntryModel::save(PersonConnection& connection) {
    error_.clear();
    if (records_.isEmpty())
        return SaveResult::Empty;
    // writeRecords sets ids and clears changed flags as it goes. Done on records_ itself, a failed
    // transaction would leave ids of rows that were not kept, and the next save would update those
    // instead of inserting.
    QList<Record> saved = records_;
    bool numbering = false;
    try {
        connection.transaction([&] {
            writeRecords(connection, saved);
            // Set between the two steps, so the handler can tell which of them failed.
            numbering = true;
            numberRecords(connection, saved);
        });
    } catch (const DatabaseError& error) {
        error_ = QString::fromUtf8(error.what());
        return numbering ? SaveResult::NumberingFailed : SaveResult::Failed;
    }
    // Numbering sorted the copy, so rows may have moved and the views need a full reset.
    beginResetModel();
    records_ = saved;
    deletedAutoIds_.clear();
    endResetModel();
    return SaveResult::Saved;
}

void TQuickEntryModel::writeRecords(PersonConnection& connection, QList<Record>& records) {
    QSqlQuery remove = connection.prepare(QStringLiteral("DELETE FROM MainData WHERE AutoId = ?"));
    for (qint64 autoId : std::as_const(deletedAutoIds_))
        connection.run(remove, {autoId});
    const QStringList columns = connection.columns(PersonSchema::MainData);
    QStringList names = {QStringLiteral("WPhoto"), QStringLiteral("WPhoto1")};
    // Column names cannot be bound as parameters, so each passes checkedFieldColumn before it is
    // joined into the SQL text.
    for (const PersonField& field : std::as_const(fields_))
        names.append(PersonSchema::checkedFieldColumn(columns, field.name));
    QStringList placeholders(names.size(), QStringLiteral("?"));
    QSqlQuery insert = connection.prepare(QStringLiteral("INSERT INTO MainData (%1) VALUES (%2)")
                                              .arg(names.join(", "), placeholders.join(", ")));
    // The separator supplies all but the last "= ?": names a and b give "SET a = ?, b = ? WHERE
    // AutoId = ?".
    QSqlQuery update = connection.prepare(
        QStringLiteral("UPDATE MainData SET %1 = ? WHERE AutoId = ?").arg(names.join(" = ?, ")));
    for (Record& record : records) {
        if (!record.changed)
            continue;
        // The values must follow the order of names: both photos, then the fields as in fields_.
        QVariantList values = {storedBytes(record.photos[0]), storedBytes(record.photos[1])};
        for (int i = 0; i < fields_.size(); ++i) {
            PersonRecords::checkLength(fields_, fields_[i].name, record.values[i]);
            values.append(storedText(record.values[i]));
        }
        if (record.autoId > 0) {
            // The id goes last, to fill the placeholder of the WHERE clause.
            connection.run(update, values << record.autoId);
        } else {
            connection.run(insert, values);
            // numberRecords sorts and updates by this id, so it must be known before numbering
            // starts.
            record.autoId = insert.lastInsertId().toLongLong();
        }
        record.changed = false;
    }
}

// Expects at least one record, which save ensures, and runs after writeRecords so that new records
// have their ids.
void TQuickEntryModel::numberRecords(PersonConnection& connection, QList<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.autoId < b.autoId; });
    // Numbers run on without gaps from the first record: if it has 5, three records get 5, 6 and
    // 7, whatever they had before. If it has none and the largest in the table is 41, they get 42,
    // 43 and 44.
    int number = records.first().orderNumber;
    if (number == 0)
        number = connection.scalar(QStringLiteral("SELECT MAX(OrderBH) AS MBH FROM MainData")).toInt() + 1;
    QSqlQuery renumber =
        connection.prepare(QStringLiteral("UPDATE MainData SET OrderBH = ? WHERE AutoId = ?"));
    for (Record& record : records) {
        record.orderNumber = number++;
        connection.run(renumber, {record.orderNumber, record.autoId});
    }
}

int TQuickEntryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : recordCount() + 1;
}

int TQuickEntryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shownFields_.size());
}

QVariant TQuickEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == TDBGridEh::BookmarkRole)
        return isNewRow(index.row()) ? NewRowBookmark : records_[index.row()].bookmark;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return value(index.row(), shownFields_.value(index.column()));
    return {};
}

QVariant TQuickEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole && orientation == Qt::Horizontal)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return isNewRow(section) ? QStringLiteral("*") : QString::number(section + 1);
    const int index = fieldIndex(shownFields_.value(section));
    return index >= 0 ? fields_[index].label : QString();
}

Qt::ItemFlags TQuickEntryModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool TQuickEntryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    // Leaving the empty row's editor without typing makes no record.
    if (isNewRow(index.row()) && text.isEmpty())
        return true;
    return setValue(index.row(), shownFields_.value(index.column()), text);
}

// The first loop only checks and groups the cells by row; records change in the second, so a
// refused text leaves them all as they were. Cells outside the shown columns are skipped.
bool TQuickEntryModel::pasteCells(const QList<GridCell>& cells) {
    QMap<int, QList<std::pair<QString, QString>>> rows;
    for (const GridCell& cell : cells) {
        if (cell.row < 0 || cell.column < 0 || cell.column >= columnCount())
            continue;
        const QString& field = shownFields_[cell.column];
        if (!fits(field, cell.text))
            return false;
        rows[cell.row].append({field, cell.text});
    }
    // Lines past the end become records in their order, without gaps.
    int newRow = recordCount();
    for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
        // The map yields rows in ascending order. With 3 records and cells for rows 2, 4 and 7,
        // row 2 is overwritten and the others become rows 3 and 4.
        const int target = row.key() < recordCount() ? row.key() : newRow++;
        for (const auto& [field, text] : row.value()) {
            Record& record = recordAt(target);
            record.values[fieldIndex(field)] = text;
            record.changed = true;
        }
        emit dataChanged(index(target, 0), index(target, columnCount() - 1));
    }
    return true;
}
