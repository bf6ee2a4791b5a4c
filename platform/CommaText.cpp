/*
 * Writes and reads comma text, and divides a longer text into records. Splitting works on two
 * levels: RecordReader finds where a record ends and leaves its quotes in place, while split()
 * turns one text into items and removes them. Both must agree on where a quoted item starts and
 * ends, so a change to the quoting rules belongs in both.
 */
#include "platform/CommaText.h"

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

// An empty item needs no quotes: the items a, empty and b are written as a,,b.
bool needsQuotes(const QString& item) {
    for (QChar c : item) {
        if (c.unicode() <= ' ' || c == ',' || c == '"')
            return true;
    }
    return false;
}

// Appends the quoted item that starts at i to `item` and leaves i after its closing quote.
void readQuoted(QStringView text, qsizetype& i, QString& item) {
    ++i;
    while (i < text.size()) {
        const qsizetype quote = text.indexOf(u'"', i);
        const qsizetype end = quote < 0 ? text.size() : quote;
        item.append(text.sliced(i, end - i));
        i = end;
        if (i == text.size())
            break;
        // Two quotes in a row stand for one inside the item, so reading goes on after them; a
        // single quote closes it. A text that ends first gives the item all that is left.
        if (i + 1 < text.size() && text[i + 1] == '"') {
            item += u'"';
            i += 2;
            continue;
        }
        ++i;
        break;
    }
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
    // A lone empty item would otherwise be written as an empty text, which split() reads as no
    // items at all.
    if (items.size() == 1 && items.front().isEmpty())
        return "\"\"";
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts.append(quoted(item));
    return parts.join(',');
}

QStringList split(QStringView text) {
    QStringList items;
    split(text, items);
    return items;
}

void split(QStringView input, QStringList& items) {
    // Without a NUL, indexOf gives -1, for which left() returns the whole view.
    const QStringView text = input.left(input.indexOf(QChar(0))); // a NUL ends the text
    qsizetype count = 0;
    // The next item, emptied, in the room of the one already in its place.
    const auto nextItem = [&]() -> QString& {
        if (count == items.size())
            items.emplace_back();
        QString& item = items[count++];
        item.resize(0);
        return item;
    };
    qsizetype i = 0;
    skipBlanks(text, i);
    while (i < text.size()) {
        if (text[i] == '"') {
            readQuoted(text, i, nextItem());
        } else {
            // A blank ends an item just as a comma does, so "a b,c" gives three items. When a
            // comma stands right here, the item is empty, as between the commas of "a,,b".
            const qsizetype start = i;
            while (i < text.size() && text[i].unicode() > ' ' && text[i] != ',')
                ++i;
            nextItem().append(text.sliced(start, i - start));
        }
        skipBlanks(text, i);
        if (i < text.size() && text[i] == ',') {
            // A comma at the very end still announces an item: "a," gives "a" and an empty one.
            if (i + 1 == text.size())
                nextItem();
            ++i;
            skipBlanks(text, i);
        }
    }
    // Drops texts left over from a longer earlier result.
    items.resize(count);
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
    bool itemStart = true;
    for (qsizetype i = start_; i < text_.size(); ++i) {
        const char16_t c = text_[i].unicode();
        // What gets past this test is a control character, a space, an exclamation mark, a quote
        // or a comma.
        if (c > u'"' && c != u',') { // most characters
            itemStart = false;
            continue;
        }
        // A quote opens an item only at its start; in a"b it is an ordinary character and can't
        // hide a line break.
        if (c == u'"' && itemStart) {
            i = quotedEnd(i); // the item is still at its start after its closing quote
            continue;
        }
        if (c == u'\n' || c == u'\r') {
            record = text_.mid(start_, i - start_);
            // A carriage return with a line feed counts as one break, so it doesn't produce an
            // extra empty record.
            start_ = c == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n' ? i + 2 : i + 1;
            return true;
        }
        itemStart = c == u',' || isBlank(c);
    }
    record = text_.mid(start_);
    start_ = text_.size();
    return true;
}

qsizetype RecordReader::quotedEnd(qsizetype quote) const {
    // Steps by two to jump over a doubled quote: in "a""b" the search from 1 finds 2, sees its
    // twin at 3, goes on from 4 and returns 5.
    for (qsizetype i = quote + 1; i < text_.size(); i += 2) {
        i = text_.indexOf(u'"', i);
        if (i < 0)
            break;
        if (i + 1 == text_.size() || text_[i + 1] != u'"')
            return i;
    }
    if (!complete_)
        return text_.size();
    // Unclosed: the item ends before its line break, which ends the record.
    for (qsizetype i = quote + 1; i < text_.size(); ++i) {
        // Returns the place before the break, because the loop in next() then steps onto the break
        // and ends the record there.
        if (text_[i] == u'\n' || text_[i] == u'\r')
            return i - 1;
    }
    return text_.size();
}

} // namespace CommaText
