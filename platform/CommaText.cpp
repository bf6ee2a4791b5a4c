#include "platform/CommaText.h"

namespace {

bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

// Reads a quoted item starting at the opening quote; a missing closing quote takes the rest.
QString readQuoted(const QString& text, qsizetype& at) {
    QString item;
    ++at;
    while (at < text.size()) {
        if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
                item += '"';
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        item += text[at++];
    }
    return item;
}

} // namespace

QStringList splitCommaText(const QString& text) {
    QStringList items;
    qsizetype at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    while (at < text.size()) {
        if (text[at] == '"') {
            items << readQuoted(text, at);
        } else {
            const qsizetype start = at;
            while (at < text.size() && !isBlank(text[at]) && text[at] != ',')
                ++at;
            items << text.mid(start, at - start);
        }
        while (at < text.size() && isBlank(text[at]))
            ++at;
        if (at < text.size() && text[at] == ',') {
            if (at + 1 == text.size())
                items << QString();
            do
                ++at;
            while (at < text.size() && isBlank(text[at]));
        }
    }
    return items;
}
