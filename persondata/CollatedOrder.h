#pragma once

#include <QList>
#include <QtGlobal>
#include <vector>

// Records ordered by a text: their AutoIds in the ascending order and where each run of
// records with texts that collate equal starts (records without a value are one run), so
// that the descending order needs no sort.
class CollatedOrder {
public:
    CollatedOrder() = default;
    CollatedOrder(QList<qint64> ascending, std::vector<bool> startsRun);
    // Descending, the runs come in reverse, each still by OrderBH, then AutoId.
    QList<qint64> autoIds(Qt::SortOrder order) const;

private:
    QList<qint64> ascending_;
    std::vector<bool> startsRun_;
};
