/*
 * Turns each record's text into an entry number, keeps the entries ranked in the collation order,
 * and sorts the records by those ranks. order() runs the steps: entriesOf reuses or looks up
 * entries and has new ones keyed and ranked, dropUnused trims the store, and orderByRank builds
 * the result. The texts, keys, key forms and ranks are all indexed by entry, so whatever adds or
 * removes an entry must do so in all of them alike.
 */
#include "persondata/CollationKeys.h"

#include <algorithm>
#include <numeric>
#include <tuple>

void CollationKeys::Records::reserve(qsizetype records) {
    autoIds_.reserve(std::size_t(records));
    spans_.reserve(std::size_t(records));
}

void CollationKeys::Records::append(qint64 autoId, std::optional<QByteArrayView> text) {
    autoIds_.push_back(autoId);
    Span span;
    // An empty text gets size 0 and remains a value; without a text the span keeps its size of -1.
    if (text) {
        span = {texts_.size(), text->size()};
        texts_.append(*text);
    }
    spans_.push_back(span);
}

QByteArrayView CollationKeys::Records::text(qsizetype record) const {
    const Span& span = spans_[record];
    return QByteArrayView(texts_).sliced(span.start, std::max<qsizetype>(span.size, 0));
}

bool CollationKeys::Records::sameAs(qsizetype record, const Records& other) const {
    // The bound is tested first, since the last ordering may have had fewer records.
    return record < other.size() && autoId(record) == other.autoId(record) &&
           hasText(record) == other.hasText(record) && text(record) == other.text(record);
}

CollatedOrder CollationKeys::order(Records records, const OrderNumbers& orderNumbersOf) {
    std::vector<int> entries = entriesOf(records);
    // Renumbers entries but not lastEntries_, so it has to come after entriesOf has read the old
    // numbers and before they are replaced.
    dropUnused(entries);
    last_ = std::move(records);
    lastEntries_ = std::move(entries);
    return orderByRank(orderNumbersOf);
}

// A counting sort by rank, no value first; records of one rank by OrderBH, then AutoId.
CollatedOrder CollationKeys::orderByRank(const OrderNumbers& orderNumbersOf) const {
    // The last entry in order has the highest rank. Bucket 0 takes the records without a value,
    // bucket r + 1 those of rank r.
    const int ranks = sorted_.empty() ? 0 : ranks_[std::size_t(sorted_.back())] + 1;
    const std::size_t count = std::size_t(last_.size());
    std::vector<int> buckets(count);
    std::vector<int> starts(std::size_t(ranks) + 2, 0); // of each bucket, then the end
    for (std::size_t i = 0; i < count; ++i) {
        const int entry = lastEntries_[i];
        buckets[i] = entry == NoValue ? 0 : ranks_[std::size_t(entry)] + 1;
        // Counted one place further on, so that the running sum yields starts: buckets 1, 0, 1
        // count as {0, 1, 2} and sum to {0, 1, 3}, putting bucket 0 at 0, bucket 1 at 1 and the
        // end at 3.
        ++starts[std::size_t(buckets[i]) + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<int> records(count);
    // A copy to advance, because starts is still needed unchanged for the ties and the runs.
    std::vector<int> next(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i)
        records[std::size_t(next[std::size_t(buckets[i])]++)] = int(i);
    orderTies(records, starts, orderNumbersOf);
    std::vector<bool> startsRun(count, false);
    // A rank that no record holds leaves an empty bucket. It must be skipped: its start belongs to
    // the next bucket or, at the end, equals count and lies outside startsRun.
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket)
        if (starts[bucket] != starts[bucket + 1])
            startsRun[std::size_t(starts[bucket])] = true;
    QList<qint64> autoIds;
    autoIds.reserve(qsizetype(count));
    for (const int record : records)
        autoIds.append(last_.autoId(record));
    return CollatedOrder(std::move(autoIds), std::move(startsRun));
}

void CollationKeys::orderTies(std::vector<int>& records, const std::vector<int>& starts,
                              const OrderNumbers& orderNumbersOf) const {
    // The AutoIds of all ties are collected first, so that the numbers are asked for in one call.
    std::vector<qint64> autoIds;
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket)
        if (starts[bucket + 1] - starts[bucket] > 1)
            for (int i = starts[bucket]; i < starts[bucket + 1]; ++i)
                autoIds.push_back(last_.autoId(records[std::size_t(i)]));
    if (autoIds.empty())
        return;
    const std::vector<qint64> orderBhs = orderNumbersOf(autoIds);
    struct Tie {
        qint64 orderBh;
        qint64 autoId;
        int record;
        bool operator<(const Tie& other) const {
            return std::tie(orderBh, autoId) < std::tie(other.orderBh, other.autoId);
        }
    };
    std::vector<Tie> run;
    // Walks autoIds and orderBhs in step with the buckets. Both loops must visit the same buckets
    // in the same order, and orderNumbersOf must return one number per AutoId in the order given.
    std::size_t tie = 0;
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
        const auto begin = records.begin() + starts[bucket];
        const auto end = records.begin() + starts[bucket + 1];
        if (end - begin < 2)
            continue;
        run.clear();
        for (auto record = begin; record != end; ++record, ++tie)
            run.push_back({orderBhs[tie], autoIds[tie], *record});
        std::sort(run.begin(), run.end());
        std::transform(run.cbegin(), run.cend(), begin, [](const Tie& t) { return t.record; });
    }
}

// Texts met before are looked up first; room is then made at once for the new ones.
std::vector<int> CollationKeys::entriesOf(const Records& records) {
    std::vector<int> entries(std::size_t(records.size()), NoValue);
    std::vector<int> lookedUp;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Also covers a record without a value in both readings, whose last entry is NoValue.
        if (records.sameAs(i, last_))
            entries[std::size_t(i)] = lastEntries_[std::size_t(i)];
        else if (records.hasText(i))
            lookedUp.push_back(int(i));
    }
    std::vector<int> unknown;
    std::size_t unknownBytes = 0;
    texts_.lookUp(
        lookedUp.size(), DistinctTexts::Missing::Skip,
        [&](std::size_t k) { return records.text(lookedUp[k]); },
        [&](std::size_t k, int entry) {
            entries[std::size_t(lookedUp[k])] = entry;
            if (entry == DistinctTexts::None) {
                unknown.push_back(lookedUp[k]);
                unknownBytes += std::size_t(records.text(lookedUp[k]).size());
            }
        });
    if (unknown.empty())
        return entries;
    // An upper bound, as a new text held by several records is counted for each of them.
    texts_.reserve(unknown.size(), unknownBytes);
    std::vector<int> added;
    texts_.lookUp(
        unknown.size(), DistinctTexts::Missing::Add, [&](std::size_t k) { return records.text(unknown[k]); },
        [&](std::size_t k, int entry) {
            // A new text gets the next free number, which equals the count of keys until its key
            // is appended. With 10 keys, a new text met twice gets entry 10 both times, but the
            // second time there are 11 keys and none is added.
            if (entry == keys_.size()) {
                appendKey(records.text(unknown[k]));
                added.push_back(entry);
            }
            entries[std::size_t(unknown[k])] = entry;
        });
    // Goes before the ranking so that its comparisons can mostly use key bytes. Existing ranks
    // stay valid, since both forms order alike.
    keepFullKeysFew();
    rankEntries(added);
    return entries;
}

void CollationKeys::appendKey(QByteArrayView text) {
    const ChineseCollator& collator = ChineseCollator::instance();
    const std::optional<QByteArrayView> compact = collator.compactKey(text, keyBuffer_);
    keys_.append(compact ? *compact : collator.sortKey(text, keyBuffer_));
    fullKeys_.push_back(!compact);
}

void CollationKeys::keepFullKeysFew() {
    const auto fullKeys = std::size_t(std::count(fullKeys_.begin(), fullKeys_.end(), true));
    // Of 640 keys, 10 full ones are tolerated (10 * 64 = 640), while 11 turn every key full.
    // Compact keys added after that are converted here in the same way.
    if (fullKeys == fullKeys_.size() || fullKeys * FewFullKeys <= fullKeys_.size())
        return;
    SortKeyArena full;
    // Filled in entry order, so each key keeps its number.
    for (int entry = 0; entry < keys_.size(); ++entry)
        full.append(fullKeys_[std::size_t(entry)]
                        ? keys_.key(entry)
                        : ChineseCollator::instance().sortKey(texts_.text(entry), keyBuffer_));
    keys_ = std::move(full);
    fullKeys_.assign(fullKeys_.size(), true);
}

// Keys of one form compare bytewise; a compact key and a full one through their texts.
int CollationKeys::compare(int a, int b) const {
    if (fullKeys_[std::size_t(a)] == fullKeys_[std::size_t(b)])
        return keys_.compare(a, b);
    return ChineseCollator::instance().compare(texts_.text(a), texts_.text(b));
}

// Each form is sorted by its keys' bytes; the entries of the smaller part are then placed
// among those of the larger one by a binary search each.
void CollationKeys::sortByKey(std::vector<int>& entries) const {
    const auto full = std::stable_partition(entries.begin(), entries.end(),
                                            [this](int entry) { return !fullKeys_[std::size_t(entry)]; });
    std::vector<int> many(entries.begin(), full);
    std::vector<int> few(full, entries.end());
    keys_.sort(many);
    keys_.sort(few);
    if (few.size() > many.size())
        std::swap(few, many);
    entries.clear();
    auto next = many.cbegin();
    for (const int entry : few) {
        // few is sorted too, so no later entry belongs before next and each search covers only the
        // rest of many.
        const auto end =
            std::upper_bound(next, many.cend(), entry, [this](int a, int b) { return compare(a, b) < 0; });
        entries.insert(entries.end(), next, end);
        entries.push_back(entry);
        next = end;
    }
    entries.insert(entries.end(), next, many.cend());
}

// Each new entry is placed by a binary search among the ordered ones. Neighbours that were
// both ordered before keep whether they share a rank; others compare their keys.
void CollationKeys::rankEntries(std::vector<int>& added) {
    sortByKey(added);
    std::vector<int> sorted;
    sorted.reserve(sorted_.size() + added.size());
    std::vector<int> ranks(std::size_t(keys_.size()));
    const std::size_t ranked = ranks_.size();
    const auto equal = [&](int a, int b) {
        // Old ranks still tell whether two old entries are equal, though their numbers may change.
        if (std::size_t(a) < ranked && std::size_t(b) < ranked)
            return ranks_[std::size_t(a)] == ranks_[std::size_t(b)];
        return compare(a, b) == 0;
    };
    int rank = -1;
    const auto place = [&](int entry) {
        if (sorted.empty() || !equal(sorted.back(), entry))
            ++rank;
        ranks[std::size_t(entry)] = rank;
        sorted.push_back(entry);
    };
    const auto before = [this](int a, int b) { return compare(a, b) < 0; };
    auto next = sorted_.cbegin();
    for (const int entry : added) {
        // upper_bound puts a new entry behind all its equals, so equal entries stay adjacent. With
        // A and B at rank 0 and C at 1, a new text equal to B gets 0 and C keeps 1; one between B
        // and C gets 1 and moves C to 2.
        const auto end = std::upper_bound(next, sorted_.cend(), entry, before);
        std::for_each(next, end, place);
        next = end;
        place(entry);
    }
    std::for_each(next, sorted_.cend(), place);
    sorted_ = std::move(sorted);
    ranks_ = std::move(ranks);
}

void CollationKeys::dropUnused(std::vector<int>& used) {
    // For 100 records nothing is dropped up to 1224 entries (2 * 100 + 1024), which spares small
    // stores the renumbering.
    if (std::size_t(keys_.size()) <= 2 * used.size() + 1024)
        return;
    std::vector<bool> kept(std::size_t(keys_.size()), false);
    for (const int entry : used)
        if (entry != NoValue)
            kept[std::size_t(entry)] = true;
    std::vector<int> newEntry(kept.size(), NoValue);
    std::vector<int> ranks;
    std::vector<bool> fullKeys;
    for (std::size_t entry = 0; entry < kept.size(); ++entry)
        if (kept[entry]) {
            // Kept entries close up in their old order: keeping 0, 2 and 3 numbers them 0, 1 and
            // 2.
            newEntry[entry] = int(ranks.size());
            // Ranks are copied with their gaps, which leaves the order intact; the next
            // rankEntries numbers them without gaps.
            ranks.push_back(ranks_[entry]);
            fullKeys.push_back(fullKeys_[entry]);
        }
    std::vector<int> sorted;
    sorted.reserve(ranks.size());
    for (const int entry : sorted_)
        if (kept[std::size_t(entry)])
            sorted.push_back(newEntry[std::size_t(entry)]);
    for (int& entry : used)
        if (entry != NoValue)
            entry = newEntry[std::size_t(entry)];
    texts_.keep(kept);
    keys_.keep(kept);
    fullKeys_ = std::move(fullKeys);
    ranks_ = std::move(ranks);
    sorted_ = std::move(sorted);
}
