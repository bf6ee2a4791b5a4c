#include "persondata/CollationKeys.h"

#include <QLocale>
#include <algorithm>
#include <tuple>

const QCollator& ChineseCollator() {
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

QList<qint64> CollationKeys::order(const QList<Record>& records, Qt::SortOrder order) {
    std::vector<int> entries = entriesOf(records);
    const int ranks = sorted_.empty() ? 0 : ranks_[sorted_.back()] + 1;
    struct Place {
        int rank;
        qint64 orderBh;
        qint64 autoId;
    };
    std::vector<Place> places;
    places.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        // No value is below every text: first ascending, last descending.
        const int rank = entries[i] == NoValue ? -1 : ranks_[entries[i]];
        places.push_back({order == Qt::DescendingOrder ? ranks - 1 - rank : rank, records[i].orderBh,
                          records[i].autoId});
    }
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return std::tie(a.rank, a.orderBh, a.autoId) < std::tie(b.rank, b.orderBh, b.autoId);
    });
    QList<qint64> autoIds;
    autoIds.reserve(qsizetype(places.size()));
    for (const Place& place : places)
        autoIds.append(place.autoId);
    dropUnused(entries);
    lastAutoIds_.resize(records.size());
    lastTexts_.resize(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        lastAutoIds_[i] = records[i].autoId;
        lastTexts_[i] = records[i].text;
    }
    lastEntries_ = std::move(entries);
    return autoIds;
}

std::vector<int> CollationKeys::entriesOf(const QList<Record>& records) {
    std::vector<int> entries;
    entries.reserve(records.size());
    std::vector<int> added;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Record& record = records[i];
        if (std::size_t(i) < lastAutoIds_.size() && lastAutoIds_[i] == record.autoId &&
            lastTexts_[i].isNull() == record.text.isNull() && lastTexts_[i] == record.text) {
            entries.push_back(lastEntries_[i]);
            continue;
        }
        if (record.text.isNull()) {
            entries.push_back(NoValue);
            continue;
        }
        auto found = entryOfText_.find(record.text);
        if (found == entryOfText_.end()) {
            found = entryOfText_.insert(record.text, int(keys_.size()));
            keys_.push_back(ChineseCollator().sortKey(record.text));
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
    std::merge(sorted_.begin(), sorted_.end(), added.begin(), added.end(), std::back_inserter(merged), before);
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
