/*
 * Carries out the Edit commands on the current selection. Run maps the action name to a helper,
 * and the helper's result tells the caller whether to record an undo step. The helpers read the
 * selection afresh from the designer and change the elements directly, through their bounds, fonts
 * or parent stage. Both copying commands go through CloneElement, which writes an element to a
 * component stream and reads it back as a new one.
 */
#include "designer/SelectionCommands.h"

#include "cardfile/ComponentStream.h"
#include "elements/ElementKinds.h"
#include "platform/CommonDialogs.h"
#include "platform/DCLiteDesigner.h"
#include "platform/DsnStage.h"

#include <QHash>

namespace SelectionCommands {

namespace {

// Other widgets in the selection are skipped, so the helpers that use this list can rely on
// element methods.
QList<TGraphicControl*> selectedElements(const SelectionContext& c) {
    QList<TGraphicControl*> elements;
    for (QWidget* widget : c.designer->Selection())
        if (auto* element = qobject_cast<TGraphicControl*>(widget))
            elements << element;
    return elements;
}

// The font the Font and Colour commands set, for a kind that takes one: the control's, or
// the classic barcode's own label font.
TFont* commandFont(TGraphicControl* e) {
    // Null for an element without a registered kind or whose kind takes no font; callers then
    // leave the font alone.
    const TElementKind* kind = ElementKinds::Of(*e);
    if (!kind || !kind->takesFont)
        return nullptr;
    return kind->commandFont ? kind->commandFont(*e) : e->Font();
}

bool copySelection(const SelectionContext& c) {
    const QList<TGraphicControl*> selection = selectedElements(c);
    if (selection.isEmpty())
        return false;
    QList<QWidget*> copies;
    // A clone that fails ends the loop. Copies made before it stay on the stage, so the command
    // still counts as an undo step if there is at least one.
    for (TGraphicControl* element : selection) {
        TGraphicControl* copy = CloneElement(*element);
        if (!copy)
            return !copies.isEmpty();
        // The shift of 3 pixels right and down keeps the copy from hiding its original exactly.
        copy->SetBounds(copy->Left() + 3, copy->Top() + 3, copy->Width(), copy->Height());
        copies << copy;
    }
    // Selecting the copies makes the next command act on them, so a repeated copy steps on from
    // the last one.
    c.designer->SelectComponents(copies);
    return true;
}

bool restack(const SelectionContext& c, bool toFront) {
    const QList<TGraphicControl*> selection = selectedElements(c);
    // Works for exactly one element; with several selected nothing moves and no undo step results.
    if (selection.size() != 1)
        return false;
    if (toFront)
        c.designer->BringToFront(selection.first());
    else
        c.designer->SendToBack(selection.first());
    return true;
}

// Places and sizes each selected element against the front stage's size.
bool againstCard(const SelectionContext& c, const QString& command) {
    const int W = c.front->Width();
    const int H = c.front->Height();
    for (TGraphicControl* e : selectedElements(c)) {
        QRect r = e->BoundsRect();
        if (command == "acLeftByCard")
            r.moveLeft(0);
        else if (command == "acCenterByCard")
            r.moveLeft(W - (W + r.width()) / 2);
        else if (command == "acRightByCard")
            r.moveLeft(W - r.width());
        else if (command == "acTopbyCard")
            r.moveTop(0);
        else if (command == "acVCenterByCard")
            r.moveTop(H - (H + r.height()) / 2);
        else if (command == "acBottomByCard")
            r.moveTop(H - r.height());
        // These two tests are not alternatives: acSameSizeAsCard passes both, so the first sets
        // left and width, the second top and height, and the element ends at 0, 0 with the full
        // card size.
        if (command == "acFWidth" || command == "acSameSizeAsCard")
            r = QRect(0, r.top(), W, r.height());
        if (command == "acFHeight" || command == "acSameSizeAsCard")
            r = QRect(r.left(), 0, r.width(), H);
        e->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
    return true;
}

bool setFont(const SelectionContext& c) {
    if (!c.fontDialog || !c.fontDialog->Execute())
        return false;
    // The dialog offers no colour: each element keeps its own (the Colour command sets it).
    for (TGraphicControl* e : selectedElements(c))
        if (TFont* font = commandFont(e)) {
            const TColor colour = font->Color();
            font->Assign(*c.fontDialog->Font());
            font->SetColor(colour);
        }
    return true;
}

bool setColour(const SelectionContext& c) {
    if (!c.colorDialog || !c.colorDialog->Execute())
        return false;
    for (TGraphicControl* e : selectedElements(c)) {
        // A kind that takes a font is coloured through that font; other kinds use their own
        // setColour hook, and those without one stay as they are.
        if (TFont* font = commandFont(e))
            font->SetColor(c.colorDialog->Color());
        else if (const TElementKind* kind = ElementKinds::Of(*e); kind && kind->setColour)
            kind->setColour(*e, c.colorDialog->Color());
    }
    return true;
}

void toggleLock(const SelectionContext& c) {
    QWidget* first = c.designer->FirstSelected();
    // The second argument means unlock, so passing the present lock state reverses it: a locked
    // element is unlocked, an unlocked one locked. Only the first selected widget is affected.
    if (first && c.isLocked && c.setLocked)
        c.setLocked(first, c.isLocked(first));
}

bool copyAllFromOtherSide(const SelectionContext& c) {
    // The page background has no opposite side to copy from.
    if (c.currentSide == 3)
        return false;
    TDsnStage* source = c.currentSide == 1 ? c.back : c.front;
    TDsnStage* target = c.currentSide == 1 ? c.front : c.back;
    bool copied = false;
    for (TGraphicControl* element : source->Elements()) {
        TGraphicControl* copy = CloneElement(*element);
        if (!copy)
            return copied;
        // CloneElement puts the copy on the source's stage, so it has to be moved to the side
        // being edited.
        copy->SetParent(target);
        copied = true;
    }
    return true;
}

// Each command aligns along one axis and passes "none" for the other. The lookup is
// case-sensitive, so keys must match the action names exactly, "AcVs" included.
const QHash<QString, std::pair<TDCHorzAlign, TDCVertAlign>>& alignments() {
    static const QHash<QString, std::pair<TDCHorzAlign, TDCVertAlign>> modes = {
        {"acLeft", {dhLeft, dvNone}},     {"acCenter", {dhCenter, dvNone}}, {"acRight", {dhRight, dvNone}},
        {"acHS", {dhSpace, dvNone}},      {"acTop", {dhNone, dvTop}},       {"acVCenter", {dhNone, dvCenter}},
        {"acBottom", {dhNone, dvBottom}}, {"AcVs", {dhNone, dvSpace}},
    };
    return modes;
}

} // namespace

TGraphicControl* CloneElement(TGraphicControl& element) {
    QWidget* stage = element.Parent();
    QObject* owner = element.Owner();
    // The stream is written and read relative to the owner, and the copy needs a stage to stand
    // on.
    if (!stage || !owner)
        return nullptr;
    try {
        const QByteArray stream = ComponentStream::writeElements({&element}, *owner);
        const ComponentStream::ElementListResult read = ComponentStream::readCopies(stream, *owner, *stage);
        // Gives a null pointer when the stream yielded no element.
        return read.elements.value(0);
    } catch (const StreamError&) {
        return nullptr;
    }
}

bool Run(const QString& command, const SelectionContext& c) {
    if (command == "AcDelete") {
        c.designer->DeleteSelection();
        return true;
    }
    if (command == "AcCopy")
        return copySelection(c);
    if (command == "AcFront" || command == "AcBack")
        return restack(c, command == "AcFront");
    if (alignments().contains(command)) {
        const auto [horizontal, vertical] = alignments().value(command);
        c.designer->AlignSelection(horizontal, vertical);
        return true;
    }
    // Compared without regard to case because "acTopbyCard" has a small b.
    if (command.endsWith("ByCard", Qt::CaseInsensitive) || command == "acFWidth" || command == "acFHeight" ||
        command == "acSameSizeAsCard")
        return againstCard(c, command);
    if (command == "acFont")
        return setFont(c);
    if (command == "acColor")
        return setColour(c);
    if (command == "acLockSigle")
        toggleLock(c); // the lock list is no part of an undo step
    else if (command == "acCopyAllFromSide")
        return copyAllFromOtherSide(c);
    return false;
}

} // namespace SelectionCommands
