#include "cardfile/ComponentClasses.h"

#include "elements/QZFLabel.h"
#include "elements/VemtuArcLabels.h"
#include "elements/VemtuBarCode.h"
#include "elements/VemtuGDIBarC.h"
#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDILabel.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLabel.h"
#include "elements/VemtuLine.h"
#include "elements/VemtuMaskImage.h"
#include "elements/VemtuMoney.h"
#include "elements/VemtuMutiLabel.h"
#include "elements/VemtuQRCode.h"
#include "elements/VemtuShape.h"
#include "elements/VemtuTable.h"
#include "platform/StdControls.h"

// One line per element class, and the plain controls old cards hold.
void RegisterElementClasses() {
    ComponentClasses::Register("TImage", [](QObject* owner) { return new TImage(owner); });
    ComponentClasses::Register("TLabel", [](QObject* owner) { return new TLabel(owner); });
    ComponentClasses::Register("TShape", [](QObject* owner) { return new TShape(owner); });
    ComponentClasses::Register("TQZFLabel", [](QObject* owner) { return new TQZFLabel(owner); });
    ComponentClasses::Register("TVemtuArcLabels", [](QObject* owner) { return new TVemtuArcLabels(owner); });
    ComponentClasses::Register("TVemtuBarCode", [](QObject* owner) { return new TVemtuBarCode(owner); });
    ComponentClasses::Register("TVemtuGDIBarCode",
                               [](QObject* owner) { return new TVemtuGDIBarCode(owner); });
    ComponentClasses::Register("TVemtuGDIImage", [](QObject* owner) { return new TVemtuGDIImage(owner); });
    ComponentClasses::Register("TVemtuGDILB", [](QObject* owner) { return new TVemtuGDILB(owner); });
    ComponentClasses::Register("TVemtuGDILabel", [](QObject* owner) { return new TVemtuGDILabel(owner); });
    ComponentClasses::Register("TVemtuGDIShape", [](QObject* owner) { return new TVemtuGDIShape(owner); });
    ComponentClasses::Register("TVemtuLabel", [](QObject* owner) { return new TVemtuLabel(owner); });
    ComponentClasses::Register("TVemtuLine", [](QObject* owner) { return new TVemtuLine(owner); });
    ComponentClasses::Register("TVemtuMaskImage", [](QObject* owner) { return new TVemtuMaskImage(owner); });
    ComponentClasses::Register("TVemtuMoney", [](QObject* owner) { return new TVemtuMoney(owner); });
    ComponentClasses::Register("TVemtuMutiLabel", [](QObject* owner) { return new TVemtuMutiLabel(owner); });
    ComponentClasses::Register("TVemtuQRCode", [](QObject* owner) { return new TVemtuQRCode(owner); });
    ComponentClasses::Register("TVemtuShape", [](QObject* owner) { return new TVemtuShape(owner); });
    ComponentClasses::Register("TVemtuTable", [](QObject* owner) { return new TVemtuTable(owner); });
}
