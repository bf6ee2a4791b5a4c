#include "persondata/DataTables.h"

#include "persondata/ParadoxFileStream.h"
#include "persondata/RefusalText.h"
#include "platform/AnsiCodec.h"
#include "platform/FormatDateTime.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtEndian>
#include <cstdlib>
#include <mdbtools.h>
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

QString DataTable::text(int row, int column) const {
    const QVariant& value = rows.at(row).at(column);
    return value.typeId() == QMetaType::QByteArray ? QString() : value.toString();
}

int DataTable::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

namespace {

DataTableError fileCannotOpen() {
    return DataTableError(RefusalText("FileCannotOpen", QStringLiteral("文件无法打开")));
}

DataTableError notParadoxTable() {
    return DataTableError(RefusalText("NotParadoxTable", QStringLiteral("这不是 Paradox 数据表文件")));
}

DataTableError notAccessDatabase() {
    return DataTableError(RefusalText("NotAccessDatabase", QStringLiteral("这不是 Access 数据库文件")));
}

DataTableError fileMissing() {
    return DataTableError(RefusalText("FileMissing", QStringLiteral("文件不存在")));
}

QString dateText(const QDate& date) {
    const QString separator(DateSeparator());
    return date.toString(QStringLiteral("yyyy")) + separator + date.toString(QStringLiteral("MM")) +
           separator + date.toString(QStringLiteral("dd"));
}

// ---- Access through mdbtools

class AccessSource : public TableSource {
public:
    explicit AccessSource(const QString& path) {
        // Older Jet files keep 8-bit text in the system's code page.
        qputenv("MDB_JET3_CHARSET", AnsiCodec::codePage());
        mdb_ = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb_ || !mdb_read_catalog(mdb_, MDB_TABLE)) {
            if (mdb_)
                mdb_close(mdb_);
            throw notAccessDatabase();
        }
        mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
    }
    ~AccessSource() override { mdb_close(mdb_); }
    AccessSource(const AccessSource&) = delete;
    AccessSource& operator=(const AccessSource&) = delete;

    QStringList tableNames() const override {
        QStringList names;
        for (guint i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                names.append(QString::fromUtf8(entry->object_name));
        }
        return names;
    }

    DataTable readTable(const QString& name) const override {
        QByteArray tableName = name.toUtf8();
        MdbTableDef* table = mdb_read_table_by_name(mdb_, tableName.data(), MDB_TABLE);
        if (!table)
            throw DataTableError(RefusalText("TableUnreadable", QStringLiteral("数据表无法读取")));
        DataTable result;
        try {
            readRows(table, result);
        } catch (...) {
            mdb_free_tabledef(table);
            throw;
        }
        mdb_free_tabledef(table);
        return result;
    }

private:
    void readRows(MdbTableDef* table, DataTable& result) const {
        if (!mdb_read_columns(table))
            throw DataTableError(
                RefusalText("TableColumnsUnreadable", QStringLiteral("数据表的字段无法读取")));
        mdb_rewind_table(table);
        const int count = int(table->num_cols);
        std::vector<QByteArray> buffers(count, QByteArray(MDB_BIND_SIZE, '\0'));
        std::vector<int> lengths(count, 0);
        for (int i = 0; i < count; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            result.columns.append(QString::fromUtf8(column->name));
            mdb_bind_column(table, i + 1, buffers[i].data(), &lengths[i]);
        }
        while (mdb_fetch_row(table)) {
            QVariantList row;
            for (int i = 0; i < count; ++i)
                row.append(value(static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i)), buffers[i],
                                 lengths[i]));
            result.rows.append(row);
        }
    }

    QVariant value(MdbColumn* column, const QByteArray& buffer, int length) const {
        if (length <= 0)
            return {};
        if (column->col_type == MDB_OLE) {
            size_t size = 0;
            void* bytes = mdb_ole_read_full(mdb_, column, &size);
            if (!bytes)
                return {};
            const QByteArray data(static_cast<const char*>(bytes), qsizetype(size));
            free(bytes);
            return data;
        }
        if (column->col_type == MDB_BINARY)
            return buffer.left(length);
        return QString::fromUtf8(buffer.constData()); // bound text ends with a NUL
    }

    MdbHandle* mdb_ = nullptr;
};

// ---- dBase through shapelib

class DbaseSource : public TableSource {
public:
    explicit DbaseSource(const QString& path) : path_(path) {}
    QStringList tableNames() const override { return {QFileInfo(path_).fileName()}; }

    DataTable readTable(const QString&) const override {
        DBFHandle dbf = DBFOpen(QFile::encodeName(path_).constData(), "rb");
        if (!dbf)
            throw DataTableError(RefusalText("NotDbaseTable", QStringLiteral("这不是 dBase 数据表文件")));
        if (!headerAgreesWithFile(*dbf, QFileInfo(path_).size())) {
            DBFClose(dbf);
            throw DataTableError(RefusalText("DbaseTableDamaged",
                                             QStringLiteral("dBase 数据表已损坏：表头与字段和文件大小不符")));
        }
        DataTable result;
        const int fields = DBFGetFieldCount(dbf);
        std::vector<DBFFieldType> types;
        for (int i = 0; i < fields; ++i) {
            char name[XBASE_FLDNAME_LEN_READ + 1] = {};
            types.push_back(DBFGetFieldInfo(dbf, i, name, nullptr, nullptr));
            result.columns.append(AnsiCodec::toUnicode(name));
        }
        const int records = DBFGetRecordCount(dbf);
        for (int record = 0; record < records; ++record) {
            if (DBFIsRecordDeleted(dbf, record))
                continue;
            QVariantList row;
            for (int i = 0; i < fields; ++i)
                row.append(value(dbf, record, i, types[i]));
            result.rows.append(row);
        }
        DBFClose(dbf);
        return result;
    }

private:
    // The fields lie inside the record, and the records the header counts inside the file.
    static bool headerAgreesWithFile(const DBFInfo& dbf, qint64 fileSize) {
        if (dbf.nRecords < 0 || dbf.nFields <= 0 || dbf.nRecordLength <= 0 ||
            dbf.nHeaderLength < 32 + 32 * dbf.nFields)
            return false;
        for (int i = 0; i < dbf.nFields; ++i) {
            if (dbf.panFieldOffset[i] < 1 || dbf.panFieldSize[i] < 0 ||
                dbf.panFieldOffset[i] + dbf.panFieldSize[i] > dbf.nRecordLength)
                return false;
        }
        return dbf.nHeaderLength + qint64(dbf.nRecords) * dbf.nRecordLength <= fileSize;
    }

    static QVariant value(DBFHandle dbf, int record, int field, DBFFieldType type) {
        if (DBFIsAttributeNULL(dbf, record, field))
            return {};
        const QString text = AnsiCodec::toUnicode(DBFReadStringAttribute(dbf, record, field)).trimmed();
        if (type == FTDate) {
            const QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
            return date.isValid() ? dateText(date) : text;
        }
        return text;
    }

    QString path_;
};

// ---- Paradox through pxlib

class ParadoxSource : public TableSource {
public:
    explicit ParadoxSource(const QString& path) : path_(path) {}
    QStringList tableNames() const override { return {QFileInfo(path_).fileName()}; }

    DataTable readTable(const QString&) const override {
        checkBlocks();
        ParadoxFileStream file(path_);
        if (!file.stream())
            throw fileCannotOpen();
        pxdoc_t* doc = PX_new();
        if (!doc)
            throw notParadoxTable();
        if (PX_open_fp(doc, file.stream()) < 0) {
            // When pxlib gives up on the block chain it frees its index but keeps pointing at it.
            doc->px_indexdata = nullptr;
            PX_delete(doc);
            throw notParadoxTable();
        }
        file.endOpening();
        if (!recordsFitBlocks(doc)) {
            PX_close(doc);
            PX_delete(doc);
            throwDamaged();
        }
        DataTable result;
        const int fields = PX_get_num_fields(doc);
        for (int i = 0; i < fields; ++i)
            result.columns.append(AnsiCodec::toUnicode(PX_get_field(doc, i)->px_fname));
        QByteArray record(doc->px_head->px_recordsize, '\0');
        const int records = PX_get_num_records(doc);
        for (int r = 0; r < records; ++r) {
            if (!PX_get_record(doc, r, record.data()))
                continue;
            QVariantList row;
            int offset = 0;
            for (int i = 0; i < fields; ++i) {
                const pxfield_t* field = PX_get_field(doc, i);
                row.append(value(doc, record.data() + offset, *field));
                offset += field->px_flen;
            }
            result.rows.append(row);
        }
        PX_close(doc);
        PX_delete(doc);
        return result;
    }

private:
    [[noreturn]] static void throwDamaged() {
        throw DataTableError(
            RefusalText("ParadoxTableDamaged", QStringLiteral("Paradox 数据表已损坏：表头与数据块不符")));
    }

    // Each field takes at least its type, size and name pointer in the header, which starts
    // them no earlier than the end of the oldest header layout.
    static constexpr qint64 FirstFieldDescriptor = 0x58;
    static constexpr qint64 FieldDescriptorBytes = 6;

    // pxlib walks the chain of data blocks from the header without bounds: the header's
    // blocks must lie inside the file and their chain must end. It also reads a name for
    // each field the header counts, byte by byte: the fields must fit the header.
    void checkBlocks() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            throw fileCannotOpen();
        const QByteArray header = file.read(0x78);
        if (header.size() < 0x78)
            throw notParadoxTable();
        const auto u16 = [&](qint64 at) { return qFromLittleEndian<quint16>(header.constData() + at); };
        const qint64 headerSize = u16(0x02);
        const qint64 blockSize = qint64(quint8(header[0x05])) * 1024;
        const qint64 blocks = u16(0x0C);
        const qint64 fields = u16(0x21);
        if (blockSize == 0 || blockSize > 32 * 1024 || headerSize < 0x78 ||
            headerSize + blocks * blockSize > file.size() || fields == 0 ||
            FirstFieldDescriptor + fields * FieldDescriptorBytes > headerSize)
            throwDamaged();
        qint64 block = u16(0x0E);
        for (qint64 steps = 0; block != 0; ++steps) {
            if (block > blocks || steps >= blocks || !file.seek(headerSize + (block - 1) * blockSize))
                throwDamaged();
            const QByteArray link = file.read(2);
            if (link.size() < 2)
                throwDamaged();
            block = qFromLittleEndian<quint16>(link.constData());
        }
    }

    // Each field's value lies inside the record that pxlib reads, and the records the
    // header counts inside the blocks.
    static bool recordsFitBlocks(pxdoc_t* doc) {
        const pxhead_t& head = *doc->px_head;
        qint64 length = 0;
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            const pxfield_t* field = PX_get_field(doc, i);
            if (!field || field->px_flen < 0)
                return false;
            length += field->px_flen;
        }
        return head.px_recordsize > 0 && length <= head.px_recordsize && head.px_numrecords >= 0 &&
               qint64(head.px_numrecords) * head.px_recordsize <=
                   qint64(head.px_fileblocks) * head.px_maxtablesize * 1024;
    }

    static QVariant value(pxdoc_t* doc, char* data, const pxfield_t& field) {
        switch (field.px_ftype) {
        case pxfAlpha: {
            char* text = nullptr;
            if (PX_get_data_alpha(doc, data, field.px_flen, &text) <= 0 || !text)
                return {};
            const QString result = AnsiCodec::toUnicode(text);
            doc->free(doc, text);
            return result;
        }
        case pxfShort: {
            short number = 0;
            return PX_get_data_short(doc, data, field.px_flen, &number) > 0 ? QVariant(int(number))
                                                                            : QVariant();
        }
        case pxfLong:
        case pxfAutoInc: {
            long number = 0;
            return PX_get_data_long(doc, data, field.px_flen, &number) > 0 ? QVariant(qint64(number))
                                                                           : QVariant();
        }
        case pxfDate: {
            long days = 0;
            if (PX_get_data_long(doc, data, field.px_flen, &days) <= 0)
                return {};
            return dateText(QDate(1, 1, 1).addDays(days - 1));
        }
        case pxfNumber:
        case pxfCurrency: {
            double number = 0;
            return PX_get_data_double(doc, data, field.px_flen, &number) > 0
                       ? QVariant(QString::number(number, 'g', 15))
                       : QVariant();
        }
        case pxfLogical: {
            char flag = 0;
            if (PX_get_data_byte(doc, data, field.px_flen, &flag) <= 0)
                return {};
            return flag ? QStringLiteral("True") : QStringLiteral("False");
        }
        default:
            return {};
        }
    }

    QString path_;
};

// ---- SQL Server through ODBC

// An ODBC attribute value in braces, so that no character of it can end the attribute.
QString odbcValue(const QString& value) {
    return '{' + QString(value).replace('}', QStringLiteral("}}")) + '}';
}

class SqlServerSource : public TableSource {
public:
    SqlServerSource(const QString& server, const QString& database, const QString& user,
                    const QString& password)
        : name_(QStringLiteral("sqlserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        db.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2")
                               .arg(odbcValue(server), odbcValue(database)));
        db.setUserName(odbcValue(user));
        db.setPassword(odbcValue(password));
        const bool opened = db.open();
        db.setPassword(QString());
        if (!opened) {
            const std::string message = db.lastError().text().toStdString();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DataTableError(message);
        }
    }
    ~SqlServerSource() override {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    SqlServerSource(const SqlServerSource&) = delete;
    SqlServerSource& operator=(const SqlServerSource&) = delete;

    QStringList tableNames() const override {
        return QSqlDatabase::database(name_, false).tables(QSql::Tables);
    }

    DataTable readTable(const QString& name) const override {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (!db.tables(QSql::Tables).contains(name))
            throw DataTableError(RefusalText("NoSuchTable", QStringLiteral("没有这个数据表")));
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT * FROM ") +
                        db.driver()->escapeIdentifier(name, QSqlDriver::TableName)))
            throw DataTableError(query.lastError().text().toStdString());
        DataTable result;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            result.columns.append(record.fieldName(i));
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < record.count(); ++i)
                row.append(query.isNull(i) ? QVariant() : query.value(i));
            result.rows.append(row);
        }
        return result;
    }

private:
    QString name_;
};

} // namespace

namespace DataTables {

std::unique_ptr<TableSource> openSqlServer(const QString& server, const QString& database,
                                           const QString& user, const QString& password) {
    return std::make_unique<SqlServerSource>(server, database, user, password);
}

std::unique_ptr<TableSource> openAccess(const QString& path) {
    if (!isJetDatabase(path))
        throw notAccessDatabase();
    return std::make_unique<AccessSource>(path);
}

std::unique_ptr<TableSource> openDbase(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw fileMissing();
    return std::make_unique<DbaseSource>(path);
}

std::unique_ptr<TableSource> openParadox(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw fileMissing();
    return std::make_unique<ParadoxSource>(path);
}

bool isJetDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.size() == 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
           (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

} // namespace DataTables
