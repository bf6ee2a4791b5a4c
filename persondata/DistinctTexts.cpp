/*
 * Stores each distinct text once and numbers it, using a hash table with linear probing. The bytes
 * lie end to end in one buffer, a span per number tells where its text lies and what its hash is,
 * and the slots lead from a hash to a number. Lookups arrive through lookUp, which hashes and
 * prefetches ahead before it calls find or add. The slots can be rebuilt from the spans at any
 * time, which is how the table grows and is renumbered.
 */
#include "persondata/DistinctTexts.h"

#include <QHashFunctions>

// The view points into bytes_, so it holds only until an add, reserve or keep moves that buffer.
QByteArrayView DistinctTexts::text(int number) const {
    const Span& span = spans_[std::size_t(number)];
    return QByteArrayView(bytes_.data() + span.start, span.size);
}

// Folds the upper half of the hash into the lower, so both count. The seed may differ between
// runs, so hashes must not be stored outside the process.
std::uint32_t DistinctTexts::hashOf(QByteArrayView text) {
    const std::size_t hash = qHash(text, QHashSeed::globalSeed());
    return std::uint32_t(hash ^ (hash >> 32));
}

// Needs a table that is not empty, or the mask would wrap round. Probing goes past the end to the
// start: in 1024 slots, a text whose slot 1023 is taken tries slot 0 next. The loop ends because a
// table at most half full has an empty slot.
std::size_t DistinctTexts::slotOf(QByteArrayView text, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& candidate = slots_[slot];
        if (candidate.number == None || (candidate.hash == hash && this->text(candidate.number) == text))
            return slot;
    }
}

void DistinctTexts::prefetch(std::uint32_t hash) const {
    if (!slots_.empty())
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

int DistinctTexts::find(QByteArrayView text, std::uint32_t hash) const {
    return slots_.empty() ? None : slots_[slotOf(text, hash)].number;
}

namespace {

// Room for that many more items, at least doubled when it grows.
template <typename T> void reserveMore(std::vector<T>& items, std::size_t more) {
    // Doubling keeps many small requests from moving the whole buffer each time.
    if (items.size() + more > items.capacity())
        items.reserve(std::max(items.size() + more, 2 * items.capacity()));
}

} // namespace

void DistinctTexts::reserve(std::size_t texts, std::size_t bytes) {
    reserveMore(spans_, texts);
    reserveMore(bytes_, bytes);
    std::size_t capacity = 1024;
    // For 600 texts in all, 1200 slots are wanted and the capacity becomes 2048.
    while (capacity < 2 * (spans_.size() + texts))
        capacity *= 2;
    if (capacity > slots_.size())
        rebuildSlots(capacity);
}

int DistinctTexts::add(QByteArrayView text, std::uint32_t hash) {
    // Grows before the slot is looked up, because a rebuild would invalidate the reference below.
    // With 512 texts in 1024 slots, the next call finds 2 * 513 above 1024 and doubles the table.
    if (2 * (spans_.size() + 1) > slots_.size())
        rebuildSlots(std::max<std::size_t>(1024, 2 * slots_.size()));
    Slot& slot = slots_[slotOf(text, hash)];
    if (slot.number == None) {
        // size() is read before the span is appended, so the number equals the new span's index;
        // likewise the span's start is taken before the bytes go in.
        slot = {hash, size()};
        spans_.push_back({qsizetype(bytes_.size()), std::uint32_t(text.size()), hash});
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    return slot.number;
}

// Needs one mark per number. Marks of true, false, true turn number 2 into 1, so numbers handed
// out earlier no longer apply.
void DistinctTexts::keep(const std::vector<bool>& kept) {
    std::vector<char> bytes;
    std::vector<Span> spans;
    for (int number = 0; number < size(); ++number) {
        if (!kept[std::size_t(number)])
            continue;
        const Span& span = spans_[std::size_t(number)];
        const QByteArrayView keptText = text(number);
        spans.push_back({qsizetype(bytes.size()), span.size, span.hash});
        bytes.insert(bytes.end(), keptText.begin(), keptText.end());
    }
    bytes_ = std::move(bytes);
    spans_ = std::move(spans);
    // Emptying the slots makes reserve rebuild them; otherwise a large enough table would stay,
    // still holding the old numbers.
    slots_.clear();
    reserve(0, 0);
}

void DistinctTexts::rebuildSlots(std::size_t capacity) {
    slots_.assign(capacity, Slot());
    const std::size_t mask = capacity - 1;
    // The texts are known to be distinct, so the first empty slot will do without comparing bytes.
    for (int number = 0; number < size(); ++number) {
        const std::uint32_t hash = spans_[std::size_t(number)].hash;
        std::size_t slot = hash & mask;
        while (slots_[slot].number != None)
            slot = (slot + 1) & mask;
        slots_[slot] = {hash, number};
    }
}
