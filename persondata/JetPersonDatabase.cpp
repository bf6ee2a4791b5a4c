/*
 * Fills a copy of the template database from a Jet file's tables and then swaps that copy into the
 * original's place. The work happens in a side file, the path plus ".converting", which
 * convertInto writes through a PersonConnection of its own. Only when the side file is complete is
 * the original renamed to its kept name and the side file renamed to the path. A failure while
 * filling or renaming removes the side file and reaches the caller as a DatabaseError.
 */
#include "persondata/JetPersonDatabase.h"

#include "persondata/DataTables.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/Multilanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The first free name "<file>.mdb", "<file>(2).mdb", ... beside the file.
QString keptName(const QString& path) {
    const QFileInfo file(path);
    const QString base = file.dir().filePath(file.completeBaseName());
    QString name = base + QStringLiteral(".mdb");
    // The path itself counts as taken: for "a.mdb" the first name tried exists, so the result is
    // "a(2).mdb" if that is free, while "a.dat" can be kept as "a.mdb".
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = QStringLiteral("%1(%2).mdb").arg(base).arg(n);
    return name;
}

// The source's table by name without regard to case; empty when it has none.
DataTable sourceTable(const TableSource& source, const QString& name) {
    for (const QString& table : source.tableNames()) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return source.readTable(table);
    }
    // A table without columns stands for a missing one; convertInto tests columns, not rows, so a
    // table that is present but empty still counts.
    return {};
}

// Copies the rows of a source table into the same table, column by column
// where both have the column.
int copyRows(PersonConnection& target, const QString& table, const DataTable& rows) {
    // The two lists run in step. With target columns AutoId, Name and source columns Name, AutoId,
    // names holds AutoId, Name and sourceColumns holds 1, 0, so each value binds to its own
    // placeholder.
    const QStringList targetColumns = target.columns(table);
    QStringList names;
    QList<int> sourceColumns;
    for (const QString& column : targetColumns) {
        const int at = rows.columnIndex(column);
        if (at >= 0) {
            names.append(PersonSchema::quotedName(column));
            sourceColumns.append(at);
        }
    }
    if (names.isEmpty())
        return 0;
    QStringList placeholders;
    placeholders.fill(QStringLiteral("?"), names.size());
    QSqlQuery insert = target.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(table, names.join(", "), placeholders.join(", ")));
    for (const QVariantList& row : rows.rows) {
        QVariantList values;
        for (int column : sourceColumns)
            values.append(row.at(column));
        target.run(insert, values);
    }
    // Reached only when every insert went through, since run throws at the first failure.
    return int(rows.rows.size());
}

// Adds the person field columns the dictionary names and the table lacks.
void addFieldColumns(PersonConnection& target, const DataTable& dictionary) {
    const int nameColumn = dictionary.columnIndex(QStringLiteral("FEName"));
    const int sizeColumn = dictionary.columnIndex(QStringLiteral("FSize"));
    if (nameColumn < 0)
        return;
    for (int row = 0; row < dictionary.rows.size(); ++row) {
        const QString name = dictionary.text(row, nameColumn);
        // The columns are read afresh for each dictionary row, so a name listed twice, even in
        // different case, is added once; SQLite refuses a second column of the same name.
        if (!PersonSchema::isAllowedFieldName(name) ||
            target.columns(PersonSchema::MainData).contains(name, Qt::CaseInsensitive))
            continue;
        // A missing or unreadable size becomes 0 and so takes DefaultFieldSize below.
        const int size = sizeColumn >= 0 ? dictionary.text(row, sizeColumn).toInt() : 0;
        target.exec(QStringLiteral("ALTER TABLE MainData ADD COLUMN %1 VARCHAR(%2) COLLATE NOCASE")
                        .arg(PersonSchema::quotedName(name))
                        .arg(size > 0 ? size : PersonSchema::DefaultFieldSize));
    }
}

// Counts pictures, not persons: someone with both photos adds two. Null, empty and non-binary
// cells add nothing.
int countPhotos(const DataTable& persons) {
    int photos = 0;
    for (const char* name : {"WPhoto", "WPhoto1"}) {
        const int column = persons.columnIndex(QLatin1String(name));
        for (int row = 0; column >= 0 && row < persons.rows.size(); ++row)
            photos += persons.rows[row][column].typeId() == QMetaType::QByteArray &&
                      !persons.rows[row][column].toByteArray().isEmpty();
    }
    return photos;
}

// The dictionary's columns must be added before the persons are copied, because copyRows leaves
// out source columns the target lacks. The connection is local, so it is closed before convert
// renames the file.
JetPersonDatabase::Conversion convertInto(const TableSource& source, const QString& target) {
    JetPersonDatabase::Conversion conversion;
    const DataTable persons = sourceTable(source, PersonSchema::MainData);
    if (persons.columns.isEmpty())
        throw DatabaseError("The file holds no persons table");
    const DataTable dictionary = sourceTable(source, PersonSchema::TbRec);
    if (!CreateImageLstTable(target))
        throw DatabaseError("The picture links cannot be stored");
    PersonConnection connection(target);
    connection.transaction([&] {
        if (!dictionary.columns.isEmpty()) {
            // The template's own dictionary rows give way to the source's, and stay when the
            // source has no dictionary.
            connection.exec(QStringLiteral("DELETE FROM TbRec"));
            copyRows(connection, PersonSchema::TbRec, dictionary);
            addFieldColumns(connection, dictionary);
        }
        conversion.persons = copyRows(connection, PersonSchema::MainData, persons);
        // A source without OrderBH gets it from AutoId, so the person with AutoId 7 has OrderBH 7.
        if (persons.columnIndex(QStringLiteral("OrderBH")) < 0)
            connection.exec(QStringLiteral("UPDATE MainData SET OrderBH = AutoId"));
        conversion.pictureLinks =
            copyRows(connection, PersonSchema::ImageLst, sourceTable(source, PersonSchema::ImageLst));
    });
    conversion.photos = countPhotos(persons);
    return conversion;
}

} // namespace

namespace JetPersonDatabase {

// A DataTableError from opening or reading the tables is turned into a DatabaseError, the type
// convert itself throws.
std::optional<Conversion> convertIfJet(const QString& path, const QString& templatePath) {
    if (!DataTables::isJetDatabase(path))
        return std::nullopt;
    try {
        return convert(path, templatePath, *DataTables::openAccess(path));
    } catch (const DataTableError& error) {
        throw DatabaseError(error.what());
    }
}

Conversion convert(const QString& path, const QString& templatePath, const TableSource& source) {
    const QString converted = path + QStringLiteral(".converting");
    // QFile::copy does not overwrite, so a side file left by an interrupted run would block the
    // next conversion.
    QFile::remove(converted);
    if (!QFile::copy(templatePath, converted))
        throw DatabaseError("The template database cannot be copied");
    // The copy takes over the template's permissions; a read-only template would give a side file
    // that cannot be written.
    QFile::setPermissions(converted, QFile::permissions(converted) | QFile::WriteOwner);
    Conversion conversion;
    try {
        conversion = convertInto(source, converted);
    } catch (const std::runtime_error& error) {
        QFile::remove(converted);
        throw DatabaseError(error.what());
    }
    conversion.keptAs = keptName(path);
    if (!QFile::rename(path, conversion.keptAs)) {
        QFile::remove(converted);
        throw DatabaseError("The original file cannot be moved aside");
    }
    if (!QFile::rename(converted, path)) {
        // The path is free again at this point, so the original can go back under its old name.
        QFile::rename(conversion.keptAs, path);
        QFile::remove(converted);
        throw DatabaseError("The converted database cannot take the file's place");
    }
    return conversion;
}

QString report(const QString& path, const Conversion& conversion) {
    return GetLangStr(
               QStringLiteral("JetConverted"),
               QStringLiteral("“%1”是原系统的数据库，已转换为本系统的格式：%2 条人员记录，%3 张相片，%4 "
                              "个图像链接。原文件保留为“%5”。"))
        .arg(QDir::toNativeSeparators(path))
        .arg(conversion.persons)
        .arg(conversion.photos)
        .arg(conversion.pictureLinks)
        .arg(QDir::toNativeSeparators(conversion.keptAs));
}

} // namespace JetPersonDatabase
