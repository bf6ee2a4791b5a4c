/*
 * Gives the design stage its stored properties, its zoomed geometry and its painting. The property
 * tables pair names with getters and setters, so that a stage can be read and written by name.
 * Bounds are kept unscaled; SetBounds() and SetViewPercent() both end in applyGeometry(), where
 * the zoom reaches the widget. Setters that change the picture on screen call update(), and
 * paintEvent() then draws colour, picture and grid in that order. The design size ties these parts
 * together: it falls back to bounds and border, and the anchors of the elements decide whether it
 * is stored.
 */
#include "platform/DsnStage.h"

#include "platform/Messages.h"
#include "platform/StageScaling.h"

#include <QPainter>
#include <algorithm>
#include <initializer_list>

// ---------------------------------------------------------------- TDsnRubberband

const PropertyTable& TDsnRubberband::Properties() const {
    using R = TDsnRubberband;
    // Built on the first call and shared by all rubber bands: the entries hold member pointers,
    // not values, so one table serves every object.
    static const PropertyTable table = PropertyTableBuilder<R>()
                                           .color("Color", &R::Color, &R::SetColor)
                                           .integer("PenWidth", &R::PenWidth, &R::SetPenWidth)
                                           .integer("MoveWidth", &R::MoveWidth, &R::SetMoveWidth)
                                           .integer("MoveHeight", &R::MoveHeight, &R::SetMoveHeight)
                                           .build();
    return table;
}

// ---------------------------------------------------------------- TDsnStage

namespace {

using S = TDsnStage;

// Packs anchor kinds into a mask with one bit per kind, the form Anchors() uses. {akLeft, akTop}
// gives (1u << akLeft) | (1u << akTop), the value a new stage starts with. A kind listed twice
// changes nothing, because the bits are or-ed.
constexpr quint32 anchorSet(std::initializer_list<TAnchorKind> kinds) {
    quint32 set = 0;
    for (TAnchorKind kind : kinds)
        set |= 1u << kind;
    return set;
}

// The anchors a control has by default under each alignment.
quint32 anchorsOfAlign(TAlign align) {
    // A control aligned to one side is tied to that side and to the two it stretches between, so
    // just the opposite edge is missing: alTop lacks akBottom. storesDesignSize() compares these
    // masks for equality, so changing a set here changes which stages store a design size.
    switch (align) {
    case alTop:
        return anchorSet({akLeft, akTop, akRight});
    case alBottom:
        return anchorSet({akLeft, akRight, akBottom});
    case alLeft:
        return anchorSet({akLeft, akTop, akBottom});
    case alRight:
        return anchorSet({akRight, akTop, akBottom});
    case alClient:
        return anchorSet({akLeft, akTop, akRight, akBottom});
    // Neither value ties the control to a side, so both leave the switch and share the left and
    // top default below.
    case alNone:
    case alCustom:
        break;
    }
    return anchorSet({akLeft, akTop});
}

} // namespace

const PropertyTable& TDsnStage::Properties() const {
    // One table for all stages, built on the first call. A stored() condition belongs to the entry
    // before it: a value that can come from the parent is stored just while its Parent flag is
    // off. The name lists follow the declaration order of the enums, so a new enum value needs its
    // name at the same position here.
    static const PropertyTable table =
        ControlPropertiesBuilder<S>()
            .enumeration("Align", &S::Align, &S::SetAlign,
                         {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}, alNone)
            .enumeration("Alignment", &S::Alignment, &S::SetAlignment,
                         {"taLeftJustify", "taRightJustify", "taCenter"}, taCenter)
            .setOf("Anchors", &S::Anchors, &S::SetAnchors, {"akLeft", "akTop", "akRight", "akBottom"},
                   anchorSet({akLeft, akTop}))
            .boolean("AutoSize", &S::AutoSize, &S::SetAutoSize, false)
            .enumeration("BevelInner", &S::BevelInner, &S::SetBevelInner,
                         {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, bvNone)
            .enumeration("BevelOuter", &S::BevelOuter, &S::SetBevelOuter,
                         {"bvNone", "bvLowered", "bvRaised", "bvSpace"}, bvRaised)
            .integer("BevelWidth", &S::BevelWidth, &S::SetBevelWidth, 1)
            .enumeration(
                "BiDiMode", &S::BiDiMode, &S::SetBiDiMode,
                {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"})
            .stored([](const S& s) { return !s.ParentBiDiMode(); })
            .integer("BorderWidth", &S::BorderWidth, &S::SetBorderWidth, 0)
            .enumeration("BorderStyle", &S::BorderStyle, &S::SetBorderStyle, {"bsNone", "bsSingle"}, bsNone)
            .ansiString("Caption", &S::Caption, &S::SetCaption)
            .color("Color", &S::Color, &S::SetColor, Colors::clBtnFace)
            .stored([](const S& s) { return !s.ParentColor(); })
            .object("Constraints", &S::Constraints)
            .boolean("Ctl3D", &S::Ctl3D, &S::SetCtl3D)
            .stored([](const S& s) { return !s.ParentCtl3D(); })
            .boolean("UseDockManager", &S::UseDockManager, &S::SetUseDockManager, true)
            .boolean("DockSite", &S::DockSite, &S::SetDockSite, false)
            .integer("DragCursor", &S::DragCursor, &S::SetDragCursor, crDrag, IntNameTable::Cursor)
            .enumeration("DragKind", &S::DragKind, &S::SetDragKind, {"dkDrag", "dkDock"}, dkDrag)
            .enumeration("DragMode", &S::DragMode, &S::SetDragMode, {"dmManual", "dmAutomatic"}, dmManual)
            .boolean("Enabled", &S::Enabled, &S::SetEnabled, true)
            .boolean("FullRepaint", &S::FullRepaint, &S::SetFullRepaint, true)
            .object("Font", &S::Font)
            .stored([](const S& s) { return !s.ParentFont(); })
            .boolean("Locked", &S::Locked, &S::SetLocked, false)
            .boolean("ParentBiDiMode", &S::ParentBiDiMode, &S::SetParentBiDiMode, true)
            .boolean("ParentColor", &S::ParentColor, &S::SetParentColor, true)
            .boolean("ParentCtl3D", &S::ParentCtl3D, &S::SetParentCtl3D, true)
            .boolean("ParentFont", &S::ParentFont, &S::SetParentFont, true)
            .boolean("ParentShowHint", &S::ParentShowHint, &S::SetParentShowHint, true)
            .component("PopupMenu", &S::PopupMenu, &S::SetPopupMenu)
            .boolean("ShowHint", &S::ShowHint, &S::SetShowHint)
            .stored([](const S& s) { return !s.ParentShowHint(); })
            .integer("TabOrder", &S::TabOrder, &S::SetTabOrder, -1)
            .boolean("TabStop", &S::TabStop, &S::SetTabStop, false)
            .boolean("Visible", &S::Visible, &S::SetVisible, true)
            .object("GridPen", &S::GridPen)
            .boolean("IsShowGrid", &S::IsShowGrid, &S::SetIsShowGrid)
            .integer("GridSize", &S::GridSize, &S::SetGridSize)
            .object("Picture", &S::Picture)
            .boolean("IsFillPic", &S::IsFillPic, &S::SetIsFillPic)
            .object("SelfProps", &S::SelfProps)
            .object("OutProps", &S::OutProps)
            .object("Rubberband", &S::Rubberband)
            .boolean("CoverMenu", &S::CoverMenu, &S::SetCoverMenu)
            .boolean("FixPosition", &S::FixPosition, &S::SetFixPosition)
            .boolean("FixSize", &S::FixSize, &S::SetFixSize)
            .defined(
                "DesignSize",
                [](const S& s) -> std::optional<StreamValue> {
                    // No value means there is nothing to store: the anchors of every element are
                    // those its alignment implies.
                    if (!s.storesDesignSize())
                        return std::nullopt;
                    // Asks DesignSize() rather than the field, so a stage that never received a
                    // stored size still writes its current client size. A default stage gives the
                    // list 185, 41.
                    const QSize size = s.DesignSize();
                    return StreamValue::fromList(
                        {StreamValue::fromInteger(size.width()), StreamValue::fromInteger(size.height())});
                },
                [](S& s, const StreamValue& v) {
                    // Null takes the stored size back: the empty QSize is invalid, which makes
                    // DesignSize() compute from the current bounds again.
                    if (v.type == StreamValue::Type::Null) {
                        s.designSize_ = {};
                        return;
                    }
                    // The count is tested before the items are indexed, so a short list throws
                    // instead of being read past its end. A rejected value leaves designSize_ as
                    // it was.
                    if (v.type != StreamValue::Type::List || v.items.size() != 2 ||
                        v.items[0].type != StreamValue::Type::Integer ||
                        v.items[1].type != StreamValue::Type::Integer)
                        throw PropertyError{Messages::InvalidPropertyValue()};
                    s.designSize_ = QSize(int(v.items[0].integer), int(v.items[1].integer));
                })
            .build();
    return table;
}

TDsnStage::TDsnStage(QObject* owner)
    : owner_(owner), constraints_(std::make_unique<TSizeConstraints>()), font_(std::make_unique<TFont>()),
      gridPen_(std::make_unique<TPen>()), picture_(std::make_unique<TPicture>()),
      selfProps_(std::make_unique<TStrings>()), outProps_(std::make_unique<TStrings>()),
      rubberband_(std::make_unique<TDsnRubberband>()) {
    // Qt then skips erasing the background, which obliges paintEvent() to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Set before the OnChange handlers are installed, so this default triggers no repaint.
    gridPen_->SetColor(Colors::clGray);
    // Any edit of the font makes it the stage's own, as SetColor() does for the colour.
    font_->OnChange = [this] {
        parentFont_ = false;
        update();
    };
    gridPen_->OnChange = [this] { update(); };
    picture_->OnChange = [this] { update(); };
    // The zoom is still 100 percent here, so the stored bounds can be used unscaled.
    setGeometry(left_, top_, width_, height_);
    hide();
}

// Child controls still on the stage are deleted by QWidget's destructor, so an element that must
// outlive the stage has to be given another parent first.
TDsnStage::~TDsnStage() = default;

void TDsnStage::SetParent(QWidget* parent) {
    setParent(parent);
    // Qt hides a widget when its parent changes, so visibility is applied after setParent().
    // Without a parent the stage stays hidden, since Qt would otherwise show it as a window of its
    // own.
    setVisible(parent && visible_);
}

QList<TGraphicControl*> TDsnStage::Elements() const {
    // Just direct children count, not controls nested deeper. Qt keeps its child list in stacking
    // order, which gives the order of the result.
    return findChildren<TGraphicControl*>(Qt::FindDirectChildrenOnly);
}

void TDsnStage::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

// The stage keeps its place; its size is shown at the view zoom.
void TDsnStage::applyGeometry() {
    // At 200 percent a stage of 185 by 41 gets a widget of 370 by 82, while left and top pass
    // through unscaled. A negative size stays in the field, but the widget is held at 0.
    setGeometry(left_, top_, qMax(0, MulDiv(width_, viewPercent_, 100)),
                qMax(0, MulDiv(height_, viewPercent_, 100)));
}

void TDsnStage::SetViewPercent(int percent) {
    // Zero or a negative zoom is ignored, so viewPercent_ stays positive.
    if (percent <= 0 || percent == viewPercent_)
        return;
    // Must be set before applyGeometry(), which reads it.
    viewPercent_ = percent;
    applyGeometry();
    for (TGraphicControl* element : Elements())
        element->ApplyViewPercent();
    update();
}

void TDsnStage::SetBiDiMode(TBiDiMode value) {
    biDiMode_ = value;
    parentBiDiMode_ = false;
}

void TDsnStage::SetColor(TColor value) {
    // Cleared before the comparison: setting the colour the stage already has still makes it the
    // stage's own.
    parentColor_ = false;
    if (color_ == value)
        return;
    color_ = value;
    update();
}

void TDsnStage::SetCtl3D(bool value) {
    ctl3D_ = value;
    parentCtl3D_ = false;
}

void TDsnStage::SetShowHint(bool value) {
    showHint_ = value;
    parentShowHint_ = false;
}

void TDsnStage::SetVisible(bool value) {
    visible_ = value;
    // visible_ keeps the wish even without a parent, and SetParent() applies it later.
    setVisible(parentWidget() && value);
}

void TDsnStage::SetIsShowGrid(bool value) {
    if (isShowGrid_ == value)
        return;
    isShowGrid_ = value;
    update();
}

void TDsnStage::SetGridSize(int value) {
    if (gridSize_ == value)
        return;
    gridSize_ = value;
    update();
}

void TDsnStage::SetIsFillPic(bool value) {
    if (isFillPic_ == value)
        return;
    isFillPic_ = value;
    update();
}

bool TDsnStage::storesDesignSize() const {
    // An empty stage has no differing element and so stores no design size. One element with
    // alNone that is also anchored to the right is enough to store it.
    const QList<TGraphicControl*> elements = Elements();
    return std::any_of(elements.begin(), elements.end(),
                       [](const TGraphicControl* e) { return e->Anchors() != anchorsOfAlign(e->Align()); });
}

QSize TDsnStage::DesignSize() const {
    if (designSize_.isValid())
        return designSize_;
    // The border is taken off on both sides. With a border width of 3 and a single 3D border the
    // frame is 3 + 2 = 5, so 185 by 41 leaves 175 by 31.
    const int frame = borderWidth_ + (borderStyle_ == bsSingle ? (ctl3D_ ? 2 : 1) : 0);
    return QSize(qMax(0, width_ - 2 * frame), qMax(0, height_ - 2 * frame));
}

void TDsnStage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Later steps paint over earlier ones. The picture is stretched to the full widget without
    // keeping its proportions, and the grid goes on top so that it stays visible.
    painter.fillRect(rect(), Colors::toQColor(color_));
    if (isFillPic_ && !picture_->Empty())
        painter.drawImage(rect(), picture_->image());
    if (isShowGrid_)
        paintGrid(painter);
}

void TDsnStage::paintGrid(QPainter& painter) const {
    // A step of 0 would never end the loops below. SetGridSize() accepts such values, and they
    // simply draw no grid.
    if (gridSize_ <= 0)
        return;
    painter.setPen(Colors::toQColor(gridPen_->Color()));
    // Steps run in unscaled units and each point is scaled on its own, so the number of points
    // does not depend on the zoom. With a grid size of 10, a 185 by 41 stage has 19 by 5 points;
    // at 200 percent they lie 20 pixels apart.
    for (int y = 0; y < height_; y += gridSize_)
        for (int x = 0; x < width_; x += gridSize_)
            painter.drawPoint(MulDiv(x, viewPercent_, 100), MulDiv(y, viewPercent_, 100));
}
