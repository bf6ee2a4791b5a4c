#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <stdexcept>

// A data source that cannot be opened or read; the text says why.
class DataTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The records of one table: values by column, a missing value as an invalid
// QVariant, text as QString, long binary values (pictures) as QByteArray.
struct DataTable {
    QStringList columns;
    QList<QVariantList> rows;

    QString text(int row, int column) const { return textOf(rows.at(row).at(column)); }
    int columnIndex(const QString& name) const; // without regard to case; -1 when missing
    // A value as the import shows it: binary values have no text.
    static QString textOf(const QVariant& value);
};

// The records of one table read one at a time, in order, so that a table of any length
// passes through in little memory. Values as in DataTable.
class TableRows {
public:
    virtual ~TableRows() = default;
    const QStringList& columns() const { return columns_; }
    // The next record's values, one per column (a record may stop short: the values after
    // its last are empty); false after the last. Throws DataTableError when the table cannot
    // be read on.
    virtual bool next(QVariantList& values) = 0;

protected:
    QStringList columns_;
};

// The rows of a table held in memory.
class DataTableRows : public TableRows {
public:
    explicit DataTableRows(DataTable table);
    bool next(QVariantList& values) override;

private:
    QList<QVariantList> rows_;
    qsizetype next_ = 0;
};

// The tables of another program's database file, read through its own reader.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual QStringList tableNames() const = 0;
    // The records of the table, read as they are asked for; the source outlives them.
    // Throws DataTableError when the table cannot be read.
    virtual std::unique_ptr<TableRows> openRows(const QString& name) const = 0;
    // The whole table; throws DataTableError when it cannot be read.
    DataTable readTable(const QString& name) const;
};

namespace DataTables {

// An Access (Jet) database; its user tables, system tables left out.
std::unique_ptr<TableSource> openAccess(const QString& path);
// A dBase table file: one table named after the file.
std::unique_ptr<TableSource> openDbase(const QString& path);
// A Paradox table file: one table named after the file.
std::unique_ptr<TableSource> openParadox(const QString& path);

// The tables of a SQL Server database through ODBC (FreeTDS). The user name
// and password go to the driver as its own fields, never into the connection
// text, and are not kept once connected.
std::unique_ptr<TableSource> openSqlServer(const QString& server, const QString& database,
                                           const QString& user, const QString& password);

// The file starts as a Jet (Access) database does.
bool isJetDatabase(const QString& path);

} // namespace DataTables
