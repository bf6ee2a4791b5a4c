/*
 * Decides which names may stand as columns in SQL text, tests whether a file is built like a
 * person database, and reads the field dictionary. checkedFieldColumn joins the name rule, the
 * table's real columns and the quoting, so callers building SQL need only that one call.
 * checkPersonDatabase looks at the schema and not at stored rows, so it can run before any of the
 * tables is read.
 */
#include "persondata/PersonSchema.h"

#include "persondata/PersonConnection.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace PersonSchema {

const QList<DefaultField>& defaultFields() {
    static const QList<DefaultField> fields = {
        {"WId", "工号"},
        {"WName", "姓名"},
        {"DepName", "部门"},
        {"ZhiCheng", "职称"},
        {"ZhiWei", "职位"},
        {"WorkDate", "到职日期"},
        {"Addr", "地址"},
        {"Cn_Company", "公司名称(中文)"},
        {"Eg_Company", "公司名称(英文)"},
        {"CodeBar", "条码"},
        {"Tel", "电话"},
        {"Fax", "传真"},
        {"Email", "Email地址"},
        {"Homepage", "主页"},
    };
    return fields;
}

bool isAllowedFieldName(const QString& name) {
    // Takes one to nine digits in either case: fd1 and FD12 pass, fd alone or with ten digits does
    // not.
    static const QRegularExpression added(QStringLiteral("^fd[0-9]{1,9}$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (added.match(name).hasMatch())
        return true;
    for (const DefaultField& field : defaultFields()) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString quotedName(const QString& name) {
    // Doubling an inner quote keeps it part of the identifier: a"b becomes "a""b". The copy is
    // needed because replace changes the string in place.
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

QString checkedFieldColumn(const QStringList& mainDataColumns, const QString& name) {
    // The column test matters even for allowed names: by default SQLite takes a double-quoted name
    // that matches no column as a text literal, so a listing would show the name itself in every
    // record instead of failing.
    if (!isAllowedFieldName(name) || !mainDataColumns.contains(name, Qt::CaseInsensitive))
        throw DatabaseError(("Invalid field name: " + name).toStdString());
    return quotedName(name);
}

void checkPersonDatabase(PersonConnection& connection) {
    struct Expected {
        const QString& table;
        QStringList columns;
        bool optional;
    };
    const Expected expected[] = {
        {MainData, {"AutoId", "OrderBH"}, false},
        {TbRec, {"OrderId", "FEName", "FCName", "FSize", "FType", "IsSingle"}, false},
        {ImageLst, {"AutoId", "ImgName", "ImgFieldName", "ImgPath"}, true},
    };
    // Always throws, so code after a call to it can rely on the test having passed.
    const auto refuse = [&connection] {
        throw DatabaseError(DatabaseError::Reason::NotADatabase, connection.path(),
                            (connection.path() + ": not a person database").toStdString());
    };
    for (const Expected& e : expected) {
        // SQLite ignores case in table names, hence NOCASE.
        QSqlQuery entry = connection.exec(
            QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = ? COLLATE NOCASE"), {e.table});
        if (!entry.next()) {
            if (e.optional)
                continue;
            refuse();
        }
        // sqlite_master lists a virtual table with type "table" too, so only its CREATE statement
        // tells it apart.
        if (entry.value(0).toString() != QLatin1String("table") ||
            entry.value(1).toString().simplified().startsWith(QLatin1String("CREATE VIRTUAL"),
                                                              Qt::CaseInsensitive))
            refuse();
        // Unlike table_info, table_xinfo also lists hidden and generated columns, and marks them
        // with a nonzero hidden value.
        QSqlQuery columns =
            connection.exec(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?)"), {e.table});
        QStringList names;
        while (columns.next()) {
            if (columns.value(1).toInt() != 0) // computed on every read
                refuse();
            names.append(columns.value(0).toString());
        }
        // Further columns are accepted, as MainData gains fd columns. ColWidth is not demanded
        // because shownFields adds it later.
        for (const QString& column : e.columns)
            if (!names.contains(column, Qt::CaseInsensitive))
                refuse();
    }
}

QList<FieldDefinition> readFieldDictionary(PersonConnection& connection) {
    // Naming ColWidth in the query would make it fail on a dictionary without that column; with *
    // its index is simply -1. The rowid keeps rows with equal OrderId in a fixed order.
    QSqlQuery query = connection.exec(QStringLiteral("SELECT * FROM TbRec ORDER BY OrderId, rowid"));
    const QSqlRecord record = query.record();
    const int widthColumn = record.indexOf(QStringLiteral("ColWidth"));
    QList<FieldDefinition> fields;
    while (query.next()) {
        FieldDefinition field;
        field.orderId = query.value(QStringLiteral("OrderId")).toDouble();
        field.name = query.value(QStringLiteral("FEName")).toString();
        field.caption = query.value(QStringLiteral("FCName")).toString();
        const int size = query.value(QStringLiteral("FSize")).toInt();
        // A NULL, zero or negative FSize becomes 50 here, so readers of the definition get a
        // usable limit.
        field.size = size > 0 ? size : DefaultFieldSize;
        field.hidden = query.value(QStringLiteral("IsSingle")).toBool();
        field.columnWidth = widthColumn >= 0 ? query.value(widthColumn).toInt() : 0;
        fields.append(field);
    }
    return fields;
}

} // namespace PersonSchema
