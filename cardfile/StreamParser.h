#pragma once

#include "cardfile/ComponentStream.h"
#include "cardfile/StreamFormat.h"
#include "platform/Messages.h"
#include "platform/Properties.h"

#include <QByteArrayView>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <vector>

// Parsing the values of a component stream, shared by the readers of its records.
namespace StreamFormat {

// Lists, collections and child records nest at most this deep.
constexpr int MaxNesting = 32;
// No property holds a longer text (in UTF-16 units); drawing one would overflow the
// measures of its element.
constexpr qsizetype MaxTextLength = 65536;
// One side holds at most this many elements.
constexpr int MaxElements = 100000;

[[noreturn]] inline void fail(const QString& message) {
    throw StreamError{message};
}

// Fails for a side with more than MaxElements elements.
[[noreturn]] void failTooManyElements();

// Bytes of a stream in memory; reading past the end throws Messages::StreamReadError().
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data) : data_(data) {}

    quint8 peek() const {
        need(1);
        return quint8(data_[pos_]);
    }
    quint8 byte() {
        const quint8 b = peek();
        ++pos_;
        return b;
    }
    QByteArray take(quint64 count) {
        need(count);
        const QByteArray bytes = data_.mid(pos_, qsizetype(count));
        pos_ += qsizetype(count);
        return bytes;
    }
    // The next bytes where they lie in the stream.
    QByteArrayView takeView(quint64 count) {
        need(count);
        const QByteArrayView bytes(data_.constData() + pos_, qsizetype(count));
        pos_ += qsizetype(count);
        return bytes;
    }
    template <class T> T number() {
        need(sizeof(T));
        const T value = qFromLittleEndian<T>(data_.constData() + pos_);
        pos_ += sizeof(T);
        return value;
    }
    QByteArray shortText() { return take(byte()); }
    QString name() { return QString::fromLatin1(takeView(byte())); }
    // A name that recurs, such as a property's or a class's: kept in a small table by the
    // hash of its bytes, each is made once per stream (once the table is full, every time).
    QString recurringName() {
        const QByteArrayView bytes = takeView(byte());
        size_t slot = slotOf(bytes);
        for (int probe = 0; probe < RecurringProbes; ++probe, slot = (slot + 1) % RecurringSlots) {
            RecurringName& kept = recurringNames_[slot];
            if (kept.text.isNull()) {
                kept = {bytes, QString::fromLatin1(bytes)};
                return kept.text;
            }
            if (std::equal(kept.bytes.begin(), kept.bytes.end(), bytes.begin(), bytes.end()))
                return kept.text;
        }
        return QString::fromLatin1(bytes);
    }

private:
    void need(quint64 count) const {
        if (count > quint64(data_.size() - pos_))
            fail(Messages::StreamReadError());
    }

    struct RecurringName {
        QByteArrayView bytes; // where the name lies in data_
        QString text;
    };
    static constexpr size_t RecurringSlots = 256;
    static constexpr int RecurringProbes = 4;

    static size_t slotOf(QByteArrayView bytes) {
        quint32 hash = 2166136261u; // FNV-1a, whose high bits mix best
        for (const char byte : bytes)
            hash = (hash ^ quint8(byte)) * 16777619u;
        return (hash >> 24) % RecurringSlots;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    std::array<RecurringName, RecurringSlots> recurringNames_;
};

struct Entry;

// One value as stored: its kind and what it decodes to (texts in Unicode).
struct Value {
    ValueKind kind = ValueKind::Null;
    StreamValue data;
    std::vector<std::vector<Entry>> items; // a collection's items
};

// A property path with its value.
struct Entry {
    QString path;
    Value value;
};

inline bool isIntegerKind(ValueKind kind) {
    return kind >= ValueKind::Int8 && kind <= ValueKind::Int32;
}
inline bool isWideText(ValueKind kind) {
    return kind == ValueKind::WString || kind == ValueKind::Utf8String;
}
inline bool isText(ValueKind kind) {
    return kind == ValueKind::String || kind == ValueKind::LString || isWideText(kind);
}

// A text read into an 8-bit property keeps only what the code page holds.
QString asAnsi(const QString& text);

// The value as a defined property reads it; every text there is 8-bit. Throws
// PropertyError for a collection, which no defined property takes.
StreamValue definedValue(const Value& value);

// Reads whole values: a fault in their structure (an unknown kind, nesting too deep,
// a collection item that is no list) or an early end throws StreamError.
class ValueParser {
public:
    explicit ValueParser(ByteReader& in) : in_(in) {}

    Value value(int depth = 0);
    // Property entries up to the end of the list.
    std::vector<Entry> entries(int depth);

private:
    void list(Value& v, int depth);
    void collection(Value& v, int depth);
    // The bytes of a long text, of which no encoding takes more than 4 per character.
    QByteArray longText(quint64 bytes);

    ByteReader& in_;
};

} // namespace StreamFormat
