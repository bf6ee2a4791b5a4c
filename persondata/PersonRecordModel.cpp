/*
 * Holds an ordered list of record keys as the rows of a grid and reads the values behind them in
 * pages when a view asks. find() sets the condition and the order, then refresh() fills the key
 * list through queryKeys(); sort() runs queryKeys() again under a new order. Row numbers are
 * positions in keys_, and pages_ caches values by those positions, so a change of either the keys
 * or the stored values has to drop the pages it touches. Edits run in a transaction of the
 * connection first, and the key list follows once they have succeeded.
 */
#include "persondata/PersonRecordModel.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/JetSql.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SqliteStatement.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

// Pages kept in memory; reading one more drops them all.
constexpr int MaxCachedPages = 64;

// An empty text is stored as no value.
QString storedText(const QString& text) {
    return text.isEmpty() ? QString() : text;
}

} // namespace

TRecordField::TRecordField(const QString& name, const QString& label, QObject* parent)
    : QObject(parent), label_(label) {
    setObjectName(name);
}

void TRecordField::SetDisplayLabel(const QString& label) {
    label_ = label;
    emit displayLabelChanged();
}

PersonRecordModel::PersonRecordModel(PersonConnection& connection, QObject* parent)
    : QAbstractTableModel(parent), connection_(connection),
      orderField_(new TRecordField(QStringLiteral("QryMainOrderBh"), QStringLiteral("序号"), this)) {
    // headerData() takes the title of column 0 from orderField_ on each call, so telling the views
    // to ask again is enough.
    connect(orderField_, &TRecordField::displayLabelChanged, this,
            [this] { emit headerDataChanged(Qt::Horizontal, 0, 0); });
}

void PersonRecordModel::setFields(const QList<PersonField>& fields, const QStringList& shownFields) {
    beginResetModel();
    fields_ = fields;
    shownFields_.clear();
    shownValueIndex_.clear();
    for (const QString& name : shownFields) {
        const auto field = std::find_if(fields_.cbegin(), fields_.cend(), [&](const PersonField& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // A shown name that matches no person field gets no column.
        if (field == fields_.cend())
            continue;
        shownFields_.append(field->name);
        // Position of the value in a Row, where AutoId and OrderBH come first: the third entry of
        // fields_ is at 2 + 2 = 4.
        shownValueIndex_.append(2 + int(field - fields_.cbegin()));
    }
    // The rows belong to the old fields, so the model stays empty, and sort() does nothing, until
    // a load.
    open_ = false;
    keys_.clear();
    pages_.clear();
    endResetModel();
}

QString PersonRecordModel::fieldOfColumn(int column) const {
    return column == 0 ? QStringLiteral("OrderBH") : shownFields_.value(column - 1);
}

void PersonRecordModel::load(PersonRecords::PhotoFilter filter) {
    find({}, {}, filter);
}

void PersonRecordModel::find(const QString& condition, const QVariantList& values,
                             PersonRecords::PhotoFilter filter) {
    QStringList parts;
    // The parentheses keep an OR inside the condition from binding wrongly: "a OR b" joined to a
    // photo filter becomes "(a OR b) AND filter".
    if (!condition.isEmpty())
        parts.append('(' + condition + ')');
    if (const QString photos = PersonRecords::photoFilterCondition(filter); !photos.isEmpty())
        parts.append(photos);
    // Condition, values and order are kept in members because refresh() and sort() build their
    // queries from them again.
    condition_ = parts.join(QStringLiteral(" AND "));
    conditionValues_ = values;
    orderBy_ = QStringLiteral("OrderBH");
    // A new search goes back to OrderBH order; with this name empty, queryKeys() orders by
    // orderBy_.
    collatedColumn_.clear();
    refresh();
}

QList<PersonRecordModel::QueryField> PersonRecordModel::queryFields() const {
    QList<QueryField> result = {
        {QStringLiteral("AutoId"), QStringLiteral("自动编号"), QMetaType::fromType<int>(), -1},
        {QStringLiteral("OrderBh"), orderField_->DisplayLabel(), QMetaType::fromType<int>(), -1}};
    for (const PersonField& field : fields_)
        result.append({field.name, field.label, QMetaType::fromType<QString>(), 0});
    return result;
}

QString PersonRecordModel::value(int row, const QString& field) const {
    // Searches all of fields_, not just the shown ones, so hidden fields are found too. An unknown
    // field, or a row that can't be read, gives an empty text.
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return rowValues(row).value(2 + i).toString();
    }
    return {};
}

void PersonRecordModel::checkLength(const QString& field, const QString& text) const {
    PersonRecords::checkLength(fields_, field, text);
}

// Leaves the cached pages as they are: the caller has to drop them and tell the views, as
// storeValue() and storeValues() do. The column name can't be a bound value, so it goes through
// checkedColumn() before it enters the SQL.
void PersonRecordModel::writeValue(int row, const QString& field, const QString& text) {
    checkLength(field, text);
    connection_.exec(QStringLiteral("UPDATE MainData SET %1 = ? WHERE AutoId = ?").arg(checkedColumn(field)),
                     {storedText(text), keys_.at(row)});
}

void PersonRecordModel::storeValue(int row, const QString& field, const QString& text) {
    writeValue(row, field, text);
    // Only the page holding the row is stale: row 300 is on page 300 / 256 = 1.
    pages_.remove(row / PageSize);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void PersonRecordModel::storeValues(const QList<std::pair<int, QString>>& rowTexts, const QString& field) {
    std::optional<DatabaseError> failure;
    connection_.transaction([&] {
        for (const auto& rowText : rowTexts) {
            try {
                writeValue(rowText.first, field, rowText.second);
            } catch (const DatabaseError& error) {
                // The error is held back instead of leaving the lambda, so the transaction ends
                // normally and keeps the rows written so far; it is thrown again after the views
                // have been told.
                failure = error;
                break;
            }
        }
    });
    valuesChanged();
    if (failure)
        throw *failure;
}

void PersonRecordModel::valuesChanged() {
    pages_.clear();
    // With no rows there is no valid last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PersonRecordModel::close() {
    beginResetModel();
    open_ = false;
    keys_.clear();
    pages_.clear();
    endResetModel();
}

// The old rows are dropped before the query, so a failure leaves the model empty and closed. The
// reset is ended on both paths, because views wait for endResetModel() after beginResetModel().
void PersonRecordModel::refresh() {
    beginResetModel();
    open_ = false;
    collatedOrders_.clear();
    keys_.clear();
    pages_.clear();
    try {
        keys_ = queryKeys();
        open_ = true;
    } catch (const DatabaseError&) {
        endResetModel();
        throw;
    }
    endResetModel();
}

// Returns the keys without touching keys_, which lets sort() give up on an error with the loaded
// rows intact.
QList<qint64> PersonRecordModel::queryKeys() {
    // Every column name is checked against the table before a page query uses it.
    const QStringList columns = connection_.columns(PersonSchema::MainData);
    for (const PersonField& field : fields_)
        PersonSchema::checkedFieldColumn(columns, field.name);
    const QString where = condition_.isEmpty() ? QString() : " WHERE " + condition_;
    if (!collatedColumn_.isEmpty())
        return collatedKeys(where);
    QSqlQuery query =
        connection_.exec("SELECT AutoId FROM MainData" + where + " ORDER BY " + orderBy_, conditionValues_);
    QList<qint64> keys;
    while (query.next())
        keys.append(query.value(0).toLongLong());
    return keys;
}

// Returns the keys in the order of the texts in collatedColumn_. An order already worked out for
// the same SQL, values and write stamp is used again for either direction, since the direction is
// applied only when autoIds() is called.
QList<qint64> PersonRecordModel::collatedKeys(const QString& where) {
    const QString sql =
        JetSql::toSqlite(QStringLiteral("SELECT AutoId, %1 FROM MainData").arg(collatedColumn_) + where);
    // Turning the order round, or ordering by a column met again, reads nothing while no one wrote.
    const CollatedRead read{sql, conditionValues_, connection_.writeStamp()};
    collatedOrders_.removeIf([&](const auto& kept) { return kept.first.writeStamp != read.writeStamp; });
    for (const auto& [keptRead, order] : collatedOrders_)
        if (keptRead == read)
            return order.autoIds(collatedOrder_);
    // The texts and the OrderBH of records that tie are read from one state of the database.
    const SqliteReadTransaction oneState(connection_);
    // Read through SQLite itself: a million rows through Qt Sql cost most of a sort.
    SqliteStatement query(connection_, sql);
    // SQLite numbers its parameters from 1, the list from 0.
    for (qsizetype i = 0; i < conditionValues_.size(); ++i)
        query.bindValue(int(i) + 1, conditionValues_[i]);
    CollationKeys::Records records;
    // During a sort keys_ still holds the loaded rows and gives a fair estimate; after refresh()
    // it is empty and nothing is reserved.
    records.reserve(keys_.size());
    while (query.next())
        records.append(query.integer(0), query.optionalText(1));
    CollatedOrder order =
        collationKeys_.order(std::move(records), [this](const std::vector<qint64>& autoIds) {
            return PersonRecords::orderNumbers(connection_, autoIds);
        });
    // Taken before the order is moved into the list on the next line.
    QList<qint64> keys = order.autoIds(collatedOrder_);
    collatedOrders_.prepend({read, std::move(order)});
    // A fifth order pushes out the one read longest ago; using a kept order again doesn't move it
    // forward.
    if (collatedOrders_.size() > KeptCollatedOrders)
        collatedOrders_.removeLast();
    return keys;
}

QString PersonRecordModel::checkedColumn(const QString& field) const {
    return PersonSchema::checkedFieldColumn(connection_.columns(PersonSchema::MainData), field);
}

// Reads one page of records in the order of keys_. The last page may be short: with 600 keys, page
// 2 starts at 512 and holds min(256, 88) = 88 rows.
QList<PersonRecordModel::Row> PersonRecordModel::fetchPage(int page) const {
    const int first = page * PageSize;
    const int count = std::min<int>(PageSize, int(keys_.size()) - first);
    QString columns = QStringLiteral("AutoId, OrderBH");
    for (const PersonField& field : fields_)
        columns += ", " + PersonSchema::quotedName(field.name);
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    const QVariantList keys(keys_.cbegin() + first, keys_.cbegin() + first + count);
    // Both places are filled by one arg() call, so a percent sign and digit within a column name
    // are not taken for a place marker.
    QSqlQuery query = connection_.exec(
        QStringLiteral("SELECT %1 FROM MainData WHERE AutoId IN (%2)").arg(columns, marks.join(',')), keys);
    const int width = 2 + int(fields_.size());
    // IN returns the records in no promised order, so they are collected by key and then laid out
    // as keys_ has them.
    QHash<qint64, Row> byKey;
    while (query.next()) {
        Row row;
        row.reserve(width);
        for (int column = 0; column < width; ++column)
            row.append(query.value(column));
        byKey.insert(row.front().toLongLong(), row);
    }
    QList<Row> rows;
    rows.reserve(count);
    // A key whose record is gone from the table gets a row of empty values, which keeps the later
    // rows at their positions.
    for (int i = first; i < first + count; ++i)
        rows.append(byKey.value(keys_[i], Row(width)));
    return rows;
}

// Returns a row from the cache, reading its page first if needed. The reference lasts only until
// pages_ changes, and another call may already clear it. A failed read gives an empty row and is
// not cached, so the next call tries again; callers use value(), which accepts an index past the
// end.
const PersonRecordModel::Row& PersonRecordModel::rowValues(int row) const {
    static const Row unreadable;
    const int page = row / PageSize;
    auto found = pages_.constFind(page);
    if (found == pages_.cend()) {
        // 64 pages of 256 rows are at most 16384 rows in memory.
        if (pages_.size() >= MaxCachedPages)
            pages_.clear();
        try {
            found = pages_.insert(page, fetchPage(page));
        } catch (const DatabaseError&) {
            return unreadable;
        }
    }
    return (*found)[row % PageSize];
}

int PersonRecordModel::valueIndex(int column) const {
    // Column 0 shows OrderBH, at 1 in a Row; AutoId at 0 is not shown.
    return column == 0 ? 1 : shownValueIndex_[column - 1];
}

int PersonRecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(keys_.size());
}

int PersonRecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1 + int(shownFields_.size());
}

QVariant PersonRecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The bookmark is the record's key, not its row, so it still means the same record after a
    // sort; no page is read for it.
    if (role == TDBGridEh::BookmarkRole)
        return keys_[index.row()];
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return rowValues(index.row()).value(valueIndex(index.column()));
}

QVariant PersonRecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    // Taking off the two fixed values turns the position in a Row back into one in fields_.
    return section == 0 ? orderField_->DisplayLabel() : fields_[valueIndex(section) - 2].label;
}

Qt::ItemFlags PersonRecordModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == 0 ? flags : flags | Qt::ItemIsEditable;
}

// Turns a DatabaseError into the databaseError signal and false; other exceptions pass through.
// Callers change keys_ only after it returns true.
template <class F> bool PersonRecordModel::write(F&& statements) {
    try {
        connection_.transaction(std::forward<F>(statements));
        return true;
    } catch (const DatabaseError& error) {
        emit databaseError(DatabaseErrorText(error));
        return false;
    }
}

bool PersonRecordModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString();
    // Leaving the editor with the text unchanged counts as success and writes nothing.
    if (data(index, Qt::EditRole).toString() == text)
        return true;
    return write([&] { storeValue(index.row(), fieldOfColumn(index.column()), text); });
}

int PersonRecordModel::appendRecord() {
    qint64 key = 0;
    if (!write([&] { key = PersonRecords::appendRecord(connection_, {}); }))
        return -1;
    const int row = int(keys_.size());
    beginInsertRows({}, row, row);
    keys_.append(key);
    // The last page may be cached without the new row: with 300 keys page 1 holds 44 rows, and row
    // 300 would need a 45th.
    pages_.remove(row / PageSize);
    endInsertRows();
    return row;
}

bool PersonRecordModel::deleteRecords(const QList<qint64>& autoIds) {
    const bool written = write([&] {
        QSqlQuery statement = connection_.prepare(QStringLiteral("DELETE FROM MainData WHERE AutoId = ?"));
        for (const qint64 key : autoIds)
            connection_.run(statement, {key});
    });
    if (!written)
        return false;
    const QSet<qint64> deleted(autoIds.cbegin(), autoIds.cend());
    // Goes from the end so that a removal doesn't shift rows still to be visited, and removes
    // neighbouring rows together. With rows 0 to 5 and 1, 2 and 4 deleted, it removes 4, then 1 to
    // 2.
    for (int last = int(keys_.size()) - 1; last >= 0; --last) {
        if (!deleted.contains(keys_[last]))
            continue;
        int first = last;
        while (first > 0 && deleted.contains(keys_[first - 1]))
            --first;
        beginRemoveRows({}, first, last);
        keys_.remove(first, last - first + 1);
        // Later rows move up across page borders, so no cached page can be relied on; this comes
        // before endRemoveRows(), when views may read again.
        pages_.clear();
        endRemoveRows();
        last = first;
    }
    return true;
}

void PersonRecordModel::sort(int column, Qt::SortOrder order) {
    if (!open_ || column < 0 || column >= columnCount())
        return;
    // Kept so that a failed query leaves the order matching the rows still shown; a later
    // refresh() would otherwise use the new one.
    const QString previousOrder = orderBy_;
    const QString previousColumn = collatedColumn_;
    const Qt::SortOrder previousCollatedOrder = collatedOrder_;
    QList<qint64> sorted;
    try {
        // Used when column 0 orders the rows: descending gives "OrderBH DESC, OrderBH, AutoId",
        // where the repeated OrderBH has no effect and AutoId settles ties.
        orderBy_ =
            QStringLiteral("OrderBH") + (order == Qt::DescendingOrder ? " DESC" : "") + ", OrderBH, AutoId";
        collatedColumn_ = column == 0 ? QString() : checkedColumn(fieldOfColumn(column));
        collatedOrder_ = order;
        sorted = queryKeys();
    } catch (const DatabaseError& error) {
        orderBy_ = previousOrder;
        collatedColumn_ = previousColumn;
        collatedOrder_ = previousCollatedOrder;
        emit databaseError(DatabaseErrorText(error));
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, because views may create persistent indexes in answer to it.
    const QModelIndexList before = persistentIndexList();
    // Only the records under persistent indexes are looked up in the new order.
    QHash<qint64, int> sortedRow;
    for (const QModelIndex& index : before)
        sortedRow.insert(keys_[index.row()], -1);
    for (int row = 0; row < sorted.size(); ++row) {
        const auto found = sortedRow.find(sorted[row]);
        if (found != sortedRow.end())
            *found = row;
    }
    QModelIndexList after;
    // Finds each index's record through the old keys_, so keys_ is replaced only after this loop.
    // A record no longer among the results gets an invalid index.
    for (const QModelIndex& index : before) {
        const int row = sortedRow.value(keys_[index.row()], -1);
        after.append(row < 0 ? QModelIndex() : this->index(row, index.column()));
    }
    keys_ = sorted;
    pages_.clear();
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Cells on loaded rows become updates; cells below them are gathered by row and stored as new
// records. One failure, even a text that is too long, undoes the whole paste.
bool PersonRecordModel::pasteCells(const QList<GridCell>& cells) {
    const int existing = rowCount();
    const QString update = QStringLiteral("UPDATE MainData SET %1 = ? WHERE AutoId = ?");
    QList<qint64> added;
    int lastChanged = -1;
    const bool written = write([&] {
        added.clear();
        const QStringList columns = connection_.columns(PersonSchema::MainData);
        QMap<int, QList<std::pair<QString, QString>>> newRows;
        for (const GridCell& cell : cells) {
            // Column 0 is not editable, and cells outside the grid's columns are passed over.
            if (cell.column < 1 || cell.column >= columnCount() || cell.row < 0)
                continue;
            const QString field = fieldOfColumn(cell.column);
            checkLength(field, cell.text);
            if (cell.row >= existing) {
                newRows[cell.row].append({field, storedText(cell.text)});
                continue;
            }
            connection_.exec(update.arg(PersonSchema::checkedFieldColumn(columns, field)),
                             {storedText(cell.text), keys_[cell.row]});
            lastChanged = std::max(lastChanged, cell.row);
        }
        // The map goes through rows in ascending order and has only rows that received a cell, so
        // gaps close: with 10 loaded rows, cells for rows 10 and 12 become records at rows 10 and
        // 11.
        for (const auto& values : std::as_const(newRows))
            added.append(PersonRecords::appendRecord(connection_, values));
    });
    if (!written)
        return false;
    pages_.clear();
    if (lastChanged >= 0)
        emit dataChanged(index(0, 0), index(lastChanged, columnCount() - 1));
    if (!added.isEmpty()) {
        beginInsertRows({}, existing, existing + int(added.size()) - 1);
        keys_.append(added);
        endInsertRows();
    }
    return true;
}
