/*
 * Turns what a user picks in the query builder into entries, and a whole selection into one
 * parameterised SELECT of AutoId values. The words() table links each comparison word with its
 * TCompare value and SQL operator. MakeCondition reads a word and a typed value into a
 * TQueryEntry; later SelectAutoIds writes the entries out as a WHERE clause. Column names are
 * checked before they enter the SQL, and values are collected in the order of their question
 * marks.
 */
#include "printing/RecordSelection.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "platform/Multilanguage.h"

#include <QDate>

namespace {

struct Word {
    const char* key;
    const char* text;
    TCompare compare;
    const char* sql;
};

const QList<Word>& words() {
    // The order matters: WordsForKind picks words by position, with "包含" at 0, "等于" at 1 and "不等于"
    // at 6.
    static const QList<Word> all = {
        {"CompareContains", "包含", TCompare::Contains, "LIKE"},
        {"CompareEqual", "等于", TCompare::Equal, "="},
        {"CompareGreater", "大于", TCompare::Greater, ">"},
        {"CompareGreaterEqual", "大于等于", TCompare::GreaterEqual, ">="},
        {"CompareLess", "小于", TCompare::Less, "<"},
        {"CompareLessEqual", "小于等于", TCompare::LessEqual, "<="},
        {"CompareNotEqual", "不等于", TCompare::NotEqual, "<>"},
    };
    return all;
}

// The word as the user reads it, in the user's language.
QString readable(const Word& word) {
    return GetLangStr(QLatin1String(word.key), QString::fromUtf8(word.text));
}

// The record's own columns besides the person fields.
bool isFixedColumn(const QString& name) {
    return name.compare("OrderBH", Qt::CaseInsensitive) == 0 ||
           name.compare("AutoId", Qt::CaseInsensitive) == 0;
}

QString checkedColumn(const QStringList& columns, const QString& name) {
    // OrderBH and AutoId are accepted here if the table has them; other names go through the field
    // check.
    if (isFixedColumn(name) && columns.contains(name, Qt::CaseInsensitive))
        return PersonSchema::quotedName(name);
    return PersonSchema::checkedFieldColumn(columns, name);
}

QString comparisonSql(TCompare compare) {
    for (const Word& word : words())
        if (word.compare == compare)
            return QLatin1String(word.sql);
    return {};
}

// One condition as SQL, its value appended to the bound values.
QString conditionSql(const TQueryEntry& entry, const QStringList& columns, QVariantList& values) {
    // Has to come before the column check, because the entry made by All() has no column name.
    if (entry.compare == TCompare::Everything)
        return QStringLiteral("1 = 1");
    const QString column = checkedColumn(columns, entry.column);
    const bool text = entry.fieldKind == TFieldKind::Text;
    switch (entry.compare) {
    case TCompare::IsEmpty:
        // A text field counts as empty both when NULL and when it holds an empty string; other
        // kinds are tested for NULL alone.
        return text ? QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column) : column + " IS NULL";
    case TCompare::IsNotEmpty:
        return text ? QStringLiteral("NOT (%1 IS NULL OR %1 = '')").arg(column) : column + " IS NOT NULL";
    case TCompare::IsYes:
        return column + " <> 0";
    case TCompare::IsNo:
        return column + " = 0";
    case TCompare::Contains:
        // The escape character named in the SQL must stay the one ContainsPattern puts before
        // wildcards.
        values << RecordSelection::ContainsPattern(entry.value.toString());
        return column + " LIKE ? ESCAPE '\\'";
    default:
        values << entry.value;
        return QStringLiteral("%1 %2 ?").arg(column, comparisonSql(entry.compare));
    }
}

// Joiners are written flat, without grouping, so SQL precedence applies and AND binds tighter than
// OR: A 或 B 和 C becomes (A) OR (B) AND (C), which means A or both B and C.
QString conditionsSql(const QList<TQueryEntry>& entries, const QStringList& columns, QVariantList& values) {
    QString sql;
    for (const TQueryEntry& entry : entries) {
        if (entry.kind == TQueryEntry::Condition)
            sql += "(" + conditionSql(entry, columns, values) + ")";
        else
            sql += entry.kind == TQueryEntry::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    }
    return sql;
}

} // namespace

TQueryEntry TQueryEntry::Joiner(bool orJoin) {
    TQueryEntry entry;
    // The compare field keeps its default Everything, which has no effect because conditionsSql
    // looks at the kind first.
    entry.kind = orJoin ? Or : And;
    entry.readable =
        orJoin ? GetLangStr("QueryOr", QStringLiteral("或")) : GetLangStr("QueryAnd", QStringLiteral("和"));
    return entry;
}

// The defaults of TQueryEntry, a Condition comparing Everything, already match every record, so
// only the text is set.
TQueryEntry TQueryEntry::All() {
    TQueryEntry entry;
    entry.readable = GetLangStr("QueryAll", QStringLiteral("全部记录"));
    return entry;
}

namespace RecordSelection {

QString YesWord() {
    return GetLangStr(QStringLiteral("QueryYes"), QStringLiteral("是"));
}

QString NoWord() {
    return GetLangStr(QStringLiteral("QueryNo"), QStringLiteral("否"));
}

// Compares with the words in the user's current language, so the word should come from
// WordsForKind under that same language. An unknown word counts as Equal.
TCompare CompareOfWord(const QString& word) {
    for (const Word& known : words())
        if (word == readable(known))
            return known.compare;
    return TCompare::Equal;
}

QStringList WordsForKind(TFieldKind kind) {
    QStringList list;
    for (const Word& word : words())
        list << readable(word);
    switch (kind) {
    case TFieldKind::Text:
        return list;
    case TFieldKind::YesNo:
        // A yes/no field is offered just "等于" and "不等于".
        return {list[1], list[6]};
    case TFieldKind::Other:
        return {};
    default:
        // Numbers and dates get every word but "包含", which is a text search.
        return list.mid(1);
    }
}

bool MakeCondition(const QString& column, const QString& label, TFieldKind kind, const QString& word,
                   const QString& value, TQueryEntry& entry) {
    entry = TQueryEntry{};
    entry.column = column;
    entry.fieldKind = kind;
    // An empty value asks about emptiness: "等于" gives IsEmpty, and any other word, even "大于",
    // gives IsNotEmpty. This comes before the conversions, which would reject an empty number or
    // date. Blanks are not empty here: they fail as a number but are a literal value for text.
    if (value.isEmpty()) {
        const bool equal = CompareOfWord(word) == TCompare::Equal;
        entry.compare = equal ? TCompare::IsEmpty : TCompare::IsNotEmpty;
        entry.readable = label + (equal ? GetLangStr("QueryIsEmpty", QStringLiteral(" 为 空"))
                                        : GetLangStr("QueryIsNotEmpty", QStringLiteral(" 不为 空")));
        return true;
    }
    entry.readable = label + " " + word + " " + value;
    entry.compare = CompareOfWord(word);
    bool ok = true;
    switch (kind) {
    case TFieldKind::Integer:
        // The whole trimmed text must convert: " 12 " gives 12, while "12.5" sets ok to false. The
        // entry is already partly filled by then, so a caller must discard it when the result is
        // false.
        entry.value = value.trimmed().toLongLong(&ok);
        break;
    case TFieldKind::Real:
        entry.value = value.trimmed().toDouble(&ok);
        break;
    case TFieldKind::Date: {
        const QDate date = QDate::fromString(value.trimmed(), Qt::ISODate);
        ok = date.isValid();
        // The date is bound as ISO text, such as 2024-03-05.
        entry.value = date.toString(Qt::ISODate);
        break;
    }
    case TFieldKind::YesNo: {
        const bool yes = value == RecordSelection::YesWord();
        const bool equal = entry.compare == TCompare::Equal;
        // Two negatives cancel out: "等于 是" and "不等于 否" both give IsYes, "不等于 是" and "等于 否" give
        // IsNo. The answer lies in compare alone, so no value is set.
        entry.compare = yes == equal ? TCompare::IsYes : TCompare::IsNo;
        break;
    }
    default:
        entry.value = value;
    }
    return ok;
}

QString ContainsPattern(const QString& value) {
    QString escaped = value;
    // Backslashes must be doubled first, or those added before "%" and "_" would be doubled too.
    // The value 5%_a becomes %5\%\_a%.
    escaped.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', "\\_");
    return "%" + escaped + "%";
}

TSqlStatement SelectAutoIds(const TRecordSelection& selection, const QStringList& mainDataColumns) {
    TSqlStatement statement{QStringLiteral("SELECT AutoId FROM MainData"), {}};
    if (selection.which == TRecordSelection::Range) {
        // Both ends belong to the range: 3 to 5 takes 3, 4 and 5, and a start above the end
        // selects nothing.
        statement.sql += " WHERE OrderBH BETWEEN ? AND ?";
        statement.values << selection.rangeFrom << selection.rangeTo;
    } else if (selection.which == TRecordSelection::Conditions && !selection.conditions.isEmpty()) {
        statement.sql += " WHERE " + conditionsSql(selection.conditions, mainDataColumns, statement.values);
    } else if (selection.which == TRecordSelection::Picked && !selection.picked.isEmpty()) {
        // One question mark per key, so three keys give IN (?, ?, ?). An empty list of keys or
        // conditions adds no WHERE clause, and all records are selected.
        statement.sql += " WHERE AutoId IN (" + QStringList(selection.picked.size(), "?").join(", ") + ")";
        for (qint64 autoId : selection.picked)
            statement.values << autoId;
    }
    // Names sort in Chinese order, numbers as numbers.
    const QString collation = isFixedColumn(selection.sortField)
                                  ? QString()
                                  : QStringLiteral(" COLLATE ") + PersonConnection::ChineseCollation;
    // Records with equal sort values are ordered by AutoId, which is ascending even when the sort
    // field is descending.
    statement.sql += " ORDER BY " + checkedColumn(mainDataColumns, selection.sortField) + collation +
                     (selection.descending ? " DESC" : "") + ", AutoId";
    return statement;
}

} // namespace RecordSelection
