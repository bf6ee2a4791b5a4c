/*
 * Keeps the openers in one table built on first use, so static initialisers of other files can
 * register in any order.
 */
#include "designer/PropertyDialogRegistry.h"

#include <QHash>

namespace PropertyDialogRegistry {

namespace {

QHash<QString, Opener>& openers() {
    static QHash<QString, Opener> table;
    return table;
}

} // namespace

bool Register(const QString& className, Opener opener) {
    openers().insert(className, std::move(opener));
    return true;
}

Opener Find(const QString& className) {
    return openers().value(className);
}

} // namespace PropertyDialogRegistry
