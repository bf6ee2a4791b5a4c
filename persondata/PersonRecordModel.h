#pragma once

#include "persondata/CollationKeys.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "platform/DBGridEh.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

class PersonConnection;

// A fixed field of the record query, named like a component so that a language
// file can give its display label, which titles its grid column.
class TRecordField : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DisplayLabel READ DisplayLabel WRITE SetDisplayLabel)
public:
    TRecordField(const QString& name, const QString& label, QObject* parent);
    QString DisplayLabel() const { return label_; }
    void SetDisplayLabel(const QString& label);

signals:
    void displayLabelChanged();

private:
    QString label_;
};

// The person window's record query as a grid model: the OrderBH column, then
// one column per shown person field. It holds the keys (AutoId) of the loaded
// records in order and reads their values a page at a time by bound queries,
// so a long table scrolls without loading every row. Every write goes to the
// database at once with bound values; a failed write changes nothing and is
// reported through databaseError.
class PersonRecordModel : public QAbstractTableModel, public GridPasteTarget {
    Q_OBJECT
public:
    explicit PersonRecordModel(PersonConnection& connection, QObject* parent = nullptr);

    // The record query's person fields, and those of them the grid shows after OrderBH.
    void setFields(const QList<PersonField>& fields, const QStringList& shownFields);
    const QList<PersonField>& fields() const { return fields_; }
    QString fieldOfColumn(int column) const; // "OrderBH" for column 0

    // Loads the records that pass the filter in OrderBH order; throws DatabaseError.
    void load(PersonRecords::PhotoFilter filter);
    // Loads the records that meet a condition with its bound values and pass
    // the filter; throws DatabaseError.
    void find(const QString& condition, const QVariantList& values, PersonRecords::PhotoFilter filter);
    // Reads the same records again in the same order; throws DatabaseError.
    void refresh();
    // Holds no records, as when the connection is closed.
    void close();
    bool isOpen() const { return open_; }
    PersonConnection& connection() const { return connection_; }

    qint64 autoId(int row) const { return keys_.at(row); }
    // The row of a record, -1 when it is not loaded.
    int rowOf(qint64 autoId) const { return int(keys_.indexOf(autoId)); }

    // The record query's fields: AutoId, OrderBh, then the person fields.
    struct QueryField {
        QString name;
        QString label;
        QMetaType type;
        int tag = 0; // -1 for the two fixed fields
    };
    QList<QueryField> queryFields() const;
    // The text of any person field (shown or hidden) of a loaded record.
    QString value(int row, const QString& field) const;
    // Stores the text in a person field of a loaded record; an empty text is
    // stored as no value. Throws DatabaseError, also for a text longer than the field.
    void storeValue(int row, const QString& field, const QString& text);
    // Stores texts in a field of loaded rows in one transaction. The first
    // failure ends the run: the rows before it keep their texts, and the error is thrown.
    void storeValues(const QList<std::pair<int, QString>>& rowTexts, const QString& field);
    // Runs writeValue calls as one transaction: all of them or none; throws what the statements throw.
    template <class F> void transaction(F&& statements) {
        try {
            connection_.transaction(std::forward<F>(statements));
        } catch (...) {
            valuesChanged();
            throw;
        }
        valuesChanged();
    }
    // Writes a person field of a loaded record without telling the views (see transaction).
    void writeValue(int row, const QString& field, const QString& text);
    // Refuses a text longer than the person field takes; throws DatabaseError.
    void checkLength(const QString& field, const QString& text) const;
    // Stores a new empty record with the next OrderBH at the end; returns its
    // row, or -1 when it cannot be stored.
    int appendRecord();
    // Deletes the records with these keys, all or none.
    bool deleteRecords(const QList<qint64>& autoIds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Orders the loaded records by a column; the current row and ticks stay on their records.
    void sort(int column, Qt::SortOrder order) override;
    // Writes the cells and appends the rows past the end in one transaction.
    bool pasteCells(const QList<GridCell>& cells) override;

signals:
    // A statement failed; the database and the model are as they were.
    void databaseError(const QString& message);

private:
    using Row = QVariantList; // AutoId, OrderBH, then the fields' values
    static constexpr int PageSize = 256;

    QList<qint64> queryKeys();
    // The keys of the records under the condition in the Chinese order of a text column.
    QList<qint64> collatedKeys(const QString& where);
    // Drops the values read so far and tells the views that every record may have changed.
    void valuesChanged();
    const Row& rowValues(int row) const;
    QList<Row> fetchPage(int page) const;
    int valueIndex(int column) const;
    QString checkedColumn(const QString& field) const;
    // Runs the writes as one transaction; false (reported) when one fails.
    template <class F> bool write(F&& statements);

    PersonConnection& connection_;
    TRecordField* orderField_;
    QList<PersonField> fields_;
    QStringList shownFields_;
    QList<int> shownValueIndex_;
    QString condition_;
    QVariantList conditionValues_;
    QString orderBy_;        // the order unless a text column orders the records
    QString collatedColumn_; // the text column, when one orders them
    Qt::SortOrder collatedOrder_ = Qt::AscendingOrder;
    CollationKeys collationKeys_;
    // What an order by a text column was read from.
    struct CollatedRead {
        QString sql;
        QVariantList values;
        std::pair<qint64, qint64> writeStamp{-1, -1};
        bool operator==(const CollatedRead&) const = default;
    };
    // The last few orders by text columns, the latest first, while no one wrote since.
    static constexpr int KeptCollatedOrders = 4;
    QList<std::pair<CollatedRead, CollatedOrder>> collatedOrders_;
    bool open_ = false;
    QList<qint64> keys_;
    mutable QHash<int, QList<Row>> pages_;
};
