#pragma once

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Properties.h"

#include <QPointer>
#include <QWidget>

// Minimum and maximum sizes of a control (0: no limit).
class TSizeConstraints : public TGraphicsObject {
public:
    const PropertyTable& Properties() const override;
    int MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int v) { Update(maxHeight_, v); }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int v) { Update(maxWidth_, v); }
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int v) { Update(minHeight_, v); }
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int v) { Update(minWidth_, v); }

private:
    int maxHeight_ = 0, maxWidth_ = 0, minHeight_ = 0, minWidth_ = 0;
};

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
enum THelpType { htKeyword, htContext };
enum TDragKind { dkDrag, dkDock };
enum TDragMode { dmManual, dmAutomatic };
constexpr int crDefault = 0;
constexpr int crDrag = -12;

// The published properties every control and stage stores first, in this order: Tag, Left,
// Top, Width, Height, Cursor, Hint, HelpType, HelpKeyword, HelpContext.
template <class C> PropertyTableBuilder<C> ControlPropertiesBuilder() {
    PropertyTableBuilder<C> builder;
    builder.integer("Tag", &C::Tag, &C::SetTag, 0)
        .integer("Left", &C::Left, &C::SetLeft)
        .integer("Top", &C::Top, &C::SetTop)
        .integer("Width", &C::Width, &C::SetWidth)
        .integer("Height", &C::Height, &C::SetHeight)
        .integer("Cursor", &C::Cursor, &C::SetCursor, crDefault, IntNameTable::Cursor)
        .ansiString("Hint", &C::Hint, &C::SetHint)
        .enumeration("HelpType", &C::HelpType, &C::SetHelpType, {"htKeyword", "htContext"}, htContext)
        .ansiString("HelpKeyword", &C::HelpKeyword, &C::SetHelpKeyword)
        .integer("HelpContext", &C::HelpContext, &C::SetHelpContext, 0);
    return builder;
}

// A windowless control: the base of every card element. It carries the state every
// element inherits, paints through a virtual Paint on its own canvas, and is owned
// by a component (the document window) while its visual parent is a design stage.
class TGraphicControl : public QWidget, public TPersistent {
    Q_OBJECT
public:
    // An element made on its stage joins it at once; one made without is placed later
    // (Qt makes a widget without a parent a window first, which costs more).
    explicit TGraphicControl(QObject* owner, QWidget* stage = nullptr);
    ~TGraphicControl() override;

    // The published properties every control stores: Tag, Left, Top, Width, Height,
    // Cursor, Hint, HelpType, HelpKeyword, HelpContext.
    static const PropertyTable& baseProperties();
    // A platform property that a class publishes itself ("Align", "Font", "Color", ...).
    static const PropertyInfo& platformProperty(const QString& name);
    static QList<PropertyInfo> platformProperties(const QStringList& names);
    const PropertyTable& Properties() const override { return baseProperties(); }

    QObject* Owner() const { return owner_; }
    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    // Places the control on a stage (or takes it off with nullptr).
    void SetParent(QWidget* parent);
    QWidget* Parent() const { return parentWidget(); }

    int Left() const { return left_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    int Top() const { return top_; }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    int Width() const { return width_; }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    int Height() const { return height_; }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    QRect BoundsRect() const { return QRect(left_, top_, width_, height_); }
    virtual void SetBounds(int left, int top, int width, int height);
    // The zoom in percent the control is shown at: its stage's view zoom, else 100. The
    // bounds above stay the control's own; only the widget and its painting are scaled.
    int ViewPercent() const;
    // Gives the widget the bounds at the stage's view zoom (after that zoom changed).
    void ApplyViewPercent();
    // While held, the bounds set are only recorded; releasing gives them to the widget at
    // once (a reader sets Left, Top, Width and Height one after another).
    void HoldGeometry() { geometryHeld_ = true; }
    void ReleaseGeometry();

    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    QString Hint() const { return hint_; }
    void SetHint(const QString& value) { hint_ = value; }
    int Cursor() const { return cursor_; }
    void SetCursor(int value) { cursor_ = value; }
    THelpType HelpType() const { return helpType_; }
    void SetHelpType(THelpType value) { helpType_ = value; }
    QString HelpKeyword() const { return helpKeyword_; }
    void SetHelpKeyword(const QString& value) { helpKeyword_ = value; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value) { align_ = value; }
    quint32 Anchors() const { return anchors_; }
    void SetAnchors(quint32 value) { anchors_ = value; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value) { autoSize_ = value; }
    int DragCursor() const { return dragCursor_; }
    void SetDragCursor(int value) { dragCursor_ = value; }
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind value) { dragKind_ = value; }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode value) { dragMode_ = value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    // The name of the control's pop-up menu component (empty: none).
    // The pop-up menu component the control names (none on card elements).
    QObject* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QObject* value) { popupMenu_ = value; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value) { parentColor_ = value; }
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont& font) { font_->Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value) { parentFont_ = value; }

    // The control's own canvas; its font is the control's font. Outside painting it only measures.
    TCanvas& Canvas();
    virtual void Paint() {}
    // True while Paint draws the control on screen (its paint event), false while it draws
    // on a page or a picture through the same routine.
    bool PaintingOnScreen() const { return paintingOnScreen_; }
    void Invalidate() { update(); }
    // Change handler of the owned fonts, pens, brushes and pictures.
    virtual void StyleChanged() { Invalidate(); }
    // Called once after a stream has set every stored property.
    virtual void Loaded() { loading_ = false; }
    bool IsLoading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

protected:
    // Stores a new value and repaints only when it differs; returns whether it did.
    template <class T, class V> bool Store(T& field, const V& value) {
        if (field == value)
            return false;
        field = value;
        Invalidate();
        return true;
    }
    // The platform's font-changed and text-changed notifications.
    virtual void FontChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    void paintEvent(QPaintEvent* event) override;

private:
    QRect viewGeometry() const;

    QPointer<QObject> owner_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool geometryHeld_ = false;
    int tag_ = 0;
    QString hint_;
    int cursor_ = crDefault;
    THelpType helpType_ = htContext;
    QString helpKeyword_;
    int helpContext_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = alNone;
    quint32 anchors_ = (1u << akLeft) | (1u << akTop);
    bool autoSize_ = false;
    int dragCursor_ = crDrag;
    TDragKind dragKind_ = dkDrag;
    TDragMode dragMode_ = dmManual;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    std::unique_ptr<TSizeConstraints> constraints_;
    QPointer<QObject> popupMenu_;
    QString caption_;
    TColor color_ = Colors::clWindow;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    TCanvas canvas_;
    bool loading_ = false;
    bool paintingOnScreen_ = false;
};
