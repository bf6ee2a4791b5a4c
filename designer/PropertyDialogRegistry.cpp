#include "designer/PropertyDialogRegistry.h"

#include <QHash>
#include <QStringList>

namespace PropertyDialogRegistry {

namespace {

QHash<QString, Opener>& openers() {
    static QHash<QString, Opener> table;
    return table;
}

} // namespace

bool Register(const QString& className, Opener opener) {
    openers().insert(className, std::move(opener));
    return true;
}

Opener Find(const QString& className) {
    return openers().value(className);
}

bool HasDialog(const QString& className) {
    static const QStringList classes = {
        "TVemtuGDIShape",  "TVemtuBarCode",  "TVemtuGDIBarCode", "TVemtuGDIImage", "TVemtuGDILB",
        "TVemtuArcLabels", "TVemtuGDILabel", "TVemtuMaskImage",  "TQZFLabel",      "TVemtuLine",
        "TVemtuMutiLabel", "TVemtuTable",    "TVemtuQRCode",
    };
    return classes.contains(className);
}

} // namespace PropertyDialogRegistry
