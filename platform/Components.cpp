/*
 * Works out which object owns a component and finds components and forms by name without regard to
 * case. componentOwner decides ownership, ownedComponents filters an owner's descendants by it,
 * and both findOwnedComponent and ComponentNames search that result. ComponentNames is a snapshot
 * keyed by name, so later additions and renames must go through it to be found.
 */
#include "platform/Components.h"

#include "platform/DsnStage.h"
#include "platform/GraphicControl.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <optional>

namespace {

// The owner a control or a stage names itself; nothing for other objects.
std::optional<QObject*> explicitOwner(const QObject* object) {
    // A control's answer is final even when it is null: the optional then still holds a value, and
    // componentOwner does not search the parents.
    if (const auto* control = qobject_cast<const TGraphicControl*>(object))
        return control->Owner();
    if (const auto* stage = qobject_cast<const TDsnStage*>(object))
        return stage->Owner();
    return std::nullopt;
}

bool isForm(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && (widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget->parentWidget()));
}

// Internal objects of Qt's own widgets are no components.
bool isComponentName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

QObject* componentOwner(const QObject* component) {
    if (const std::optional<QObject*> owner = explicitOwner(component))
        return *owner;
    // The search starts at the parent, so a form never owns itself. Without a form around it, the
    // object belongs to its direct parent, which may be null.
    for (QObject* ancestor = component->parent(); ancestor; ancestor = ancestor->parent())
        if (isForm(ancestor))
            return ancestor;
    return component->parent();
}

QList<QObject*> ownedComponents(const QObject* owner) {
    QList<QObject*> result;
    for (QObject* object : owner->findChildren<QObject*>())
        if (isComponentName(object->objectName()) && componentOwner(object) == owner)
            result.append(object);
    return result;
}

QObject* findOwnedComponent(const QObject* owner, const QString& name) {
    // Gathers the whole list on every call; for many look-ups ComponentNames is cheaper.
    for (QObject* object : ownedComponents(owner))
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    return nullptr;
}

ComponentNames::ComponentNames(const QObject* owner) {
    const QList<QObject*> components = ownedComponents(owner);
    byName_.reserve(components.size());
    for (QObject* component : components) {
        CaselessName name(component->objectName());
        if (!byName_.contains(name)) // the first in tree order keeps its name
            byName_.insert(std::move(name), component);
    }
}

ComponentNames::CaselessName::CaselessName(const QString& name) : text(name) {
    // FNV-1a over the case-folded code points, as the case-insensitive comparison sees
    // them; ASCII letters, which nearly every name is made of, are folded inline.
    quint64 folded = 14695981039346656037ULL;
    const auto mix = [&folded](char32_t character) { folded = (folded ^ character) * 1099511628211ULL; };
    const QChar* const end = name.constEnd();
    for (const QChar* at = name.constBegin(); at != end; ++at) {
        const char16_t unit = at->unicode();
        if (unit < 0x80) {
            // "Ab" and "aB" both mix 97 and 98. The folding must agree with the comparison in
            // operator==, or equal names would get different hashes.
            mix(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
        } else if (at->isHighSurrogate() && at + 1 != end && at[1].isLowSurrogate()) {
            // A surrogate pair is folded as one code point, and its second half is skipped.
            mix(QChar::toCaseFolded(QChar::surrogateToUcs4(at[0], at[1])));
            ++at;
        } else {
            mix(QChar::toCaseFolded(char32_t(unit)));
        }
    }
    hash = size_t(folded);
}

QObject* ComponentNames::find(const QString& name) const {
    // A missing name and a freed component both give null.
    return byName_.value(CaselessName{name});
}

void ComponentNames::add(QObject* component) {
    // Replaces an entry of the same name, whereas the constructor keeps the first.
    byName_.insert(CaselessName{component->objectName()}, component);
}

void ComponentNames::rename(QObject* component, const QString& name) {
    // The old entry must go before the object name changes, since its key is made from that name.
    // It is left alone when it belongs to another component of the same name.
    const auto entry = byName_.constFind(CaselessName{component->objectName()});
    if (entry != byName_.cend() && *entry == component)
        byName_.erase(entry);
    component->setObjectName(name);
    add(component);
}

QObject* findForm(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (isForm(widget) && widget->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}
