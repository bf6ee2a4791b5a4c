/*
 * Makes and checks the stored form of card passwords. A new digest gets a fresh salt; a check
 * takes salt and iteration count from the stored text and derives the key again. Because the count
 * travels with the digest, Iterations can change without locking out older cards, as long as their
 * count stays within MaxIterations.
 */
#include "cardfile/CardPassword.h"

#include <QRandomGenerator>
#include <QStringList>
#include <openssl/evp.h>

namespace CardPassword {

namespace {

const QString Marker = QStringLiteral("$pbkdf2-sha256$");
constexpr int Iterations = 200000;
constexpr int SaltBytes = 16;
constexpr int DigestBytes = 32;
// A stored digest asking for more is taken as damaged: each check would stall the program.
constexpr int MaxIterations = 4 * Iterations;

// The typed text's UTF-8, so that every character counts as itself. Empty when the
// derivation fails: it then matches no stored digest.
QByteArray derive(const QString& typed, const QByteArray& salt, int iterations) {
    const QByteArray text = typed.toUtf8();
    QByteArray key(DigestBytes, '\0');
    const int done = PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()),
                                       int(salt.size()), iterations, EVP_sha256(), DigestBytes,
                                       reinterpret_cast<unsigned char*>(key.data()));
    return done == 1 ? key : QByteArray();
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Gathers the differing bits of all bytes without leaving early, so the time taken does not
    // tell how many leading bytes agree.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString digest(const QString& typed) {
    QByteArray salt(SaltBytes, '\0');
    // fillRange counts 32-bit words, 16 / 4 = 4 here, so SaltBytes has to stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    return Marker + QString::number(Iterations) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
           QString::fromLatin1(derive(typed, salt, Iterations).toBase64());
}

bool isDigest(const QString& stored) {
    return stored.startsWith(Marker);
}

bool matches(const QString& typed, const QString& stored) {
    if (!isDigest(stored))
        return typed == stored;
    // Marker contains "$" itself and is cut off first; Base64 has no "$", so a whole digest splits
    // into exactly three parts.
    const QStringList parts = stored.mid(Marker.size()).split('$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    // Checked before deriving, so a count above 800000 costs no time.
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    return equalInConstantTime(derive(typed, salt, iterations), expected);
}

QString storedForm(const QString& stored) {
    // Hashing a digest again would make the user's password stop matching, and an empty text has
    // to stay empty because it means no password.
    if (stored.isEmpty() || isDigest(stored))
        return stored;
    return digest(stored);
}

} // namespace CardPassword
