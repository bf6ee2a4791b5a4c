#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Kinds of fields the query builder offers, by their data type.
enum class TFieldKind { Text, Integer, Real, YesNo, Date, Other };

enum class TCompare {
    Equal,
    Greater,
    GreaterEqual,
    Less,
    LessEqual,
    NotEqual,
    Contains,
    IsEmpty,
    IsNotEmpty,
    IsYes,
    IsNo,
    Everything
};

// One entry of a condition list: a condition on a column, or the joiner between two.
struct TQueryEntry {
    enum Kind { Condition, And, Or };
    Kind kind = Condition;
    QString readable; // what the user reads
    QString column;   // a field name of the person table
    TFieldKind fieldKind = TFieldKind::Text;
    TCompare compare = TCompare::Everything;
    QVariant value; // bound as a parameter

    static TQueryEntry Joiner(bool orJoin);
    static TQueryEntry All();
};

// Which person records a database run prints and in which order.
struct TRecordSelection {
    enum Which { All, Range, Conditions, Picked };
    Which which = All;
    int rangeFrom = 1, rangeTo = 1; // OrderBH, both ends included
    QList<TQueryEntry> conditions;
    QList<qint64> picked; // AutoId values
    QString sortField = QStringLiteral("OrderBH");
    bool descending = false;
};

// A statement with its values bound in order.
struct TSqlStatement {
    QString sql;
    QVariantList values;
};

namespace RecordSelection {

// The values offered for a yes/no field.
QString YesWord();
QString NoWord();
// The comparison of a readable word ("等于", "包含" ...).
TCompare CompareOfWord(const QString& word);
// The readable words offered for a kind of field, the first one selected by default.
QStringList WordsForKind(TFieldKind kind);

// The condition for a field, a comparison word and the typed value, as the builder adds it;
// false with a value that does not read as the field's kind.
bool MakeCondition(const QString& column, const QString& label, TFieldKind kind, const QString& word,
                   const QString& value, TQueryEntry& entry);

// The AutoId values of the selected records in their order. Columns are checked against
// the person table's columns and the field dictionary's names (DatabaseError otherwise);
// every value is a bound parameter.
TSqlStatement SelectAutoIds(const TRecordSelection& selection, const QStringList& mainDataColumns);

// A "包含" pattern: the value between two "%" wildcards, its own "%", "_" and "\" escaped with "\".
QString ContainsPattern(const QString& value);

} // namespace RecordSelection
