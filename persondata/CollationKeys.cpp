#include "persondata/CollationKeys.h"

#include <QLocale>
#include <algorithm>
#include <tuple>

const QCollator& ChineseCollator() {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

void CollationKeys::Records::append(qint64 autoId, qint64 orderBh, std::optional<QByteArrayView> text) {
    autoIds_.push_back(autoId);
    orderBhs_.push_back(orderBh);
    Span span;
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
    return record < other.size() && autoId(record) == other.autoId(record) &&
           hasText(record) == other.hasText(record) && text(record) == other.text(record);
}

QList<qint64> CollationKeys::order(Records records, Qt::SortOrder order) {
    std::vector<int> entries = entriesOf(records);
    dropUnused(entries);
    last_ = std::move(records);
    lastEntries_ = std::move(entries);
    return orderAgain(order);
}

QList<qint64> CollationKeys::orderAgain(Qt::SortOrder order) const {
    const int ranks = sorted_.empty() ? 0 : ranks_[sorted_.back()] + 1;
    struct Place {
        int rank;
        qint64 orderBh;
        qint64 autoId;
    };
    std::vector<Place> places;
    places.reserve(last_.size());
    for (qsizetype i = 0; i < last_.size(); ++i) {
        // No value is below every text: first ascending, last descending.
        const int rank = lastEntries_[i] == NoValue ? -1 : ranks_[lastEntries_[i]];
        places.push_back(
            {order == Qt::DescendingOrder ? ranks - 1 - rank : rank, last_.orderBh(i), last_.autoId(i)});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.rank, a.orderBh, a.autoId) < std::tie(b.rank, b.orderBh, b.autoId);
    });
    QList<qint64> autoIds;
    autoIds.reserve(qsizetype(places.size()));
    for (const Place& place : places)
        autoIds.append(place.autoId);
    return autoIds;
}

std::vector<int> CollationKeys::entriesOf(const Records& records) {
    std::vector<int> entries;
    entries.reserve(records.size());
    std::vector<int> added;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.sameAs(i, last_)) {
            entries.push_back(lastEntries_[i]);
            continue;
        }
        if (!records.hasText(i)) {
            entries.push_back(NoValue);
            continue;
        }
        const QByteArrayView text = records.text(i);
        auto found = entryOfText_.find(QByteArray::fromRawData(text.data(), text.size()));
        if (found == entryOfText_.end()) {
            found = entryOfText_.insert(text.toByteArray(), int(keys_.size()));
            keys_.push_back(ChineseCollator().sortKey(QString::fromUtf8(text)));
            ranks_.push_back(0);
            added.push_back(found.value());
        }
        entries.push_back(found.value());
    }
    if (!added.empty())
        rankEntries(added);
    return entries;
}

// Merges the new entries into the collation order and numbers the ranks again.
void CollationKeys::rankEntries(std::vector<int>& added) {
    const auto before = [this](int a, int b) { return keys_[a].compare(keys_[b]) < 0; };
    std::sort(added.begin(), added.end(), before);
    std::vector<int> merged;
    merged.reserve(sorted_.size() + added.size());
    std::merge(sorted_.begin(), sorted_.end(), added.begin(), added.end(), std::back_inserter(merged),
               before);
    sorted_ = std::move(merged);
    int rank = -1;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        if (i == 0 || before(sorted_[i - 1], sorted_[i]))
            ++rank;
        ranks_[sorted_[i]] = rank;
    }
}

void CollationKeys::dropUnused(std::vector<int>& used) {
    if (keys_.size() <= 2 * used.size() + 1024)
        return;
    std::vector<int> newEntry(keys_.size(), NoValue);
    for (const int entry : used)
        if (entry != NoValue)
            newEntry[entry] = 0;
    std::vector<QCollatorSortKey> keys;
    std::vector<int> sorted;
    for (const int entry : sorted_) {
        if (newEntry[entry] == NoValue)
            continue;
        newEntry[entry] = int(keys.size());
        sorted.push_back(int(keys.size()));
        keys.push_back(keys_[entry]);
    }
    std::vector<int> ranks(keys.size());
    for (const int entry : sorted_)
        if (newEntry[entry] != NoValue)
            ranks[newEntry[entry]] = ranks_[entry];
    for (auto it = entryOfText_.begin(); it != entryOfText_.end();)
        if (newEntry[it.value()] == NoValue)
            it = entryOfText_.erase(it);
        else {
            it.value() = newEntry[it.value()];
            ++it;
        }
    for (int& entry : used)
        if (entry != NoValue)
            entry = newEntry[entry];
    keys_ = std::move(keys);
    ranks_ = std::move(ranks);
    sorted_ = std::move(sorted);
}
