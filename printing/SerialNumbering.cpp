#include "printing/SerialNumbering.h"

#include "platform/CommaText.h"

#include <algorithm>

namespace {

// Entries longer than this exclude too few numbers to matter for the walk's bound.
constexpr int LongestPeriodDigits = 6;

} // namespace

TSerialNumbering::TSerialNumbering(const QString& prefix, int width, const QString& excluded)
    : prefix_(prefix), width_(width) {
    QString list = excluded.trimmed();
    list.replace(QChar(0xFF0C), ',').replace(';', ',');
    int longest = 0;
    for (const QString& entry : CommaText::split(list))
        if (!entry.isEmpty()) {
            excluded_ << entry;
            longest = std::max(longest, int(entry.size()));
        }
    // Whether a number is excluded repeats with the period 10^longest once the number has
    // that many digits: a walk of one period past that finds a number or none exists.
    const int digits = std::min(longest, LongestPeriodDigits);
    qint64 period = 1;
    for (int i = 0; i < digits; ++i)
        period *= 10;
    longestWalk_ = period * 2;
}

bool TSerialNumbering::IsExcludedNumber(qint64 number) const {
    const QString text = QString::number(number);
    return std::any_of(excluded_.cbegin(), excluded_.cend(),
                       [&text](const QString& entry) { return text.endsWith(entry); });
}

std::optional<qint64> TSerialNumbering::NextAllowed(qint64 number) const {
    for (qint64 step = 0; step <= longestWalk_; ++step)
        if (!IsExcludedNumber(number + step))
            return number + step;
    return std::nullopt;
}

QString TSerialNumbering::Text(qint64 number) const {
    const QString digits = QString::number(number);
    return prefix_ + QString(std::max(0, width_ - int(digits.size())), '0') + digits;
}
