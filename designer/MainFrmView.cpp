// The view commands of the main window: side selector, zoom, design grid, lock and document tabs.
#include "designer/ChildFrm.h"
#include "designer/MainFrm.h"
#include "platform/DsnStage.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

// The handlers hang on clicked and triggered, which setChecked does not send. They can therefore
// set the check marks of paired controls without calling one another again.
void TMainFrm::connectViewCommands() {
    for (QRadioButton* side : {RBFront, RBBack, RBPageBg})
        connect(side, &QRadioButton::clicked, this, &TMainFrm::RBFrontClick);
    // Without this, pressing Enter would add each typed percentage to the list.
    cobZoom->setInsertPolicy(QComboBox::NoInsert);
    cobZoom->setCompleter(nullptr); // typed values are taken as typed, not completed from the list
    cobZoom->installEventFilter(this);
    connect(cobZoom, &QComboBox::activated, this, &TMainFrm::cobZoomSelect);
    // If Enter also sends activated, the second call finds the zoom unchanged and only rewrites
    // the text.
    connect(cobZoom->lineEdit(), &QLineEdit::returnPressed, this, &TMainFrm::cobZoomSelect);
    connect(TZoomOut, &QToolButton::clicked, this, &TMainFrm::TZoomOutClick);
    connect(MZoomOut, &QAction::triggered, this, &TMainFrm::TZoomOutClick);
    connect(TZoomIn, &QToolButton::clicked, this, &TMainFrm::TZoomInClick);
    connect(MZoomIn, &QAction::triggered, this, &TMainFrm::TZoomInClick);
    connect(TCancelZoom, &QToolButton::clicked, this, &TMainFrm::TCancelZoomClick);
    connect(MCancelZoom, &QAction::triggered, this, &TMainFrm::TCancelZoomClick);
    connect(MDisplayGrid, &QAction::triggered, this, &TMainFrm::MDisplayGridClick);
    connect(TDisplayGrid, &QToolButton::clicked, this, &TMainFrm::MDisplayGridClick);
    connect(MLock, &QAction::triggered, this, &TMainFrm::MLockClick);
    connect(TLock, &QToolButton::clicked, this, &TMainFrm::TLockClick);
    acLockSigle->setCheckable(true);
    connect(PageControl, &QTabBar::currentChanged, this, &TMainFrm::PageControlChange);
}

// currentSubWindow still names the document when the application itself is not in front, where
// activeSubWindow would give null. A subwindow of another type yields null as well.
TChildFrm* TMainFrm::ActiveDocument() const {
    return qobject_cast<TChildFrm*>(mdiArea_->currentSubWindow());
}

TChildFrm* TMainFrm::WritableDocument() const {
    TChildFrm* document = ActiveDocument();
    return document && document->Writable() ? document : nullptr;
}

void TMainFrm::RBFrontClick() {
    TChildFrm* document = ActiveDocument();
    if (!document)
        return;
    acCopyAllFromSide->setEnabled(document->Writable() && !RBPageBg->isChecked());
    document->DesignForm->ClearSelection();
    // The flag is up exactly while ShowSide runs, so code reached from there can tell a side
    // switch from other changes.
    SwitchingSide = true;
    document->ShowSide(RBPageBg->isChecked() ? 3 : RBBack->isChecked() ? 2 : 1);
    SwitchingSide = false;
}

// Takes the shown number as the zoom that cobZoomSelect compares with, at least 30. Text that is
// no number leaves the old value.
void TMainFrm::cobZoomEnter() {
    bool ok = false;
    const int value = cobZoom->currentText().toInt(&ok);
    if (ok)
        cobZoomTag = qMax(30, value);
}

// cobZoomTag holds the zoom in force, and ZoomCard needs both it and the new one. Typing 1000 at
// 100 is cut to 400, calls ZoomCard(400, 100) and shows 400. For "abc" the bounded value is 30,
// but ok is false, so nothing is applied.
void TMainFrm::cobZoomSelect() {
    bool ok = false;
    const int value = qBound(30, cobZoom->currentText().toInt(&ok), 400);
    TChildFrm* document = ActiveDocument();
    if (!ok || !document)
        return;
    if (value != cobZoomTag) {
        document->ZoomCard(value, cobZoomTag);
        cobZoomTag = value;
    }
    cobZoom->setEditText(QString::number(value));
}

// Enlarges by 50 up to 400: 380 becomes 400, not 430.
void TMainFrm::TZoomOutClick() {
    cobZoom->setEditText(QString::number(qMin(cobZoomTag + 50, 400)));
    cobZoomSelect();
}

// Shrinks by 50 and stops at 50, though a typed value may go down to 30.
void TMainFrm::TZoomInClick() {
    cobZoom->setEditText(QString::number(qMax(cobZoomTag - 50, 50)));
    cobZoomSelect();
}

void TMainFrm::TCancelZoomClick() {
    cobZoom->setEditText("100");
    cobZoomSelect();
}

// A click changes only the control that was used, so both are set. Both stages get the grid, so it
// stays the same when the side changes.
void TMainFrm::MDisplayGridClick(bool shown) {
    MDisplayGrid->setChecked(shown);
    TDisplayGrid->setChecked(shown);
    if (TChildFrm* document = ActiveDocument()) {
        document->DsnStage->SetIsShowGrid(shown);
        document->DsnStage_Back->SetIsShowGrid(shown);
    }
}

void TMainFrm::MLockClick(bool locked) {
    if (ActiveDocument())
        setLockAll(locked);
}

void TMainFrm::TLockClick(bool locked) {
    setLockAll(locked);
}

void TMainFrm::setLockAll(bool locked) {
    MLock->setChecked(locked);
    TLock->setChecked(locked);
    if (TChildFrm* document = ActiveDocument())
        document->DesignForm->SetLockAll(locked);
}

// With no tab left the index is -1 and the tab data is empty, so the cast gives null and nothing
// is activated.
void TMainFrm::PageControlChange(int index) {
    if (auto* document = qobject_cast<TChildFrm*>(PageControl->tabData(index).value<QObject*>()))
        mdiArea_->setActiveSubWindow(document);
}
