#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files the export writes from the chosen columns of the records.
namespace PersonExport {

struct Column {
    QString label;
    bool integer = false; // the order number: integer cells in a workbook
    int width = 70;       // pixels of the grid column
};

// The display labels, then one line per record, in comma text, lines ended by
// CR LF, 8-bit in the code page.
QByteArray csvFile(const QStringList& labels, const QList<QStringList>& rows);

// One line per record (or all on one line, each followed by ";"): the values
// joined by commas without quotes, at most 10,000 characters, blanks and
// control characters trimmed at both ends; empty lines are left out.
QByteArray textFile(const QList<QStringList>& rows, bool linePerRecord);

// A value a text export would not keep as it is.
struct TextLoss {
    qsizetype row = -1; // in `rows`; -1 when every value is kept
    QString value;
    bool codePage = false; // a character outside the code page; else the plain text's separators
};
// The first value of the rows that the CSV file (plainText false) or the plain text
// file would change: a character the code page cannot hold becomes "?"; the plain
// text also loses commas and line breaks inside values (";" in one-line mode) and
// what its trimming and cutting of lines removes.
TextLoss firstTextLoss(const QList<QStringList>& rows, bool plainText, bool linePerRecord);

// An Excel 97 workbook: the labels in row 0 (centred, grey, framed), the
// records below (framed, vertically centred), font "宋体" 9 pt, column widths
// from the grid's pixels. Throws std::out_of_range past 65,535 records.
QByteArray xlsFile(const QList<Column>& columns, const QList<QStringList>& rows);

} // namespace PersonExport
