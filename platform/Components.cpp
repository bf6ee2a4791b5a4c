#include "platform/Components.h"

#include "platform/DsnStage.h"
#include "platform/GraphicControl.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <optional>

namespace {

// The owner a control or a stage names itself; nothing for other objects.
std::optional<QObject*> explicitOwner(const QObject* object) {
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
    for (QObject* object : ownedComponents(owner))
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    return nullptr;
}

ComponentNames::ComponentNames(const QObject* owner) {
    for (QObject* component : ownedComponents(owner))
        if (!contains(component->objectName()))
            add(component);
}

QObject* ComponentNames::find(const QString& name) const {
    return byName_.value(name.toLower());
}

void ComponentNames::add(QObject* component) {
    byName_.insert(component->objectName().toLower(), component);
}

QObject* findForm(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (isForm(widget) && widget->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return widget;
    return nullptr;
}
