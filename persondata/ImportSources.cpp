/*
 * Describes each kind of data the import can read and lets windows look the kinds up. An entry
 * joins a name and a function that opens the source with the choices shown for it in the simple
 * and wizard windows. The list is built once, on first use, and the lookups hand out pointers into
 * it, so it must not change afterwards.
 */
#include "persondata/ImportSources.h"

#include "persondata/CommaFileTable.h"
#include "persondata/WorkbookTables.h"
#include "platform/Multilanguage.h"

// The text is looked up at each call, so the lasting list holds keys and default texts rather than
// words fixed when it was built.
QString KeyedText::shown() const {
    return GetLangStr(key, text);
}

namespace {

// A source read from one file by a reader of DataTables.
ImportSource tableFile(const char* name, std::unique_ptr<TableSource> (*open)(const QString&)) {
    // The function pointer is captured by value, so the stored lambda does not depend on this
    // call's arguments. Only the file of the location is passed on.
    return {.name = QString::fromLatin1(name),
            .open = [open](const SourceLocation& at) { return open(at.file); }};
}

// Every source, in the order the windows list them.
QList<ImportSource> listed() {
    // Excel is the one source with a choice for both windows, and each choice has its own caption,
    // extension and filter. Designated initializers must follow the order in which the members are
    // declared.
    ImportSource excel{
        .name = QStringLiteral("Excel"),
        .open = [](const SourceLocation& at) -> std::unique_ptr<TableSource> {
            return std::make_unique<WorkbookTables>(Workbook::read(at.file));
        },
        .sheets = true,
        .simple = SourceChoice{.caption = QStringLiteral("从Excel文件导入"),
                               .defaultExt = QStringLiteral("*.xls"),
                               .filter = {"Excel", QStringLiteral("Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx")},
                               .title = KeyedText{"SelExcelTitle", QStringLiteral("请选择Excel文件：")}},
        .wizard =
            SourceChoice{.caption = QStringLiteral("Excel文件(*.xls)"),
                         .defaultExt = QStringLiteral("xls"),
                         .filter = {"ExcelFilter", QStringLiteral("Excel文件(.xls;*.xlsx)|*.xls;*.xlsx")}},
    };
    // Sets the simple choice alone, while the sources below set only the wizard's.
    ImportSource csv{
        .name = QStringLiteral("CSV"),
        .open = [](const SourceLocation& at) { return CommaFileTable::open(at.file); },
        .simple =
            SourceChoice{.caption = QStringLiteral("从CVS文件导入"),
                         .defaultExt = QStringLiteral("*.CSV"),
                         .filter = {"CVSFile", QStringLiteral("CVS逗号分隔文件： (*.CSV)|*.CSV")},
                         .title = KeyedText{"SelCVSFileTitle", QStringLiteral("请选择CVS逗号分隔文件：")}},
    };
    // tableFile fills in just the name and the open function; the other members are set on the
    // result.
    ImportSource access = tableFile("Access", &DataTables::openAccess);
    // Jet's database password guards only the engine's own access; the reader needs none.
    access.passwordAsked = true;
    access.wizard = SourceChoice{.caption = QStringLiteral("Access文件(*.mdb)"),
                                 .defaultExt = QStringLiteral("mdb"),
                                 .filter = {"AccessFilter", QStringLiteral("Access文件(*.mdb)|*.mdb")}};
    ImportSource dbase = tableFile("dBase", &DataTables::openDbase);
    dbase.wizard = SourceChoice{.caption = QStringLiteral("DBase文件(*.dbf)"),
                                .defaultExt = QStringLiteral("dbf"),
                                .filter = {"DbaseFilter", QStringLiteral("DBase文件(*.dbf)|*.dbf")}};
    ImportSource paradox = tableFile("Paradox", &DataTables::openParadox);
    paradox.wizard = SourceChoice{.caption = QStringLiteral("DB文件(*.db)"),
                                  .defaultExt = QStringLiteral("db"),
                                  .filter = {"ParadoxFilter", QStringLiteral("DB文件(*.db)|*.db")}};
    // Opened by server, database, user and password instead of a file, so its choice has a caption
    // but no extension or filter.
    ImportSource sqlServer{
        .name = QStringLiteral("SQL Server"),
        .open =
            [](const SourceLocation& at) {
                return DataTables::openSqlServer(at.server, at.database, at.user, at.password);
            },
        .onServer = true,
        .wizard = SourceChoice{.caption = QStringLiteral("SQL Server")},
    };
    // This order is the one in which All and OfferedBy return the sources.
    return {excel, csv, access, dbase, paradox, sqlServer};
}

const QList<ImportSource>& sources() {
    // Built at the first call, which C++ makes safe between threads. Being const and static, the
    // list keeps its elements in place, so pointers to them stay valid until the program ends.
    static const QList<ImportSource> all = listed();
    return all;
}

} // namespace

namespace ImportSources {

// The name must match exactly: "Excel" is found, "excel" gives a null pointer.
const ImportSource* Find(const QString& name) {
    for (const ImportSource& source : sources())
        if (source.name == name)
            return &source;
    return nullptr;
}

QList<const ImportSource*> All() {
    QList<const ImportSource*> all;
    // The loop variable has to be a reference; the address of a copy would dangle after each
    // round.
    for (const ImportSource& source : sources())
        all << &source;
    return all;
}

QList<const ImportSource*> OfferedBy(ImportWindow window) {
    QList<const ImportSource*> offered = All();
    // Drops the sources for which choiceIn gives nothing in this window. Only the pointers in this
    // copy go; the shared list is untouched.
    offered.removeIf([window](const ImportSource* source) { return !source->choiceIn(window); });
    return offered;
}

} // namespace ImportSources
