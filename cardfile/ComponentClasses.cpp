/*
 * Finds the factory that creates a component from its class name. Element kinds are asked first
 * and the registered list second, so registering the name of an element kind does not override it.
 */
#include "cardfile/ComponentClasses.h"

#include <QList>
#include <utility>

namespace ComponentClasses {

namespace {
QList<std::pair<QString, ComponentFactory>>& classes() {
    static QList<std::pair<QString, ComponentFactory>> list;
    return list;
}
} // namespace

void Register(const QString& className, ComponentFactory factory) {
    for (auto& [name, existing] : classes())
        if (name.compare(className, Qt::CaseInsensitive) == 0) {
            // Names differing only in case count as the same, so the list keeps one entry for
            // each.
            existing = std::move(factory);
            return;
        }
    classes().append({className, std::move(factory)});
}

ComponentFactory Find(const QString& className) {
    if (const TElementKind* kind = ElementKinds::Find(className))
        return kind->create;
    for (const auto& [name, factory] : classes())
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return factory;
    // An unknown name gives an empty factory, which the caller has to test before calling.
    return {};
}

} // namespace ComponentClasses
