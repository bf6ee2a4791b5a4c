/*
 * Reads whole tables from Access, dBase and Paradox files and from SQL Server as rows of QVariant
 * values. The functions at the end make a TableSource after at most a quick look at the path. Its
 * openRows makes a forward cursor whose next fills one row at a time, and readTable drains such a
 * cursor into memory. Access and SQL Server cursors share their source's handle or connection and
 * must be destroyed before it, while dBase and Paradox cursors each open the file again. Failures
 * to open or to make sense of a source are thrown as DataTableError, and an absent value becomes
 * an empty QVariant.
 */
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

// Bytes give a null string instead of being decoded as text, so a picture or other binary value
// looks the same as an empty one here.
QString DataTable::textOf(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? QString() : value.toString();
}

// Letter case is ignored and the first match wins, so of two columns named "Name" and "NAME" the
// second cannot be reached by name. An unknown name gives -1, which callers must check before
// indexing.
int DataTable::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

DataTableRows::DataTableRows(DataTable table) : rows_(std::move(table.rows)) {
    columns_ = std::move(table.columns);
}

// After the last row it keeps returning false and leaves values as the caller had it.
bool DataTableRows::next(QVariantList& values) {
    if (next_ >= rows_.size())
        return false;
    values = rows_[next_++];
    return true;
}

// The cursor lives until the return, so the whole table is held in memory at once. An exception
// from openRows or next passes through and no partial table is returned.
DataTable TableSource::readTable(const QString& name) const {
    const std::unique_ptr<TableRows> rows = openRows(name);
    DataTable table;
    table.columns = rows->columns();
    for (QVariantList values; rows->next(values);)
        table.rows.append(values);
    return table;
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

// The parts are formatted separately and joined, so that Qt never reads the separator as part of a
// date format. With "/" as separator, 7 March 2024 becomes 2024/03/07.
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
        // The variable above belongs to the whole process and has to be set before this call,
        // because mdbtools sets up its character conversion while opening.
        mdb_ = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!mdb_ || !mdb_read_catalog(mdb_, MDB_TABLE)) {
            // The destructor does not run for an object whose constructor throws, so the handle is
            // closed here if it was opened.
            if (mdb_)
                mdb_close(mdb_);
            throw notAccessDatabase();
        }
        // Sets the form in which mdbtools writes dates as text. Access dates arrive in the bound
        // buffers already formatted and do not pass through dateText.
        mdb_set_date_fmt(mdb_, "%Y-%m-%d %H:%M:%S");
    }
    // Every AccessRows uses this same handle, so cursors must be gone before their source is.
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

    std::unique_ptr<TableRows> openRows(const QString& name) const override {
        return std::make_unique<AccessRows>(mdb_, name);
    }

private:
    // The rows of one table, fetched into bound buffers.
    class AccessRows : public TableRows {
    public:
        AccessRows(MdbHandle* mdb, const QString& name) : mdb_(mdb) {
            // A local copy, since mdbtools takes the name as a writable char pointer.
            QByteArray tableName = name.toUtf8();
            table_ = mdb_read_table_by_name(mdb_, tableName.data(), MDB_TABLE);
            if (!table_)
                throw DataTableError(RefusalText("TableUnreadable", QStringLiteral("数据表无法读取")));
            if (!mdb_read_columns(table_)) {
                // As in the source's constructor, a throw here skips the destructor, so the table
                // definition is freed first.
                mdb_free_tabledef(table_);
                throw DataTableError(
                    RefusalText("TableColumnsUnreadable", QStringLiteral("数据表的字段无法读取")));
            }
            mdb_rewind_table(table_);
            const int count = int(table_->num_cols);
            // mdbtools keeps the raw addresses of these buffers and lengths and writes to them on
            // each fetch. Both vectors therefore get their final size before binding and must not
            // be resized afterwards. The assigned arrays share one block of memory at first; the
            // non-const data() call below gives each column its own.
            buffers_.assign(count, QByteArray(MDB_BIND_SIZE, '\0'));
            lengths_.assign(count, 0);
            for (int i = 0; i < count; ++i) {
                columns_.append(QString::fromUtf8(column(i)->name));
                // mdbtools numbers columns from 1 when binding, whereas its column array starts at
                // 0.
                mdb_bind_column(table_, i + 1, buffers_[i].data(), &lengths_[i]);
            }
        }
        ~AccessRows() override { mdb_free_tabledef(table_); }
        AccessRows(const AccessRows&) = delete;
        AccessRows& operator=(const AccessRows&) = delete;

        bool next(QVariantList& values) override {
            // The fetch fills the bound buffers and lengths, so the values must be taken from them
            // before the next fetch overwrites them.
            if (!mdb_fetch_row(table_))
                return false;
            values.clear();
            for (int i = 0; i < int(buffers_.size()); ++i)
                values.append(value(column(i), buffers_[i], lengths_[i]));
            return true;
        }

    private:
        MdbColumn* column(int i) const {
            return static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i));
        }

        QVariant value(MdbColumn* column, const QByteArray& buffer, int length) const {
            // A length of zero stands for both NULL and an empty value, so the two cannot be told
            // apart in the result.
            if (length <= 0)
                return {};
            // An OLE value can be larger than the bound buffer, so mdbtools gathers it in full
            // into memory that this code must free. It is copied into data before that.
            if (column->col_type == MDB_OLE) {
                size_t size = 0;
                void* bytes = mdb_ole_read_full(mdb_, column, &size);
                if (!bytes)
                    return {};
                const QByteArray data(static_cast<const char*>(bytes), qsizetype(size));
                free(bytes);
                return data;
            }
            // Binary data may contain zero bytes, so its end comes from the length and not from a
            // terminator.
            if (column->col_type == MDB_BINARY)
                return buffer.left(length);
            return QString::fromUtf8(buffer.constData()); // bound text ends with a NUL
        }

        MdbHandle* mdb_;
        MdbTableDef* table_ = nullptr;
        std::vector<QByteArray> buffers_;
        std::vector<int> lengths_;
    };

    MdbHandle* mdb_ = nullptr;
};

// ---- dBase through shapelib

class DbaseSource : public TableSource {
public:
    explicit DbaseSource(const QString& path) : path_(path) {}
    QStringList tableNames() const override { return {QFileInfo(path_).fileName()}; }

    // The file is the only table, so the name is ignored. Each cursor opens the file itself and
    // keeps its own position.
    std::unique_ptr<TableRows> openRows(const QString&) const override {
        return std::make_unique<DbaseRows>(path_);
    }

private:
    class DbaseRows : public TableRows {
    public:
        explicit DbaseRows(const QString& path) {
            dbf_ = DBFOpen(QFile::encodeName(path).constData(), "rb");
            if (!dbf_)
                throw DataTableError(RefusalText("NotDbaseTable", QStringLiteral("这不是 dBase 数据表文件")));
            // Checked before any field or record is read, since the reads that follow rely on the
            // header's offsets and counts. The file is closed by hand because the destructor will
            // not run after the throw.
            if (!headerAgreesWithFile(*dbf_, QFileInfo(path).size())) {
                DBFClose(dbf_);
                throw DataTableError(RefusalText(
                    "DbaseTableDamaged", QStringLiteral("dBase 数据表已损坏：表头与字段和文件大小不符")));
            }
            for (int i = 0; i < DBFGetFieldCount(dbf_); ++i) {
                // One byte more than the longest name, all zero, so the name is terminated.
                char name[XBASE_FLDNAME_LEN_READ + 1] = {};
                types_.push_back(DBFGetFieldInfo(dbf_, i, name, nullptr, nullptr));
                columns_.append(AnsiCodec::toUnicode(name));
            }
        }
        ~DbaseRows() override { DBFClose(dbf_); }
        DbaseRows(const DbaseRows&) = delete;
        DbaseRows& operator=(const DbaseRows&) = delete;

        // Skips records marked as deleted. With records 0, 1 and 2, of which 1 is deleted, the
        // calls deliver 0, then 2, then return false. record_ moves on only after the values are
        // read, as they are read by its number.
        bool next(QVariantList& values) override {
            while (record_ < DBFGetRecordCount(dbf_) && DBFIsRecordDeleted(dbf_, record_))
                ++record_;
            if (record_ >= DBFGetRecordCount(dbf_))
                return false;
            values.clear();
            for (int i = 0; i < int(types_.size()); ++i)
                values.append(value(dbf_, record_, i, types_[i]));
            ++record_;
            return true;
        }

    private:
        DBFHandle dbf_ = nullptr;
        std::vector<DBFFieldType> types_;
        int record_ = 0;
    };

    // The fields lie inside the record, and the records the header counts inside the file.
    static bool headerAgreesWithFile(const DBFInfo& dbf, qint64 fileSize) {
        // The header needs 32 bytes of its own and 32 for each field, so three fields require at
        // least 128.
        if (dbf.nRecords < 0 || dbf.nFields <= 0 || dbf.nRecordLength <= 0 ||
            dbf.nHeaderLength < 32 + 32 * dbf.nFields)
            return false;
        for (int i = 0; i < dbf.nFields; ++i) {
            // Offset 0 of a record is its deletion mark, so fields start at 1. A field of 10 bytes
            // at offset 1 needs a record length of at least 11.
            if (dbf.panFieldOffset[i] < 1 || dbf.panFieldSize[i] < 0 ||
                dbf.panFieldOffset[i] + dbf.panFieldSize[i] > dbf.nRecordLength)
                return false;
        }
        // Widened to 64 bits before multiplying: 3,000,000 records of 1,000 bytes would overflow
        // an int. The file may be longer than the records need, but not shorter.
        return dbf.nHeaderLength + qint64(dbf.nRecords) * dbf.nRecordLength <= fileSize;
    }

    // Everything but NULL is returned as text, numbers included, without the padding around it. A
    // date such as 20240307 is rewritten by dateText; one that does not parse keeps its original
    // text.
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

    std::unique_ptr<TableRows> openRows(const QString&) const override {
        // Has to come before ParadoxRows, whose constructor lets pxlib follow the block chain.
        checkBlocks();
        return std::make_unique<ParadoxRows>(path_);
    }

private:
    class ParadoxRows : public TableRows {
    public:
        // file_ is declared before doc_ and destroyed only after the destructor's body has closed
        // the document, so pxlib has its stream for as long as it may use it.
        explicit ParadoxRows(const QString& path) : file_(path) {
            if (!file_.stream())
                throw fileCannotOpen();
            doc_ = PX_new();
            if (!doc_)
                throw notParadoxTable();
            if (PX_open_fp(doc_, file_.stream()) < 0) {
                // When pxlib gives up on the block chain it frees its index but keeps pointing at it.
                doc_->px_indexdata = nullptr;
                PX_delete(doc_);
                throw notParadoxTable();
            }
            file_.endOpening();
            // This check uses the header and fields as pxlib parsed them, so it can only follow a
            // successful open. From here on a failure needs the full close().
            if (!recordsFitBlocks(doc_)) {
                close();
                throwDamaged();
            }
            for (int i = 0; i < PX_get_num_fields(doc_); ++i)
                columns_.append(AnsiCodec::toUnicode(PX_get_field(doc_, i)->px_fname));
            // PX_get_record writes a whole record here. recordsFitBlocks has ensured that the size
            // is positive and that the field widths add up to no more than it.
            record_.resize(doc_->px_head->px_recordsize);
        }
        ~ParadoxRows() override { close(); }
        ParadoxRows(const ParadoxRows&) = delete;
        ParadoxRows& operator=(const ParadoxRows&) = delete;

        bool next(QVariantList& values) override {
            for (; next_ < PX_get_num_records(doc_); ++next_) {
                // A record pxlib cannot deliver is passed over and does not end the table.
                if (!PX_get_record(doc_, next_, record_.data()))
                    continue;
                values.clear();
                int offset = 0;
                for (int i = 0; i < columns_.size(); ++i) {
                    const pxfield_t* field = PX_get_field(doc_, i);
                    values.append(value(doc_, record_.data() + offset, *field));
                    // Fields lie one after another without gaps: widths of 10, 4 and 8 put them at
                    // offsets 0, 10 and 14. The offset must advance for types that value() does
                    // not read, too.
                    offset += field->px_flen;
                }
                // The return leaves the loop before its own increment, so without this line the
                // same record would come again.
                ++next_;
                return true;
            }
            return false;
        }

    private:
        // Shared by the destructor and the constructor's failure path. PX_delete frees the
        // document that PX_close still needs, so it comes last.
        void close() {
            PX_close(doc_);
            PX_delete(doc_);
        }

        ParadoxFileStream file_;
        pxdoc_t* doc_ = nullptr;
        QByteArray record_;
        int next_ = 0;
    };

    [[noreturn]] static void throwDamaged() {
        throw DataTableError(
            RefusalText("ParadoxTableDamaged", QStringLiteral("Paradox 数据表已损坏：表头与数据块不符")));
    }

    // Each field takes at least its type, size and name pointer in the header, which starts
    // them no earlier than the end of the oldest header layout.
    static constexpr qint64 FirstFieldDescriptor = 0x58;
    // With 20 fields the header must reach at least 88 + 20 * 6 = 208 bytes.
    static constexpr qint64 FieldDescriptorBytes = 6;

    // pxlib walks the chain of data blocks from the header without bounds: the header's
    // blocks must lie inside the file and their chain must end. It also reads a name for
    // each field the header counts, byte by byte: the fields must fit the header.
    void checkBlocks() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly))
            throw fileCannotOpen();
        // A file too short for these bytes is refused as not being Paradox; one whose numbers
        // contradict each other is reported as damaged.
        const QByteArray header = file.read(0x78);
        if (header.size() < 0x78)
            throw notParadoxTable();
        const auto u16 = [&](qint64 at) { return qFromLittleEndian<quint16>(header.constData() + at); };
        const qint64 headerSize = u16(0x02);
        // The header gives the block size in units of 1024 bytes, so 4 means 4096.
        const qint64 blockSize = qint64(quint8(header[0x05])) * 1024;
        const qint64 blocks = u16(0x0C);
        const qint64 fields = u16(0x21);
        if (blockSize == 0 || blockSize > 32 * 1024 || headerSize < 0x78 ||
            headerSize + blocks * blockSize > file.size() || fields == 0 ||
            FirstFieldDescriptor + fields * FieldDescriptorBytes > headerSize)
            throwDamaged();
        qint64 block = u16(0x0E);
        // Blocks are numbered from 1, and 0 ends the chain, so an empty table skips the loop. With
        // a 2048-byte header and 4096-byte blocks, block 3 starts at 2048 + 2 * 4096 = 10240, and
        // its first two bytes name the next block. A chain with more steps than there are blocks
        // must have repeated one, so counting steps is enough to stop a loop.
        for (qint64 steps = 0; block != 0; ++steps) {
            if (block > blocks || steps >= blocks || !file.seek(headerSize + (block - 1) * blockSize))
                throwDamaged();
            const QByteArray link = file.read(2);
            if (link.size() < 2)
                throwDamaged();
            block = qFromLittleEndian<quint16>(link.constData());
        }
    }

    // The width pxlib copies a value of a fixed-size type into; 0 for the others.
    static int fixedWidth(char type) {
        switch (type) {
        case pxfLogical:
            return 1;
        case pxfShort:
            return 2;
        case pxfLong:
        case pxfAutoInc:
        case pxfDate:
            return 4;
        case pxfNumber:
        case pxfCurrency:
            return 8;
        default:
            return 0;
        }
    }

    // Each field's value lies inside the record that pxlib reads, a fixed-size value has its
    // type's width, and the records the header counts lie inside the blocks.
    static bool recordsFitBlocks(pxdoc_t* doc) {
        const pxhead_t& head = *doc->px_head;
        qint64 length = 0;
        for (int i = 0; i < PX_get_num_fields(doc); ++i) {
            const pxfield_t* field = PX_get_field(doc, i);
            if (!field || field->px_flen < 0)
                return false;
            const int width = fixedWidth(field->px_ftype);
            // A 4-byte pxfLong declared as 2 bytes wide is refused, because reading it would run
            // into the following field or past the record. A width of 0 means there is no fixed
            // size to compare with.
            if (width && field->px_flen != width)
                return false;
            length += field->px_flen;
        }
        // px_maxtablesize counts units of 1024 bytes. Three blocks of 2 units have room for 6144
        // bytes, so with 100-byte records a count of 61 passes and 62 does not.
        return head.px_recordsize > 0 && length <= head.px_recordsize && head.px_numrecords >= 0 &&
               qint64(head.px_numrecords) * head.px_recordsize <=
                   qint64(head.px_fileblocks) * head.px_maxtablesize * 1024;
    }

    // The pxlib getters return a positive number only when there is a value, so NULL and failed
    // reads both give an empty QVariant. Types without a case do so as well, which keeps each
    // value at its column's index.
    static QVariant value(pxdoc_t* doc, char* data, const pxfield_t& field) {
        switch (field.px_ftype) {
        case pxfAlpha: {
            char* text = nullptr;
            if (PX_get_data_alpha(doc, data, field.px_flen, &text) <= 0 || !text)
                return {};
            const QString result = AnsiCodec::toUnicode(text);
            // pxlib allocated the text with the document's own allocator, so it goes back through
            // the matching function once converted.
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
            // Day 1 is 1 January of year 1, hence the minus one: 719163 gives 1 January 1970.
            return dateText(QDate(1, 1, 1).addDays(days - 1));
        }
        case pxfNumber:
        case pxfCurrency: {
            double number = 0;
            // Fifteen significant digits hide binary rounding, so 0.30000000000000004 becomes 0.3.
            // From 1e15 upwards the text switches to exponent form.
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
    // A closing brace is doubled: a}b becomes {a}}b}.
    return '{' + QString(value).replace('}', QStringLiteral("}}")) + '}';
}

// The connection lives in Qt's global registry under a random name, so several sources can be open
// at once. The object keeps only that name and looks the connection up for each use; passing false
// there stops Qt from reopening a closed connection.
class SqlServerSource : public TableSource {
public:
    SqlServerSource(const QString& server, const QString& database, const QString& user,
                    const QString& password)
        : name_(QStringLiteral("sqlserver-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        // Both values go into one arg call, so a "%2" inside the server name is not taken for the
        // database's place.
        db.setDatabaseName(QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2")
                               .arg(odbcValue(server), odbcValue(database)));
        db.setUserName(odbcValue(user));
        db.setPassword(odbcValue(password));
        const bool opened = db.open();
        // Only open() needs the password, so Qt's connection object does not keep it for the life
        // of the source.
        db.setPassword(QString());
        if (!opened) {
            // The error text is copied first, because the next line gives up the handle it comes
            // from. removeDatabase expects no handle to the connection to remain.
            const std::string message = db.lastError().text().toStdString();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DataTableError(message);
        }
    }
    ~SqlServerSource() override {
        // The temporary handle is gone by the end of this statement, before the connection is
        // removed. A QueryRows still alive would hold on to the connection, so cursors have to be
        // destroyed first.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    SqlServerSource(const SqlServerSource&) = delete;
    SqlServerSource& operator=(const SqlServerSource&) = delete;

    QStringList tableNames() const override {
        return QSqlDatabase::database(name_, false).tables(QSql::Tables);
    }

    std::unique_ptr<TableRows> openRows(const QString& name) const override {
        return std::make_unique<QueryRows>(QSqlDatabase::database(name_, false), name);
    }

private:
    class QueryRows : public TableRows {
    public:
        QueryRows(const QSqlDatabase& db, const QString& name) : query_(db) {
            // The name must match a listed table exactly, including letter case, before it becomes
            // part of the SQL text, where it is also quoted as an identifier.
            if (!db.tables(QSql::Tables).contains(name))
                throw DataTableError(RefusalText("NoSuchTable", QStringLiteral("没有这个数据表")));
            // Must be set before exec to take effect. Rows are read once in order, so earlier ones
            // need not be cached.
            query_.setForwardOnly(true);
            if (!query_.exec(QStringLiteral("SELECT * FROM ") +
                             db.driver()->escapeIdentifier(name, QSqlDriver::TableName)))
                throw DataTableError(query_.lastError().text().toStdString());
            // Column names come from the result's description, so they are known even when the
            // table has no rows.
            const QSqlRecord record = query_.record();
            for (int i = 0; i < record.count(); ++i)
                columns_.append(record.fieldName(i));
        }

        bool next(QVariantList& values) override {
            if (!query_.next())
                return false;
            values.clear();
            // For SQL NULL, value() would return a null variant that still carries the column's
            // type; an empty one is given instead, as by the other readers.
            for (int i = 0; i < columns_.size(); ++i)
                values.append(query_.isNull(i) ? QVariant() : query_.value(i));
            return true;
        }

    private:
        QSqlQuery query_;
    };

    QString name_;
};

} // namespace

namespace DataTables {

std::unique_ptr<TableSource> openSqlServer(const QString& server, const QString& database,
                                           const QString& user, const QString& password) {
    return std::make_unique<SqlServerSource>(server, database, user, password);
}

std::unique_ptr<TableSource> openAccess(const QString& path) {
    // A missing or unreadable file fails this test too, so it is reported as not being an Access
    // database.
    if (!isJetDatabase(path))
        throw notAccessDatabase();
    return std::make_unique<AccessSource>(path);
}

std::unique_ptr<TableSource> openDbase(const QString& path) {
    // Only the file's existence is checked here, and a directory is refused as missing. Contents
    // that are not dBase are noticed when openRows is called.
    if (!QFileInfo(path).isFile())
        throw fileMissing();
    return std::make_unique<DbaseSource>(path);
}

std::unique_ptr<TableSource> openParadox(const QString& path) {
    // As with dBase, a damaged or foreign file is refused only by openRows.
    if (!QFileInfo(path).isFile())
        throw fileMissing();
    return std::make_unique<ParadoxSource>(path);
}

bool isJetDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Four leading bytes and a 15-letter name make 19. The length 4 is passed explicitly because
    // the literal starts with a zero byte: without it the array would be empty and every file
    // would match that part.
    const QByteArray head = file.read(19);
    return head.size() == 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4)) &&
           (head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB");
}

} // namespace DataTables
