#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;
class TGraphicControl;

// The element classes known by name, for the component streams and the insertion
// of elements chosen on the palette. An element is made on the stage given, if any.
using ComponentFactory = std::function<TGraphicControl*(QObject* owner, QWidget* stage)>;

namespace ComponentClasses {

void Register(const QString& className, ComponentFactory factory);
// The factory of a class (names compared without regard to case), or an empty function.
ComponentFactory Find(const QString& className);

} // namespace ComponentClasses

// Registers every element class there is.
void RegisterElementClasses();
