/*
 * Declares the stage widget on which the elements of a card side are laid out, together with the
 * rubber-band settings it owns. The stage keeps its own copy of each property in unscaled units,
 * beside the state QWidget holds, and many setters just record a value without touching the
 * widget. Bounds, visibility and zoom are the ones carried over to Qt. A stage is created hidden
 * and without a parent; SetParent() places it and shows it if Visible() is set. The names differ
 * from Qt's by their capital letter alone, so SetVisible() and setVisible() are different calls.
 */
#pragma once

#include "platform/GraphicControl.h"

#include <QPointer>
#include <QWidget>

// The frame a stage draws around a rubber-band selection.
class TDsnRubberband : public TGraphicsObject {
public:
    // Lists the four settings below by name; the stage exposes this object as its own Rubberband
    // property.
    const PropertyTable& Properties() const override;
    TColor Color() const { return color_; }
    // This and the setters below hand the field and the new value to the base class's Update()
    // instead of assigning directly.
    void SetColor(TColor value) { Update(color_, value); }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int value) { Update(penWidth_, value); }
    int MoveWidth() const { return moveWidth_; }
    void SetMoveWidth(int value) { Update(moveWidth_, value); }
    int MoveHeight() const { return moveHeight_; }
    void SetMoveHeight(int value) { Update(moveHeight_, value); }

private:
    TColor color_ = Colors::clGray;
    int penWidth_ = 2;
    int moveWidth_ = 8;
    int moveHeight_ = 8;
};

// The order of the values in these four enums matches the name lists in TDsnStage::Properties();
// keep both in step.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TBorderStyle { bsNone, bsSingle };

// A design stage: the panel that holds the elements of one card side. It shows the
// side's colour, its background picture and the design grid. Its elements are owned
// by the document window and placed on it as child controls, bottom-most first.
class TDsnStage : public QWidget, public TPersistent {
    Q_OBJECT
public:
    // The owner is remembered but does not become the Qt parent. Until SetParent() gives it one,
    // Qt will not delete the stage, so its creator has to.
    explicit TDsnStage(QObject* owner);
    ~TDsnStage() override;
    const PropertyTable& Properties() const override;

    // Null once the owner has been destroyed, because it is held through a QPointer.
    QObject* Owner() const { return owner_; }
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    // Use this rather than QWidget::setParent(), which leaves the stage hidden.
    void SetParent(QWidget* parent);
    // The elements on the stage in stacking order, bottom-most first.
    QList<TGraphicControl*> Elements() const;

    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    int Left() const { return left_; }
    // The four single setters go through SetBounds(), so an unchanged value costs nothing and a
    // changed one moves the widget at once. To change several edges together, call SetBounds()
    // once.
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    int Top() const { return top_; }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    int Width() const { return width_; }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    int Height() const { return height_; }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    void SetBounds(int left, int top, int width, int height);
    int Cursor() const { return cursor_; }
    // Records the number without changing the widget's Qt cursor; the hint and help values below
    // are likewise only kept.
    void SetCursor(int value) { cursor_ = value; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }
    THelpType HelpType() const { return helpType_; }
    void SetHelpType(THelpType value) { helpType_ = value; }
    QString HelpKeyword() const { return helpKeyword_; }
    void SetHelpKeyword(const QString& value) { helpKeyword_ = value; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }

    TAlign Align() const { return align_; }
    // Stored without moving the stage or laying anything out.
    void SetAlign(TAlign value) { align_ = value; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { alignment_ = value; }
    quint32 Anchors() const { return anchors_; }
    // A mask with one bit per anchor kind, not a single TAnchorKind.
    void SetAnchors(quint32 value) { anchors_ = value; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { autoSize_ = value; }
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel value) { bevelInner_ = value; }
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel value) { bevelOuter_ = value; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value) { bevelWidth_ = value; }
    TBiDiMode BiDiMode() const { return biDiMode_; }
    void SetBiDiMode(TBiDiMode value);
    int BorderWidth() const { return borderWidth_; }
    // Counts twice in each direction when DesignSize() falls back to the current bounds; the
    // border style and Ctl3D enter the same sum.
    void SetBorderWidth(int value) { borderWidth_ = value; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value) { borderStyle_ = value; }
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value) { caption_ = value; }
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // The stage owns this object, as it does the font, pen, picture, string lists and rubber band.
    // The pointers stay valid as long as the stage and must not be deleted by the caller.
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    bool Ctl3D() const { return ctl3D_; }
    // Also turns ParentCtl3D off, as the setters for BiDiMode, Color and ShowHint do for their own
    // Parent flags.
    void SetCtl3D(bool value);
    bool UseDockManager() const { return useDockManager_; }
    void SetUseDockManager(bool value) { useDockManager_ = value; }
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool value) { dockSite_ = value; }
    int DragCursor() const { return dragCursor_; }
    void SetDragCursor(int value) { dragCursor_ = value; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind value) { dragKind_ = value; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode value) { dragMode_ = value; }
    bool Enabled() const { return enabled_; }
    // Leaves QWidget's enabled state alone, so a stage with false here still receives input.
    void SetEnabled(bool value) { enabled_ = value; }
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool value) { fullRepaint_ = value; }
    // Changing the font through this pointer clears ParentFont and repaints the stage.
    TFont* Font() const { return font_.get(); }
    bool Locked() const { return locked_; }
    void SetLocked(bool value) { locked_ = value; }
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool value) { parentBiDiMode_ = value; }
    bool ParentColor() const { return parentColor_; }
    // Sets just the flag: turning it on neither fetches the parent's colour nor repaints. The
    // other Parent setters work the same way.
    void SetParentColor(bool value) { parentColor_ = value; }
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool value) { parentCtl3D_ = value; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value) { parentFont_ = value; }
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }
    // Becomes null by itself when the menu is destroyed.
    QObject* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QObject* value) { popupMenu_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value) { tabStop_ = value; }
    // The wanted state, not what is on screen: it is true by default even while a stage without a
    // parent is hidden.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    TPen* GridPen() const { return gridPen_.get(); }
    bool IsShowGrid() const { return isShowGrid_; }
    void SetIsShowGrid(bool value);
    int GridSize() const { return gridSize_; }
    // Zero or less is accepted and draws no grid.
    void SetGridSize(int value);
    TPicture* Picture() const { return picture_.get(); }
    bool IsFillPic() const { return isFillPic_; }
    void SetIsFillPic(bool value);
    TStrings* SelfProps() const { return selfProps_.get(); }
    TStrings* OutProps() const { return outProps_.get(); }
    // The constructor installs change handlers on the font, grid pen and picture but not on this
    // object, so changing it does not by itself repaint the stage.
    TDsnRubberband* Rubberband() const { return rubberband_.get(); }
    bool CoverMenu() const { return coverMenu_; }
    void SetCoverMenu(bool value) { coverMenu_ = value; }
    bool FixPosition() const { return fixPosition_; }
    void SetFixPosition(bool value) { fixPosition_ = value; }
    bool FixSize() const { return fixSize_; }
    void SetFixSize(bool value) { fixSize_ = value; }

    // The zoom in percent the stage and its elements are shown at. Bounds, fonts and
    // every other property stay the card's own; only the widgets and their painting scale.
    int ViewPercent() const { return viewPercent_; }
    // Resizes the stage, then has each element on it apply the zoom. Values of 0 or less are
    // ignored.
    void SetViewPercent(int percent);

    // The client size the stage was designed at (the stored one, else the current one);
    // stored only while an element is anchored other than by its alignment.
    QSize DesignSize() const;

    // Called once after a stream has set every stored property.
    virtual void Loaded() { loading_ = false; }
    // Whoever reads the stream turns this on with SetLoading(true), since a new stage starts with
    // false. Loaded() turns it off, so an override has to call the base version.
    bool IsLoading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

protected:
    // Has to fill the whole widget, because the constructor tells Qt that painting is opaque.
    void paintEvent(QPaintEvent* event) override;

private:
    // True while at least one element has anchors other than its alignment implies.
    bool storesDesignSize() const;
    void applyGeometry();
    void paintGrid(QPainter& painter) const;

    // A weak pointer: the stage neither deletes its owner nor keeps it alive.
    QPointer<QObject> owner_;
    int tag_ = 0;
    // Unscaled bounds. The widget's own geometry differs from them at any zoom other than 100, so
    // code that needs the card's measures must read these.
    int left_ = 0, top_ = 0, width_ = 185, height_ = 41;
    int cursor_ = crDefault;
    QString hint_;
    THelpType helpType_ = htContext;
    QString helpKeyword_;
    int helpContext_ = 0;
    TAlign align_ = alNone;
    TAlignment alignment_ = taCenter;
    quint32 anchors_ = (1u << akLeft) | (1u << akTop);
    bool autoSize_ = false;
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBiDiMode biDiMode_ = bdLeftToRight;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    QString caption_;
    TColor color_ = Colors::clBtnFace;
    std::unique_ptr<TSizeConstraints> constraints_;
    bool ctl3D_ = true;
    bool useDockManager_ = true;
    bool dockSite_ = false;
    int dragCursor_ = crDrag;
    TDragKind dragKind_ = dkDrag;
    TDragMode dragMode_ = dmManual;
    bool enabled_ = true;
    bool fullRepaint_ = true;
    std::unique_ptr<TFont> font_;
    bool locked_ = false;
    bool parentBiDiMode_ = true;
    // Starts off, unlike the other Parent flags, so the condition for storing Color holds from the
    // beginning.
    bool parentColor_ = false;
    bool parentCtl3D_ = true;
    bool parentFont_ = true;
    bool parentShowHint_ = true;
    QPointer<QObject> popupMenu_;
    bool showHint_ = false;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    bool visible_ = true;
    std::unique_ptr<TPen> gridPen_;
    bool isShowGrid_ = false;
    int gridSize_ = 10;
    std::unique_ptr<TPicture> picture_;
    bool isFillPic_ = false;
    std::unique_ptr<TStrings> selfProps_;
    std::unique_ptr<TStrings> outProps_;
    std::unique_ptr<TDsnRubberband> rubberband_;
    bool coverMenu_ = false;
    bool fixPosition_ = false;
    bool fixSize_ = false;
    // Invalid until a size is read from a stream; DesignSize() tells the two cases apart by
    // isValid().
    QSize designSize_;
    bool loading_ = false;
    // Stays above 0, as SetViewPercent() is its one writer and rejects the rest.
    int viewPercent_ = 100;
};
