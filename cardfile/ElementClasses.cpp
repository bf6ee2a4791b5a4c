/*
 * Ties class names to functions that create the matching element. Each add call instantiates one
 * template, whose captureless lambda builds that class, and hands name and lambda to
 * ComponentClasses::Register; no element is created until a registered function is called.
 * RegisterElementClasses therefore has to run before an element is asked for by name.
 */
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

namespace {

// Element must derive from TGraphicControl and be constructible from an owner and a stage. Type
// and string are given separately, so the compiler does not notice when they disagree.
template <class Element> void add(const char* className) {
    ComponentClasses::Register(className, [](QObject* owner, QWidget* stage) -> TGraphicControl* {
        return new Element(owner, stage);
    });
}

} // namespace

// One line per element class, and the plain controls old cards hold.
void RegisterElementClasses() {
    add<TImage>("TImage");
    add<TLabel>("TLabel");
    add<TShape>("TShape");
    add<TQZFLabel>("TQZFLabel");
    add<TVemtuArcLabels>("TVemtuArcLabels");
    add<TVemtuBarCode>("TVemtuBarCode");
    add<TVemtuGDIBarCode>("TVemtuGDIBarCode");
    add<TVemtuGDIImage>("TVemtuGDIImage");
    add<TVemtuGDILB>("TVemtuGDILB");
    add<TVemtuGDILabel>("TVemtuGDILabel");
    add<TVemtuGDIShape>("TVemtuGDIShape");
    add<TVemtuLabel>("TVemtuLabel");
    add<TVemtuLine>("TVemtuLine");
    add<TVemtuMaskImage>("TVemtuMaskImage");
    add<TVemtuMoney>("TVemtuMoney");
    add<TVemtuMutiLabel>("TVemtuMutiLabel");
    add<TVemtuQRCode>("TVemtuQRCode");
    add<TVemtuShape>("TVemtuShape");
    add<TVemtuTable>("TVemtuTable");
}
