#pragma once

#include "platform/CommaText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The rows of a comma-separated text file, read one at a time: the values of
// each record. The file is UTF-8 when its bytes are valid UTF-8, else in the code page.
class CommaFileRows {
public:
    explicit CommaFileRows(const QByteArray& bytes);
    CommaFileRows(const CommaFileRows&) = delete;
    CommaFileRows& operator=(const CommaFileRows&) = delete;

    // Fills `cells` with the values of the next record; false after the last.
    bool next(QStringList& cells);

private:
    QString text_;
    CommaText::RecordReader records_;
};
