#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A date and time as the Windows program's date-format settings write it: Y, M, D, H, N
// (minutes), S and Z runs (case-insensitive; "M" right after an hour means minutes), text in
// double or single quotes as it stands, any other character as itself.
QString FormatDateTime(const QString& format, const QDateTime& moment);

// The separator of the locale's short date format when it is a punctuation mark, else
// "-": a blank (the C locale's "d MMM yyyy") would make dates read as three numbers.
QChar LocaleDateSeparator(const QLocale& locale);

// The system's date separator (from the locale's short date format); a test may set it.
QChar DateSeparator();
void SetDateSeparator(QChar separator);
