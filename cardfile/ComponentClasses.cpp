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
            existing = std::move(factory);
            return;
        }
    classes().append({className, std::move(factory)});
}

ComponentFactory Find(const QString& className) {
    // Streams spell class names as registered: that spelling is looked for first.
    for (const auto& [name, factory] : classes())
        if (name == className)
            return factory;
    for (const auto& [name, factory] : classes())
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return factory;
    return {};
}

} // namespace ComponentClasses
