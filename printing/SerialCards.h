#pragma once

#include "printing/PrintOutput.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a serial-number run prints: a prefix, numbers from a start, a count of cards,
// zero padding to a fixed width (0: none) and the final digits no number may end with.
struct TSerialSettings {
    QString prefix;
    qint64 start = 1;
    int quantity = 10;
    int width = 0;
    QString excluded; // entries separated by commas, blanks, "，" or ";"
    QString dateFormat;
};

// The entries of an exclusion text; empty entries are dropped.
QStringList ExclusionList(const QString& text);
// The prefix, zeros up to the fixed width, the number; a longer number is written whole.
QString SerialText(const QString& prefix, qint64 number, int width);

// The final digits that exclude a number.
class TNumberExclusions {
public:
    explicit TNumberExclusions(const QStringList& entries);
    // True when the number's decimal text ends with an entry.
    bool IsExcludedNumber(qint64 number) const;
    // The first number from a number on that is not excluded; -1 when none follows within
    // the distance after which the exclusions repeat (then none follows at all).
    qint64 NextAllowed(qint64 number) const;

private:
    struct Ending {
        qint64 modulus;   // 10 to the entry's length
        qint64 remainder; // the entry's value
        qint64 smallest;  // the smallest number with as many digits as the entry
    };
    QList<Ending> endings_;
    qint64 searchLimit_ = 0;
};

// The cards of a serial-number run as a cursor that binding reads: card i takes the i-th
// number from the start that is not excluded. Nothing is read from a database.
class TSerialCards : public TRecordCursor {
public:
    explicit TSerialCards(const TSerialSettings& settings);

    // False when the exclusions leave fewer numbers than cards; Count() then says how many.
    bool Complete() const { return count_ == settings_.quantity; }
    qint64 Number() const { return number_; }

    int Count() const override { return count_; }
    int Position() const override { return position_; }
    void Seek(int position) override;
    bool AtEnd() const override { return position_ >= count_; }
    void Next() override;

private:
    // Every this many cards the walk keeps its number, so that a seek walks only a little.
    static constexpr int Stride = 1024;
    void step();
    void update();

    TSerialSettings settings_;
    TNumberExclusions exclusions_;
    QList<qint64> checkpoints_; // number of card k * Stride
    int count_ = 0;
    int position_ = 0;
    qint64 number_ = 0;
};
