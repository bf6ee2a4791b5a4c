/*
 * Converts between long double and the ten-byte extended format, and looks up method names on a
 * root object. Both conversions work arithmetically, through frexp and ldexp, so they do not
 * depend on how the compiler lays out long double in memory. The bytes are little-endian: eight of
 * significand, then two holding sign and exponent.
 */
#include "cardfile/StreamFormat.h"

#include <QMetaMethod>
#include <QObject>
#include <QtEndian>
#include <cmath>

namespace StreamFormat {

namespace {
constexpr int ExponentBias = 16383;
constexpr int MaxExponent = 0x7FFF;
} // namespace

QByteArray toExtended(long double value) {
    quint16 signAndExponent = std::signbit(value) ? 0x8000 : 0;
    quint64 significand = 0;
    if (std::isnan(value)) {
        signAndExponent |= MaxExponent;
        significand = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        signAndExponent |= MaxExponent;
        significand = 0x8000000000000000ull;
    } else if (value != 0) {
        int exponent = 0;
        // For 1.0 this gives fraction 0.5 and exponent 1, hence significand 2^63 and a biased
        // exponent of 1 - 1 + 16383 = 16383.
        const long double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
        significand = quint64(std::ldexp(fraction, 64));
        int biased = exponent - 1 + ExponentBias;
        // Too large for the format, so the value is stored as infinity.
        if (biased >= MaxExponent) {
            biased = MaxExponent;
            significand = 0x8000000000000000ull;
        } else if (biased <= 0) {
            // Too small for a normal number: the exponent field becomes 0 and the significand
            // moves right instead, by 3 for a biased exponent of -2. A shift by 64 or more would
            // be undefined, so it gives 0.
            significand = 1 - biased < 64 ? significand >> (1 - biased) : 0;
            biased = 0;
        }
        signAndExponent |= quint16(biased);
    }
    QByteArray bytes(10, '\0');
    qToLittleEndian(significand, bytes.data());
    qToLittleEndian(signAndExponent, bytes.data() + 8);
    return bytes;
}

long double fromExtended(const QByteArray& tenBytes) {
    // The size is not checked here; the caller must pass at least ten bytes.
    const quint64 significand = qFromLittleEndian<quint64>(tenBytes.constData());
    const quint16 signAndExponent = qFromLittleEndian<quint16>(tenBytes.constData() + 8);
    const int biased = signAndExponent & MaxExponent;
    long double magnitude = 0;
    // Shifting out the top bit leaves the fraction: zero means infinity, anything else NaN. In the
    // other branch an exponent field of 0 scales like 1, which undoes the shift toExtended makes
    // for tiny values.
    if (biased == MaxExponent)
        magnitude = (significand << 1) == 0 ? HUGE_VALL : std::nanl("");
    else
        magnitude = std::ldexp(static_cast<long double>(significand), qMax(biased, 1) - ExponentBias - 63);
    return signAndExponent & 0x8000 ? -magnitude : magnitude;
}

bool hasMethod(const QObject& root, const QString& name) {
    const QMetaObject* meta = root.metaObject();
    // methodCount covers inherited methods, signals and slots too.
    for (int i = 0; i < meta->methodCount(); ++i)
        if (QString::fromLatin1(meta->method(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace StreamFormat
