#pragma once

#include <QString>
#include <QStringList>

// The platform's comma text of a string list: items separated by commas; an item
// in double quotes may hold blanks, commas and doubled quotes; an unquoted blank
// also ends an item.
QStringList splitCommaText(const QString& text);
