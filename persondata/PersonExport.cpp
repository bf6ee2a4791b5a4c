/*
 * Turns rows of display texts into the bytes of a CSV, plain text or Excel file; nothing here
 * touches the disk or the database. The plain text path and firstTextLoss share textLine, so the
 * loss reported before an export matches what textFile would cut or trim.
 */
#include "persondata/PersonExport.h"

#include "persondata/XlsWriter.h"
#include "platform/AnsiCodec.h"
#include "platform/CommaText.h"

namespace {

constexpr int MaxTextLine = 10000;
// The 40 % grey of the workbook's standard palette.
constexpr int HeaderGrey = 55;
// Column width units (1/256 of a character) per grid pixel.
constexpr int WidthPerPixel = 45;

// Removes blanks and control characters at both ends.
QString trimmedLine(const QString& line) {
    // Drops every unit up to U+0020, so " A, B" followed by a tab becomes "A, B". A line of blanks
    // alone ends with first equal to last and gives an empty text.
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first].unicode() <= ' ')
        ++first;
    while (last > first && line[last - 1].unicode() <= ' ')
        --last;
    return line.mid(first, last - first);
}

// Cuts before trimming, so a line cut right after a blank ends up shorter than the limit.
QString textLine(const QStringList& row) {
    return trimmedLine(row.join(',').left(MaxTextLine));
}

// A character the code page lacks comes back from the round trip as another one, so the texts
// differ.
bool codePageHolds(const QString& text) {
    return AnsiCodec::toUnicode(AnsiCodec::fromUnicode(text)) == text;
}

// A value whose separators the plain text file cannot tell from its own.
bool holdsSeparator(const QString& value, bool linePerRecord) {
    return value.contains(',') || value.contains('\r') || value.contains('\n') ||
           (!linePerRecord && value.contains(';'));
}

} // namespace

namespace PersonExport {

QByteArray csvFile(const QStringList& labels, const QList<QStringList>& rows) {
    QString text = CommaText::join(labels) + "\r\n";
    for (const QStringList& row : rows)
        text += CommaText::join(row) + "\r\n";
    return AnsiCodec::fromUnicode(text);
}

QByteArray textFile(const QList<QStringList>& rows, bool linePerRecord) {
    QString text;
    // Three empty values still give ",,", which is written; a row with one empty value gives an
    // empty line and is left out.
    for (const QStringList& row : rows) {
        const QString line = textLine(row);
        if (!line.isEmpty())
            text += line + (linePerRecord ? QStringLiteral("\r\n") : QStringLiteral(";"));
    }
    return AnsiCodec::fromUnicode(text);
}

TextLoss firstTextLoss(const QList<QStringList>& rows, bool plainText, bool linePerRecord) {
    QStringList all;
    // One round trip over all values together spares a check of each when the code page holds
    // everything.
    for (const QStringList& row : rows)
        all += row;
    const bool allHeld = codePageHolds(all.join(QChar(0)));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        for (const QString& value : rows[row]) {
            if (!allHeld && !codePageHolds(value))
                return {row, value, true};
            if (plainText && holdsSeparator(value, linePerRecord))
                return {row, value, false};
        }
        // Here the whole line is reported, since trimming and cutting act on the joined row and
        // not on one value.
        const QString line = rows[row].join(',');
        if (plainText && !line.isEmpty() && textLine(rows[row]) != line)
            return {row, line, false};
    }
    return {};
}

QByteArray xlsFile(const QList<Column>& columns, const QList<QStringList>& rows) {
    XlsWriter workbook(QStringLiteral("Sheet1"), QStringLiteral("宋体"), 9);
    const int header = workbook.addStyle({true, HeaderGrey, {}});
    const int text = workbook.addStyle({});
    for (int column = 0; column < columns.size(); ++column) {
        workbook.setText(0, column, columns[column].label, header);
        // A grid column of 70 pixels gets 70 * 45 = 3150 units, about 12 characters.
        workbook.setColumnWidth(column, columns[column].width * WidthPerPixel);
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < columns.size(); ++column) {
            // A row shorter than the columns gives empty values here. Digits in a text column stay
            // text, so "007" keeps its zeros, while an integer column holding no number gets a
            // blank cell that still has the frame.
            const QString value = rows[row].value(column);
            bool isNumber = false;
            const qint64 number = value.toLongLong(&isNumber);
            if (columns[column].integer && isNumber)
                workbook.setNumber(row + 1, column, double(number), text);
            else if (!columns[column].integer && !value.isEmpty())
                workbook.setText(row + 1, column, value, text);
            else
                workbook.setBlank(row + 1, column, text);
        }
    }
    return workbook.file();
}

} // namespace PersonExport
