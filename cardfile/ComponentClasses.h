#pragma once

#include "elements/ElementKinds.h"

#include <QString>

// The classes the component streams make by name: every element kind (ElementKinds)
// and the classes registered here. An element is made on the stage given, if any.

namespace ComponentClasses {

void Register(const QString& className, ComponentFactory factory);
// The factory of a class (names compared without regard to case), or an empty function.
ComponentFactory Find(const QString& className);

} // namespace ComponentClasses
