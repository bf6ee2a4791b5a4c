/*
 * Keeps the state of a control on a design stage and shows it at the stage's zoom. The control's
 * own bounds are the source; the widget's geometry is derived from them in viewGeometry whenever
 * bounds, parent or zoom change. The property tables tell a stream what to store, and flags such
 * as ParentColor decide whether Color, Font and ShowHint are written. Painting goes from
 * paintEvent through the control's canvas to the virtual Paint, which works in unscaled
 * coordinates.
 */
#include "platform/GraphicControl.h"

#include "platform/DsnStage.h"
#include "platform/StageScaling.h"

#include <QHash>
#include <QPainter>
#include <QScopeGuard>

// ---------------------------------------------------------------- TSizeConstraints

const PropertyTable& TSizeConstraints::Properties() const {
    using C = TSizeConstraints;
    static const PropertyTable table = PropertyTableBuilder<C>()
                                           .integer("MaxHeight", &C::MaxHeight, &C::SetMaxHeight, 0)
                                           .integer("MaxWidth", &C::MaxWidth, &C::SetMaxWidth, 0)
                                           .integer("MinHeight", &C::MinHeight, &C::SetMinHeight, 0)
                                           .integer("MinWidth", &C::MinWidth, &C::SetMinWidth, 0)
                                           .build();
    return table;
}

// ---------------------------------------------------------------- TGraphicControl

namespace {

using G = TGraphicControl;

// A stored condition belongs to the property named just before it, so the order of the chain
// matters. Defaults must agree with the initial values of the fields: Anchors has (1 << 0) | (1 <<
// 1) = 3, left and top, in both places.
PropertyTable platformCatalogue() {
    return PropertyTableBuilder<G>()
        .enumeration("Align", &G::Align, &G::SetAlign,
                     {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}, alNone)
        .setOf("Anchors", &G::Anchors, &G::SetAnchors, {"akLeft", "akTop", "akRight", "akBottom"},
               (1 << akLeft) | (1 << akTop))
        .boolean("AutoSize", &G::AutoSize, &G::SetAutoSize, false)
        .ansiString("Caption", &G::Caption, &G::SetCaption)
        .color("Color", &G::Color, &G::SetColor, Colors::clWindow)
        .stored([](const G& g) { return !g.ParentColor(); })
        .object("Constraints", &G::Constraints)
        .integer("DragCursor", &G::DragCursor, &G::SetDragCursor, crDrag, IntNameTable::Cursor)
        .enumeration("DragKind", &G::DragKind, &G::SetDragKind, {"dkDrag", "dkDock"}, dkDrag)
        .enumeration("DragMode", &G::DragMode, &G::SetDragMode, {"dmManual", "dmAutomatic"}, dmManual)
        .boolean("Enabled", &G::Enabled, &G::SetEnabled, true)
        .object("Font", &G::Font)
        .stored([](const G& g) { return !g.ParentFont(); })
        .boolean("ParentColor", &G::ParentColor, &G::SetParentColor, true)
        .boolean("ParentFont", &G::ParentFont, &G::SetParentFont, true)
        .boolean("ParentShowHint", &G::ParentShowHint, &G::SetParentShowHint, true)
        .component("PopupMenu", &G::PopupMenu, &G::SetPopupMenu)
        .boolean("ShowHint", &G::ShowHint, &G::SetShowHint)
        .stored([](const G& g) { return !g.ParentShowHint(); })
        .boolean("Visible", &G::Visible, &G::SetVisible, true)
        .build();
}

} // namespace

const PropertyTable& TGraphicControl::baseProperties() {
    static const PropertyTable table = ControlPropertiesBuilder<G>().build();
    return table;
}

// The name must be in the catalogue, because the result is dereferenced. The reference stays
// valid, as the catalogue is static.
const PropertyInfo& TGraphicControl::platformProperty(const QString& name) {
    static const PropertyTable catalogue = platformCatalogue();
    const PropertyInfo* info = catalogue.find(name);
    Q_ASSERT_X(info, "platformProperty", qPrintable(name));
    return *info;
}

// Keeps the order of the names given and returns copies.
QList<PropertyInfo> TGraphicControl::platformProperties(const QStringList& names) {
    QList<PropertyInfo> infos;
    for (const QString& name : names)
        infos << platformProperty(name);
    return infos;
}

TGraphicControl::TGraphicControl(QObject* owner, QWidget* stage)
    : QWidget(stage), owner_(owner), constraints_(std::make_unique<TSizeConstraints>()),
      font_(std::make_unique<TFont>()) {
    // Qt then does not erase the widget before painting, so what lies beneath shows where Paint
    // draws nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    // TFont reports a change even when most of its setters get the value it already has, so merely
    // setting the font ends ParentFont.
    font_->OnChange = [this] {
        parentFont_ = false;
        FontChanged();
    };
}

TGraphicControl::~TGraphicControl() = default;

// A stage not shown yet shows its elements along with it: only on a shown stage (or
// after an explicit hide) must an element be shown itself, which also polishes it.
void TGraphicControl::SetParent(QWidget* parent) {
    setParent(parent);
    // The new parent may have another zoom, so the geometry is derived only after setParent.
    ApplyViewPercent();
    if (!parent || !visible_)
        hide();
    else if (isHidden())
        show();
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // The fields come first because viewGeometry reads them through BoundsRect.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (geometryHeld_)
        return;
    setGeometry(viewGeometry());
    Invalidate();
}

void TGraphicControl::ReleaseGeometry() {
    // Cleared first, since ApplyViewPercent does nothing while the geometry is held.
    geometryHeld_ = false;
    ApplyViewPercent();
}

int TGraphicControl::ViewPercent() const {
    const auto* stage = qobject_cast<const TDsnStage*>(parentWidget());
    // Without a parent, or with one that is no stage, the cast gives null and the control counts
    // as unzoomed.
    return stage ? stage->ViewPercent() : 100;
}

QRect TGraphicControl::viewGeometry() const {
    const QRect shown = ScaledBounds(BoundsRect(), ViewPercent(), 100);
    // A negative size may be recorded but not shown: at a width of -5 the widget is 0 wide while
    // Width() still returns -5.
    return QRect(shown.topLeft(), QSize(qMax(0, shown.width()), qMax(0, shown.height())));
}

void TGraphicControl::ApplyViewPercent() {
    if (geometryHeld_)
        return;
    const QRect shown = viewGeometry();
    if (geometry() == shown)
        return;
    setGeometry(shown);
    Invalidate();
}

void TGraphicControl::SetVisible(bool value) {
    visible_ = value;
    // Qt would show a widget without a parent as a window of its own. The wish stays in visible_,
    // and SetParent acts on it later.
    setVisible(parentWidget() && value);
}

void TGraphicControl::SetShowHint(bool value) {
    showHint_ = value;
    // An explicit choice stops the control following its parent, which also makes ShowHint a
    // stored property.
    parentShowHint_ = false;
}

void TGraphicControl::SetCaption(const QString& value) {
    if (caption_ == value)
        return;
    caption_ = value;
    TextChanged();
}

void TGraphicControl::SetColor(TColor value) {
    // Cleared before the comparison, so setting the present colour again still ends ParentColor.
    parentColor_ = false;
    if (color_ == value)
        return;
    color_ = value;
    Invalidate();
}

TCanvas& TGraphicControl::Canvas() {
    // Copied at each call, so that measuring outside a paint event uses the control's present font
    // too.
    canvas_.Font().Assign(*font_);
    return canvas_;
}

void TGraphicControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Elements draw in their own pixels; the stage's zoom only magnifies them.
    const int percent = ViewPercent();
    // At a zoom of 150 the factor is 1.5: a line Paint draws to x = 100 ends at 150 in the widget.
    if (percent != 100)
        painter.scale(percent / 100.0, percent / 100.0);
    TCanvas& canvas = Canvas();
    canvas.setPainter(&painter);
    paintingOnScreen_ = true;
    // Declared after the painter, the guard runs before the painter is destroyed, also when Paint
    // throws, so the canvas never keeps a pointer to a dead painter.
    const auto restore = qScopeGuard([this, &canvas] {
        paintingOnScreen_ = false;
        canvas.setPainter(nullptr);
    });
    Paint();
}
