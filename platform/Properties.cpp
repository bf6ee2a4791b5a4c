/*
 * Describes objects through tables of accessors and copies values between objects with them. A
 * table keeps published properties in a list with a hash of positions beside it, and defined
 * entries in a second list. Copying takes the table from the source and applies its accessors to
 * both objects; those made by the builder cast without a check, so the target must be of the same
 * class.
 */
#include "platform/Properties.h"
#include "platform/Messages.h"

// Like the other factories, fills only the field that belongs to its type; the rest keep their
// defaults, so two values built alike compare equal.
StreamValue StreamValue::fromInteger(qint64 value) {
    StreamValue v;
    v.type = Type::Integer;
    v.integer = value;
    return v;
}

StreamValue StreamValue::fromString(const QString& value) {
    StreamValue v;
    v.type = Type::String;
    v.text = value;
    return v;
}

StreamValue StreamValue::fromBinary(const QByteArray& value) {
    StreamValue v;
    v.type = Type::Binary;
    v.bytes = value;
    return v;
}

StreamValue StreamValue::fromList(const QList<StreamValue>& values) {
    StreamValue v;
    v.type = Type::List;
    v.items = values;
    return v;
}

bool PropertyInfo::holdsDefault(const TPersistent& object) const {
    switch (kind) {
    case PropKind::Integer:
    case PropKind::Char:
    case PropKind::Enumeration:
    case PropKind::Boolean:
    case PropKind::Set:
        // An ordinal property with no declared default never counts as holding it, even when its
        // value is 0.
        return defaultValue && getOrdinal(object) == *defaultValue;
    case PropKind::Int64:
        return getOrdinal(object) == 0;
    case PropKind::Float:
        return getFloat(object) == 0;
    case PropKind::Component:
        // A reference is held either by pointer or by name; without a pointer getter the name
        // decides.
        if (getComponent)
            return getComponent(object) == nullptr;
        return getString(object).isEmpty();
    case PropKind::AnsiString:
    case PropKind::WideString:
    case PropKind::Event:
        return getString(object).isEmpty();
    case PropKind::Object:
        return false;
    }
    return false;
}

const PropertyInfo* PropertyTable::find(const QString& name) const {
    // The hash answers for the declared spelling; any other letter case falls through to the
    // linear scan. The returned pointer goes into the list, so adding properties later may
    // invalidate it.
    if (const auto position = positions_.constFind(name); position != positions_.cend())
        return &properties_[*position];
    for (const PropertyInfo& info : properties_)
        if (info.name.compare(name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

const DefinedProperty* PropertyTable::findDefined(const QString& name) const {
    for (const DefinedProperty& defined : defined_)
        if (defined.name.compare(name, Qt::CaseInsensitive) == 0)
            return &defined;
    return nullptr;
}

QStringList PropertyTable::names() const {
    QStringList result;
    for (const PropertyInfo& info : properties_)
        result << info.name;
    return result;
}

void PropertyTable::add(const PropertyInfo& info) {
    for (qsizetype i = 0; i < properties_.size(); ++i) {
        if (properties_[i].name.compare(info.name, Qt::CaseInsensitive) == 0) {
            // Keys are spellings, so redeclaring "Caption" as "CAPTION" must swap the key. The
            // index stays the same, which keeps the other positions valid.
            positions_.remove(properties_[i].name);
            positions_.insert(info.name, i);
            properties_[i] = info;
            return;
        }
    }
    positions_.insert(info.name, properties_.size());
    properties_.append(info);
}

void PropertyTable::addDefined(const DefinedProperty& defined) {
    for (DefinedProperty& existing : defined_) {
        if (existing.name.compare(defined.name, Qt::CaseInsensitive) == 0) {
            existing = defined;
            return;
        }
    }
    defined_.append(defined);
}

namespace {

void copyProperty(const PropertyInfo& info, const TPersistent& from, TPersistent& to) {
    if (!info.isReadable() || !info.isWritable())
        return;
    // The first kind of access with both a getter and a setter does the copy. Nested objects have
    // no setter and come last.
    if (info.getOrdinal && info.setOrdinal)
        info.setOrdinal(to, info.getOrdinal(from));
    else if (info.getFloat && info.setFloat)
        info.setFloat(to, info.getFloat(from));
    else if (info.getString && info.setString)
        info.setString(to, info.getString(from));
    else if (info.getComponent && info.setComponent)
        info.setComponent(to, info.getComponent(from));
    else if (info.getObject) {
        // The target keeps its own nested object and receives the values one by one; if either
        // side has none, nothing is copied.
        TPersistent* source = info.getObject(from);
        TPersistent* target = info.getObject(to);
        if (source && target)
            copyProperties(*source, *target);
    }
}

void copyDefined(const DefinedProperty& defined, const TPersistent& from, TPersistent& to) {
    // When the source has nothing to write, a Null value is passed on, which clears the target's
    // entry instead of leaving its old content.
    defined.read(to, defined.write(from).value_or(StreamValue{}));
}

} // namespace

// Names are handled one at a time, so those before an unknown one are already copied when the
// error is thrown. A derived property is copied too if it is named.
void copyProperties(const TPersistent& from, TPersistent& to, const QStringList& names) {
    const PropertyTable& table = from.Properties();
    for (const QString& name : names) {
        if (const PropertyInfo* info = table.find(name))
            copyProperty(*info, from, to);
        else if (const DefinedProperty* defined = table.findDefined(name))
            copyDefined(*defined, from, to);
        else
            throw PropertyError{Messages::NoSuchProperty(name)};
    }
}

void copyProperties(const TPersistent& from, TPersistent& to) {
    const PropertyTable& table = from.Properties();
    for (const PropertyInfo& info : table.properties())
        if (!info.derived)
            copyProperty(info, from, to);
    for (const DefinedProperty& defined : table.definedProperties())
        copyDefined(defined, from, to);
    const auto* sourceItems = dynamic_cast<const TCollection*>(&from);
    auto* targetItems = dynamic_cast<TCollection*>(&to);
    if (sourceItems && targetItems) {
        // Items are rebuilt, not merged: with 3 source items and 5 in the target, the target ends
        // with 3 new ones, each filled by a recursive copy.
        targetItems->Clear();
        for (int i = 0; i < sourceItems->Count(); ++i)
            copyProperties(sourceItems->Item(i), targetItems->Add());
    }
}
