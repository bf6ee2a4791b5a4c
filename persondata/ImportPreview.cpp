/*
 * Builds a short preview from a row reader, starting wherever the reader stands and stopping as
 * soon as enough rows are held. The column count sets how many rows that is, and each value is
 * turned into text and then shortened.
 */
#include "persondata/ImportPreview.h"

#include <algorithm>

ImportPreview ImportPreview::read(TableRows& rows) {
    ImportPreview preview;
    for (const QString& column : rows.columns())
        preview.columns.append(shownText(column));
    // With 199 columns 500 rows are shown, with 9 the limit of 1000 applies. Adding 1 avoids
    // dividing by zero without columns, and the lower bound keeps one row however wide the table.
    const qsizetype rowsShown = std::clamp<qsizetype>(MaxTexts / (preview.columns.size() + 1), 1, MaxRows);
    QVariantList values;
    while (rows.next(values)) {
        // One record past the limit is read just to learn that more follow, and is then dropped.
        if (preview.rows.size() == rowsShown) {
            preview.moreRows = true;
            break;
        }
        QStringList shown;
        for (const QString& text : texts(values))
            shown.append(shownText(text));
        preview.rows.append(shown);
    }
    return preview;
}

QString ImportPreview::shownText(const QString& text) {
    return text.size() <= MaxTextLength ? text : text.left(MaxTextLength) + QChar(0x2026);
}

QStringList ImportPreview::texts(const QVariantList& values) {
    QStringList texts;
    texts.reserve(values.size());
    for (const QVariant& value : values)
        texts.append(DataTable::textOf(value));
    return texts;
}
