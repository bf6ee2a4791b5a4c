#pragma once

#include "persondata/PersonRecords.h"
#include "persondata/SharedRoutines.h"
#include "platform/DBGridEh.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QList>
#include <QStringList>

class PersonConnection;

// The quick data entry's records: new persons typed or pasted into a grid, each with
// up to two photos, kept in memory until Save writes them all in one transaction and
// numbers them after the records already in the table. The grid shows one column per
// shown person field and, below the records, an empty row where typing starts a new one.
class TQuickEntryModel : public QAbstractTableModel, public GridPasteTarget {
    Q_OBJECT
public:
    enum class SaveResult { Saved, Empty, Failed, NumberingFailed };

    explicit TQuickEntryModel(QObject* parent = nullptr);

    // The person fields of the database and those of them the grid shows; drops every record.
    void setFields(const QList<PersonField>& fields, const QStringList& shownFields);
    const QStringList& shownFields() const { return shownFields_; }

    int recordCount() const { return int(records_.size()); }
    bool isNewRow(int row) const { return row == recordCount(); }
    // The text of a person field of a record.
    QString value(int row, const QString& field) const;
    // Stores a text in a person field; the empty row becomes a new record. A text longer
    // than the field is refused (refused is emitted) and false returned.
    bool setValue(int row, const QString& field, const QString& text);
    QByteArray photo(int row, PersonRecords::Photo photo) const;
    // Stores a photo's bytes (empty: none); the empty row becomes a new record.
    void setPhoto(int row, PersonRecords::Photo photo, const QByteArray& bytes);
    void deleteRecord(int row);
    void deleteAll();

    // Writes the records to the database in one transaction: deleted saved records are
    // removed, changed ones rewritten, new ones inserted; then every record, in AutoId
    // order, is numbered from the first one's OrderBH, or after the largest OrderBH of
    // the table when it has none. On success the records are sorted by AutoId; on failure
    // nothing is written and the records stay as they were (error() says why).
    SaveResult save(PersonConnection& connection);
    const QString& error() const { return error_; }
    qint64 autoId(int row) const { return records_.at(row).autoId; }
    int orderNumber(int row) const { return records_.at(row).orderNumber; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Fills the cells, lines past the last record becoming new records: all or none.
    bool pasteCells(const QList<GridCell>& cells) override;

signals:
    // A text was refused; the records are as they were.
    void refused(const QString& message);

private:
    struct Record {
        qint64 autoId = 0; // 0 until saved
        int orderNumber = 0;
        QStringList values; // by field
        QByteArray photos[2];
        qint64 bookmark = 0;
        bool changed = true;
    };

    int fieldIndex(const QString& field) const;
    // The record of a row, a new one for the empty row.
    Record& recordAt(int row);
    // Refuses a text that does not fit its field; false after emitting refused.
    bool fits(const QString& field, const QString& text);
    void writeRecords(PersonConnection& connection, QList<Record>& records);
    void numberRecords(PersonConnection& connection, QList<Record>& records);

    QList<PersonField> fields_;
    QStringList shownFields_;
    QList<Record> records_;
    QList<qint64> deletedAutoIds_;
    qint64 nextBookmark_ = 1;
    QString error_;
};
