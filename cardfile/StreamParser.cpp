/*
 * Reads typed values from a binary component stream by recursive descent. value takes a kind byte
 * and then the payload that kind calls for; list, collection and entries call it again for nested
 * content until a zero byte closes them. They all consume the same input in_, so the order of the
 * reads must follow the stream exactly. Malformed data ends the parse through fail, whereas
 * definedValue throws a PropertyError for a value that cannot be used as a plain one.
 */
#include "cardfile/StreamParser.h"

#include "platform/AnsiCodec.h"
#include "platform/Multilanguage.h"

#include <bit>

namespace StreamFormat {

// The round trip leaves the text as an 8-bit string would have held it; characters the ANSI code
// page lacks do not come back unchanged.
QString asAnsi(const QString& text) {
    return AnsiCodec::toUnicode(AnsiCodec::fromUnicode(text));
}

namespace {

// A value read starts empty: its kind and field are set in place.
void setInteger(StreamValue& value, qint64 integer) {
    value.type = StreamValue::Type::Integer;
    value.integer = integer;
}

void setText(StreamValue& value, QString text) {
    value.type = StreamValue::Type::String;
    value.text = std::move(text);
}

[[noreturn]] void failTooLong() {
    fail(GetLangStr(QStringLiteral("TextTooLong"), QStringLiteral("有一段文字长于上限 %L1 个字符"))
             .arg(MaxTextLength));
}

} // namespace

void failTooManyElements() {
    fail(GetLangStr(QStringLiteral("TooManyElements"), QStringLiteral("证卡的一面有多于上限 %L1 个的元素"))
             .arg(MaxElements));
}

StreamValue definedValue(const Value& v) {
    // A collection keeps its content in Value::items, so it has no plain value to return.
    if (v.kind == ValueKind::Collection)
        throw PropertyError{Messages::InvalidPropertyValue()};
    if (isWideText(v.kind))
        return StreamValue::fromString(asAnsi(v.data.text));
    return v.data;
}

Value ValueParser::value(int depth) {
    // The nesting comes from the data, so without this bound a deeply nested stream could exhaust
    // the stack.
    if (depth > MaxNesting)
        fail(Messages::InvalidStreamFormat());
    Value v;
    const quint8 kind = in_.byte();
    // Tested before the cast, so the switch meets only declared kinds.
    if (kind > StreamFormat::LastKind)
        fail(Messages::InvalidPropertyValue());
    v.kind = ValueKind(kind);
    StreamValue& d = v.data;
    switch (v.kind) {
    case ValueKind::Null:
        break;
    case ValueKind::List:
        list(v, depth);
        break;
    case ValueKind::Int8:
        setInteger(d, in_.number<qint8>());
        break;
    case ValueKind::Int16:
        setInteger(d, in_.number<qint16>());
        break;
    case ValueKind::Int32:
        setInteger(d, in_.number<qint32>());
        break;
    case ValueKind::Int64:
        setInteger(d, in_.number<qint64>());
        break;
    case ValueKind::Extended:
        d.type = StreamValue::Type::Float;
        d.number = StreamFormat::fromExtended(in_.take(10));
        break;
    case ValueKind::Single:
        d.type = StreamValue::Type::Float;
        // The 32 bits are reinterpreted, not converted: 0x3F800000 gives 1.0.
        d.number = std::bit_cast<float>(in_.number<quint32>());
        break;
    case ValueKind::Currency:
        d.type = StreamValue::Type::Float;
        // The stream holds a whole number of ten-thousandths: 12345 gives 1.2345.
        d.number = static_cast<long double>(in_.number<qint64>()) / 10000;
        break;
    case ValueKind::Date:
        d.type = StreamValue::Type::Float;
        d.number = std::bit_cast<double>(in_.number<quint64>());
        break;
    case ValueKind::String:
        setText(d, AnsiCodec::toUnicode(in_.shortText()));
        break;
    case ValueKind::LString:
        setText(d, AnsiCodec::toUnicode(longText(in_.number<quint32>())));
        break;
    case ValueKind::Utf8String:
        setText(d, QString::fromUtf8(longText(in_.number<quint32>())));
        break;
    case ValueKind::WString: {
        // The length counts 16-bit units of two bytes each; widening it to 64 bits first keeps the
        // doubling from overflowing.
        const QByteArray units = longText(2 * quint64(in_.number<quint32>()));
        QString text(units.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
        setText(d, std::move(text));
        break;
    }
    case ValueKind::Ident:
        d.type = StreamValue::Type::Identifier;
        d.text = in_.recurringName();
        break;
    case ValueKind::False:
    case ValueKind::True:
        d.type = StreamValue::Type::Boolean;
        d.integer = v.kind == ValueKind::True;
        break;
    case ValueKind::Binary:
        d = StreamValue::fromBinary(in_.take(in_.number<quint32>()));
        break;
    case ValueKind::Set:
        d.type = StreamValue::Type::Set;
        // An empty name ends the set, so an empty set is just that one name.
        for (QString member = in_.recurringName(); !member.isEmpty(); member = in_.recurringName())
            d.members << member;
        break;
    case ValueKind::Nil:
        d.type = StreamValue::Type::Nil;
        break;
    case ValueKind::Collection:
        collection(v, depth);
        break;
    }
    // The exact limit, counted in QChar units after decoding; it also covers the string kinds that
    // do not pass through longText.
    if (d.type == StreamValue::Type::String && d.text.size() > MaxTextLength)
        failTooLong();
    return v;
}

QByteArray ValueParser::longText(quint64 bytes) {
    QByteArray text = in_.take(bytes); // a length past the end is a read error first
    // A UTF-8 character takes at most four bytes, so this is a coarse limit that spares decoding a
    // text far too long; value applies the exact one.
    if (bytes > 4 * quint64(MaxTextLength))
        failTooLong();
    return text;
}

void ValueParser::list(Value& v, int depth) {
    v.data.type = StreamValue::Type::List;
    // The Null kind byte is the terminator, so a list cannot hold a null as an item.
    while (in_.peek() != quint8(ValueKind::Null)) {
        const Value item = value(depth + 1);
        // Rejected here as a format error, before definedValue could throw its PropertyError for
        // the same item.
        if (item.kind == ValueKind::Collection)
            fail(Messages::InvalidPropertyValue());
        v.data.items << definedValue(item);
    }
    // peek left the terminator in the input; it has to be consumed or the next read would start on
    // it.
    in_.byte();
}

// Each item is an optional integer index, a List byte and then its own entries. They go to
// v.items, while v.data stays as it was.
void ValueParser::collection(Value& v, int depth) {
    while (in_.peek() != quint8(ValueKind::Null)) {
        if (isIntegerKind(ValueKind(in_.peek())))
            value(depth + 1); // the item's index, which readers ignore
        if (in_.byte() != quint8(ValueKind::List))
            fail(Messages::InvalidPropertyValue());
        v.items.push_back(entries(depth + 1));
    }
    in_.byte();
}

// Reads pairs of property path and value; a zero byte where the next path would begin ends them.
// The values are kept as raw Value objects, so nested collections survive, unlike in list.
std::vector<Entry> ValueParser::entries(int depth) {
    std::vector<Entry> result;
    while (in_.peek() != quint8(ValueKind::Null)) {
        QString path = in_.recurringName();
        result.push_back({std::move(path), value(depth)});
    }
    in_.byte();
    return result;
}

} // namespace StreamFormat
