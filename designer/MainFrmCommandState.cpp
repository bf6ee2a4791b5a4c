// Which commands the main window offers in the no-document, document and selection states.
#include "designer/MainFrm.h"

#include "designer/ImageCommands.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A template serves both lists because QAction and QWidget each have setEnabled but inherit it
// from no common base. The pointers are dereferenced unchecked, so the window's actions and
// controls must exist before a state method runs.
template <class Command> void enable(const QList<Command*>& commands, bool enabled) {
    for (Command* command : commands)
        command->setEnabled(enabled);
}

} // namespace

// These commands line elements up with one another and so need two selected; the ones in
// alignmentToCard need only one. That is why the two lists are kept apart.
QList<QAction*> TMainFrm::alignmentBetweenElements() const {
    const QList<QAction*> actions = {acLeft, acCenter, acRight, acTop, acVCenter, acBottom, acHS, AcVs};
    return actions;
}

QList<QAction*> TMainFrm::alignmentToCard() const {
    const QList<QAction*> actions = {acLeftByCard, acCenterByCard,  acRightByCard,
                                     acTopbyCard,  acVCenterByCard, acBottomByCard};
    return actions;
}

QList<QAction*> TMainFrm::insertItems() const {
    const QList<QAction*> items = {MInsertVemtuLabel,
                                   MInsertQZFLabel,
                                   MInsertVemtuArcLabel,
                                   MInsertVemtuMutiLabel,
                                   MInsert3DWord,
                                   MInsertVemtuShape,
                                   MInsertLine,
                                   MInsertPic,
                                   MInsertMaskPic,
                                   MInsertTable,
                                   MInsertBarCode1,
                                   MInsertBarCode2,
                                   QRCode,
                                   M_InsertDES,
                                   MInsertChar};
    return items;
}

// Clearing documentWritable_ also keeps insertMenuShown from turning paste back on while no
// document is open. EnableDocumentActions does not undo everything here: it leaves acSave, acUndo,
// acRedo and the selection commands as they are.
void TMainFrm::DisableDocumentActions() {
    documentWritable_ = false;
    const QList<QAction*> documentActions = {
        asInsertPsd,  acFWidth,   acFHeight,   acSameSizeAsCard, acLockSigle,  AcFront,
        AcBack,       AcCopy,     AcDelete,    acFont,           acColor,      acImageDeal,
        acSave,       acSaveAs,   AcSaveASTpl, acSaveToPic,      AcPrint,      AcPrintFree,
        acInDataFast, AcCardSize, acPwdSet,    acPasterFromClp,  acCopyScreen, acCopyAllFromSide,
        acUndo,       acRedo,     MLock,       MZoomOut,         MZoomIn,      MCancelZoom,
        MDisplayGrid, MGridSetup};
    const QList<QWidget*> documentControls = {pnlSideSel,  TLock,   TZoomOut,    TZoomIn,
                                              TCancelZoom, cobZoom, TDisplayGrid};
    enable(documentActions, false);
    enable(alignmentBetweenElements(), false);
    enable(alignmentToCard(), false);
    enable(insertItems(), false);
    enable(documentControls, false);
    // An empty text is no number, so cobZoomSelect would ignore it. The last zoom in cobZoomTag is
    // kept.
    cobZoom->setEditText({});
}

// Write commands are set to writeAccess rather than just switched on, so moving from a writable
// card to a read-only one turns them off again. Commands that depend on the selection are left to
// UpdateSelectionActions.
void TMainFrm::EnableDocumentActions(bool writeAccess) {
    documentWritable_ = writeAccess;
    const QList<QAction*> alwaysActions = {acSaveAs,    AcSaveASTpl,  acSaveToPic, AcPrint,
                                           AcPrintFree, acInDataFast, MCancelZoom, MZoomOut,
                                           MZoomIn,     MDisplayGrid, MGridSetup};
    const QList<QWidget*> alwaysControls = {pnlSideSel,  TZoomOut, TZoomIn,
                                            TCancelZoom, cobZoom,  TDisplayGrid};
    const QList<QAction*> writeActions = {asInsertPsd,     AcCardSize,   acPwdSet,
                                          acPasterFromClp, acCopyScreen, MLock};
    const QList<QWidget*> writeControls = {PanelTool, TLock};
    enable(alwaysActions, true);
    enable(alwaysControls, true);
    enable(writeActions, writeAccess);
    enable(insertItems(), writeAccess);
    enable(writeControls, writeAccess);
    // The status bar's card size link is the card size command's second way in.
    lbCardSize_Set->setEnabled(writeAccess);
    // The page background takes no copy from another side, so the checked side counts too.
    // RBFrontClick repeats this test whenever the user changes side.
    acCopyAllFromSide->setEnabled(writeAccess && !RBPageBg->isChecked());
}

// With three elements selected on a writable card n is 3: alignment, size and style commands are
// on, single-element ones off. On a read-only card n is 0 and everything here goes off, whatever
// is selected.
void TMainFrm::UpdateSelectionActions(int selectedCount, bool writeAccess, const QObject* firstSelected) {
    // Every selection command changes the card: a read-only card offers none of them.
    const int n = writeAccess ? selectedCount : 0;
    const QList<QAction*> sizes = {acFWidth, acFHeight, acSameSizeAsCard, AcCopy, AcDelete};
    const QList<QAction*> single = {acLockSigle, AcFront, AcBack};
    const QList<QAction*> style = {acFont, acColor};
    enable(alignmentBetweenElements(), n >= 2);
    enable(alignmentToCard(), n >= 1);
    enable(sizes, n >= 1);
    enable(single, n == 1);
    enable(style, n >= 1);
    // The && hands firstSelected on only when exactly one element is selected, so its value does
    // not matter for an empty or multiple selection.
    acImageDeal->setEnabled(n == 1 && ImageCommands::EditsPictureOf(firstSelected));
}
