// Converts arbitrary tables into a person database, as a Jet file opened as a person
// database is converted from the tables that mdbtools hands over. The input is text:
// tables separated by form feeds, each a name line, a line of column names and lines of
// values (comma text); a value starting with "0x" is binary.
#include "FuzzSupport.h"
#include "persondata/DataTables.h"
#include "persondata/JetPersonDatabase.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/SharedRoutines.h"
#include "platform/CommaText.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

class FuzzTables : public TableSource {
public:
    explicit FuzzTables(const QString& text) {
        for (const QString& block : text.split('\f')) {
            const QStringList lines = block.split('\n');
            // A name given again replaces the table before: a reader has one table of a name.
            DataTable& table = tables_[lines.value(0).trimmed()];
            table = DataTable();
            table.columns = CommaText::split(lines.value(1));
            for (qsizetype i = 2; i < lines.size(); ++i)
                table.rows.append(row(CommaText::split(lines[i]), table.columns.size()));
        }
    }
    QStringList tableNames() const override { return tables_.keys(); }
    std::unique_ptr<TableRows> openRows(const QString& name) const override {
        if (!tables_.contains(name))
            throw DataTableError("No such table");
        return std::make_unique<DataTableRows>(tables_.value(name));
    }

private:
    // One value for each column, as mdbtools gives them.
    static QVariantList row(const QStringList& texts, qsizetype columns) {
        QVariantList values;
        for (qsizetype i = 0; i < columns; ++i) {
            const QString text = texts.value(i);
            if (text.startsWith(QLatin1String("0x")))
                values.append(QByteArray::fromHex(text.mid(2).toLatin1()));
            else
                values.append(text.isEmpty() ? QVariant() : QVariant(text));
        }
        return values;
    }

    QHash<QString, DataTable> tables_;
};

QTemporaryDir& programFolder() {
    static QTemporaryDir folder;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    PersonDatabase(programFolder().path()).prepareAtStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzTables source(QString::fromUtf8(fuzzInput(data, size)));
    const QString path = programFolder().filePath(QStringLiteral("Old.jDB"));
    QFile::remove(path);
    QFile::remove(programFolder().filePath(QStringLiteral("Old.mdb")));
    QFile original(path);
    if (!original.open(QIODevice::WriteOnly))
        fuzzFault("the original file cannot be made");
    original.close();
    try {
        JetPersonDatabase::convert(path, PersonDatabaseFiles::templateDatabase(programFolder().path()),
                                   source);
    } catch (const DatabaseError&) {
    }
    return 0;
}
