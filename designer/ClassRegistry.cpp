/*
 * Keeps a list of element classes and their factories, searched by name without regard to case.
 */
#include "designer/ClassRegistry.h"

#include <QList>

namespace ClassRegistry {

namespace {
// The list is built on first use, so registrations during static initialisation work in whatever
// order they run.
QList<Entry>& entries() {
    static QList<Entry> registered;
    return registered;
}
} // namespace

void registerClass(const QString& className, const Factory& create) {
    for (Entry& entry : entries()) {
        if (entry.className.compare(className, Qt::CaseInsensitive) == 0) {
            entry = {className, create};
            return;
        }
    }
    entries().append({className, create});
}

const Entry* find(const QString& className) {
    for (const Entry& entry : entries())
        if (entry.className.compare(className, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace ClassRegistry
