/*
 * Serves one stored ascending order in both directions, copying whole runs from back to front for
 * the descending one.
 */
#include "persondata/CollatedOrder.h"

CollatedOrder::CollatedOrder(QList<qint64> ascending, std::vector<bool> startsRun)
    : ascending_(std::move(ascending)), startsRun_(std::move(startsRun)) {}

QList<qint64> CollatedOrder::autoIds(Qt::SortOrder order) const {
    if (order == Qt::AscendingOrder)
        return ascending_;
    QList<qint64> descending;
    descending.reserve(ascending_.size());
    qsizetype end = ascending_.size();
    // The first record must start a run. Ids 5 6 7 8 with runs starting at 0 and 2 give 7 8 5 6.
    for (qsizetype start = end; start-- > 0;)
        if (startsRun_[std::size_t(start)]) {
            descending.append(ascending_.sliced(start, end - start));
            end = start;
        }
    return descending;
}
