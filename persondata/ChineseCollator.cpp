/*
 * Compares UTF-8 texts in the Chinese order and makes byte keys that sort the same way. compare
 * and sortKey first decode to UTF-16 and hand the result to one of two ICU collators that differ
 * only in normalization; compactKey passes the UTF-8 on to keys built from the normalizing
 * collator. Empty texts are settled before ICU or the compact keys see them. Both collators are
 * opened with the single instance, and a failure there ends the program.
 */
#include "persondata/ChineseCollator.h"

#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <unicode/ucol.h>

namespace {

bool isAscii(QByteArrayView utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char byte) { return uchar(byte) < 0x80; });
}

// UTF-8 as UTF-16, read as QString::fromUtf8 reads it; ASCII is widened byte by byte.
template <qsizetype Prealloc>
QStringView toUtf16(QByteArrayView utf8, QVarLengthArray<QChar, Prealloc>& utf16) {
    // ASCII bytes equal their UTF-16 code units, so the decoder is skipped. Either way the
    // returned view points into utf16 and lasts only while that buffer stays unchanged.
    if (isAscii(utf8)) {
        utf16.resize(utf8.size());
        std::transform(utf8.begin(), utf8.end(), utf16.begin(), [](char byte) { return QChar(uchar(byte)); });
        return QStringView(utf16.data(), utf16.size());
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // requiredSpace is an upper bound, so the view ends where the decoder stopped writing: the
    // three bytes of one Chinese character give one QChar.
    utf16.resize(decoder.requiredSpace(utf8.size()));
    const QChar* end = decoder.appendToBuffer(utf16.data(), utf8);
    return QStringView(utf16.data(), end - utf16.data());
}

// Below U+0300 no character combines with the one before it: such text is in FCD form, which
// ICU's collation reads the same whether it normalizes or not.
bool isBelowCombiningMarks(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
}

const UChar* icuText(QStringView text) {
    return reinterpret_cast<const UChar*>(text.utf16());
}

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status))
        qFatal("%s: %s", what, u_errorName(status));
}

} // namespace

const ChineseCollator& ChineseCollator::instance() {
    static const ChineseCollator collator;
    return collator;
}

// Opened with QCollator's locale name and attributes: its default is case sensitive, not
// numeric, punctuation not ignored.
UCollator* ChineseCollator::open(bool normalizing) {
    const QByteArray name =
        QLocale(QLocale::Chinese, QLocale::China).bcp47Name().toLatin1().replace('-', '_');
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(name.constData(), &status);
    check(status, "ucol_open");
    // ICU calls do nothing once status holds a failure, so one check after these four catches an
    // error in any of them.
    ucol_setAttribute(collator, UCOL_NORMALIZATION_MODE, normalizing ? UCOL_ON : UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_DEFAULT_STRENGTH, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    check(status, "ucol_setAttribute");
    return collator;
}

ChineseCollator::ChineseCollator() : collator_(open(true)), fcdCollator_(open(false)) {}

ChineseCollator::~ChineseCollator() {
    ucol_close(collator_);
    ucol_close(fcdCollator_);
}

int ChineseCollator::compare(QByteArrayView left, QByteArrayView right) const {
    QVarLengthArray<QChar, 256> leftBuffer;
    QVarLengthArray<QChar, 256> rightBuffer;
    const QStringView left16 = toUtf16(left, leftBuffer);
    const QStringView right16 = toUtf16(right, rightBuffer);
    // An empty side decides alone: empty against "a" gives 0 - 1 = -1, two empty texts give 0.
    if (left16.isEmpty() || right16.isEmpty())
        return int(!left16.isEmpty()) - int(!right16.isEmpty());
    return ucol_strcoll(collator_, icuText(left16), int32_t(left16.size()), icuText(right16),
                        int32_t(right16.size()));
}

// Below every key of a text, which starts with a level separator or a weight.
QByteArrayView ChineseCollator::emptyKey(KeyBuffer& buffer) {
    buffer.key_[0] = 0;
    return QByteArrayView(buffer.key_.data(), 1);
}

QByteArrayView ChineseCollator::sortKey(QByteArrayView text, KeyBuffer& buffer) const {
    std::vector<std::uint8_t>& key = buffer.key_;
    const QStringView utf16 = toUtf16(text, buffer.utf16_);
    if (utf16.isEmpty())
        return emptyKey(buffer);
    const UCollator* collator = isBelowCombiningMarks(utf16) ? fcdCollator_ : collator_;
    const auto write = [&] {
        return ucol_getSortKey(collator, icuText(utf16), int32_t(utf16.size()), key.data(),
                               int32_t(key.size()));
    };
    // ucol_getSortKey returns the size needed even when the room is too small: a key of 600 bytes
    // in 512 returns 600, the buffer grows and the key is written again.
    int32_t size = write();
    if (size > int32_t(key.size())) {
        key.resize(std::size_t(size));
        size = write();
    }
    return QByteArrayView(key.data(), size);
}

std::optional<QByteArrayView> ChineseCollator::compactKey(QByteArrayView text, KeyBuffer& buffer) const {
    // Made at the first call; other threads arriving meanwhile wait here until the keys exist.
    std::call_once(compactKeysMade_,
                   [this] { compactKeys_ = std::make_unique<CompactCollationKeys>(collator_); });
    if (text.isEmpty())
        return emptyKey(buffer);
    return compactKeys_->key(text, buffer.key_);
}
