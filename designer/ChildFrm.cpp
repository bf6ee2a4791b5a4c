/*
 * Holds one card document as an MDI window: a front, a back and a page background stage in a
 * scrolled area with two rulers. Activation pushes the document's state (side, zoom, lock,
 * modified flag, tab) into the controls of the main window, which all documents share. Changes go
 * through RunCommand, which turns a finished command into one undo snapshot and marks the document
 * modified. Moving, resizing, zooming or scrolling a stage leads back to fitScrollArea and
 * placeRulers, which derive the layout from the stages' current geometry. A new card needs its
 * caption, zoom and history set before it is activated.
 */
#include "designer/ChildFrm.h"

#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "elements/VemtuRuler.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QMdiArea>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

// Set by each constructor to the newest window, and cleared by the destructor only if it still
// points at the window being destroyed.
TChildFrm* ChildFrm = nullptr;

namespace {

constexpr int RulerThickness = 17;
constexpr int PageWidth = 794; // A4 at 96 pixels per inch
constexpr int PageHeight = 1123;

TVemtuRuler* newRuler(QObject* owner, QWidget* parent, const char* name, TRulerDirection direction) {
    auto* ruler = new TVemtuRuler(owner);
    ruler->SetName(QLatin1String(name));
    ruler->SetRulerDirection(direction);
    ruler->SetMarkSide(msRightOrBottom);
    ruler->SetBKColor(Colors::clWhite);
    ruler->SetRulerColor(Colors::clBlack);
    ruler->SetCursorColor(Colors::clBlue);
    ruler->SetCursorPos(-10);
    ruler->SetDisplayCaption(true);
    ruler->SetParent(parent);
    return ruler;
}

// All three stages start with the same place and size; FormCreate then gives the page background
// its own.
void setUpStage(TDsnStage* stage, QWidget* parent, const char* name, int tag, int tabOrder) {
    stage->SetName(QLatin1String(name));
    stage->SetTag(tag);
    stage->SetBevelOuter(bvNone);
    stage->SetTabOrder(tabOrder);
    stage->SetColor(Colors::clWhite);
    stage->GridPen()->SetColor(Colors::clGray);
    stage->SetGridSize(10);
    stage->SetIsShowGrid(false);
    stage->SetIsFillPic(false);
    stage->Rubberband()->SetColor(Colors::clGray);
    stage->Rubberband()->SetPenWidth(1);
    stage->Rubberband()->SetMoveWidth(2);
    stage->Rubberband()->SetMoveHeight(2);
    stage->SetBounds(5, 5, 336, 208);
    stage->SetParent(parent);
}

} // namespace

TChildFrm::TChildFrm(TMainFrm& mainFrm) : mainFrm_(mainFrm) {
    ChildFrm = this;
    setObjectName("ChildFrm");
    // An accepted close also deletes the window, so pointers to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont arial("Arial");
    arial.setPixelSize(12);
    setFont(arial);
    resize(718, 503);

    auto* client = new QWidget(this);
    client->setObjectName("ChildClient");
    VemtuRuler1 = newRuler(this, client, "VemtuRuler1", rdHorizontal);
    VemtuRuler2 = newRuler(this, client, "VemtuRuler2", rdVertical);
    ScrollBox = new QScrollArea(client);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setFrameShape(QFrame::NoFrame);
    // The area's size is set by fitScrollArea; a resizable widget would be stretched to the
    // viewport instead.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setBackgroundRole(QPalette::Dark);
    // Scrolling moves the stages but not the rulers, so their zero marks have to be set again at
    // each step.
    for (QScrollBar* bar : {ScrollBox->horizontalScrollBar(), ScrollBox->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TChildFrm::placeRulers);
    auto* stageArea = new QWidget;
    stageArea->setObjectName("StageArea");
    QPalette gray = stageArea->palette();
    gray.setColor(QPalette::Window, QColor(128, 128, 128));
    stageArea->setPalette(gray);
    stageArea->setAutoFillBackground(true);
    ScrollBox->setWidget(stageArea);
    createStages(stageArea);

    FileSaveDlg = new TSaveDialog(this, "FileSaveDlg");
    FileSaveDlg->SetFilter(".bvk文件|*.bvk|所有文件(*.*)|*.*");
    createDesigner();
    createPopupMenu();
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
    setWidget(client);
    // The area signals each activation to every document window, and sends null when none is
    // active, so each window picks out its own.
    connect(mainFrm_.MdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window == this)
            FormActivate();
    });
    FormCreate();
    // Installed after setWidget, because a resize of the client leads to placeRulers, which
    // measures widget().
    client->installEventFilter(this);
    ScrollBox->viewport()->installEventFilter(this);
    for (TDsnStage* stage : {DsnStage, DsnStage_Back, DsnStage_PageBg})
        stage->installEventFilter(this);
    mainFrm_.MdiArea()->addSubWindow(this);
}

TChildFrm::~TChildFrm() {
    // A window created later may have taken over the pointer; closing an older one must not clear
    // it.
    if (ChildFrm == this)
        ChildFrm = nullptr;
}

void TChildFrm::createStages(QWidget* area) {
    DsnStage = new TDsnStage(this);
    setUpStage(DsnStage, area, "DsnStage", 1, 0);
    DsnStage_Back = new TDsnStage(this);
    setUpStage(DsnStage_Back, area, "DsnStage_Back", 0, 1);
    DsnStage_PageBg = new TDsnStage(this);
    setUpStage(DsnStage_PageBg, area, "DsnStage_PageBg", 0, 2);
    DsnStage->raise();
}

void TChildFrm::FormCreate() {
    Busy = false;
    // The back stage moves to the front's corner but keeps its own size.
    DsnStage_Back->SetBounds(DsnStage->Left(), DsnStage->Top(), DsnStage_Back->Width(),
                             DsnStage_Back->Height());
    DsnStage_PageBg->SetBounds(DsnStage->Left(), DsnStage->Top(), PageWidth, PageHeight);
    CurrentSide = 1;
    // A height of 0 hides the page background, and its tag then keeps the height to come back
    // with, here 1123. ShowSide relies on this pair.
    DsnStage_PageBg->SetTag(PageHeight);
    DsnStage_PageBg->SetHeight(0);
    // Comes last, since the hidden page background must already be empty to be left out of the
    // scrolled area.
    fitScrollArea();
}

TDsnStage* TChildFrm::CurrentStage() const {
    // Side 1 is the front, and any number other than 2 or 3 also gives the front stage.
    switch (CurrentSide) {
    case 2:
        return DsnStage_Back;
    case 3:
        return DsnStage_PageBg;
    default:
        return DsnStage;
    }
}

void TChildFrm::FormActivate() {
    if (mainFrm_.SwitchingSide)
        return;
    placeRulers();
    QRadioButton* side[] = {mainFrm_.RBFront, mainFrm_.RBBack, mainFrm_.RBPageBg};
    // Sides count from 1 and the array from 0: side 2 checks RBBack. The bound keeps an odd value
    // inside the array.
    side[qBound(1, CurrentSide, 3) - 1]->setChecked(true);
    // Checking a radio button from code sends no clicked signal, so the handler is called
    // directly.
    mainFrm_.RBFrontClick();
    mainFrm_.MDisplayGrid->setChecked(DsnStage->IsShowGrid());
    mainFrm_.TDisplayGrid->setChecked(DsnStage->IsShowGrid());
    // Changes nothing in the document but brings the shared save and restore actions in line with
    // its flag.
    SetModified(Modified);
    mainFrm_.cobZoom->setEditText(QString::number(Zoom));
    mainFrm_.cobZoomTag = Zoom;
    DesignForm->SetLockAll(!Writable());
    mainFrm_.TLock->setChecked(!Writable());
    mainFrm_.MLock->setChecked(!Writable());
    EntryPoint::Run(EntryPoints().SetUndoFlag, *this);
    mainFrm_.acRestore->setEnabled(!FileName.isEmpty());
    mainFrm_.EnableDocumentActions(Writable());
    ShowSelectionCommands();
    selectTab();
}

void TChildFrm::ShowSide(int side) {
    TDsnStage* page = DsnStage_PageBg;
    if (side == 3) {
        // Takes the remembered height unless the card is taller: tag 1123 with a front of 208
        // gives 1123, with a front of 1500 gives 1500. The width grows in the same way and never
        // shrinks here.
        page->SetHeight(qMax(page->Tag(), DsnStage->Height()));
        page->SetWidth(qMax(page->Width(), DsnStage->Width()));
        page->SetBounds(DsnStage->Left(), DsnStage->Top(), page->Width(), page->Height());
    } else if (page->Height() > 0) {
        // Leaving side 3 stores the height before it is set to 0. The test above matters when
        // switching between front and back: the height is 0 then, and storing it would lose the
        // remembered value.
        page->SetTag(page->Height());
        page->SetHeight(0);
    }
    // Has to be set before CurrentStage and placeRulers, which both go by it.
    CurrentSide = side;
    TDsnStage* stage = CurrentStage();
    DesignForm->SetLimitControl(stage);
    stage->raise();
    stage->setFocus();
    placeRulers();
}

// The document's tab carries the window itself, so that renaming and closing find it
// whatever its caption and key were before.
int TChildFrm::tabIndex() const {
    const QTabBar* tabs = mainFrm_.PageControl;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).value<QObject*>() == this)
            return i;
    // The document has no tab before selectTab has added one or after removeTab; the callers test
    // for this.
    return -1;
}

void TChildFrm::selectTab() {
    // A window activated before its caption is set gets no tab yet; a later activation with a
    // caption adds it.
    if (Caption().isEmpty())
        return;
    QTabBar* tabs = mainFrm_.PageControl;
    int index = tabIndex();
    if (index < 0) {
        index = tabs->addTab(Caption());
        tabs->setTabData(index, QVariant::fromValue<QObject*>(this));
        tabs->setTabToolTip(index, Key());
    }
    tabs->setCurrentIndex(index);
}

void TChildFrm::RenameTab() {
    const int index = tabIndex();
    if (index < 0)
        return;
    mainFrm_.PageControl->setTabText(index, Caption());
    mainFrm_.PageControl->setTabToolTip(index, Key());
}

void TChildFrm::removeTab() {
    const int index = tabIndex();
    if (index >= 0)
        mainFrm_.PageControl->removeTab(index);
}

void TChildFrm::SetModified(bool value) {
    // A document that is not writable never becomes modified through here, so closing it asks no
    // question.
    Modified = value && Writable();
    mainFrm_.acSave->setEnabled(Modified);
    mainFrm_.acRestore->setEnabled(Modified && !FileName.isEmpty());
}

void TChildFrm::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window open, and nothing below has been touched yet.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    mainFrm_.DisableDocumentActions();
    mainFrm_.AddRecentFile(FileName);
    mainFrm_.LoadRecentFiles();
    // Done before the base class finishes the close, while the tab can still be found by this
    // window's pointer.
    removeTab();
    QMdiSubWindow::closeEvent(event);
}

bool TChildFrm::FormCloseQuery() {
    if (!Modified)
        return true;
    const QString text = Caption() + GetLangStr("Save", QStringLiteral(" 被修改未保存！保存吗？"));
    // The third button is the default, so pressing Enter cancels the close rather than saving or
    // discarding.
    switch (Dialogs::MessageBox(text, InformationTitle(),
                                int(Dialogs::MB_YESNOCANCEL) | Dialogs::MB_ICONQUESTION |
                                    Dialogs::MB_DEFBUTTON3)) {
    case Dialogs::IDYES: {
        // Without a save function, or when saving fails, the window stays open and the changes are
        // kept.
        const auto& save = EntryPoints().SaveDocument;
        if (save && save(*this))
            return true;
        mainFrm_.ClosingAllowed = false;
        return false;
    }
    case Dialogs::IDNO:
        return true;
    default:
        // Reached by cancel and by any other answer. ClosingAllowed is cleared on both paths that
        // keep the window open.
        mainFrm_.ClosingAllowed = false;
        DesignForm->SetActive(true);
        return false;
    }
}

// ---------------------------------------------------------------- commands and undo steps

bool TChildFrm::RunCommand(const QString& name, const std::function<bool()>& command) {
    if (!Writable())
        return false;
    // A command started inside another one runs as part of it: only the outermost takes snapshots
    // and writes an undo step.
    if (commandDepth_ > 0)
        return command();
    // Kept to find out whether a command that reports false has changed the card all the same.
    const QByteArray before = snapshot();
    bool done = false;
    {
        // Sets the depth to 1 and puts it back at the end of the block, even if the command
        // throws. The block must end before commandDone, which does nothing while the depth is
        // above 0.
        const QScopedValueRollback<int> nested(commandDepth_, 1);
        done = command();
    }
    if (done)
        commandDone(name, StepKind::Single);
    else if (snapshot() != before)
        SetModified(true); // a cancel after "应用" keeps what was applied: it still needs saving
    return done;
}

void TChildFrm::StartHistory(const QString& name) {
    // The ring is emptied first, then the present state becomes its first entry, the one the first
    // undo goes back to. The modified flag is left alone.
    UndoRing.Reset();
    UndoRing.WriteDoString(snapshot(), name);
    EntryPoint::Run(EntryPoints().SetUndoFlag, *this);
}

void TChildFrm::commandDone(const QString& name, StepKind kind) {
    // Inside a running command no step is written; RunCommand writes one for the whole when it is
    // done.
    if (commandDepth_ > 0)
        return;
    SetModified(true);
    if (kind == StepKind::Run)
        UndoRing.WriteRunStep(snapshot(), name);
    else
        UndoRing.WriteDoString(snapshot(), name);
    EntryPoint::Run(EntryPoints().SetUndoFlag, *this);
}

// Zoom is part of the state, so it must be up to date before a snapshot is taken. RunCommand
// compares two snapshots byte for byte.
QByteArray TChildFrm::snapshot() const {
    return UndoSnapshot::take(*DsnStage, *DsnStage_Back, Zoom, *this);
}

void TChildFrm::ZoomCard(int newPercent, int oldPercent) {
    // Bounded before the comparison: a request for 500 becomes 400, and if 400 is already shown
    // nothing is done.
    newPercent = qBound(30, newPercent, 400);
    if (newPercent == oldPercent)
        return;
    DsnStage->SetViewPercent(newPercent);
    DsnStage_Back->SetViewPercent(newPercent);
    Zoom = newPercent;
    // The stages have to be scaled first, since the area is measured from their geometry and the
    // rulers read their view percentage.
    fitScrollArea();
    placeRulers();
}

// Names are compared without regard to case and the lowest free number wins: with "Text1" and
// "TEXT3" taken, the prefix "Text" gives "Text2". The search covers all objects below this window,
// not only elements.
QString TChildFrm::UniqueElementName(const QString& prefix) const {
    QSet<QString> taken;
    for (const QObject* component : findChildren<QObject*>())
        taken.insert(component->objectName().toUpper());
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!taken.contains(name.toUpper()))
            return name;
    }
}

// An element counts as locked when the designer's limit list has an entry for it; no flag is kept
// on the element.
bool TChildFrm::IsElementLocked(QWidget* element) const {
    const QList<TDCLimitItem>& items = DesignForm->LimitList();
    return std::any_of(items.begin(), items.end(),
                       [element](const TDCLimitItem& item) { return item.component == element; });
}

void TChildFrm::SetElementLocked(QWidget* element, bool unlock) {
    QList<TDCLimitItem>& items = DesignForm->LimitList();
    // The flag works in reverse to the method's name: false locks by adding an entry, true unlocks
    // by removing it. Unlocking an element without an entry does nothing.
    if (!unlock) {
        items.append({element, LockedActions});
        return;
    }
    const auto found = std::find_if(items.begin(), items.end(), [element](const TDCLimitItem& item) {
        return item.component == element;
    });
    if (found != items.end())
        items.erase(found);
}

// ---------------------------------------------------------------- scrolling and rulers

bool TChildFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Wheel) {
        scrollByWheel(static_cast<QWheelEvent*>(event));
        // The event ends here, otherwise the scroll area would scroll a second time by its own
        // rules.
        return true;
    }
    if (event->type() == QEvent::Resize && watched == widget())
        placeRulers();
    // Watching the stages themselves catches size changes from anywhere, such as a dialog or
    // dragging. The event is still passed on.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
        qobject_cast<TDsnStage*>(watched))
        fitScrollArea();
    return QMdiSubWindow::eventFilter(watched, event);
}

void TChildFrm::wheelEvent(QWheelEvent* event) {
    scrollByWheel(event);
}

void TChildFrm::scrollByWheel(QWheelEvent* event) {
    // The horizontal turn counts only when there is no vertical one. Just the sign is used: -120
    // and -240 both move one step down.
    const int turn = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (turn == 0)
        return;
    // Ctrl must be the only modifier for horizontal scrolling; Ctrl with Shift still scrolls
    // vertically.
    QScrollBar* bar = event->modifiers() == Qt::ControlModifier ? ScrollBox->horizontalScrollBar()
                                                                : ScrollBox->verticalScrollBar();
    bar->triggerAction(turn < 0 ? QAbstractSlider::SliderSingleStepAdd
                                : QAbstractSlider::SliderSingleStepSub);
    event->accept();
}

// The rulers along the top and the left; their zero marks sit at the current stage's edges.
void TChildFrm::placeRulers() {
    // For a client of 700 by 480 the top ruler is 700 by 17, the left one 17 by 463, and the
    // scroll box fills the remaining 683 by 463.
    const QSize size = widget()->size();
    VemtuRuler1->SetBounds(0, 0, size.width(), RulerThickness);
    VemtuRuler2->SetBounds(0, RulerThickness, RulerThickness, size.height() - RulerThickness);
    ScrollBox->setGeometry(RulerThickness, RulerThickness, size.width() - RulerThickness,
                           size.height() - RulerThickness);
    const TDsnStage* stage = CurrentStage();
    // Mapped after the scroll box is placed, so the result includes its position and the scroll
    // offset. A stage at (5, 5), not scrolled, maps to (22, 22): the top ruler starts at 22, the
    // left one, itself 17 down, at 5.
    const QPoint stageOrigin = stage->mapTo(widget(), QPoint(0, 0));
    VemtuRuler1->SetStartPos(stageOrigin.x() - VemtuRuler1->Left());
    VemtuRuler2->SetStartPos(stageOrigin.y() - VemtuRuler2->Top());
    for (TVemtuRuler* ruler : {VemtuRuler1, VemtuRuler2})
        ruler->SetZoom(stage->ViewPercent());
}

// The scrolled area reaches 5 pixels past the lowest and rightmost stage as shown.
void TChildFrm::fitScrollArea() {
    QRect extent;
    for (const TDsnStage* stage : {DsnStage, DsnStage_Back, DsnStage_PageBg})
        if (!stage->geometry().isEmpty())
            extent |= stage->geometry();
    // QRect::right() is the last pixel inside, hence the 1. One visible stage at (5, 5) of 336 by
    // 208 has right() 340 and bottom() 212, which gives an area of 346 by 218.
    ScrollBox->widget()->resize(extent.right() + 1 + 5, extent.bottom() + 1 + 5);
}

// ---------------------------------------------------------------- new blank card

TChildFrm* NewBlankCard(TMainFrm& mainFrm) {
    // The count only goes up here, so closing a card does not free its number for the next one.
    mainFrm.NewCardCount += 1;
    auto* window = new TChildFrm(mainFrm);
    window->SetCaption("NewCard" + QString::number(mainFrm.NewCardCount));
    // Set directly because the actions of the main window are brought in line by FormActivate
    // below.
    window->Modified = true;
    window->Zoom = 100;
    mainFrm.cobZoom->setEditText("100");
    mainFrm.cobZoomTag = 100;
    window->showMaximized();
    // Comes after the zoom is set, as the first snapshot records it.
    window->StartHistory(QStringLiteral("NewCard"));
    window->DesignForm->SetActive(true);
    // Showing the window may already have activated it; running this again does no harm, since
    // selectTab finds the existing tab.
    window->FormActivate();
    return window;
}
