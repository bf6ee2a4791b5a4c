/*
 * Rewrites one field text according to a mode number. transform handles the text modes itself; for
 * arithmetic it reads both operands with number, and calculate passes the result to numberText.
 * Reading and writing use the same locale's decimal point.
 */
#include "persondata/BatchEditModes.h"

#include <QLocale>
#include <algorithm>

namespace BatchEditModes {

namespace {

// The general number format: at most 15 significant digits, exponent as "E".
QString numberText(double value) {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3.
    QString text = QString::number(value, 'g', 15);
    text.replace(QStringLiteral("e+"), QStringLiteral("E"))
        .replace(QStringLiteral("e-"), QStringLiteral("E-"));
    return text.replace('.', QLocale().decimalPoint());
}

std::optional<QString> calculate(int mode, double s, double v) {
    switch (mode) {
    case Add:
        return numberText(s + v);
    case Subtract:
        return numberText(s - v);
    case Multiply:
        return numberText(s * v);
    default:
        // Dividing by zero gives nothing, as an unreadable number does.
        return v == 0 ? std::nullopt : std::optional<QString>(numberText(s / v));
    }
}

} // namespace

bool isArithmetic(int mode) {
    // Relies on Add to Divide standing together in Mode.
    return mode >= Add && mode <= Divide;
}

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QString> transform(const Settings& settings, const QString& source) {
    const qsizetype start = std::max(settings.position, 1) - 1;
    switch (settings.mode) {
    case Overwrite:
        return settings.value;
    case Replace:
        // An empty search text would match between the characters, so the source is kept as it is.
        return settings.replaced.isEmpty() ? source
                                           : QString(source).replace(settings.replaced, settings.value);
    case AddPrefix:
        return settings.value + source;
    case AddSuffix:
        return source + settings.value;
    case Insert:
        // QString::insert pads with spaces beyond the end; the cap appends instead, so position 9
        // in "abcd" puts V right after the d.
        return QString(source).insert(std::min(start, source.size()), settings.value);
    case DeleteChars:
        return start >= source.size() ? source : QString(source).remove(start, std::max(settings.count, 0));
    default:
        break;
    }
    // A source of blanks is not empty: number trims it to nothing and fails.
    const std::optional<double> s = number(source.isEmpty() ? QStringLiteral("0") : source);
    const std::optional<double> v = number(settings.value);
    if (!s || !v)
        return std::nullopt;
    return calculate(settings.mode, *s, *v);
}

} // namespace BatchEditModes
