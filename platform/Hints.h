#pragma once

#include <QString>

class QObject;

// Hints in the platform's form "short|long": the short part shows as a tool tip,
// the whole hint reaches the application's hint handler.
namespace Hints {

// The text before the first "|" (the whole hint when it has none).
QString shortHint(const QString& hint);
// The text after the first "|" (the whole hint when it has none).
QString longHint(const QString& hint);

// Sets the hint of a control or an action; false for other objects.
bool setHint(QObject* component, const QString& hint);
QString hint(const QObject* component);

} // namespace Hints
