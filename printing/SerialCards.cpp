#include "printing/SerialCards.h"

#include "platform/CommaText.h"
#include "platform/FormatDateTime.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Beyond this many excluded numbers in a row the walk gives up (the rule below
// proves most such runs endless; no practical list of endings makes a longer gap).
constexpr qint64 LongestSearch = 10'000'000;
// Longer endings need numbers beyond any run's reach.
constexpr int LongestEnding = 18;

qint64 powerOfTen(int exponent) {
    qint64 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

} // namespace

QStringList ExclusionList(const QString& text) {
    QString list = text.trimmed();
    list.replace(QStringLiteral("，"), QStringLiteral(",")).replace(';', ',');
    QStringList entries = CommaText::split(list);
    entries.removeAll(QString());
    return entries;
}

QString SerialText(const QString& prefix, qint64 number, int width) {
    const QString digits = QString::number(number);
    return prefix + QString(std::max(0, width - int(digits.size())), '0') + digits;
}

TNumberExclusions::TNumberExclusions(const QStringList& entries) {
    int longest = 0;
    for (const QString& entry : entries) {
        // A number's text holds digits only: other entries never match.
        if (entry.isEmpty() || entry.size() > LongestEnding || !allDigits(entry))
            continue;
        const int length = int(entry.size());
        endings_.append({powerOfTen(length), entry.toLongLong(), length == 1 ? 0 : powerOfTen(length - 1)});
        longest = std::max(longest, length);
    }
    // From the numbers with as many digits as the longest ending on, whether a number is
    // excluded repeats with the period 10^longest: a longer gap never ends.
    searchLimit_ = longest == 0 ? 0 : std::min(LongestSearch, powerOfTen(longest - 1) + powerOfTen(longest));
}

bool TNumberExclusions::IsExcludedNumber(qint64 number) const {
    return std::any_of(endings_.begin(), endings_.end(), [number](const Ending& ending) {
        return number >= ending.smallest && number % ending.modulus == ending.remainder;
    });
}

qint64 TNumberExclusions::NextAllowed(qint64 number) const {
    for (qint64 skipped = 0; IsExcludedNumber(number); ++number, ++skipped)
        if (skipped > searchLimit_)
            return -1;
    return number;
}

TSerialCards::TSerialCards(const TSerialSettings& settings)
    : settings_(settings), exclusions_(ExclusionList(settings.excluded)) {
    noDatabase = true;
    qint64 number = exclusions_.NextAllowed(settings_.start);
    while (count_ < settings_.quantity && number >= 0) {
        if (count_ % Stride == 0)
            checkpoints_ << number;
        if (++count_ < settings_.quantity)
            number = exclusions_.NextAllowed(number + 1);
    }
    Seek(0);
}

void TSerialCards::Seek(int position) {
    position_ = std::clamp(position, 0, count_);
    if (AtEnd())
        return;
    number_ = checkpoints_[position_ / Stride];
    for (int i = position_ % Stride; i > 0; --i)
        step();
    update();
}

void TSerialCards::Next() {
    if (AtEnd())
        return;
    if (++position_ < count_) {
        step();
        update();
    }
}

void TSerialCards::step() {
    number_ = exclusions_.NextAllowed(number_ + 1);
}

void TSerialCards::update() {
    serialText = SerialText(settings_.prefix, number_, settings_.width);
    dateText = FormatDateTime(settings_.dateFormat, QDateTime::currentDateTime());
}
