/*
 * Writes an amount of money in Chinese characters, as capital numerals with units or digit by
 * digit. For the numerals the amount becomes a string of cents, each digit is paired with the unit
 * of its place, and surplus zeros are then taken out of the text. The digit-by-digit form only
 * swaps the characters of the printed number.
 */
#include "elements/MoneyText.h"

#include "platform/LangId.h"

#include <cmath>

namespace MoneyText {

namespace {

struct Characters {
    QString digits;         // 0 to 9
    QString units;          // from the lowest place: fen, jiao, yuan, ten, ... thousand of hundred million
    QString hundredMillion; // yi
    QString tenThousand;    // wan
    QString outOfRange;
    QString point;
};

const Characters& characters(bool traditional) {
    static const Characters simplified{QStringLiteral("零壹贰叁肆伍陆柒捌玖"),
                                       QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟"),
                                       QStringLiteral("亿"),
                                       QStringLiteral("万"),
                                       QStringLiteral("超出范围"),
                                       QStringLiteral("点")};
    static const Characters traditionalSet{QStringLiteral("零壹貳三肆伍陸柒捌玖"),
                                           QStringLiteral("分角元拾佰仟萬拾佰仟億拾佰仟"),
                                           QStringLiteral("億"),
                                           QStringLiteral("萬"),
                                           QStringLiteral("超出範圍"),
                                           QStringLiteral("點")};
    return traditional ? traditionalSet : simplified;
}

// These are written alike in simplified and traditional text, so one constant serves both sets.
constexpr QChar Zero = u'零';
constexpr QChar Yuan = u'元';
constexpr QChar Jiao = u'角';
constexpr QChar Fen = u'分';
constexpr QChar Whole = u'整';

// In cents this has 14 digits, as many as there are units; a longer number would index past the
// units.
constexpr double LargestAmount = 999999999999.99;

// The digits of the amount in fixed notation with two decimals, point left out.
QString digitsInCents(double amount) {
    // The product is exact in long double, so only a true half cent rounds up.
    const long long cents = std::llround(static_cast<long double>(amount) * 100.0L);
    QString digits = QString::number(cents);
    // Padding to three digits makes sure that the yuan place exists: 0.05 gives "005".
    return digits.rightJustified(3, QLatin1Char('0'));
}

// Digit and unit pairs; a zero below thousand, hundred, ten, jiao or fen keeps only its zero.
QString digitUnitPairs(const QString& digits, const Characters& chars) {
    static const QString droppedUnits = QStringLiteral("仟佰拾角分");
    QString text;
    const qsizetype count = digits.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype place = count - 1 - i;
        const QChar digit = chars.digits[digits[i].digitValue()];
        const QChar unit = chars.units[place];
        text += digit;
        const bool leftmost = i == 0;
        // 1050.30 has the digits 105030 and gives 壹仟零伍拾零元叁角零: the zero at the yuan keeps its unit,
        // the other zeros lose theirs. The units of ten thousand and hundred million stay in the
        // same way, as they close a group of digits.
        if (leftmost || digit != Zero || !droppedUnits.contains(unit))
            text += unit;
    }
    return text;
}

void removeZeroBefore(QString& text, const QString& unit) {
    // One removal is enough, as each unit passed in stands at a single place of the number.
    const qsizetype at = text.indexOf(QString(Zero) + unit);
    if (at >= 0)
        text.remove(at, 1);
}

} // namespace

bool traditionalByDefault() {
    return LangId::subLanguage(LangId::systemDefault()) != 2;
}

QString capitalNumerals(double amount, bool traditional) {
    const Characters& chars = characters(traditional);
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(amount >= 0 && amount <= LargestAmount))
        return chars.outOfRange;
    QString text = digitUnitPairs(digitsInCents(amount), chars);
    const QString doubleZero = QString(2, Zero);
    // Runs of zeros shrink to one first, because the steps below take out a single zero each:
    // 200.00 goes from 贰佰零零元零零 to 贰佰零元零, then to 贰佰元零, 贰佰元 and 贰佰元整.
    for (qsizetype at = text.indexOf(doubleZero); at >= 0; at = text.indexOf(doubleZero))
        text.remove(at, 1);
    removeZeroBefore(text, chars.hundredMillion);
    removeZeroBefore(text, chars.tenThousand);
    removeZeroBefore(text, QString(Yuan));
    if (text.endsWith(Zero))
        text.chop(1);
    if (text.endsWith(Yuan))
        text += Whole;
    else if (!text.endsWith(Fen) && !text.endsWith(Jiao))
        text += QString(Yuan) + Whole;
    return text;
}

QString digitByDigit(double amount, bool traditional) {
    const Characters& chars = characters(traditional);
    // Gives up to 15 significant digits without trailing zeros, so 12.50 becomes 壹贰点伍. A minus
    // sign or an exponent passes through the loop unchanged.
    QString text = QString::number(amount, 'g', 15);
    for (QChar& c : text) {
        if (c.isDigit())
            c = chars.digits[c.digitValue()];
        else if (c == QLatin1Char('.'))
            c = chars.point[0];
    }
    return text;
}

} // namespace MoneyText
