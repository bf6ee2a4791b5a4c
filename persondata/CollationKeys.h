#pragma once

#include <QCollator>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// The collator of the person database's Chinese order (names by pinyin).
const QCollator& ChineseCollator();

// Orders records by a text in the Chinese order through sort keys kept from one
// ordering to the next: ordering again computes keys only for texts not met before,
// so the keys follow inserted, edited and deleted records without going stale.
class CollationKeys {
public:
    struct Record {
        qint64 autoId = 0;
        qint64 orderBh = 0;
        QString text; // a null string for no value, which comes first
    };
    // The AutoIds ordered by text (ascending or descending), then by OrderBH and AutoId.
    QList<qint64> order(const QList<Record>& records, Qt::SortOrder order);

private:
    static constexpr int NoValue = -1;
    // The entry of each record's text, NoValue for none; keys computed for the new texts.
    std::vector<int> entriesOf(const QList<Record>& records);
    void rankEntries(std::vector<int>& added);
    // Forgets the texts no record holds once they outnumber those in use; the entries in
    // use are numbered anew.
    void dropUnused(std::vector<int>& used);

    QHash<QString, int> entryOfText_;
    std::vector<QCollatorSortKey> keys_; // by entry
    std::vector<int> ranks_;             // by entry: equal texts in the collation share a rank
    std::vector<int> sorted_;            // every entry in the collation order
    // The records of the last ordering as read, with their entries: a record read again at
    // the same place with the same text needs no look-up.
    std::vector<qint64> lastAutoIds_;
    QStringList lastTexts_;
    std::vector<int> lastEntries_;
};
