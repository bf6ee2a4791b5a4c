/*
 * Writes components as the binary stream that the reader takes apart again. A record is the class
 * name, the component name, the property entries, an end byte, the child records and another end
 * byte. Writer appends to one buffer and never goes back, so a list is closed by an end marker
 * instead of being preceded by a count. The root given to it decides which children are written,
 * how references are named and which event handlers are kept. Properties that are not stored or
 * hold their default are left out, so a reader keeps what the new object starts with.
 */
#include "cardfile/ComponentStream.h"

#include "cardfile/StreamFormat.h"
#include "platform/AnsiCodec.h"
#include "platform/Components.h"

#include <QWidget>
#include <QtEndian>
#include <limits>

using StreamFormat::ValueKind;

namespace {

// The longest text whose length fits in the single byte before it.
constexpr int ShortTextLimit = 255;
// The number of bits in the mask of a set.
constexpr int SetLimit = 32;
constexpr int MaxOwnerChain = 16;

bool fitsIn(qint64 value, qint64 low, qint64 high) {
    return value >= low && value <= high;
}

// The name under which a reference to the component is stored: relative to the root
// when its owners lead there, else prefixed by its owner's (a form's) name.
QString referenceName(const QObject& component, const QObject& root) {
    if (&component == &root)
        return QStringLiteral("Owner");
    const QString name = component.objectName();
    const QObject* owner = componentOwner(&component);
    if (name.isEmpty())
        return {};
    if (owner == &root)
        return name;
    if (!owner || owner->objectName().isEmpty())
        return name + QStringLiteral(".Owner");
    // Built from the component upwards. For a Label in a Panel in a Frame owned by the root, the
    // path starts as "Panel.Label", gains "Frame" and is returned as "Frame.Panel.Label" once the
    // root is met.
    QStringList path{owner->objectName(), name};
    for (const QObject* above = componentOwner(owner); above && !above->objectName().isEmpty();
         above = componentOwner(above)) {
        if (above == &root)
            return path.join('.');
        // Gives up on very long owner chains; the name then falls back to the direct owner and the
        // component.
        if (path.size() > MaxOwnerChain)
            break;
        path.prepend(above->objectName());
    }
    return owner->objectName() + '.' + name;
}

class Writer {
public:
    explicit Writer(const QObject& root) : root_(root) {}

    QByteArray bytes() const { return out_; }
    void signature() { out_.append(StreamFormat::Signature); }
    void endOfList() { kind(ValueKind::Null); }
    void record(const QObject& component);

private:
    void kind(ValueKind k) { out_.append(char(k)); }
    // Numbers are stored little-endian whatever the machine, and converting into a buffer avoids
    // any demand on alignment.
    template <class T> void number(T value) {
        char buffer[sizeof(T)];
        qToLittleEndian(value, buffer);
        out_.append(buffer, sizeof(T));
    }
    void shortText(const QByteArray& text);
    // Names go out as Latin-1, one byte a character, so the 255-byte cut in shortText() is a cut
    // at 255 characters.
    void name(const QString& text) { shortText(text.toLatin1()); }
    void longBytes(const QByteArray& bytes);

    void properties(const TPersistent& object, const QString& prefix);
    void property(const TPersistent& object, const PropertyInfo& info, const QString& prefix);
    void objectProperty(const TPersistent& value, const QString& path);
    void propertyValue(const TPersistent& object, const PropertyInfo& info);
    void collection(const TCollection& items);
    // A reference held by pointer is named relative to the root; one held by name as it stands.
    QString reference(const TPersistent& object, const PropertyInfo& info) const {
        return info.getComponent ? referenceName(*info.getComponent(object), root_) : info.getString(object);
    }
    void value(const StreamValue& v);
    void integer(qint64 value);
    void setValue(quint32 mask, const QStringList& members);
    void textValue(const QByteArray& utf8, const QByteArray& ansi);
    void itemText(const QString& text);
    void stringProperty(const QString& utf16);

    const QObject& root_;
    QByteArray out_;
};

// Both end bytes are written even when there are no properties or children, since the reader
// expects the two lists in any case.
void Writer::record(const QObject& component) {
    name(QString::fromLatin1(component.metaObject()->className()));
    name(component.objectName());
    if (const auto* persistent = dynamic_cast<const TPersistent*>(&component))
        properties(*persistent, {});
    endOfList();
    // Children owned by something other than the root, such as the inner widgets of a control, are
    // not part of the record.
    for (const QObject* child : component.children())
        if (dynamic_cast<const TPersistent*>(child) && componentOwner(child) == &root_)
            record(*child);
    endOfList();
}

// Longer text is cut, so callers with text of any length must choose longBytes() instead. Empty
// text is a single zero byte, which also serves as the end of a set.
void Writer::shortText(const QByteArray& text) {
    const QByteArray cut = text.left(ShortTextLimit);
    out_.append(char(cut.size()));
    out_.append(cut);
}

void Writer::longBytes(const QByteArray& bytes) {
    number(quint32(bytes.size()));
    out_.append(bytes);
}

void Writer::properties(const TPersistent& object, const QString& prefix) {
    const PropertyTable& table = object.Properties();
    for (const PropertyInfo& info : table.properties())
        property(object, info, prefix);
    for (const DefinedProperty& defined : table.definedProperties()) {
        // A defined property decides for itself whether there is something to store; without a
        // value not even its name is written.
        if (const std::optional<StreamValue> stored = defined.write(object)) {
            name(prefix + defined.name);
            value(*stored);
        }
    }
}

void Writer::property(const TPersistent& object, const PropertyInfo& info, const QString& prefix) {
    // A property that cannot be written is left out because the reader would refuse it as
    // read-only.
    if (!info.isReadable() || !info.isWritable() || !info.isStored(object))
        return;
    const QString path = prefix + info.name;
    // Handled before the default test, which does not apply to objects: their inner properties are
    // tested one by one.
    if (info.kind == PropKind::Object) {
        if (const TPersistent* nested = info.getObject(object))
            objectProperty(*nested, path);
        return;
    }
    if (info.holdsDefault(object))
        return;
    if (info.kind == PropKind::Component && reference(object, info).isEmpty())
        return;
    // The reader makes the same test against its own root, so a handler unknown to the root would
    // be dropped there anyway.
    if (info.kind == PropKind::Event && !StreamFormat::hasMethod(root_, info.getString(object)))
        return;
    name(path);
    propertyValue(object, info);
}

// A nested object has no value of its own; its properties become entries with a longer path,
// "Font" giving "Font.Size" and so on. A collection has its items written as well, after its own
// properties.
void Writer::objectProperty(const TPersistent& nested, const QString& path) {
    properties(nested, path + '.');
    if (const auto* items = dynamic_cast<const TCollection*>(&nested)) {
        name(path);
        collection(*items);
    }
}

void Writer::propertyValue(const TPersistent& object, const PropertyInfo& info) {
    switch (info.kind) {
    case PropKind::Integer: {
        const qint32 value = qint32(info.getOrdinal(object));
        // A value with a name in the property's table is stored by that name, which integerOf() in
        // the reader turns back into the number.
        if (const std::optional<QString> named = NameTables::nameOf(info.nameTable, value)) {
            kind(ValueKind::Ident);
            name(*named);
        } else {
            integer(value);
        }
        break;
    }
    case PropKind::Char:
        itemText(AnsiCodec::toUnicode(QByteArray(1, char(info.getOrdinal(object)))));
        break;
    case PropKind::Enumeration:
        kind(ValueKind::Ident);
        name(info.identifiers.value(int(info.getOrdinal(object))));
        break;
    case PropKind::Boolean:
        kind(info.getOrdinal(object) ? ValueKind::True : ValueKind::False);
        break;
    case PropKind::Set:
        setValue(quint32(info.getOrdinal(object)), info.identifiers);
        break;
    case PropKind::Float:
        kind(ValueKind::Extended);
        out_.append(StreamFormat::toExtended(info.getFloat(object)));
        break;
    case PropKind::Int64:
        // Small values take a small kind here too; the reader accepts those for an Int64 property.
        integer(info.getOrdinal(object));
        break;
    case PropKind::AnsiString:
        // The trip through the 8-bit code page first drops what that page cannot hold, so the
        // stream has the text as an 8-bit property would keep it.
        stringProperty(AnsiCodec::toUnicode(AnsiCodec::fromUnicode(info.getString(object))));
        break;
    case PropKind::WideString:
        stringProperty(info.getString(object));
        break;
    case PropKind::Component:
        kind(ValueKind::Ident);
        name(reference(object, info));
        break;
    case PropKind::Event:
        kind(ValueKind::Ident);
        name(info.getString(object));
        break;
    case PropKind::Object:
        break;
    }
}

// An item is a list mark, its entries and an end byte; one more end byte closes the collection.
// Paths start afresh in an item, hence the empty prefix.
void Writer::collection(const TCollection& items) {
    kind(ValueKind::Collection);
    for (int i = 0; i < items.Count(); ++i) {
        kind(ValueKind::List);
        properties(items.Item(i), {});
        endOfList();
    }
    endOfList();
}

void Writer::value(const StreamValue& v) {
    switch (v.type) {
    case StreamValue::Type::Null:
        kind(ValueKind::Null);
        break;
    case StreamValue::Type::List:
        // Items may be lists themselves and are written by recursion; the end byte closes the
        // innermost open list.
        kind(ValueKind::List);
        for (const StreamValue& item : v.items)
            value(item);
        endOfList();
        break;
    case StreamValue::Type::Integer:
        integer(v.integer);
        break;
    case StreamValue::Type::Float:
        kind(ValueKind::Extended);
        out_.append(StreamFormat::toExtended(v.number));
        break;
    case StreamValue::Type::String:
        itemText(v.text);
        break;
    case StreamValue::Type::Identifier:
        kind(ValueKind::Ident);
        name(v.text);
        break;
    case StreamValue::Type::Boolean:
        kind(v.integer ? ValueKind::True : ValueKind::False);
        break;
    case StreamValue::Type::Binary:
        kind(ValueKind::Binary);
        longBytes(v.bytes);
        break;
    case StreamValue::Type::Set:
        kind(ValueKind::Set);
        for (const QString& member : v.members)
            name(member);
        // An empty name ends the set, as the number of members is not stored.
        shortText({});
        break;
    case StreamValue::Type::Nil:
        kind(ValueKind::Nil);
        break;
    }
}

// The smallest integer kind that holds the value.
void Writer::integer(qint64 value) {
    if (fitsIn(value, std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max())) {
        kind(ValueKind::Int8);
        number(qint8(value));
    } else if (fitsIn(value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())) {
        kind(ValueKind::Int16);
        number(qint16(value));
    } else if (fitsIn(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())) {
        kind(ValueKind::Int32);
        number(qint32(value));
    } else {
        kind(ValueKind::Int64);
        number(value);
    }
}

// The reverse of setOf() in the reader: mask 5 has bits 0 and 2 set and writes the first and third
// member. Bits beyond the member list are dropped.
void Writer::setValue(quint32 mask, const QStringList& members) {
    kind(ValueKind::Set);
    for (int i = 0; i < SetLimit && i < members.size(); ++i)
        if (mask & (1u << i))
            name(members[i]);
    shortText({});
}

// 8-bit text as it stands while it is plain ASCII, else its UTF-8 form.
void Writer::textValue(const QByteArray& utf8, const QByteArray& ansi) {
    // The two forms agree for plain ASCII; an accented letter, one byte in a Western code page,
    // takes two in UTF-8 and so selects the UTF-8 kind. ASCII text of 300 characters is too long
    // for a length byte and gets a four-byte length.
    if (utf8 != ansi) {
        kind(ValueKind::Utf8String);
        longBytes(utf8);
    } else if (ansi.size() <= ShortTextLimit) {
        kind(ValueKind::String);
        shortText(ansi);
    } else {
        kind(ValueKind::LString);
        longBytes(ansi);
    }
}

// A string-list item or a character: from its 8-bit text.
void Writer::itemText(const QString& text) {
    const QByteArray ansi = AnsiCodec::fromUnicode(text);
    // The UTF-8 form is made from the converted text, not the original, so both forms describe the
    // same characters.
    textValue(AnsiCodec::toUnicode(ansi).toUtf8(), ansi);
}

// A string property: UTF-16 unless its UTF-8 form is shorter.
void Writer::stringProperty(const QString& utf16) {
    const QByteArray utf8 = utf16.toUtf8();
    // "abc" is 3 bytes against 6 and goes to textValue(). Two Cyrillic letters are 4 against 4,
    // and a tie stays UTF-16, as does an empty string with 0 against 0.
    if (utf8.size() < 2 * utf16.size()) {
        textValue(utf8, AnsiCodec::fromUnicode(utf16));
        return;
    }
    kind(ValueKind::WString);
    // The count is in 16-bit units, not bytes.
    number(quint32(utf16.size()));
    for (const QChar unit : utf16)
        number(quint16(unit.unicode()));
}

} // namespace

namespace ComponentStream {

// The component is its own root: children it owns are written with it, and a reference to it is
// stored as "Owner". A single record needs no end byte after it.
QByteArray writeComponent(const QObject& component) {
    Writer writer(component);
    writer.signature();
    writer.record(component);
    return writer.bytes();
}

QByteArray writeElementList(const QWidget& stage, const QObject& root) {
    // Qt keeps child widgets in stacking order, so reading them back in this order restores which
    // element covers which.
    const QList<TGraphicControl*> elements = stage.findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly);
    return writeElements({elements.cbegin(), elements.cend()}, root);
}

QByteArray writeElements(const QList<const TGraphicControl*>& elements, const QObject& root) {
    Writer writer(root);
    for (const TGraphicControl* element : elements) {
        // The reader checks a signature before every record, not once per stream.
        writer.signature();
        writer.record(*element);
    }
    // Written for an empty list too, which is then this one byte.
    writer.endOfList();
    return writer.bytes();
}

} // namespace ComponentStream
