#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The numbers of serial cards: a start number, a prefix, a fixed width with leading zeros
// and final digits that no number may end with.
class TSerialNumbering {
public:
    // The excluded final digits as typed: entries separated by commas (also "，" and ";") or
    // blanks, a quoted entry kept whole.
    TSerialNumbering(const QString& prefix, int width, const QString& excluded);

    // The number's decimal text ends with one of the excluded entries.
    bool IsExcludedNumber(qint64 number) const;
    // The first number from this one on that is not excluded; nothing when the entries
    // exclude every number (the walk is bounded).
    std::optional<qint64> NextAllowed(qint64 number) const;
    // The prefix, zeros up to the fixed width, the number.
    QString Text(qint64 number) const;

private:
    QString prefix_;
    int width_;
    QStringList excluded_;
    qint64 longestWalk_ = 1;
};
