// Reads arbitrary bytes as two texts of a person column: where both have compact sort keys,
// those keys must order them as ICU's keys do, and ICU's keys as the SQL collation does.
// The first byte sets the length of the first text.
#include "FuzzSupport.h"
#include "persondata/ChineseCollator.h"

#include <string_view>

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

int bytewise(QByteArrayView left, QByteArrayView right) {
    const auto bytes = [](QByteArrayView key) {
        return std::basic_string_view<unsigned char>(reinterpret_cast<const unsigned char*>(key.data()),
                                                     std::size_t(key.size()));
    };
    return sign(bytes(left).compare(bytes(right)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray input = fuzzInput(data + 1, size - 1);
    const QByteArray left = input.left(data[0]);
    const QByteArray right = input.mid(left.size());
    const ChineseCollator& collator = ChineseCollator::instance();
    ChineseCollator::KeyBuffer leftBuffer;
    ChineseCollator::KeyBuffer rightBuffer;
    const QByteArray leftKey = collator.sortKey(left, leftBuffer).toByteArray();
    const QByteArray rightKey = collator.sortKey(right, rightBuffer).toByteArray();
    const int order = bytewise(leftKey, rightKey);
    if (order != sign(collator.compare(left, right)))
        fuzzFault("sort keys and the SQL collation order two texts differently");
    const std::optional<QByteArrayView> leftCompact = collator.compactKey(left, leftBuffer);
    const std::optional<QByteArrayView> rightCompact = collator.compactKey(right, rightBuffer);
    if (leftCompact && leftCompact->indexOf('\0') != leftCompact->size() - 1)
        fuzzFault("a compact key holds a zero byte before its end");
    if (leftCompact && rightCompact && bytewise(*leftCompact, *rightCompact) != order)
        fuzzFault("compact keys order two texts unlike ICU's keys");
    return 0;
}
