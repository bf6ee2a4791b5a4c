#pragma once

#include <QDateTime>
#include <QString>

// A date and time as the Windows program's date-format settings write it: Y, M, D, H, N
// (minutes), S and Z runs (case-insensitive; "M" right after an hour means minutes), text in
// double or single quotes as it stands, any other character as itself.
QString FormatDateTime(const QString& format, const QDateTime& moment);

// The system's date separator (from the locale's short date format); a test may set it.
QChar DateSeparator();
void SetDateSeparator(QChar separator);
