#pragma once

#include "persondata/CompactCollationKeys.h"

#include <QByteArrayView>
#include <QVarLengthArray>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct UCollator;

// The Chinese order of the person database (names by pinyin): ICU's collator opened as
// QCollator opens it for QLocale(Chinese, China), reading UTF-8 as QString::fromUtf8 does.
// It orders as QCollator::compare does, the empty text before every other text.
// Both the SQL collation and the sort keys use it, so they cannot order differently.
class ChineseCollator {
public:
    static const ChineseCollator& instance();
    ChineseCollator(const ChineseCollator&) = delete;
    ChineseCollator& operator=(const ChineseCollator&) = delete;

    // Negative, zero or positive as left comes before, with or after right.
    int compare(QByteArrayView left, QByteArrayView right) const;

    // Room reused from one sort key to the next.
    class KeyBuffer {
        friend class ChineseCollator;
        QVarLengthArray<QChar, 256> utf16_;
        std::vector<std::uint8_t> key_ = std::vector<std::uint8_t>(512);
    };
    // The sort key of a text, valid until the buffer's next use: keys compare bytewise as
    // their texts compare. It ends with a zero byte, the only zero byte in it.
    QByteArrayView sortKey(QByteArrayView text, KeyBuffer& buffer) const;
    // A shorter key made without ICU for most texts (see CompactCollationKeys), nothing for
    // the others. Compact keys compare bytewise as sortKey's keys do, but only with each
    // other; the empty text has the same key in both.
    std::optional<QByteArrayView> compactKey(QByteArrayView text, KeyBuffer& buffer) const;

private:
    ChineseCollator();
    ~ChineseCollator();
    static UCollator* open(bool normalizing);
    static QByteArrayView emptyKey(KeyBuffer& buffer);

    UCollator* collator_ = nullptr;
    // The same without normalizing, for text known to be in FCD form.
    UCollator* fcdCollator_ = nullptr;
    mutable std::once_flag compactKeysMade_;
    mutable std::unique_ptr<CompactCollationKeys> compactKeys_;
};
