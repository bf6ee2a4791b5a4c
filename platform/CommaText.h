#pragma once

#include <QString>
#include <QStringList>

// The platform string list's comma text: items separated by commas; an item
// holding a blank, a control character, a comma or a double quote is enclosed
// in double quotes with inner double quotes doubled.
namespace CommaText {

QString quoted(const QString& item);
QString join(const QStringList& items);
// Reads quoted items and items ended by a comma or a blank.
QStringList split(const QString& text);
// The lines of a text file, each one record: a line break inside a quoted
// item belongs to the item. No record follows a final line break.
QStringList records(const QString& text);

} // namespace CommaText
