#include "platform/CommaText.h"

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

bool needsQuotes(const QString& item) {
    for (QChar c : item) {
        if (c.unicode() <= ' ' || c == ',' || c == '"')
            return true;
    }
    return false;
}

// Reads the quoted item that starts at i and leaves i after its closing quote.
QString readQuoted(QStringView text, qsizetype& i) {
    QString item;
    ++i;
    while (i < text.size()) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                item += '"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        item += text[i++];
    }
    return item;
}

void skipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && isBlank(text[i]))
        ++i;
}

} // namespace

namespace CommaText {

QString quoted(const QString& item) {
    if (!needsQuotes(item))
        return item;
    return '"' + QString(item).replace('"', "\"\"") + '"';
}

QString join(const QStringList& items) {
    if (items.size() == 1 && items.front().isEmpty())
        return "\"\"";
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts.append(quoted(item));
    return parts.join(',');
}

QStringList split(QStringView input) {
    const QStringView text = input.left(input.indexOf(QChar(0))); // a NUL ends the text
    QStringList items;
    items.reserve(text.count(u',') + 1);
    qsizetype i = 0;
    skipBlanks(text, i);
    while (i < text.size()) {
        if (text[i] == '"') {
            items.append(readQuoted(text, i));
        } else {
            const qsizetype start = i;
            while (i < text.size() && text[i].unicode() > ' ' && text[i] != ',')
                ++i;
            items.append(text.mid(start, i - start).toString());
        }
        skipBlanks(text, i);
        if (i < text.size() && text[i] == ',') {
            if (i + 1 == text.size())
                items.append(QString());
            ++i;
            skipBlanks(text, i);
        }
    }
    return items;
}

} // namespace CommaText

namespace CommaText {

QStringList records(QStringView text) {
    QStringList lines;
    RecordReader reader(text);
    for (QStringView record; reader.next(record);)
        lines.append(record.toString());
    return lines;
}

bool RecordReader::next(QStringView& record) {
    if (start_ >= text_.size())
        return false;
    bool quoted = false;
    bool itemStart = true;
    for (qsizetype i = start_; i < text_.size(); ++i) {
        const QChar c = text_[i];
        if (quoted) {
            if (c == '"' && i + 1 < text_.size() && text_[i + 1] == '"')
                ++i;
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"' && itemStart) {
            quoted = true;
            continue;
        }
        if (c == '\n' || c == '\r') {
            record = text_.mid(start_, i - start_);
            start_ = c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n' ? i + 2 : i + 1;
            return true;
        }
        itemStart = c == ',' || isBlank(c);
    }
    record = text_.mid(start_);
    start_ = text_.size();
    return true;
}

} // namespace CommaText
