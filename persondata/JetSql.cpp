/*
 * Rewrites Jet SQL in a single pass from left to right, without parsing the statement. Each turn
 * of toSqlite's loop takes one token, decides by its first character and appends the result to the
 * output. The only context carried between tokens is the word just before, which tells whether a
 * quoted text is a LIKE pattern. An opening bracket or # without its partner is copied as it
 * stands.
 */
#include "persondata/JetSql.h"

#include <QDateTime>

namespace {

// The index just past the closing quote of the quoted run that starts at
// from; a doubled quote stands for itself.
qsizetype quotedEnd(const QString& sql, qsizetype from, QChar close) {
    // For 'it''s' the pair in the middle is stepped over and the result is 7, just past the last
    // quote. An unclosed run reaches to the end of the text.
    qsizetype i = from + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// Slashed dates are read month first: 3/5/2024 gives '2024-03-05', and 3/5/2024 8:30 gives
// '2024-03-05 08:30:00'. Text that fits no form gives an empty string, and the caller then keeps
// the #...# text.
QString isoDateLiteral(const QString& jetDate) {
    static const QStringList dateForms = {"M/d/yyyy", "yyyy-M-d", "yyyy/M/d"};
    static const QStringList timeForms = {"", " H:mm:ss", " H:mm"};
    const QString text = jetDate.simplified();
    for (const QString& date : dateForms) {
        for (const QString& time : timeForms) {
            const QDateTime value = QDateTime::fromString(text, date + time);
            if (value.isValid())
                return '\'' + value.toString(time.isEmpty() ? "yyyy-MM-dd" : "yyyy-MM-dd HH:mm:ss") + '\'';
        }
    }
    return {};
}

QString likePattern(QString literal) {
    literal.replace('*', '%');
    literal.replace('?', '_');
    return literal;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

} // namespace

namespace JetSql {

QString toSqlite(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    QString previousWord; // the keyword or name just before this token
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        // Spaces leave previousWord alone, so LIKE still counts as the word before a pattern
        // several blanks later.
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        QString word;
        if (c == '\'' || c == '"') {
            const qsizetype end = quotedEnd(sql, i, c);
            const QString run = sql.mid(i, end - i);
            // Only single-quoted text directly after LIKE is a pattern: LIKE '*Li?' becomes LIKE
            // '%Li_', while = '*' stays. A pattern bound to a placeholder is not seen here.
            const bool pattern = c == '\'' && previousWord.compare("LIKE", Qt::CaseInsensitive) == 0;
            out += pattern ? likePattern(run) : run;
            i = end;
        } else if (c == '[' && sql.indexOf(']', i + 1) > i) {
            const qsizetype close = sql.indexOf(']', i + 1);
            QString name = sql.mid(i + 1, close - i - 1);
            out += '"' + name.replace('"', "\"\"") + '"';
            i = close + 1;
        } else if (c == '#' && sql.indexOf('#', i + 1) > i) {
            const qsizetype close = sql.indexOf('#', i + 1);
            const QString literal = isoDateLiteral(sql.mid(i + 1, close - i - 1));
            out += literal.isEmpty() ? sql.mid(i, close - i + 1) : literal;
            i = close + 1;
        } else if (isWordChar(c)) {
            const qsizetype start = i;
            while (i < sql.size() && isWordChar(sql[i]))
                ++i;
            word = sql.mid(start, i - start);
            out += word;
        } else {
            out += c;
            ++i;
        }
        // Any token but a word leaves this empty, so a bracketed [Like] is not taken for the
        // keyword.
        previousWord = word;
    }
    return out;
}

} // namespace JetSql
