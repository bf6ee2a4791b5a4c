/*
 * Turns component streams back into live objects, either filling one existing instance or creating
 * a list of elements on a stage. Reader walks the bytes once, front to back: a record's header,
 * its property entries up to an end byte, then its child records up to another end byte. An entry
 * is parsed in full, then matched against the property table of the object it belongs to.
 * References between components are queued as fixups, since their target may come later in the
 * stream. finish() sets them and then reports the components as loaded, so it has to run after the
 * last record, on the error path too.
 */
#include "cardfile/ComponentStream.h"

#include "cardfile/ComponentClasses.h"
#include "cardfile/StreamParser.h"
#include "platform/AnsiCodec.h"
#include "platform/Components.h"
#include "platform/DsnStage.h"

#include <QPointer>
#include <QWidget>
#include <optional>

using namespace StreamFormat;

namespace {

[[noreturn]] void invalidValue() {
    throw PropertyError{Messages::InvalidPropertyValue()};
}

// A fault in a property after which the stream cannot be read on.
struct FatalPropertyError {
    QString message;
};

// Elements and design stages carry the loading state through separate classes, hence the two
// casts; an object that is neither is left untouched.
void setLoading(QObject& component) {
    if (auto* control = qobject_cast<TGraphicControl*>(&component))
        control->SetLoading(true);
    else if (auto* stage = qobject_cast<TDsnStage*>(&component))
        stage->SetLoading(true);
}

// The counterpart of setLoading(), called from finish() after the references are set.
void notifyLoaded(QObject& component) {
    if (auto* control = qobject_cast<TGraphicControl*>(&component))
        control->Loaded();
    else if (auto* stage = qobject_cast<TDsnStage*>(&component))
        stage->Loaded();
}

// An element's bounds reach its widget once, after all of its stored properties are read.
class GeometryHold {
public:
    // A null control is accepted, because properties() also reads design stages, for which the
    // cast to TGraphicControl gives null; the hold then does nothing.
    explicit GeometryHold(TGraphicControl* control) : control_(control) {
        if (control_)
            control_->HoldGeometry();
    }
    // Releasing in the destructor also covers a property fault that throws out of properties(), so
    // an element is not left with its geometry held.
    ~GeometryHold() {
        if (control_)
            control_->ReleaseGeometry();
    }
    // A copy would release the same control a second time.
    GeometryHold(const GeometryHold&) = delete;
    GeometryHold& operator=(const GeometryHold&) = delete;

private:
    TGraphicControl* control_;
};

// Reads component records, applies their properties and, once everything is read,
// resolves the stored references and tells each component read that loading is done.
class Reader {
public:
    // With skipFaults a faulty property is noted in skipped_ and reading goes on; without it the
    // first one ends the reading.
    Reader(const QByteArray& data, QObject& root, bool skipFaults)
        : in_(data), root_(root), skipFaults_(skipFaults) {}

    // Looks at the byte without taking it, so a loop over atEndOfList() must be followed by
    // endOfList(), or the next read starts on the end byte.
    bool atEndOfList() const { return in_.peek() == quint8(ValueKind::Null); }
    // Takes one byte unchecked; callers must have seen atEndOfList() return true.
    void endOfList() { in_.byte(); }
    void signature();
    // The prefix, class name and component name of a record.
    std::pair<QString, QString> header();
    TGraphicControl* element(QObject& owner, QWidget& stage);
    // Copies continue from their stored name's number instead of the class name's.
    void nameAsCopies() { copies_ = true; }
    // The instance's name is checked against and entered in the owner's names.
    void intoInstance(QObject& instance, ComponentNames* ownerNames);
    // Resolves references and notifies the components read; runs also after an error.
    void finish();
    QStringList skipped() const { return skipped_; }
    QStringList skippedElements() const { return skippedElements_; }
    // Names the root's components with an index the caller keeps beyond this stream.
    void useRootNames(ComponentNames& names) { rootNames_ = &names; }

private:
    void properties(QObject& component, TPersistent* persistent);
    void apply(TPersistent& object, const QString& componentName, const Entry& entry, const QString& prefix);
    void applyEntry(TPersistent& object, const QString& componentName, const Entry& entry);
    void applyProperty(TPersistent& object, const PropertyInfo& info, const Value& value);
    void applyObject(TPersistent& nested, const Value& value, const QString& componentName,
                     const QString& path);
    void applyDefined(TPersistent& object, const DefinedProperty& defined, const Value& value);
    void children(QObject& parent, int depth);
    void skipChildren(int depth);
    void skipRecord(int depth);
    void clearCollection(TCollection& items);
    QObject* resolve(const QString& reference);
    // The names of the root's components, gathered on first use.
    ComponentNames& rootNames();
    QString uniqueName(const QString& stored, const QString& className);
    QString copyName(const QString& stored);
    QString ansiText(const QString& wideText);

    // A reference waiting for finish(). The object is the component itself or something nested in
    // it, so the guarded component pointer tells whether the whole is still alive.
    struct Fixup {
        QPointer<QObject> component;
        // Unguarded: an item of a collection can be freed while its component lives on, which is
        // why clearCollection() removes such fixups.
        TPersistent* object;
        const PropertyInfo* info;
        QString name;
        QList<const TCollection*> within; // collections the object is an item of
    };

    // Must be declared before parser_, which is constructed from it; the two take turns reading
    // from one position.
    ByteReader in_;
    ValueParser parser_{in_};
    QObject& root_;
    bool skipFaults_;
    bool copies_ = false;
    QStringList skipped_;
    QStringList skippedElements_;
    // The component whose properties are being read, noted in fixups made for its nested objects
    // as well.
    QPointer<QObject> current_;
    // The collections now being filled, outermost first; a fixup copies this list.
    QList<const TCollection*> collections_;
    QList<Fixup> fixups_;
    // Guarded pointers, because a component may be deleted between being read and being notified.
    QList<QPointer<QObject>> loaded_;
    // Points to the caller's index or to ownRootNames_; null until one of them is chosen.
    ComponentNames* rootNames_ = nullptr;
    std::optional<ComponentNames> ownRootNames_;
    QHash<QString, QString> ansiTexts_;
};

void Reader::signature() {
    if (in_.takeView(StreamFormat::Signature.size()) != StreamFormat::Signature)
        fail(Messages::InvalidStreamFormat());
}

// A first byte below PrefixMark already belongs to the class name, so the prefix is optional. A
// child position is checked to be an integer and then dropped: children keep the order of the
// stream.
std::pair<QString, QString> Reader::header() {
    if (in_.peek() >= StreamFormat::PrefixMark) {
        const bool childPosition = (in_.byte() & StreamFormat::PrefixChildPos) != 0;
        if (childPosition && !isIntegerKind(parser_.value().kind))
            fail(Messages::InvalidPropertyValue());
    }
    QString className = in_.recurringName();
    QString name = in_.name();
    return {className, name};
}

// The owner of the elements is the root of the names they are read with.
TGraphicControl* Reader::element(QObject& owner, QWidget& stage) {
    const auto [className, storedName] = header();
    const ComponentFactory create = ComponentClasses::Find(className);
    // The record of an unknown class is still parsed to its end, properties first and then
    // children, so that the next record is found where it starts.
    if (!create) {
        parser_.entries(0);
        skipChildren(1);
        skipped_ << Messages::NoSuchClass(className);
        skippedElements_ << QStringLiteral("%1 (%2)").arg(storedName, className);
        return nullptr;
    }
    TGraphicControl* element = create(&owner, &stage);
    // Until it is complete the element is not in loaded_. If reading it fails it is deleted, so no
    // half-read element stays on the stage, and its fixups lapse with their guarded pointer.
    try {
        element->SetLoading(true);
        element->SetParent(&stage);
        // The name is chosen before the element enters the index, so it cannot clash with itself,
        // and set before properties() runs, which uses it in error messages. The class name comes
        // from the object created, since the stored spelling may differ in case.
        element->SetName(
            copies_ ? copyName(storedName)
                    : uniqueName(storedName, QString::fromLatin1(element->metaObject()->className())));
        rootNames().add(element);
        properties(*element, element);
        skipChildren(1); // elements hold no children
    } catch (...) {
        delete element;
        throw;
    }
    loaded_ << element;
    return element;
}

// The stored class name is ignored, as the instance exists already. The name may be held by the
// instance itself, but by no other component of the owner; this is checked before anything is
// changed.
void Reader::intoInstance(QObject& instance, ComponentNames* ownerNames) {
    const QString name = header().second;
    const QObject* holder = ownerNames ? ownerNames->find(name) : nullptr;
    if (!name.isEmpty() && holder && holder != &instance)
        fail(Messages::DuplicateComponent(name));
    if (ownerNames)
        ownerNames->rename(&instance, name);
    else
        instance.setObjectName(name);
    setLoading(instance);
    // Listed before its properties are read, unlike in element(): the instance outlives a failed
    // reading and must still be told that loading is over.
    loaded_ << &instance;
    // An instance that is no TPersistent gives null here; its entries are then parsed and dropped.
    properties(instance, dynamic_cast<TPersistent*>(&instance));
    children(instance, 1);
}

// When an instance is read, the first call comes from resolve() in finish(), after the children
// were created, so the index can be gathered with them in place. Elements of a list are added one
// by one in element() instead.
ComponentNames& Reader::rootNames() {
    if (!rootNames_)
        rootNames_ = &ownRootNames_.emplace(&root_);
    return *rootNames_;
}

// A free name is kept. A taken one is given up entirely for the class name without its leading T
// plus the first free number: a second "Title" of class TLabel becomes "Label1", or "Label2" if
// that is held too.
QString Reader::uniqueName(const QString& stored, const QString& className) {
    const ComponentNames& taken = rootNames();
    if (!taken.contains(stored))
        return stored;
    const QString base = className.startsWith('T') ? className.mid(1) : className;
    for (int number = 1;; ++number) {
        const QString candidate = base + QString::number(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// A free name is kept as stored. Otherwise the number counts up from the stored one, without
// leading zeros: "Item007" splits into "Item" and 7, and the copy is "Item8". A name without
// digits starts from 0, so its first copy ends in 1. At most nine digits are taken, which keeps
// the number far inside qint64.
QString Reader::copyName(const QString& stored) {
    // The longest tail of digits that reads as a number; the rest is the prefix.
    qsizetype start = stored.size();
    while (start > 0 && stored[start - 1].isDigit() && stored.size() - start < 9)
        --start;
    const QString prefix = stored.left(start);
    qint64 number = stored.mid(start).toLongLong();
    QString name = stored;
    while (rootNames().contains(name))
        name = prefix + QString::number(++number);
    return name;
}

// Wide texts read into 8-bit properties repeat (every element's hint, say): each short one
// is converted once per stream.
QString Reader::ansiText(const QString& wideText) {
    // Longer texts are converted at each use, so that the cache does not hold on to them.
    constexpr qsizetype LongestKept = 64;
    if (wideText.size() > LongestKept)
        return asAnsi(wideText);
    auto converted = ansiTexts_.constFind(wideText);
    if (converted == ansiTexts_.cend())
        converted = ansiTexts_.insert(wideText, asAnsi(wideText));
    return *converted;
}

void Reader::properties(QObject& component, TPersistent* persistent) {
    // Not restored afterwards: a component's children are read after its own properties are
    // finished, so the two never interleave.
    current_ = &component;
    const QString componentName = component.objectName();
    const GeometryHold hold(qobject_cast<TGraphicControl*>(&component));
    while (!atEndOfList()) {
        const QString path = in_.recurringName();
        // The value is read completely before it is applied, so a property that is refused leaves
        // the reader at the next entry.
        const Entry entry{path, parser_.value()};
        if (persistent)
            apply(*persistent, componentName, entry, {});
    }
    endOfList();
}

// Applies one entry; a fault in it is skipped or thrown, as the reading asks.
void Reader::apply(TPersistent& object, const QString& componentName, const Entry& entry,
                   const QString& prefix) {
    // The prefix is set for entries of collection items: item entry "Caption" in the collection
    // "Items" of "Logo" is reported as "Logo.Items.Caption".
    const auto message = [&](const QString& error) {
        return Messages::PropertyReadError(componentName + '.' + prefix + entry.path, error);
    };
    try {
        applyEntry(object, componentName, entry);
    } catch (const PropertyError& error) {
        if (!skipFaults_)
            fail(message(error.message));
        skipped_ << message(error.message);
    } catch (const FatalPropertyError& error) {
        fail(message(error.message));
    }
}

// Walks a dotted path to the object that holds the last name: for "Font.Size" the loop steps into
// the object of "Font", and "Size" is then looked up there. A path without dots leaves the list
// empty and the loop does not run.
void Reader::applyEntry(TPersistent& object, const QString& componentName, const Entry& entry) {
    // Most paths name a property of the object itself and need no splitting.
    const QStringList parts = entry.path.contains('.') ? entry.path.split('.') : QStringList();
    TPersistent* target = &object;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const PropertyInfo* info = target->Properties().find(parts[i]);
        if (!info)
            throw PropertyError{Messages::NoSuchProperty(parts[i])};
        // A step on the way must be an object property that has an object at this moment; anything
        // else is a faulty path.
        TPersistent* nested = info->kind == PropKind::Object ? info->getObject(*target) : nullptr;
        if (!nested)
            throw PropertyError{Messages::InvalidPropertyPath()};
        target = nested;
    }
    const QString& name = parts.isEmpty() ? entry.path : parts.last();
    // Published properties are searched first; a defined property of the same name would not be
    // reached.
    if (const PropertyInfo* info = target->Properties().find(name)) {
        if (!info->isWritable())
            throw PropertyError{Messages::ReadOnlyProperty()};
        if (info->kind == PropKind::Object)
            applyObject(*info->getObject(*target), entry.value, componentName, entry.path);
        else
            applyProperty(*target, *info, entry.value);
    } else if (const DefinedProperty* defined = target->Properties().findDefined(name)) {
        applyDefined(*target, *defined, entry.value);
    } else {
        throw PropertyError{Messages::NoSuchProperty(name)};
    }
}

// The ordinal of an identifier among the given names, compared without regard to case.
qint64 ordinalOf(const QStringList& names, const QString& identifier) {
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(identifier, Qt::CaseInsensitive) == 0)
            return i;
    invalidValue();
}

// Some identifiers are stored as a kind of their own, without text. Giving them back as names lets
// an enumeration have a member called "Null", say, and lets a Boolean be stored either way.
QString identifierOf(const Value& value) {
    switch (value.kind) {
    case ValueKind::Ident:
        return value.data.text;
    case ValueKind::Null:
        return QStringLiteral("Null");
    case ValueKind::False:
        return QStringLiteral("False");
    case ValueKind::True:
        return QStringLiteral("True");
    case ValueKind::Nil:
        return QStringLiteral("nil");
    default:
        invalidValue();
    }
}

// Takes a plain integer as it is and looks a name up in the property's table; a name the table
// lacks is a fault.
qint64 integerOf(const Value& value, IntNameTable table) {
    if (isIntegerKind(value.kind))
        return value.data.integer;
    if (value.kind != ValueKind::Ident)
        invalidValue();
    const std::optional<qint64> named = NameTables::valueOf(table, value.data.text);
    if (!named)
        invalidValue();
    return *named;
}

// The text must come to at most one byte in the 8-bit code page; an empty one gives 0. The cast
// keeps high bytes positive: 0xE9 becomes 233, not -23.
qint64 charOf(const Value& value) {
    if (!isText(value.kind))
        invalidValue();
    const QByteArray bytes = AnsiCodec::fromUnicode(value.data.text);
    if (bytes.size() > 1)
        invalidValue();
    return bytes.isEmpty() ? 0 : quint8(bytes[0]);
}

// Bit i stands for members[i]: with members A, B, C the stored names C and A give 4 + 1 = 5.
// Stored names that are no member are passed over without a fault.
qint64 setOf(const Value& value, const QStringList& members) {
    if (value.kind != ValueKind::Set)
        invalidValue();
    qint64 mask = 0;
    for (qsizetype i = 0; i < members.size() && i < 32; ++i)
        if (value.data.members.contains(members[i], Qt::CaseInsensitive))
            mask |= qint64(1) << i;
    return mask;
}

void Reader::applyProperty(TPersistent& object, const PropertyInfo& info, const Value& value) {
    const StreamValue& data = value.data;
    switch (info.kind) {
    case PropKind::Integer:
        info.setOrdinal(object, integerOf(value, info.nameTable));
        break;
    case PropKind::Char:
        info.setOrdinal(object, charOf(value));
        break;
    case PropKind::Enumeration:
        info.setOrdinal(object, ordinalOf(info.identifiers, identifierOf(value)));
        break;
    case PropKind::Boolean:
        info.setOrdinal(object, ordinalOf({"False", "True"}, identifierOf(value)));
        break;
    case PropKind::Set:
        info.setOrdinal(object, setOf(value, info.identifiers));
        break;
    case PropKind::Float:
        // Whole numbers are accepted for a Float property too.
        if (value.kind == ValueKind::Extended)
            info.setFloat(object, data.number);
        else if (isIntegerKind(value.kind) || value.kind == ValueKind::Int64)
            info.setFloat(object, static_cast<long double>(data.integer));
        else
            invalidValue();
        break;
    case PropKind::Int64:
        if (!isIntegerKind(value.kind) && value.kind != ValueKind::Int64)
            invalidValue();
        info.setOrdinal(object, data.integer);
        break;
    case PropKind::AnsiString:
        if (!isText(value.kind))
            invalidValue();
        info.setString(object, isWideText(value.kind) ? ansiText(data.text) : data.text);
        break;
    case PropKind::WideString:
        if (!isText(value.kind))
            invalidValue();
        info.setString(object, data.text);
        break;
    case PropKind::Component:
        // Nil needs no target and is set at once. A name waits as a fixup when the property takes
        // a pointer; without setComponent it is stored as text and not resolved here.
        if (value.kind == ValueKind::Nil && info.setComponent)
            info.setComponent(object, nullptr);
        else if (value.kind == ValueKind::Ident && info.setComponent)
            fixups_ << Fixup{current_, &object, &info, data.text, collections_};
        else if (value.kind == ValueKind::Nil || value.kind == ValueKind::Ident)
            info.setString(object, data.text); // a reference held by name
        else
            invalidValue();
        break;
    case PropKind::Event:
        if (value.kind == ValueKind::Nil)
            info.setString(object, {});
        else if (value.kind != ValueKind::Ident)
            invalidValue();
        else if (StreamFormat::hasMethod(root_, data.text))
            info.setString(object, data.text);
        break;
    // applyEntry() sends object properties to applyObject(), so none arrives here.
    case PropKind::Object:
        break;
    }
}

// A nested object takes nil (emptied) or, when it is a collection, its items.
void Reader::applyObject(TPersistent& nested, const Value& value, const QString& componentName,
                         const QString& path) {
    auto* items = dynamic_cast<TCollection*>(&nested);
    if (value.kind == ValueKind::Nil) {
        if (items) {
            clearCollection(*items);
            return;
        }
        // Nil for an object that is no collection is passed to its defined properties, each
        // getting an empty value; without any there is nothing to empty, and nil is a fault.
        const QList<DefinedProperty>& defined = nested.Properties().definedProperties();
        if (defined.isEmpty())
            invalidValue();
        for (const DefinedProperty& entry : defined)
            entry.read(nested, StreamValue{});
        return;
    }
    if (value.kind != ValueKind::Collection || !items)
        invalidValue();
    // A collection stored without items leaves the present items in place; nil is the value that
    // empties it.
    if (value.items.empty())
        return;
    clearCollection(*items);
    // Kept on the list while the items are read, so that references inside them are tied to this
    // collection.
    collections_ << items;
    for (const std::vector<Entry>& itemEntries : value.items) {
        TPersistent& item = items->Add();
        // Goes through apply() again, so when faults are skipped, one in an item costs that entry
        // and not the whole collection.
        for (const Entry& entry : itemEntries)
            apply(item, componentName, entry, path + '.');
    }
    collections_.removeLast();
}

// Emptying a collection frees its items, with the references waiting to be set in them.
void Reader::clearCollection(TCollection& items) {
    // The component still lives, so its guarded pointer would not stop finish() from writing into
    // a freed item. Searching the whole list also catches items of collections nested in this one.
    fixups_.removeIf([&items](const Fixup& fixup) { return fixup.within.contains(&items); });
    items.Clear();
}

// Binary data is decoded after it was read whole, so a fault in it is skipped like any
// other; a fault in any other defined value leaves the stream where it cannot go on.
void Reader::applyDefined(TPersistent& object, const DefinedProperty& defined, const Value& value) {
    try {
        defined.read(object, definedValue(value));
    } catch (const PropertyError&) {
        if (value.kind == ValueKind::Binary)
            throw;
        throw FatalPropertyError{Messages::InvalidPropertyValue()};
    }
}

// Stricter than element(): an unknown class or a name already held by the parent ends the reading.
// Children without a name may repeat.
void Reader::children(QObject& parent, int depth) {
    while (!atEndOfList()) {
        // Bounds the recursion, so a damaged stream cannot nest until the stack runs out.
        if (depth > MaxNesting)
            fail(Messages::InvalidStreamFormat());
        const auto [className, name] = header();
        const ComponentFactory create = ComponentClasses::Find(className);
        if (!create)
            fail(Messages::NoSuchClass(className));
        if (!name.isEmpty() && findOwnedComponent(&parent, name))
            fail(Messages::DuplicateComponent(name));
        TGraphicControl* child = create(&parent, qobject_cast<QWidget*>(&parent));
        child->SetLoading(true);
        child->SetName(name);
        if (auto* widget = qobject_cast<QWidget*>(&parent))
            child->SetParent(widget);
        // A parent is listed before its children, so finish() notifies from the top down.
        loaded_ << child;
        properties(*child, child);
        children(*child, depth + 1);
    }
    endOfList();
}

void Reader::skipChildren(int depth) {
    while (!atEndOfList())
        skipRecord(depth);
    endOfList();
}

// With skipChildren() this descends through a whole record. Its length is stored nowhere in it, so
// the values have to be parsed to find the end.
void Reader::skipRecord(int depth) {
    if (depth > MaxNesting)
        fail(Messages::InvalidStreamFormat());
    header();
    parser_.entries(0);
    skipChildren(depth + 1);
}

// A stored reference, step by step from the root; a first name that the root does not
// hold names a form of the application.
QObject* Reader::resolve(const QString& reference) {
    const auto isOwner = [](const QString& part) {
        return part.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0;
    };
    // Splitting gives at least one part, even for an empty reference. "Owner" alone is the root
    // itself; "Panel.Label" is the Label owned by the root's Panel.
    const QStringList parts = reference.split('.');
    QObject* target = &root_;
    if (!isOwner(parts[0])) {
        target = rootNames().find(parts[0]);
        if (!target)
            target = findForm(parts[0]);
    }
    // Stops with null at the first step that finds nothing.
    for (qsizetype i = 1; target && i < parts.size(); ++i)
        target = isOwner(parts[i]) ? componentOwner(target) : findOwnedComponent(target, parts[i]);
    return target;
}

// Every reference is set before the first Loaded() call, so a component can rely on its references
// there. One that resolves to nothing leaves its property as it is. Both lists are emptied at the
// end, so a second call has nothing to do.
void Reader::finish() {
    for (const Fixup& fixup : std::as_const(fixups_)) {
        if (!fixup.component)
            continue;
        if (QObject* target = resolve(fixup.name))
            fixup.info->setComponent(*fixup.object, target);
    }
    fixups_.clear();
    for (const QPointer<QObject>& component : std::as_const(loaded_))
        if (component)
            notifyLoaded(*component);
    loaded_.clear();
}

} // namespace

namespace ComponentStream {

namespace {

// Faults are not skipped here: the first one throws. finish() runs before the exception goes on,
// since what was read stays in the instance and must leave the loading state.
void readInto(const QByteArray& stream, QObject& instance, ComponentNames* ownerNames) {
    Reader reader(stream, instance, false);
    try {
        reader.signature();
        reader.intoInstance(instance, ownerNames);
    } catch (...) {
        reader.finish();
        throw;
    }
    reader.finish();
}

} // namespace

void readComponent(const QByteArray& stream, QObject& instance, QObject* owner) {
    // Without an owner there are no names to clash with, so the stored one is taken unchecked.
    if (!owner) {
        readInto(stream, instance, nullptr);
        return;
    }
    ComponentNames ownerNames(owner);
    readInto(stream, instance, &ownerNames);
}

void readComponent(const QByteArray& stream, QObject& instance, ComponentNames& ownerNames) {
    readInto(stream, instance, &ownerNames);
}

namespace {

// The owner is the root, so references are looked up among its components, and faults are skipped.
// An exception loses the result lists, but the elements completed before it stay on the stage,
// finished.
ElementListResult readElements(const QByteArray& stream, QObject& owner, QWidget& stage, bool asCopies,
                               ComponentNames* ownerNames = nullptr) {
    ElementListResult result;
    Reader reader(stream, owner, true);
    if (asCopies)
        reader.nameAsCopies();
    if (ownerNames)
        reader.useRootNames(*ownerNames);
    try {
        while (!reader.atEndOfList()) {
            // Tested before the next record is read. Records of unknown classes add no element and
            // do not count.
            if (result.elements.size() >= StreamFormat::MaxElements)
                StreamFormat::failTooManyElements();
            reader.signature();
            if (TGraphicControl* element = reader.element(owner, stage))
                result.elements << element;
        }
        reader.endOfList();
    } catch (...) {
        reader.finish();
        throw;
    }
    reader.finish();
    result.skipped = reader.skipped();
    result.skippedElements = reader.skippedElements();
    return result;
}

} // namespace

void freeElements(QWidget& stage) {
    qDeleteAll(stage.findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly));
}

ElementListResult readElementList(const QByteArray& stream, QObject& owner, QWidget& stage) {
    // The old elements go first: the owner's names are gathered later, at first use, so the new
    // elements can take over names the old ones held.
    freeElements(stage);
    return readElements(stream, owner, stage, false);
}

ElementListResult readElementList(const QByteArray& stream, QObject& owner, QWidget& stage,
                                  ComponentNames& ownerNames) {
    freeElements(stage);
    return readElements(stream, owner, stage, false, &ownerNames);
}

ElementListResult readCopies(const QByteArray& stream, QObject& owner, QWidget& stage) {
    return readElements(stream, owner, stage, true);
}

} // namespace ComponentStream
