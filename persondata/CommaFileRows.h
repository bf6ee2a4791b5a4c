#pragma once

#include "platform/CommaText.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

// The rows of a comma-separated text file, read one at a time as the file is read
// piece by piece: the values of each record. The file is UTF-8 when all its bytes are
// valid UTF-8 (or it begins with a UTF-8 byte-order mark), else in the code page.
class CommaFileRows {
public:
    // What a text file holds, found by reading it through once.
    struct Survey {
        bool text = true;   // no NUL byte, and valid UTF-8 or valid in the code page
        bool utf8 = true;   // read as UTF-8
        bool empty = false; // no text but perhaps a byte-order mark
    };
    // Reads the device from its start to its end.
    static Survey survey(QIODevice& file);

    // Reads the device from its start, in the encoding the survey found.
    CommaFileRows(QIODevice& file, const Survey& survey);
    explicit CommaFileRows(const QByteArray& bytes);
    CommaFileRows(const CommaFileRows&) = delete;
    CommaFileRows& operator=(const CommaFileRows&) = delete;

    // Fills `cells` with the values of the next record; false after the last.
    bool next(QStringList& cells);
    // How far the reading has come in the file, in bytes.
    qint64 bytesRead() const;

private:
    // Keeps the text from `keep` on and adds the next piece of the file to it.
    void readOn(qsizetype keep);

    std::unique_ptr<QBuffer> ownBuffer_;
    QIODevice& file_;
    bool utf8_ = true;
    qint64 pieceSize_;
    bool atEnd_ = false;
    QString text_;
    CommaText::RecordReader records_;
};
