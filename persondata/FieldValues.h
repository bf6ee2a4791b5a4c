#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <optional>

// How the record tools read a typed value for a field of the record query.
namespace FieldValues {

// The kind of a field's values; the numbers are those the tools keep in a combo's tag.
enum class Kind { Other = 0, Number = 1, Date = 2, Text = 3 };

Kind kindOf(QMetaType type);

// The value a typed text stands for: a 32-bit integer for a number, a date (the
// system's short date format, or year-month-day) for a date, the text itself
// for text and other kinds; nothing when it does not convert.
std::optional<QVariant> converted(Kind kind, const QString& text);

// The message for a text that is not of the kind.
QString typeError(Kind kind);

} // namespace FieldValues
