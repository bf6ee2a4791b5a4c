#include "designer/ElementClasses.h"

#include "designer/ClassRegistry.h"
#include "elements/VemtuLine.h"

void registerElementClasses() {
    ClassRegistry::registerClass<TVemtuLine>();
}
