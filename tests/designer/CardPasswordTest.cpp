/*
 * Checks how a card password becomes a salted digest, is kept and is compared with typed text.
 * Both digests and older plain texts can match, while storedForm gives the form to save.
 */
#include "designer/CardPassword.h"

#include <gtest/gtest.h>

TEST(CardPassword, DigestIsSaltedAndChecksTheTypedTextWithCase) {
    const QString first = CardPassword::digest(QStringLiteral("密码Pw1"));
    const QString second = CardPassword::digest(QStringLiteral("密码Pw1"));
    EXPECT_TRUE(CardPassword::isDigest(first));
    EXPECT_NE(first, second); // a fresh salt each time
    EXPECT_FALSE(first.contains(QStringLiteral("Pw1")));
    // The two digests differ by their salts, so typed text has to be checked with matches, not by
    // comparing digests.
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
    // Saving again must leave a digest as it is, because a digest of a digest would no longer
    // match the password.
    EXPECT_EQ(CardPassword::storedForm(saved), saved);
    EXPECT_EQ(CardPassword::storedForm(QString()), QString());
}

TEST(CardPassword, MalformedDigestsNeverMatch) {
    // In order: no fields, a count that is not a number, a huge count and a missing last field.
    const QString cases[] = {
        "$pbkdf2-sha256$",
        "$pbkdf2-sha256$abc$c2FsdA==$ZGln",
        "$pbkdf2-sha256$999999999$c2FsdA==$ZGln", // would stall the check
        "$pbkdf2-sha256$1000$c2FsdA==",
    };
    for (const QString& stored : cases)
        EXPECT_FALSE(CardPassword::matches("x", stored)) << stored.toStdString();
}
