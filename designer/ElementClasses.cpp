/*
 * Adds the five element classes included here to ClassRegistry, one template call per class, so
 * registering a further class here takes its header and a call.
 */
#include "designer/ElementClasses.h"

#include "designer/ClassRegistry.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMoney.h"

void registerElementClasses() {
    ClassRegistry::registerClass<TVemtuGDIImage>();
    ClassRegistry::registerClass<TVemtuGDILB>();
    ClassRegistry::registerClass<TVemtuGDIShape>();
    ClassRegistry::registerClass<TVemtuLine>();
    ClassRegistry::registerClass<TVemtuMoney>();
}
