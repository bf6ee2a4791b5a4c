#pragma once

#include <QString>
#include <functional>

class QWidget;

// The settings dialogs by the class of what they edit. A dialog registers its
// opener once, from its own file (see propertydialogs/PropertyDialog.h); the
// document window and the free-layout card editor find it here by class name.
namespace PropertyDialogRegistry {

// Runs the dialog modally on an element (or a design stage); true when the user
// confirmed with OK. Any other result has put the target back as it was.
using Opener = std::function<bool(QWidget& target)>;

// The key of the side background dialog, which edits a design stage.
inline const QString StageKey = QStringLiteral("TDsnStage");

// Registers the opener of a class; returns true so that a file can register
// itself in a static initialiser.
bool Register(const QString& className, Opener opener);
// The opener of a class, or an empty function.
Opener Find(const QString& className);

} // namespace PropertyDialogRegistry
