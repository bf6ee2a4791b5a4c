#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The records of an Excel workbook stream (BIFF), one after another from an offset.
// Every length is checked: a record that passes the end of the stream, or a value
// read beyond the end of its record, throws WorkbookError. The stream ends where its
// bytes end, or at a record of type and size 0, which some writers end it with.
class BiffRecords {
public:
    static constexpr quint16 Bof = 0x0809;
    static constexpr quint16 Eof = 0x000A;
    static constexpr quint16 Continue = 0x003C;

    BiffRecords(const QByteArray& stream, qsizetype offset);

    // Moves to the next record; false at the end of the stream.
    bool next();

    quint16 type() const { return type_; }
    QByteArrayView data() const { return data_; }
    // The data of the current record from an offset on.
    QByteArrayView dataFrom(qsizetype at) const;
    quint8 u8(qsizetype at) const;
    quint16 u16(qsizetype at) const;
    quint32 u32(qsizetype at) const;
    double f64(qsizetype at) const;

    // The data of the current record followed by that of the CONTINUE records right after it,
    // which are moved over.
    QList<QByteArrayView> withContinuations();

private:
    const char* field(qsizetype at, qsizetype size) const;

    QByteArrayView stream_;
    qsizetype next_;
    quint16 type_ = 0;
    QByteArrayView data_;
};
