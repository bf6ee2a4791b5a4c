#pragma once

#include "persondata/ChineseCollator.h"
#include "persondata/CollatedOrder.h"
#include "persondata/DistinctTexts.h"
#include "persondata/SortKeyArena.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

// Orders records by a text in the Chinese order (ChineseCollator) through sort keys kept
// from one ordering to the next: ordering again computes keys only for texts not met before,
// so the keys follow inserted, edited and deleted records without going stale.
class CollationKeys {
public:
    // The records to order as read, their texts in UTF-8 one after another.
    class Records {
    public:
        // Room for that many records.
        void reserve(qsizetype records);
        // No text is no value, which comes first.
        void append(qint64 autoId, std::optional<QByteArrayView> text);
        qsizetype size() const { return qsizetype(autoIds_.size()); }
        qint64 autoId(qsizetype record) const { return autoIds_[record]; }
        bool hasText(qsizetype record) const { return spans_[record].size >= 0; }
        QByteArrayView text(qsizetype record) const;
        // Whether a record holds the same AutoId and text as that of other.
        bool sameAs(qsizetype record, const Records& other) const;

    private:
        struct Span {
            qsizetype start = 0;
            qsizetype size = -1; // -1 for no value
        };
        std::vector<qint64> autoIds_;
        std::vector<Span> spans_;
        QByteArray texts_;
    };
    // The OrderBH of each of the records with these AutoIds, the lowest number for none.
    using OrderNumbers = std::function<std::vector<qint64>(const std::vector<qint64>& autoIds)>;
    // The records ordered by text, then by OrderBH and AutoId. OrderBH is asked for only
    // for the records whose texts collate equal to another record's.
    CollatedOrder order(Records records, const OrderNumbers& orderNumbersOf);

private:
    static constexpr int NoValue = DistinctTexts::None;
    // The entry of each record's text, NoValue for none; keys computed for the new texts.
    std::vector<int> entriesOf(const Records& records);
    CollatedOrder orderByRank(const OrderNumbers& orderNumbersOf) const;
    // Orders the records of each run of one rank (between starts) by OrderBH, then AutoId.
    void orderTies(std::vector<int>& records, const std::vector<int>& starts,
                   const OrderNumbers& orderNumbersOf) const;
    // The compact key of the text where it has one, else the full one.
    void appendKey(QByteArrayView text);
    // A compact key and a full one compare through their texts, which is slow: once more
    // than one key in FewFullKeys is full, every key is made full.
    static constexpr std::size_t FewFullKeys = 64;
    void keepFullKeysFew();
    // Negative, zero or positive as the text of entry a collates before, with or after that of b.
    int compare(int a, int b) const;
    // Orders entries by their texts.
    void sortByKey(std::vector<int>& entries) const;
    // Merges the new entries into the collation order and numbers the ranks again.
    void rankEntries(std::vector<int>& added);
    // Forgets the texts no record holds once they outnumber those in use; the entries in
    // use are numbered anew.
    void dropUnused(std::vector<int>& used);

    // An entry is the number of a distinct text and of its key.
    DistinctTexts texts_;
    SortKeyArena keys_;
    std::vector<bool> fullKeys_; // by entry: whether its key is ICU's own, not a compact one
    ChineseCollator::KeyBuffer keyBuffer_;
    std::vector<int> ranks_;  // by entry: equal texts in the collation share a rank
    std::vector<int> sorted_; // every entry in the collation order
    // The records of the last ordering as read, with their entries: a record read again at
    // the same place with the same text needs no look-up.
    Records last_;
    std::vector<int> lastEntries_;
};
