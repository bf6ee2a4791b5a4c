// Opens arbitrary bytes as a person database the user chose, as the person window does:
// the check that refuses what is no person database, then the fields, the records with
// every shown value, a title click on every column both ways, and the picture links.
#include "FuzzSupport.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"

namespace {

void readAsThePersonWindowDoes(const QString& path) {
    PersonConnection connection(path);
    QStringList shown;
    const QList<PersonField> fields = BuildPersonFields(path);
    for (const PersonField& field : fields)
        shown.append(field.name);
    PersonRecordModel records(connection);
    records.setFields(fields, shown);
    records.load(PersonRecords::PhotoFilter::All);
    for (int row = 0; row < records.rowCount(); ++row)
        for (int column = 0; column < records.columnCount(); ++column)
            records.data(records.index(row, column));
    for (int column = 0; column < records.columnCount(); ++column)
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            records.sort(column, order);
    ReadImageLst(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzFile(fuzzInput(data, size), QStringLiteral("persons.jDB"));
    if (!PersonDatabaseFiles::personDatabaseRefusal(path).isEmpty())
        return 0;
    try {
        readAsThePersonWindowDoes(path);
    } catch (const DatabaseError&) {
    }
    return 0;
}
