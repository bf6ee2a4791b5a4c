#include "platform/Components.h"

#include "platform/DsnStage.h"
#include "platform/GraphicControl.h"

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

// Internal objects of Qt's own widgets are no components.
bool isComponentName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

QObject* componentOwner(const QObject* component) {
    return explicitOwner(component).value_or(component->parent());
}

QList<QObject*> ownedComponents(const QObject* owner) {
    QList<QObject*> result;
    for (QObject* object : owner->findChildren<QObject*>()) {
        const std::optional<QObject*> named = explicitOwner(object);
        if (isComponentName(object->objectName()) && (!named || *named == owner))
            result.append(object);
    }
    return result;
}

QObject* findOwnedComponent(const QObject* owner, const QString& name) {
    for (QObject* object : ownedComponents(owner))
        if (object->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return object;
    return nullptr;
}
