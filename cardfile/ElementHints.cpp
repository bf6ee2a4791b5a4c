/*
 * Turns a palette hint into a translated description by searching the element kinds for its class
 * name.
 */
#include "cardfile/ElementHints.h"

#include "elements/ElementKinds.h"
#include "platform/Multilanguage.h"

QString ElementHintText(const QString& hint, ElementHintPlace place) {
    for (const TElementKind* kind : ElementKinds::All()) {
        // Without its first character "TVemtuGDILB" matches the hint "vemtugdilb"; kinds with no
        // hintKey are passed over.
        if (kind->hintKey.isEmpty() || kind->className.mid(1).compare(hint, Qt::CaseInsensitive) != 0)
            continue;
        const bool window = place == ElementHintPlace::HintWindow && !kind->hintWindowText.isEmpty();
        return GetLangStr(kind->hintKey, window ? kind->hintWindowText : kind->hintText);
    }
    return hint;
}
