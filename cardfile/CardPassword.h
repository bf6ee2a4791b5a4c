#pragma once

#include <QString>

// The stored form of a card password: a salted PBKDF2-HMAC-SHA256 digest of the
// typed text's UTF-8, "$pbkdf2-sha256$<iterations>$<salt>$<digest>" with
// salt and digest in Base64. Older card files hold the typed text itself; such a
// stored form is still accepted and becomes a digest when the card is saved.
namespace CardPassword {

QString digest(const QString& typed);
bool isDigest(const QString& stored);
// Whether the typed text matches the stored form (case matters).
bool matches(const QString& typed, const QString& stored);
// What a card file stores: empty stays empty, a digest stays, typed text becomes a digest.
QString storedForm(const QString& stored);

} // namespace CardPassword
