/*
 * Checks the stored form of a password: a text of four parts after dollar signs, which are the
 * scheme name, the iteration count, and the salt and derived key in Base64. The tests go from
 * making and matching digests, through plain passwords of older files, to malformed or too costly
 * digests, which must fail to match.
 */
#include "cardfile/CardPassword.h"

#include <QPasswordDigestor>
#include <gtest/gtest.h>
#include <utility>

TEST(CardPassword, DigestIsSaltedAndChecksTheTypedTextWithCase) {
    const QString first = CardPassword::digest(QStringLiteral("密码Pw1"));
    const QString second = CardPassword::digest(QStringLiteral("密码Pw1"));
    EXPECT_TRUE(CardPassword::isDigest(first));
    EXPECT_NE(first, second); // a fresh salt each time
    EXPECT_FALSE(first.contains(QStringLiteral("Pw1")));
    EXPECT_TRUE(CardPassword::matches(QStringLiteral("密码Pw1"), first));
    EXPECT_TRUE(CardPassword::matches(QStringLiteral("密码Pw1"), second));
    EXPECT_FALSE(CardPassword::matches(QStringLiteral("密码pw1"), first));
    EXPECT_FALSE(CardPassword::matches(QString(), first));
}

TEST(CardPassword, OlderPlainFormsAreAcceptedAndBecomeDigestsOnSave) {
    EXPECT_TRUE(CardPassword::matches("abc", "abc"));
    EXPECT_FALSE(CardPassword::matches("ABC", "abc"));
    const QString saved = CardPassword::storedForm("abc");
    EXPECT_TRUE(CardPassword::isDigest(saved));
    EXPECT_TRUE(CardPassword::matches("abc", saved));
    // A digest is returned unchanged; deriving it again on each save would lock out the typed
    // password.
    EXPECT_EQ(CardPassword::storedForm(saved), saved);
    // An empty text means no password and must not become the digest of an empty one.
    EXPECT_EQ(CardPassword::storedForm(QString()), QString());
}

// A published PBKDF2-HMAC-SHA256 vector (RFC 7914: "passwd", "salt", one iteration):
// digests stored by any standard implementation are checked alike.
TEST(CardPassword, DigestsFollowTheStandardDerivation) {
    const QByteArray expected =
        QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    // Built by hand with one iteration, so the check has to take count and salt from the text and
    // not from its own defaults.
    const QString stored = "$pbkdf2-sha256$1$" + QString::fromLatin1(QByteArray("salt").toBase64()) + '$' +
                           QString::fromLatin1(expected.toBase64());
    EXPECT_TRUE(CardPassword::matches("passwd", stored));
    EXPECT_FALSE(CardPassword::matches("passwD", stored));
}

TEST(CardPassword, MalformedDigestsNeverMatch) {
    // In order: no fields after the scheme name, a count that is no number, a count far too large,
    // and a missing derived key.
    const QString cases[] = {
        "$pbkdf2-sha256$",
        "$pbkdf2-sha256$abc$c2FsdA==$ZGln",
        "$pbkdf2-sha256$999999999$c2FsdA==$ZGln", // would stall the check
        "$pbkdf2-sha256$1000$c2FsdA==",
    };
    for (const QString& stored : cases)
        EXPECT_FALSE(CardPassword::matches("x", stored)) << stored.toStdString();
}

TEST(CardPassword, EveryCharacterOfTheTypedTextCounts) {
    // None of these pairs fits the 8-bit code page; each would collapse to the same "?" text.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("😀😀"), QStringLiteral("🙂🙂")},
        {QStringLiteral("x😺"), QStringLiteral("x🐶")},
    };
    for (const auto& [set, other] : pairs) {
        const QString stored = CardPassword::digest(set);
        EXPECT_TRUE(CardPassword::matches(set, stored));
        EXPECT_FALSE(CardPassword::matches(other, stored)) << other.toStdString();
        // Text reduced to question marks before the derivation would make this match.
        EXPECT_FALSE(CardPassword::matches(QStringLiteral("??"), stored));
    }
}

TEST(CardPassword, ADigestAskingForFarMoreWorkThanTheDefaultIsRefused) {
    const int iterations = 800001; // just above four times the default
    const QByteArray salt = "0123456789abcdef";
    // The key is the right one for "pw" with this salt and count, so the refusal can come only
    // from the count: 800001 is one above 4 * 200000.
    const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray("pw"),
                                                                 salt, iterations, 32);
    const QString stored =
        QStringLiteral("$pbkdf2-sha256$%1$%2$%3")
            .arg(iterations)
            .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
    EXPECT_FALSE(CardPassword::matches("pw", stored));
}
