/*
 * Holds many sort keys in one byte buffer and orders their numbers without moving the keys. sort()
 * reads the keys eight bytes at a time as integers, radix-sorts long runs with sortByChunk() and
 * leaves short runs to std::sort with compareFrom(). Both rely on the single zero byte that ends a
 * key.
 */
#include "persondata/SortKeyArena.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

void SortKeyArena::append(QByteArrayView key) {
    bytes_.insert(bytes_.end(), key.begin(), key.end());
    starts_.push_back(qsizetype(bytes_.size()));
}

// starts_ holds one entry more than there are keys, so the end of the last key is found like that
// of the others. The view points into bytes_ and does not outlast an append() or keep().
QByteArrayView SortKeyArena::key(int number) const {
    const qsizetype start = starts_[std::size_t(number)];
    return QByteArrayView(bytes_.data() + start, starts_[std::size_t(number) + 1] - start);
}

int SortKeyArena::compare(int a, int b) const {
    return compareFrom(a, b, 0);
}

// Keys end with their only zero byte: two keys differ no later than the shorter one ends.
int SortKeyArena::compareFrom(int a, int b, qsizetype depth) const {
    // Both keys must be longer than depth and equal before it; otherwise the length below would go
    // negative.
    const QByteArrayView left = key(a);
    const QByteArrayView right = key(b);
    return std::memcmp(left.data() + depth, right.data() + depth,
                       std::size_t(std::min(left.size(), right.size()) - depth));
}

quint64 SortKeyArena::chunk(int number, qsizetype depth) const {
    const QByteArrayView bytes = key(number);
    quint64 chunk = 0;
    if (depth < bytes.size())
        std::memcpy(&chunk, bytes.data() + depth, std::size_t(std::min<qsizetype>(8, bytes.size() - depth)));
    // Read as big-endian, the chunks order as integers just as the bytes do: the key 61 62 00
    // gives 0x6162000000000000.
    return qFromBigEndian(chunk);
}

// A radix sort on the chunks, one byte at a time from the least significant; bytes equal
// in every item are skipped.
void SortKeyArena::sortByChunk(Item* items, std::size_t count, std::vector<Item>& scratch) {
    // All eight tables are counted in one pass, which holds because the passes below only reorder
    // the items.
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t byte = 0; byte < 8; ++byte)
            ++counts[byte][(items[i].chunk >> (8 * byte)) & 0xFF];
    scratch.resize(std::max(scratch.size(), count));
    Item* from = items;
    Item* to = scratch.data();
    for (std::size_t byte = 0; byte < 8; ++byte) {
        std::array<std::size_t, 256>& starts = counts[byte];
        if (std::find(starts.begin(), starts.end(), count) != starts.end())
            continue;
        // Turns counts into first positions: 2, 3, 1 become 0, 2, 5. Items are then placed in
        // their present order, which keeps the order made by the lower bytes.
        std::size_t start = 0;
        for (std::size_t& bucket : starts)
            start += std::exchange(bucket, start);
        for (std::size_t i = 0; i < count; ++i)
            to[starts[(from[i].chunk >> (8 * byte)) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in the scratch buffer.
    if (from != items)
        std::copy(from, from + count, items);
}

// Sorted by the first eight bytes of the keys, then each run of equal chunks that are not
// the keys' ends by the next eight, and so on.
void SortKeyArena::sort(std::vector<int>& numbers) const {
    constexpr std::size_t SmallRun = 32;
    std::vector<Item> items(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        items[i].number = numbers[i];
    std::vector<Item> scratch;
    struct Run {
        std::size_t begin;
        std::size_t end;
        qsizetype depth;
    };
    // The runs waiting do not overlap, so the order in which they are taken does not matter.
    std::vector<Run> runs{{0, items.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        Item* const begin = items.data() + run.begin;
        Item* const end = items.data() + run.end;
        if (run.end - run.begin < SmallRun) {
            std::sort(begin, end, [&](const Item& a, const Item& b) {
                return compareFrom(a.number, b.number, run.depth) < 0;
            });
            continue;
        }
        for (Item* item = begin; item != end; ++item)
            item->chunk = chunk(item->number, run.depth);
        sortByChunk(begin, run.end - run.begin, scratch);
        for (Item* first = begin; first != end;) {
            Item* last = first + 1;
            while (last != end && last->chunk == first->chunk)
                ++last;
            // A zero lowest byte means that the key ended within this chunk, so equal chunks are
            // equal keys. Seven bytes and the zero end here; eight bytes and the zero need another
            // round at depth + 8.
            const bool keysEnd = (first->chunk & 0xFF) == 0;
            if (last - first > 1 && !keysEnd)
                runs.push_back(
                    {std::size_t(first - items.data()), std::size_t(last - items.data()), run.depth + 8});
            first = last;
        }
    }
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = items[i].number;
}

// Takes one flag per key. Numbers handed out before no longer fit afterwards: with keys 0 and 2
// kept of three, old key 2 becomes 1.
void SortKeyArena::keep(const std::vector<bool>& kept) {
    std::vector<std::uint8_t> bytes;
    std::vector<qsizetype> starts{0};
    for (int number = 0; number < size(); ++number) {
        if (!kept[std::size_t(number)])
            continue;
        const QByteArrayView bytesOfKey = key(number);
        bytes.insert(bytes.end(), bytesOfKey.begin(), bytesOfKey.end());
        starts.push_back(qsizetype(bytes.size()));
    }
    bytes_ = std::move(bytes);
    starts_ = std::move(starts);
}
