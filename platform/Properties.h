#pragma once

#include "platform/Colors.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

class TPersistent;

// The kinds of published properties, as the component stream tells them apart.
enum class PropKind {
    Integer,     // 32-bit integer, colour, cursor, charset (see nameTable)
    Char,        // one 8-bit character, held as an integer
    Enumeration, // ordinal with identifiers
    Boolean,
    Set,   // bit mask over identifiers (at most 32 members)
    Float, // single, double or extended
    Int64,
    AnsiString, // 8-bit text (held as QString in memory)
    WideString, // 16-bit text
    Object,     // nested settings object (font, pen, brush, picture, strings, constraints)
    Component,  // reference to another component, by name
    Event,      // event handler, by method name
};

// A value as the component stream carries it; also the value of a defined property.
struct StreamValue {
    enum class Type { Null, List, Integer, Float, String, Identifier, Boolean, Binary, Set, Nil };
    Type type = Type::Null;
    qint64 integer = 0;       // Integer; Boolean as 0 or 1
    long double number = 0;   // Float
    QString text;             // String (8-bit text of a list item), Identifier
    QByteArray bytes;         // Binary
    QStringList members;      // Set
    QList<StreamValue> items; // List

    static StreamValue fromInteger(qint64 value);
    static StreamValue fromString(const QString& value);
    static StreamValue fromBinary(const QByteArray& value);
    static StreamValue fromList(const QList<StreamValue>& values);
    bool operator==(const StreamValue&) const = default;
};

// One published property: name as spelled in stored files, kind, declared default,
// stored condition and access. Accessors take the object as TPersistent.
struct PropertyInfo {
    QString name;
    PropKind kind = PropKind::Integer;
    IntNameTable nameTable = IntNameTable::None;
    QStringList identifiers;                        // enumeration values and set members by ordinal
    std::optional<qint64> defaultValue;             // declared default of ordinal kinds (a set's bit mask)
    std::function<bool(const TPersistent&)> stored; // empty: always stored
    // A view of other properties (a font's Size of its Height): copying a whole object
    // skips it, so that the value it views is copied exactly.
    bool derived = false;

    std::function<qint64(const TPersistent&)> getOrdinal;
    std::function<void(TPersistent&, qint64)> setOrdinal;
    std::function<long double(const TPersistent&)> getFloat;
    std::function<void(TPersistent&, long double)> setFloat;
    std::function<QString(const TPersistent&)> getString;
    std::function<void(TPersistent&, const QString&)> setString;
    std::function<TPersistent*(const TPersistent&)> getObject;
    std::function<QObject*(const TPersistent&)> getComponent; // a reference held by pointer
    std::function<void(TPersistent&, QObject*)> setComponent;

    bool isReadable() const { return getOrdinal || getFloat || getString || getObject || getComponent; }
    bool isWritable() const {
        return setOrdinal || setFloat || setString || setComponent || kind == PropKind::Object;
    }
    bool isStored(const TPersistent& object) const { return !stored || stored(object); }
    // The value equals the declared default (or, for floats and texts, is 0 or empty).
    bool holdsDefault(const TPersistent& object) const;
};

// A named entry a class writes itself after its published properties ("Strings", "Data", "PicData").
struct DefinedProperty {
    QString name;
    std::function<std::optional<StreamValue>(const TPersistent&)> write; // nullopt: nothing to write
    // Reads a stored value; a Null value clears the entry. Throws PropertyError on bad data.
    std::function<void(TPersistent&, const StreamValue&)> read;
};

struct PropertyError {
    QString message;
};

// The published properties of a class in declaration order, base class first.
class PropertyTable {
public:
    PropertyTable() = default;

    const QList<PropertyInfo>& properties() const { return properties_; }
    const QList<DefinedProperty>& definedProperties() const { return defined_; }
    const PropertyInfo* find(const QString& name) const;
    const DefinedProperty* findDefined(const QString& name) const;
    QStringList names() const;

    // Adds a property; one the base already has keeps its place and takes the new declaration.
    void add(const PropertyInfo& info);
    void addDefined(const DefinedProperty& defined);
    PropertyInfo& last() { return properties_.last(); }

private:
    QList<PropertyInfo> properties_;
    QHash<QString, qsizetype> positions_; // by the declared spelling, which streams use
    QList<DefinedProperty> defined_;
};

// Anything with published properties.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual const PropertyTable& Properties() const = 0;
};

// A list of items of one class, stored after its owner's other properties as one
// value holding each item's published properties.
class TCollection : public TPersistent {
public:
    virtual int Count() const = 0;
    virtual const TPersistent& Item(int index) const = 0;
    virtual TPersistent& Add() = 0;
    virtual void Clear() = 0;
};

// Copies every published and defined property from one object to another of the
// same class, nested objects included (the dialogs' revert copies).
void copyProperties(const TPersistent& from, TPersistent& to);
// Copies the named published or defined properties in the order given; throws
// PropertyError for a name the class does not have.
void copyProperties(const TPersistent& from, TPersistent& to, const QStringList& names);

namespace detail {
template <class M> struct SetterArgument;
template <class C, class A> struct SetterArgument<void (C::*)(A)> { using type = std::remove_cvref_t<A>; };
} // namespace detail

// Declares a class's properties with member-function getters and setters:
//   PropertyTableBuilder<TMyElement>(&TGraphicControl::properties())
//       .integer("PenWidth", &TMyElement::PenWidth, &TMyElement::SetPenWidth, 1)
//       .build();
template <class C> class PropertyTableBuilder {
public:
    explicit PropertyTableBuilder(const PropertyTable* base = nullptr) {
        if (base)
            table_ = *base;
    }

    template <class G, class S>
    PropertyTableBuilder& integer(const QString& name, G get, S set, std::optional<qint64> def = {},
                                  IntNameTable nameTable = IntNameTable::None) {
        PropertyInfo info = ordinal(name, PropKind::Integer, get, set, def);
        info.nameTable = nameTable;
        return add(info);
    }
    template <class G, class S>
    PropertyTableBuilder& color(const QString& name, G get, S set, std::optional<qint64> def = {}) {
        return integer(name, get, set, def, IntNameTable::Color);
    }
    template <class G, class S> PropertyTableBuilder& int64(const QString& name, G get, S set) {
        return add(ordinal(name, PropKind::Int64, get, set, {}));
    }
    template <class G, class S>
    PropertyTableBuilder& character(const QString& name, G get, S set, std::optional<qint64> def = {}) {
        return add(ordinal(name, PropKind::Char, get, set, def));
    }
    template <class G, class S>
    PropertyTableBuilder& enumeration(const QString& name, G get, S set, const QStringList& identifiers,
                                      std::optional<qint64> def = {}) {
        PropertyInfo info = ordinal(name, PropKind::Enumeration, get, set, def);
        info.identifiers = identifiers;
        return add(info);
    }
    template <class G, class S>
    PropertyTableBuilder& boolean(const QString& name, G get, S set, std::optional<bool> def = {}) {
        std::optional<qint64> ordinalDefault;
        if (def)
            ordinalDefault = *def ? 1 : 0;
        return add(ordinal(name, PropKind::Boolean, get, set, ordinalDefault));
    }
    template <class G, class S>
    PropertyTableBuilder& setOf(const QString& name, G get, S set, const QStringList& members,
                                std::optional<qint64> def = {}) {
        PropertyInfo info = ordinal(name, PropKind::Set, get, set, def);
        info.identifiers = members;
        return add(info);
    }
    template <class G, class S> PropertyTableBuilder& floating(const QString& name, G get, S set) {
        PropertyInfo info;
        info.name = name;
        info.kind = PropKind::Float;
        info.getFloat = [get](const TPersistent& o) {
            return static_cast<long double>(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            using Arg = typename detail::SetterArgument<S>::type;
            info.setFloat = [set](TPersistent& o, long double v) {
                std::invoke(set, static_cast<C&>(o), static_cast<Arg>(v));
            };
        }
        return add(info);
    }
    template <class G, class S> PropertyTableBuilder& ansiString(const QString& name, G get, S set) {
        return add(text(name, PropKind::AnsiString, get, set));
    }
    template <class G, class S> PropertyTableBuilder& wideString(const QString& name, G get, S set) {
        return add(text(name, PropKind::WideString, get, set));
    }
    // An event handler, stored by the name of a method of the stream's root.
    template <class G, class S> PropertyTableBuilder& event(const QString& name, G get, S set) {
        return add(text(name, PropKind::Event, get, set));
    }
    // A nested settings object owned by the class; the stream reaches it by path.
    template <class G> PropertyTableBuilder& object(const QString& name, G get) {
        PropertyInfo info;
        info.name = name;
        info.kind = PropKind::Object;
        info.getObject = [get](const TPersistent& o) -> TPersistent* {
            return std::invoke(get, static_cast<const C&>(o));
        };
        return add(info);
    }
    // A reference to another component held by pointer; the setter gets nullptr for an
    // object of another class.
    template <class G, class S> PropertyTableBuilder& component(const QString& name, G get, S set) {
        using Target = typename detail::SetterArgument<S>::type;
        PropertyInfo info;
        info.name = name;
        info.kind = PropKind::Component;
        info.getComponent = [get](const TPersistent& o) -> QObject* {
            return std::invoke(get, static_cast<const C&>(o));
        };
        info.setComponent = [set](TPersistent& o, QObject* v) {
            std::invoke(set, static_cast<C&>(o), qobject_cast<Target>(v));
        };
        return add(info);
    }
    PropertyTableBuilder& add(const PropertyInfo& info) {
        table_.add(info);
        return *this;
    }
    PropertyTableBuilder& add(const QList<PropertyInfo>& infos) {
        for (const PropertyInfo& info : infos)
            table_.add(info);
        return *this;
    }
    // Stored condition of the property added last.
    PropertyTableBuilder& stored(std::function<bool(const C&)> condition) {
        table_.last().stored = [condition](const TPersistent& o) {
            return condition(static_cast<const C&>(o));
        };
        return *this;
    }
    // Marks the property added last as a view of others, skipped when a whole object is copied.
    PropertyTableBuilder& derived() {
        table_.last().derived = true;
        return *this;
    }
    // Declared default of the property added last.
    PropertyTableBuilder& withDefault(std::optional<qint64> def) {
        table_.last().defaultValue = def;
        return *this;
    }
    PropertyTableBuilder& defined(const QString& name,
                                  std::function<std::optional<StreamValue>(const C&)> write,
                                  std::function<void(C&, const StreamValue&)> read) {
        table_.addDefined({name, [write](const TPersistent& o) { return write(static_cast<const C&>(o)); },
                           [read](TPersistent& o, const StreamValue& v) { read(static_cast<C&>(o), v); }});
        return *this;
    }
    PropertyTable build() const { return table_; }

private:
    template <class G, class S>
    static PropertyInfo ordinal(const QString& name, PropKind kind, G get, S set, std::optional<qint64> def) {
        PropertyInfo info;
        info.name = name;
        info.kind = kind;
        info.defaultValue = def;
        info.getOrdinal = [get](const TPersistent& o) {
            return static_cast<qint64>(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>) {
            using Arg = typename detail::SetterArgument<S>::type;
            info.setOrdinal = [set](TPersistent& o, qint64 v) {
                if constexpr (std::is_same_v<Arg, bool>)
                    std::invoke(set, static_cast<C&>(o), v != 0);
                else
                    std::invoke(set, static_cast<C&>(o), static_cast<Arg>(v));
            };
        }
        return info;
    }
    template <class G, class S> static PropertyInfo text(const QString& name, PropKind kind, G get, S set) {
        PropertyInfo info;
        info.name = name;
        info.kind = kind;
        info.getString = [get](const TPersistent& o) {
            return QString(std::invoke(get, static_cast<const C&>(o)));
        };
        if constexpr (!std::is_null_pointer_v<S>)
            info.setString = [set](TPersistent& o, const QString& v) {
                std::invoke(set, static_cast<C&>(o), v);
            };
        return info;
    }

    PropertyTable table_;
};
