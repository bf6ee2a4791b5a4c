/*
 * Builds current elements from old ones on a card side and puts them in their place.
 * ConvertOldElements walks the side's elements and asks converted for a replacement, which picks a
 * conversion function by runtime type; that function carries over content and look. The loop then
 * sets what is common to all of them: parent, name, hint, tag and visibility. An old element is
 * deleted only after everything has been read from it, and a null result leaves the element
 * untouched.
 */
#include "cardfile/OldElementConversion.h"

#include "elements/VemtuGDIImage.h"
#include "elements/VemtuGDILB.h"
#include "elements/VemtuGDIShape.h"
#include "elements/VemtuLabel.h"
#include "elements/VemtuMoney.h"
#include "elements/VemtuShape.h"
#include "platform/DsnStage.h"
#include "platform/StdControls.h"

namespace {

void copyBounds(TGraphicControl& to, const TGraphicControl& from) {
    to.SetBounds(from.Left(), from.Top(), from.Width(), from.Height());
}

// Only the position is copied; unlike the other conversions, this one does not hand on the old
// width and height.
TGraphicControl* fromLabel(const TLabel& label, QWidget& owner) {
    auto* text = new TVemtuGDILB(&owner);
    text->SetCaption(label.Caption());
    text->Font()->Assign(*label.Font());
    text->SetLeft(label.Left());
    text->SetTop(label.Top());
    return text;
}

TGraphicControl* fromSpacedLabel(const TVemtuLabel& label, QWidget& owner) {
    auto* text = new TVemtuGDILB(&owner);
    text->SetCaption(label.Caption());
    text->Font()->Assign(*label.Font());
    // The two classes have separate direction enums, so the value is mapped by name; anything but
    // vertical becomes horizontal.
    text->SetWordDirection(label.WordDirection() == VemtuLabel::wdVertical ? TVemtuGDILB::wdVertical
                                                                           : TVemtuGDILB::wdHorizontal);
    text->SetWordSpace(float(label.WordSpace()));
    copyBounds(*text, label);
    return text;
}

// The number itself is handed on together with the money flag, and no caption is set.
TGraphicControl* fromMoney(const TVemtuMoney& money, QWidget& owner) {
    auto* text = new TVemtuGDILB(&owner);
    text->SetIsMoneyLabel(true);
    text->SetMoneyNum(money.MoneyNum());
    text->Font()->Assign(*money.Font());
    copyBounds(*text, money);
    return text;
}

TGraphicControl* fromImage(const TImage& image, QWidget& owner) {
    auto* picture = new TVemtuGDIImage(&owner);
    picture->SetTransparent(image.Transparent());
    picture->SetPicture(*image.Picture());
    copyBounds(*picture, image);
    return picture;
}

// Every style other than bsSolid becomes ftHatch. The style itself is not passed on, so different
// patterns end up alike.
VemtuGDIShape::TFillType fillOf(TBrushStyle style) {
    return style != bsSolid ? VemtuGDIShape::ftHatch : VemtuGDIShape::ftColor;
}

TGraphicControl* fromOldShape(const TVemtuShape& old, QWidget& owner) {
    auto* shape = new TVemtuGDIShape(&owner);
    shape->SetPicture(*old.Picture());
    // Only a colour fill depends on the brush style; bitmap and gradient fills keep their kind.
    // The gradient colours and type are copied below whatever the fill is.
    switch (old.FillType()) {
    case VemtuShape::ftColor:
        shape->SetFillType(fillOf(old.Brush()->Style()));
        break;
    case VemtuShape::ftBitmap:
        shape->SetFillType(VemtuGDIShape::ftBitmap);
        break;
    case VemtuShape::ftGradient:
        shape->SetFillType(VemtuGDIShape::ftGradient);
        break;
    }
    shape->SetVemtuShapeType(old.VemtuShapeType());
    shape->SetCaption(old.Caption());
    shape->Font()->Assign(*old.Font());
    shape->SetBrushColor(old.Brush()->Color());
    shape->SetGradientBeginColor(old.StartColor());
    shape->SetGradientEndColor(old.EndColor());
    shape->SetGradientType(old.GradientType());
    copyBounds(*shape, old);
    return shape;
}

// stRectangle leaves the switch for the final return, so a value outside the enum becomes a
// rectangle too.
TVemtuShapeType shapeTypeOf(TShapeType type) {
    switch (type) {
    case stSquare:
        return qzSquare;
    case stRoundRect:
        return qzRoundRect;
    case stRoundSquare:
        return qzRoundSquare;
    case stEllipse:
        return qzEllipse;
    case stCircle:
        return qzCircle;
    case stRectangle:
        break;
    }
    return qzRectangle;
}

TGraphicControl* fromPlainShape(const TShape& old, QWidget& owner) {
    auto* shape = new TVemtuGDIShape(&owner);
    shape->SetFillType(fillOf(old.Brush()->Style()));
    shape->SetVemtuShapeType(shapeTypeOf(old.Shape()));
    // Clears whatever caption the new element starts with, as a TShape has no text to bring along.
    shape->SetCaption({});
    shape->SetPenColor(old.Pen()->Color());
    // A psClear pen draws nothing, which the new element expresses as width 0: a clear pen of
    // width 3 gives 0, a solid one gives 3.
    shape->SetPenWidth(old.Pen()->Style() == psClear ? 0 : old.Pen()->Width());
    shape->SetBrushColor(old.Brush()->Color());
    copyBounds(*shape, old);
    return shape;
}

// The element of the current class for an old one; null for the elements that stay.
TGraphicControl* converted(const TGraphicControl& element, QWidget& owner) {
    // qobject_cast also accepts derived classes, so the first test that fits decides; a class
    // derived from another one tested here has to come before its base.
    if (const auto* label = qobject_cast<const TLabel*>(&element))
        return fromLabel(*label, owner);
    if (const auto* label = qobject_cast<const TVemtuLabel*>(&element))
        return fromSpacedLabel(*label, owner);
    if (const auto* money = qobject_cast<const TVemtuMoney*>(&element))
        return fromMoney(*money, owner);
    if (const auto* image = qobject_cast<const TImage*>(&element))
        return fromImage(*image, owner);
    if (const auto* shape = qobject_cast<const TVemtuShape*>(&element))
        return fromOldShape(*shape, owner);
    if (const auto* shape = qobject_cast<const TShape*>(&element))
        return fromPlainShape(*shape, owner);
    return nullptr;
}

} // namespace

void ConvertOldElements(QWidget& owner, TDsnStage& side) {
    // This list is a copy, so adding and deleting elements inside the loop does not shift the
    // indexes.
    const QList<TGraphicControl*> elements = side.Elements();
    for (qsizetype i = elements.size() - 1; i >= 0; --i) {
        TGraphicControl* old = elements[i];
        TGraphicControl* element = converted(*old, owner);
        if (!element)
            continue;
        element->SetParent(&side);
        // The old element still exists at this point, and the suffix keeps the two names apart:
        // "Label1" gives "Label1_ts".
        element->SetName(old->Name() + QStringLiteral("_ts"));
        element->SetHint(old->Hint());
        element->SetTag(old->Tag());
        element->SetVisible(true);
        // Has to come last, since the name, hint and tag above are read from the old element.
        delete old;
    }
}
