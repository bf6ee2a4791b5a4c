/*
 * Turns a date and time into text by walking a format string one run of equal letters at a time,
 * and separately keeps a date separator character. A run's letter picks the value and its length
 * the form. FormatDateTime() does not consult the stored separator: a slash in the format is
 * copied as it is. The separator comes from the system locale on first use and stays until
 * SetDateSeparator() replaces it.
 */
#include "platform/FormatDateTime.h"

#include <QLocale>

namespace {

// Pads with zeros but never cuts: 5 in two digits is 05, 123 in one digit stays 123.
QString number(int value, int digits) {
    return QString::number(value).rightJustified(digits, '0');
}

} // namespace

QString FormatDateTime(const QString& format, const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == '"' || c == '\'') {
            // A quote left open takes the rest of the format as text.
            const int end = format.indexOf(c, i + 1);
            text += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const QChar letter = c.toUpper();
        int run = 1;
        while (i + run < format.size() && format[i + run].toUpper() == letter)
            ++run;
        i += run;
        const bool twoDigits = run >= 2;
        switch (letter.unicode()) {
        case 'Y':
            // The year 2005 gives 05 for y or yy, and 2005 from three letters on.
            text += run <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'M':
            if (afterHour && run <= 2)
                text += number(time.minute(), twoDigits ? 2 : 1);
            else
                text += run >= 4   ? QLocale().monthName(date.month())
                        : run == 3 ? QLocale().monthName(date.month(), QLocale::ShortFormat)
                                   : number(date.month(), twoDigits ? 2 : 1);
            break;
        case 'D':
            text += run >= 4   ? QLocale().dayName(date.dayOfWeek())
                    : run == 3 ? QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat)
                               : number(date.day(), twoDigits ? 2 : 1);
            break;
        case 'H':
            text += number(time.hour(), twoDigits ? 2 : 1);
            break;
        case 'N':
            text += number(time.minute(), twoDigits ? 2 : 1);
            break;
        case 'S':
            text += number(time.second(), twoDigits ? 2 : 1);
            break;
        case 'Z':
            // 7 milliseconds give 007 for zzz but 7 for z or zz.
            text += number(time.msec(), run >= 3 ? 3 : 1);
            break;
        default:
            text += QString(run, c);
        }
        // Punctuation and quoted text leave the flag alone, so in yyyy-mm-dd hh:mm the first mm is
        // the month and the second the minutes.
        if (letter.isLetter())
            afterHour = letter == 'H';
    }
    return text;
}

QChar LocaleDateSeparator(const QLocale& locale) {
    // The first character that is neither letter nor quote decides: dd/MM/yyyy gives the slash.
    for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != '\'')
            return c.isPunct() ? c : QChar('-');
    }
    return '-';
}

namespace {

QChar& dateSeparator() {
    static QChar separator = LocaleDateSeparator(QLocale::system());
    return separator;
}

} // namespace

QChar DateSeparator() {
    return dateSeparator();
}

void SetDateSeparator(QChar separator) {
    dateSeparator() = separator;
}
