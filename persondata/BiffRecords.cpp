/*
 * Walks a byte stream as records: a four-byte little-endian header with type and size, then the
 * data. next makes a record current, and the value readers reach its bytes through field, which
 * checks the bounds. stream_ and data_ are views, so the byte array must outlive this object and
 * the slices it gives out.
 */
#include "persondata/BiffRecords.h"

#include "persondata/Workbook.h"

#include <QtEndian>

BiffRecords::BiffRecords(const QByteArray& stream, qsizetype offset) : stream_(stream), next_(offset) {
    if (offset < 0 || offset > stream_.size())
        throw WorkbookError::damagedXls();
}

bool BiffRecords::next() {
    if (next_ + 4 > stream_.size())
        return false;
    type_ = qFromLittleEndian<quint16>(stream_.data() + next_);
    const quint16 size = qFromLittleEndian<quint16>(stream_.data() + next_ + 2);
    // next_ stays put, so further calls return false too.
    if (type_ == 0 && size == 0)
        return false;
    if (next_ + 4 + size > stream_.size())
        throw WorkbookError::damagedXls();
    data_ = stream_.sliced(next_ + 4, size);
    next_ += 4 + size;
    return true;
}

const char* BiffRecords::field(qsizetype at, qsizetype size) const {
    // Size 0 at the very end passes, so dataFrom can return an empty view.
    if (at < 0 || at + size > data_.size())
        throw WorkbookError::damagedXls();
    return data_.data() + at;
}

QByteArrayView BiffRecords::dataFrom(qsizetype at) const {
    return QByteArrayView(field(at, 0), data_.size() - at);
}

quint8 BiffRecords::u8(qsizetype at) const {
    return quint8(*field(at, 1));
}

quint16 BiffRecords::u16(qsizetype at) const {
    return qFromLittleEndian<quint16>(field(at, 2));
}

quint32 BiffRecords::u32(qsizetype at) const {
    return qFromLittleEndian<quint32>(field(at, 4));
}

double BiffRecords::f64(qsizetype at) const {
    return qFromLittleEndian<double>(field(at, 8));
}

QList<QByteArrayView> BiffRecords::withContinuations() {
    QList<QByteArrayView> parts = {data_};
    // Peeks at the type, so a different record is left for the next call. Afterwards the last
    // continuation is current; read fields of the first record beforehand.
    while (next_ + 4 <= stream_.size() && qFromLittleEndian<quint16>(stream_.data() + next_) == Continue) {
        next();
        parts.append(data_);
    }
    return parts;
}
