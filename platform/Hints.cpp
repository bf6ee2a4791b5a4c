/*
 * Gives widgets and actions one way to store and read a hint. The status tip holds the whole hint
 * and the tool tip only its short part, so reading back loses nothing.
 */
#include "platform/Hints.h"

#include <QAction>
#include <QWidget>

namespace Hints {

QString shortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.left(bar);
}

// Only the first bar splits: "a|b|c" gives "a" as the short part and "b|c" as the long one.
QString longHint(const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

bool setHint(QObject* component, const QString& hint) {
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        widget->setToolTip(shortHint(hint));
        widget->setStatusTip(hint);
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(component)) {
        action->setToolTip(shortHint(hint));
        action->setStatusTip(hint);
        return true;
    }
    return false;
}

QString hint(const QObject* component) {
    if (auto* widget = qobject_cast<const QWidget*>(component))
        return widget->statusTip();
    if (auto* action = qobject_cast<const QAction*>(component))
        return action->statusTip();
    return {};
}

} // namespace Hints
