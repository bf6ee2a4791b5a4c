#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QObject;

// The building blocks of the binary component stream shared by its writer and reader.
namespace StreamFormat {

// The kind byte ahead of every value.
enum class ValueKind : quint8 {
    Null = 0, // also the end of a list
    List,
    Int8,
    Int16,
    Int32,
    Extended,
    String, // 8-bit text up to 255 bytes
    Ident,
    False,
    True,
    Binary,
    Set,
    LString, // 8-bit text with a 4-byte length
    Nil,
    Collection,
    Single,
    Currency,
    Date,
    WString,
    Int64,
    Utf8String,
};
constexpr quint8 LastKind = quint8(ValueKind::Utf8String);

// Ahead of every top-level component record.
inline const QByteArray Signature = QByteArrayLiteral("TPF0");

// A first byte of a record at or above this is a prefix, not the length of a class name.
constexpr quint8 PrefixMark = 0xF0;
constexpr quint8 PrefixChildPos = 0x02;

// The 10 bytes of an 80-bit extended-precision number, and back.
QByteArray toExtended(long double value);
long double fromExtended(const QByteArray& tenBytes);

// Event handlers are stored by the names of the root's methods, compared without regard to case.
bool hasMethod(const QObject& root, const QString& name);

} // namespace StreamFormat
