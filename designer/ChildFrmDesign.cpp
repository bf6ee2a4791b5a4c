// The document window's design surface: its events, new elements and the pop-up menu.
#include "designer/ChildFrm.h"

#include "designer/CompPalette.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "designer/PropertyDialogRegistry.h"
#include "elements/ElementKinds.h"
#include "elements/VemtuRuler.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "seal/Form_DES.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

// Makes a menu item of its own that copies the target's icon and text once and triggers the target
// when chosen. Because it is a separate action, ChildpopMenuPopup can grey it without greying the
// main window's command.
QAction* linkedItem(QMenu* menu, const char* name, QAction* target) {
    auto* item = menu->addAction(target->icon(), target->text());
    item->setObjectName(QLatin1String(name));
    QObject::connect(item, &QAction::triggered, target, &QAction::trigger);
    return item;
}

} // namespace

// The stages must exist before this runs, because the surface is bound to the front stage here.
// The rulers and the palette are read inside the callbacks, so they need to exist only once the
// surface raises its events.
void TChildFrm::createDesigner() {
    DesignForm = new TDCLiteDesigner(this);
    DesignForm->setObjectName("DesignForm");
    DesignForm->SetLimitControl(DsnStage);
    DesignForm->SetSnapToGrid(false);
    DesignForm->OnSelectionChanged = [this] { DesignFormSelectionChanged(); };
    DesignForm->OnActiveChanging = [this](bool& allow) { DesignFormActiveChanging(allow); };
    DesignForm->OnAfterInsertComponent = [this](QWidget* c) { DesignFormAfterInsertComponent(c); };
    DesignForm->OnAction = [this](QWidget* c, TDCAction a, bool& allow) { DesignFormAction(c, a, allow); };
    DesignForm->OnSizeChanged = [this](QWidget* c) { DesignFormSizeChanged(c); };
    DesignForm->OnUserChanged = [this](TDCUserChange change) { DesignFormUserChanged(change); };
    DesignForm->OnKeyDown = [this](int key, Qt::KeyboardModifiers shift) { DesignFormKeyDown(key, shift); };
    DesignForm->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick) {
        DesignFormMouseDown(button, shift, doubleClick);
    };
    // The pressed palette button is the whole state of placing mode: while a class is selected
    // there, the surface asks for a rectangle, and placePaletteClass ends the mode by resetting
    // the palette.
    DesignForm->IsPlacing = [this] { return !mainFrm_.DCCompPalette1->SelectedClass().isEmpty(); };
    DesignForm->OnPlaceComponent = [this](const QRect& bounds) { placePaletteClass(bounds); };
    // The pointer position is added to each ruler's start: with a start of 15, a pointer at x = 40
    // marks 55.
    DesignForm->OnMouseMove = [this](const QPoint& at) {
        VemtuRuler1->SetCursorPos(VemtuRuler1->StartPos() + at.x());
        VemtuRuler2->SetCursorPos(VemtuRuler2->StartPos() + at.y());
    };
}

// Apart from the three linked items, the entries are the main window's own actions, so their
// enabled state and check marks are shared with it. Those actions must therefore exist before the
// card window builds this menu.
void TChildFrm::createPopupMenu() {
    ChildpopMenu = new QMenu(this);
    ChildpopMenu->setObjectName("ChildpopMenu");
    ChildpopMenu->addAction(mainFrm_.acPropertys);
    ChildpopMenu->setDefaultAction(mainFrm_.acPropertys);
    ChildpopMenu->addSeparator();
    ChildpopMenu->addActions({mainFrm_.acFont, mainFrm_.acColor, mainFrm_.acImageDeal});
    ChildpopMenu->addSeparator();
    QMenu* align = ChildpopMenu->addMenu("元素间对齐");
    align->addActions({mainFrm_.acLeft, mainFrm_.acCenter, mainFrm_.acRight, mainFrm_.acHS});
    align->addSeparator();
    align->addActions({mainFrm_.acTop, mainFrm_.acVCenter, mainFrm_.acBottom});
    align->addSeparator();
    align->addAction(mainFrm_.AcVs);
    // This action stands for the submenu in its parent, so disabling it greys the alignment
    // commands as a group.
    MAlign = align->menuAction();
    MAlign->setObjectName("MAlign");
    QMenu* toCard = ChildpopMenu->addMenu("与卡证对齐");
    toCard->setObjectName("MAlignToCard");
    toCard->addActions({mainFrm_.acLeftByCard, mainFrm_.acCenterByCard, mainFrm_.acRightByCard});
    toCard->addSeparator();
    toCard->addActions({mainFrm_.acTopbyCard, mainFrm_.acVCenterByCard, mainFrm_.acBottomByCard});
    QMenu* adjust = ChildpopMenu->addMenu("调整");
    adjust->setObjectName("MAdjust");
    adjust->addActions({mainFrm_.acFWidth, mainFrm_.acFHeight, mainFrm_.acSameSizeAsCard});
    ChildpopMenu->addSeparator();
    ChildpopMenu->addAction(mainFrm_.AcDelete);
    ChildpopMenu->addSeparator();
    MFront = linkedItem(ChildpopMenu, "MFront", mainFrm_.AcFront);
    MBack = linkedItem(ChildpopMenu, "MBack", mainFrm_.AcBack);
    ChildpopMenu->addSeparator();
    MCopy = linkedItem(ChildpopMenu, "MCopy", mainFrm_.AcCopy);
    ChildpopMenu->addAction(mainFrm_.acCopyAllFromSide);
    ChildpopMenu->addSeparator();
    ChildpopMenu->addAction(mainFrm_.acLockSigle);
    // The linked items don't follow their targets by themselves, so their state is worked out just
    // before the menu is shown.
    connect(ChildpopMenu, &QMenu::aboutToShow, this, &TChildFrm::ChildpopMenuPopup);
}

void TChildFrm::ChildpopMenuPopup() {
    // One command, acLeft, decides for the whole alignment submenu.
    MAlign->setEnabled(mainFrm_.acLeft->isEnabled());
    const std::pair<QAction*, QAction*> linked[] = {
        {MFront, mainFrm_.AcFront}, {MBack, mainFrm_.AcBack}, {MCopy, mainFrm_.AcCopy}};
    // Front, back and copy are offered only while alignment is not. With acLeft enabled the three
    // are grey here even if their main window commands are enabled.
    for (const auto& [item, command] : linked)
        item->setEnabled(!MAlign->isEnabled() && command->isEnabled());
}

void TChildFrm::DesignFormSelectionChanged() {
    // Ends the current run of arrow-key moves, so that the first move of the new selection gets an
    // undo step of its own instead of replacing the last one.
    UndoRing.EndRun();
    const QList<QWidget*> selection = DesignForm->Selection();
    InsertX = 20;
    InsertY = 20;
    // New elements go 20 to the right of and below the first selected one: an element at (100, 50)
    // gives (120, 70). Without a selection the point stays at (20, 20).
    if (!selection.isEmpty()) {
        const QRect bounds = DesignForm->BoundsOf(selection.first());
        InsertX = bounds.x() + 20;
        InsertY = bounds.y() + 20;
    }
    ShowSelectionCommands();
}

void TChildFrm::ShowSelectionCommands() {
    const QList<QWidget*> selection = DesignForm->Selection();
    QWidget* first = selection.isEmpty() ? nullptr : selection.first();
    mainFrm_.UpdateSelectionActions(int(selection.size()), Writable(), first);
    // A lock state can be shown for exactly one element; with none or several, the check mark is
    // not set here.
    if (selection.size() == 1)
        mainFrm_.acLockSigle->setChecked(IsElementLocked(first));
}

void TChildFrm::DesignFormActiveChanging(bool& allow) {
    // An inactive surface may always be switched on, but an active one may be switched off only
    // while Busy is set. Code that needs it off, such as restoring an undo snapshot, has to set
    // Busy first.
    allow = !DesignForm->Active() || Busy;
}

// Runs before the surface carries out an action, and can refuse it. The insertion point moves to
// the element's own corner here, without the offset of 20 that a selection change adds.
void TChildFrm::DesignFormAction(QWidget* component, TDCAction action, bool& allow) {
    if (!Writable()) {
        allow = false;
        return;
    }
    const QRect bounds = DesignForm->BoundsOf(component);
    InsertX = bounds.x();
    InsertY = bounds.y();
    // Moves and deletions are marked here and size changes in DesignFormSizeChanged. The undo step
    // comes separately, through DesignFormUserChanged.
    if (action == daMove || action == daDelete)
        SetModified(true);
}

void TChildFrm::DesignFormSizeChanged(QWidget*) {
    SetModified(true);
}

// The surface's own commands: a mouse drag and a Delete-key deletion are one undo step
// each; a run of arrow-key presses on one selection is one step too.
void TChildFrm::DesignFormUserChanged(TDCUserChange change) {
    switch (change) {
    case TDCUserChange::Drag:
        commandDone(QStringLiteral("DesignFormDrag"), StepKind::Single);
        break;
    case TDCUserChange::ArrowKey:
        commandDone(QStringLiteral("DesignFormArrowKeys"), StepKind::Run);
        break;
    case TDCUserChange::DeleteKey:
        commandDone(QStringLiteral("DesignFormDeleteKey"), StepKind::Single);
        break;
    }
}

// Opens the same dialog as a double click; EditProperties itself turns away a card opened
// read-only.
void TChildFrm::DesignFormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab)
        EditProperties();
}

void TChildFrm::DesignFormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick) {
    // Double clicks are handled first, whichever button made them, so a right double click doesn't
    // reach the pop-up menu branch. With Shift held a double click does nothing here.
    if (doubleClick) {
        if (!(shift & Qt::ShiftModifier))
            EditProperties();
    } else if (button == Qt::RightButton) {
        ChildpopMenu->popup(QCursor::pos());
    }
}

void TChildFrm::EditProperties() {
    if (!Writable())
        return;
    QWidget* element = DesignForm->FirstSelected();
    // With nothing selected, the stage of the current side is the target and is looked up under
    // its own key. The casts below then give null, so the stamp test is skipped.
    QWidget* target = element ? element : CurrentStage();
    const QString key = element ? element->metaObject()->className() : PropertyDialogRegistry::StageKey;
    // A stamp opens in the seal maker.
    auto* control = dynamic_cast<TGraphicControl*>(element);
    const TElementKind* kind = control ? ElementKinds::Of(*control) : nullptr;
    const bool stamp = kind && kind->IsStamp(*control);
    const PropertyDialogRegistry::Opener open =
        stamp ? PropertyDialogRegistry::Opener([control](QWidget&) { return EditStamp(*control); })
              : PropertyDialogRegistry::Find(key);
    // Classes without a dialog open nothing.
    if (!open)
        return;
    // The opener's result decides about undo: true marks the card modified and records one step.
    RunCommand(QStringLiteral("acPropertys"), [&] { return open(*target); });
}

// A class chosen on the palette spans the rectangle dragged on the stage, or keeps its
// own size where the stage was clicked.
void TChildFrm::placePaletteClass(const QRect& bounds) {
    // The class is read before the palette is reset, since SelectedClass is empty afterwards.
    const QString className = mainFrm_.DCCompPalette1->SelectedClass();
    mainFrm_.DCCompPalette1->ResetSelection();
    InsertElement(className, bounds.topLeft(), bounds.size());
}

// Creates the element, sizes it and hands it to the surface, whose after-insert event names and
// dresses it. Returns nullptr for an unknown class, for a card opened read-only, where the command
// isn't run, and when the surface refuses the element.
TGraphicControl* TChildFrm::InsertElement(const QString& className, const QPoint& at, const QSize& size) {
    const TElementKind* kind = ElementKinds::Find(className);
    if (!kind)
        return nullptr;
    TGraphicControl* inserted = nullptr;
    RunCommand(kind->className, [&] {
        TGraphicControl* element = kind->create(this, nullptr);
        // A size counts as empty when either side is zero or less, so a drag of 0 by 40 also gives
        // the element its own size.
        const QSize placed = size.isEmpty() ? QSize(element->Width(), element->Height()) : size;
        element->SetBounds(at.x(), at.y(), placed.width(), placed.height());
        DesignForm->InsertComponent(element);
        // The element is created without a parent, so a missing parent after the insertion means
        // it was not taken. It must be deleted here, and returning false keeps the command from
        // leaving an undo step.
        if (!element->Parent()) { // the designer refused it
            delete element;
            return false;
        }
        inserted = element;
        return true;
    });
    return inserted;
}

void TChildFrm::DesignFormAfterInsertComponent(QWidget* component) {
    auto* element = dynamic_cast<TGraphicControl*>(component);
    const TElementKind* kind = element ? ElementKinds::Of(*element) : nullptr;
    if (!kind)
        return;
    // The number fills the first gap: if the names with 1 and 3 after the prefix are taken, the
    // new element gets 2.
    const QString name = UniqueElementName(kind->SurfaceNamePrefix());
    // A control whose caption is its name takes the new name as caption too.
    if (element->Caption() == element->Name())
        element->SetCaption(name);
    // The name has to change after the caption test above, which compares the caption with the old
    // name. Set earlier, it would leave the old name standing as the caption.
    element->SetName(name);
    giveFirstLook(*element, *kind);
}

// An element placed from the palette takes its kind's first look in the main window's
// font; one of the kind that holds pictures asks for its picture file.
void TChildFrm::giveFirstLook(TGraphicControl& element, const TElementKind& kind) {
    if (kind.insertion.paletteLook)
        kind.insertion.paletteLook(element, mainFrm_.font().family());
    // A kind that sets showPicture must also supply its picture entry, which is dereferenced here.
    if (kind.insertion.showPicture)
        choosePicture(element, *kind.picture);
}

void TChildFrm::choosePicture(TGraphicControl& element, const TElementPicture& picture) {
    // Cancelling the dialog, or a file that fails to load, leaves the element in place without
    // undoing its insertion.
    if (!mainFrm_.OpenDlg1->Execute())
        return;
    const QString failure = picture.load(element, mainFrm_.OpenDlg1->FileName());
    if (!failure.isEmpty())
        Dialogs::MessageBox(failure, InformationTitle(), Dialogs::MB_ICONWARNING);
}
