/*
 * Draws and fills cloned card elements through hooks looked up by the element's class. Paint and
 * Bind use the hooks of the class or its nearest registered base and do nothing when there are
 * none. The Bound functions turn a key and the current values into text or a picture; an empty
 * optional means that nothing is bound, while an empty string is a bound value.
 */
#include "elements/ElementPrinting.h"

#include "platform/CommaText.h"

#include <QHash>
#include <QMetaObject>
#include <cmath>

// With sx 2, x0 10 and ox 3, a point at x 5 lands at 2 * (10 + 5) - 3 = 27; the offset is in
// device units and so is not scaled.
QPoint TCardPlacement::map(double x, double y) const {
    return QPoint(int(std::lround(sx * (x0 + x) - ox)), int(std::lround(sy * (y0 + y) - oy)));
}

// QRect takes its second corner as the last pixel inside, hence the step back by one: edges mapped
// to 10 and 20 give pixels 10 to 19, a width of 10. Rounding edges, not sizes, lets adjoining
// rectangles meet without gap or overlap.
QRect TCardPlacement::map(const QRectF& rect) const {
    return QRect(map(rect.left(), rect.top()), map(rect.right(), rect.bottom()) - QPoint(1, 1));
}

namespace ElementPrinting {

namespace {

QHash<const QMetaObject*, TElementPrintHooks>& registry() {
    static QHash<const QMetaObject*, TElementPrintHooks> hooks;
    return hooks;
}

const QString CurrentTimeKey = QStringLiteral("CURRTIME");
const QString SerialNumberKey = QStringLiteral("SERIALNO");

} // namespace

void Register(const QMetaObject& elementClass, TElementPrintHooks hooks) {
    registry().insert(&elementClass, std::move(hooks));
}

const TElementPrintHooks* Find(const TGraphicControl& element) {
    for (const QMetaObject* meta = element.metaObject(); meta; meta = meta->superClass()) {
        const auto found = registry().constFind(meta);
        if (found != registry().constEnd())
            return &found.value();
    }
    return nullptr;
}

bool IsPrintable(const TGraphicControl& element) {
    return Find(element) != nullptr;
}

void Paint(TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
    const TElementPrintHooks* hooks = Find(element);
    if (!hooks)
        return;
    if (hooks->paint)
        hooks->paint(element, device, place);
    else
        PaintScaled(element, device, place);
}

void Bind(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    const TElementPrintHooks* hooks = Find(clone);
    if (hooks && hooks->bind)
        hooks->bind(clone, designed, values);
}

bool IsCode(const TGraphicControl& element) {
    const TElementPrintHooks* hooks = Find(element);
    return hooks && hooks->codeError;
}

QString CodeError(TGraphicControl& element) {
    const TElementPrintHooks* hooks = Find(element);
    return hooks && hooks->codeError ? hooks->codeError(element) : QString();
}

void PaintScaled(TGraphicControl& element, TCanvas& device, const TCardPlacement& place) {
    QPainter* painter = device.painter();
    if (!painter)
        return;
    painter->save();
    // The translation comes before the scaling, so it counts in device units and the element's
    // Paint then works from its own corner in design pixels.
    painter->translate(place.sx * (place.x0 + element.Left()) - place.ox,
                       place.sy * (place.y0 + element.Top()) - place.oy);
    painter->scale(place.sx, place.sy);
    TCanvas& own = element.Canvas();
    own.setPainter(painter);
    element.Paint();
    // Detached again so that the element's canvas does not keep the device's painter after this
    // call.
    own.setPainter(nullptr);
    painter->restore();
}

std::optional<QString> BoundText(const QString& key, const TBindingValues& values) {
    const QString upper = key.toUpper();
    if (upper == CurrentTimeKey)
        return values.dateText;
    // Without a serial number (records, the card as designed) the designed value stays.
    if (upper == SerialNumberKey)
        return values.HasSerial() ? std::optional<QString>(values.serialText) : std::nullopt;
    if (key.isEmpty() || values.HasSerial() || !values.FieldExists(key))
        return std::nullopt;
    // An empty field still counts as bound, so BindCaption clears the caption instead of falling
    // back to the designed one.
    return values.FieldValue(key);
}

void BindCaption(TGraphicControl& clone, const TGraphicControl& designed, TBindingValues& values) {
    clone.SetCaption(BoundText(clone.Hint(), values).value_or(designed.Caption()));
}

std::optional<QString> BoundQRContent(const QString& key, const TBindingValues& values) {
    const QString upper = key.toUpper();
    if (upper == SerialNumberKey || (values.HasSerial() && upper == CurrentTimeKey))
        return BoundText(key, values);
    if (key.isEmpty() || values.HasSerial())
        return std::nullopt;
    QString content;
    // For the key "Name,CURRTIME" and a field Name holding "Li", the content is "Li", CR LF, the
    // date text, CR LF. Items that name no field add no line, so the result can be an empty
    // string.
    for (const QString& item : CommaText::split(key)) {
        const QString itemKey = item.toUpper();
        if (itemKey == CurrentTimeKey)
            content += values.dateText + QStringLiteral("\r\n");
        else if (itemKey != SerialNumberKey && values.FieldExists(item))
            content += values.FieldValue(item) + QStringLiteral("\r\n");
    }
    return content;
}

std::optional<TBoundPicture> BoundPicture(const QString& key, const TBindingValues& values) {
    if (values.HasSerial())
        return std::nullopt;
    const QString upper = key.toUpper();
    if (upper == QStringLiteral("WPHOTO") || upper == QStringLiteral("WPHOTO1"))
        return TBoundPicture{values.Photo(key), {}};
    // The prefix's five characters are cut from the key as given, not from its upper-case copy, so
    // the name keeps its case; at most 200 characters of it are used.
    if (upper.startsWith(QStringLiteral("[PIC]")))
        return TBoundPicture{{}, values.PictureFile(key.mid(5, 200))};
    return std::nullopt;
}

} // namespace ElementPrinting
