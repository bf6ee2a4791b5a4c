#include "persondata/AutoNumbering.h"

#include "platform/CommaText.h"

#include <algorithm>

namespace AutoNumbering {

namespace {

// No allowed number is searched for beyond this many in a row.
constexpr qint64 LongestSkip = 100'000'000;
// Endings up to this many digits are checked at once for covering every number.
constexpr int LongestCheckedEnding = 6;

bool isDigits(const QString& item) {
    return std::all_of(item.cbegin(), item.cend(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The number from which on every number is excluded, when there is one:
// anywhere, when every leading digit 1-9 is forbidden; at the end, when every
// ending of the longest item's length is.
std::optional<qint64> everyExcludedFrom(const Exclusions& exclusions) {
    if (exclusions.anywhere) {
        for (char digit = '1'; digit <= '9'; ++digit) {
            if (!exclusions.items.contains(QString(QChar(digit))))
                return std::nullopt;
        }
        return 1;
    }
    int longest = 0;
    for (const QString& item : exclusions.items) {
        if (isDigits(item))
            longest = std::max(longest, int(item.size()));
    }
    if (longest == 0 || longest > LongestCheckedEnding)
        return std::nullopt;
    qint64 period = 1;
    for (int i = 0; i < longest; ++i)
        period *= 10;
    for (qint64 n = period; n < 2 * period; ++n) {
        if (!isExcluded(n, exclusions))
            return std::nullopt;
    }
    return period;
}

} // namespace

Exclusions parseExclusions(const QString& text, bool anywhere) {
    QString list = text.trimmed();
    list.replace(QStringLiteral("，"), QStringLiteral(",")).replace(';', ',');
    Exclusions exclusions{{}, anywhere, std::nullopt};
    for (const QString& item : CommaText::split(list)) {
        if (!item.isEmpty())
            exclusions.items.append(item);
    }
    exclusions.everyExcludedFrom = everyExcludedFrom(exclusions);
    return exclusions;
}

bool isExcluded(qint64 n, const Exclusions& exclusions) {
    const QString digits = QString::number(n);
    return std::any_of(exclusions.items.cbegin(), exclusions.items.cend(), [&](const QString& item) {
        return exclusions.anywhere ? digits.contains(item) : digits.endsWith(item);
    });
}

std::optional<qint64> nextAllowed(qint64 n, const Exclusions& exclusions) {
    for (qint64 skipped = 0; skipped < LongestSkip; ++skipped, ++n) {
        if (exclusions.everyExcludedFrom && n >= *exclusions.everyExcludedFrom)
            return std::nullopt;
        if (!isExcluded(n, exclusions))
            return n;
    }
    return std::nullopt;
}

QString numberText(const QString& prefix, int width, qint64 n) {
    const QString digits = QString::number(n);
    return prefix + QString(std::max<qsizetype>(0, width - digits.size()), '0') + digits;
}

} // namespace AutoNumbering
