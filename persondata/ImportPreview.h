#pragma once

#include "persondata/DataTables.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the import wizard shows of a table before importing it: the columns and the first
// rows, each text cut to a prefix, so that a table of any size or a value of any length
// shows at once in little memory. The import itself reads the rows again from the start.
struct ImportPreview {
    static constexpr int MaxRows = 1000;
    // Wide tables show fewer rows: the rows shown hold at most this many texts.
    static constexpr qsizetype MaxTexts = 100'000;
    static constexpr qsizetype MaxTextLength = 256;

    QStringList columns;
    QList<QStringList> rows;
    bool moreRows = false; // rows follow that are not shown

    // Reads the first rows; throws DataTableError when the table cannot be read.
    static ImportPreview read(TableRows& rows);
    // A value as a preview cell shows it: its first characters, and "…" where it goes on.
    static QString shownText(const QString& text);
    // A record's values as the import takes them, one text per column.
    static QStringList texts(const QVariantList& values);
};
