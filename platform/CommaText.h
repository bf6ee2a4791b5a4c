#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The platform string list's comma text: items separated by commas; an item
// holding a blank, a control character, a comma or a double quote is enclosed
// in double quotes with inner double quotes doubled.
namespace CommaText {

QString quoted(const QString& item);
QString join(const QStringList& items);
// Reads quoted items and items ended by a comma or a blank.
QStringList split(QStringView text);
inline QStringList split(const QString& text) {
    return split(QStringView(text));
}
// Splits as split() does into `items`, reusing the room of the texts already there.
void split(QStringView text, QStringList& items);
// The lines of a text file, each one record: a line break inside a quoted
// item belongs to the item. A quote that no later quote closes ends at its line's end.
// No record follows a final line break.
QStringList records(QStringView text);

// Reads the records of a text one at a time, as records() divides them. A text that is
// not `complete` (more of the file follows) leaves an unclosed quote open to its end.
class RecordReader {
public:
    explicit RecordReader(QStringView text, bool complete = true) : text_(text), complete_(complete) {}
    // The next record, viewed in the text; false after the last.
    bool next(QStringView& record);
    // Where the next record starts in the text.
    qsizetype position() const { return start_; }

private:
    // Where the quoted item opened at `quote` closes: its closing quote; unclosed, the end
    // of its line in a complete text, else the end of the text.
    qsizetype quotedEnd(qsizetype quote) const;

    QStringView text_;
    bool complete_ = true;
    qsizetype start_ = 0;
};

} // namespace CommaText
