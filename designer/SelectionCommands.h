#pragma once

#include <QString>
#include <functional>

class QWidget;
class TColorDialog;
class TDCLiteDesigner;
class TDsnStage;
class TFontDialog;
class TGraphicControl;

// What the Edit commands act on: the active card's designer and stages.
struct SelectionContext {
    QWidget* owner = nullptr; // the document window, owner of the elements
    TDCLiteDesigner* designer = nullptr;
    TDsnStage* front = nullptr; // its size is the card size for aligning against the card
    TDsnStage* back = nullptr;
    int currentSide = 1; // 1 front, 2 back, 3 page background
    TFontDialog* fontDialog = nullptr;
    TColorDialog* colorDialog = nullptr;
    std::function<bool(QWidget*)> isLocked;
    std::function<void(QWidget*, bool unlock)> setLocked;
};

namespace SelectionCommands {

// A copy of the element on its stage, named from the element's name and the next free
// number; nullptr when the copy cannot be made.
TGraphicControl* CloneElement(TGraphicControl& element);

// Runs an Edit command by its action name ("AcDelete", "AcCopy", "acLeftByCard",
// "acCopyAllFromSide", ...). Returns whether it did its work and so is an undo step:
// false when the user cancelled, when it found nothing to act on, for locking (no part of
// an undo step) and for a name it does not know.
bool Run(const QString& command, const SelectionContext& context);

} // namespace SelectionCommands
