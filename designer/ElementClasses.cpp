#include "designer/ComponentClasses.h"

#include "elements/VemtuLine.h"

// One line per element class.
void RegisterElementClasses() {
    ComponentClasses::Register("TVemtuLine", [](QObject* owner) { return new TVemtuLine(owner); });
}
