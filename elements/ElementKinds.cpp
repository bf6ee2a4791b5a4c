/*
 * Keeps the element kinds in one map keyed by class name, filled by registration and read by the
 * lookups. A kind is found by name, or by an element's run-time class and then its base classes,
 * and is handed out as a pointer into the map. Registering a class name again overwrites its kind
 * in place, so pointers already handed out then show the new one.
 */
#include "elements/ElementKinds.h"

#include "platform/GraphicControl.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"

#include <QMap>
#include <algorithm>

QString TElementKind::SurfaceNamePrefix() const {
    if (!surfaceNamePrefix.isEmpty())
        return surfaceNamePrefix;
    if (!namePrefix.isEmpty())
        return namePrefix;
    return className.startsWith('T') ? className.mid(1) : className;
}

// The qualified call runs TGraphicControl's own Caption, even where the element's class overrides
// it.
QString TElementKind::ValueText(const TGraphicControl& element) const {
    return valueText ? valueText(element) : element.TGraphicControl::Caption();
}

void TElementKind::SetValueText(TGraphicControl& element, const QString& text) const {
    if (setValueText)
        setValueText(element, text);
    else
        element.TGraphicControl::SetCaption(text);
}

namespace ElementKinds {

QString LoadPictureFile(TPicture& picture, const QString& file) {
    if (picture.LoadFromFile(file))
        return {};
    return Messages::PictureFileUnreadable(file) + "\n" + PictureLimits::unreadableFileReason(file);
}

namespace {

// By class name; the kinds are registered from static initialisers, in no fixed order.
QMap<QString, TElementKind>& registry() {
    // Built on the first call, so a registration run by another file's static initialiser finds
    // the map ready.
    static QMap<QString, TElementKind> kinds;
    return kinds;
}

} // namespace

void Register(const QMetaObject& elementClass, TElementKind kind) {
    kind.className = QString::fromLatin1(elementClass.className());
    registry().insert(kind.className, std::move(kind));
}

const TElementKind* Find(const QString& className) {
    const auto exact = registry().constFind(className);
    if (exact != registry().constEnd())
        return &exact.value();
    // The map's keys are compared with regard to case, so another spelling needs a scan; the first
    // match in key order wins.
    for (const TElementKind& kind : registry())
        if (kind.className.compare(className, Qt::CaseInsensitive) == 0)
            return &kind;
    return nullptr;
}

const TElementKind* Of(const QMetaObject& elementClass) {
    // The walk starts at the class itself, so a class's own registration wins over that of a base.
    for (const QMetaObject* meta = &elementClass; meta; meta = meta->superClass()) {
        const auto found = registry().constFind(QString::fromLatin1(meta->className()));
        if (found != registry().constEnd())
            return &found.value();
    }
    return nullptr;
}

const TElementKind* Of(const TGraphicControl& element) {
    return Of(*element.metaObject());
}

QList<const TElementKind*> All() {
    QList<const TElementKind*> kinds;
    for (const TElementKind& kind : registry())
        kinds << &kind;
    return kinds;
}

QStringList PaletteClasses() {
    QList<const TElementKind*> offered;
    for (const TElementKind* kind : All())
        if (kind->palettePosition > 0)
            offered << kind;
    // Kinds that share a position come out in no fixed order.
    std::sort(offered.begin(), offered.end(), [](const TElementKind* a, const TElementKind* b) {
        return a->palettePosition < b->palettePosition;
    });
    QStringList names;
    for (const TElementKind* kind : offered)
        names << kind->className;
    return names;
}

} // namespace ElementKinds
