// Which commands the main window offers in the no-document, document and selection states.
#include "designer/MainFrm.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Enables or disables actions and controls alike.
void enableCommands(std::initializer_list<QObject*> commands, bool enabled) {
    for (QObject* command : commands) {
        if (auto* action = qobject_cast<QAction*>(command))
            action->setEnabled(enabled);
        else if (auto* control = qobject_cast<QWidget*>(command))
            control->setEnabled(enabled);
    }
}

} // namespace

void TMainFrm::DisableDocumentActions() {
    documentWritable_ = false;
    enableCommands({pnlSideSel, asInsertPsd, acLeft, acCenter, acRight, acTop, acVCenter, acBottom, acHS, AcVs,
                acLeftByCard, acCenterByCard, acRightByCard, acTopbyCard, acVCenterByCard, acBottomByCard, acFWidth,
                acFHeight, acSameSizeAsCard, acLockSigle, AcFront, AcBack, AcCopy, AcDelete, acFont, acColor,
                acImageDeal, acSave, acSaveAs, AcSaveASTpl, acSaveToPic, AcPrint, AcPrintFree, acInDataFast,
                AcCardSize, acPwdSet, acPasterFromClp, acCopyScreen, acCopyAllFromSide, acUndo, acRedo,
                MInsertVemtuLabel, MInsertQZFLabel, MInsertVemtuArcLabel, MInsertVemtuMutiLabel, MInsert3DWord,
                MInsertVemtuShape, MInsertLine, MInsertPic, MInsertMaskPic, MInsertTable, MInsertBarCode1,
                MInsertBarCode2, QRCode, M_InsertDES, MInsertChar, TLock, MLock, TZoomOut, TZoomIn, TCancelZoom,
                MZoomOut, MZoomIn, MCancelZoom, cobZoom, TDisplayGrid, MDisplayGrid, MGridSetup},
               false);
    cobZoom->setEditText({});
}

void TMainFrm::EnableDocumentActions(bool writeAccess) {
    documentWritable_ = writeAccess;
    enableCommands({pnlSideSel, acSaveAs, AcSaveASTpl, acSaveToPic, AcPrint, AcPrintFree, acInDataFast, TZoomOut, TZoomIn,
                TCancelZoom, MCancelZoom, MZoomOut, MZoomIn, cobZoom, TDisplayGrid, MDisplayGrid, MGridSetup},
               true);
    enableCommands({asInsertPsd, AcCardSize, acPwdSet, acPasterFromClp, acCopyScreen, MInsertVemtuLabel, MInsertQZFLabel,
                MInsertVemtuArcLabel, MInsertVemtuMutiLabel, MInsert3DWord, MInsertVemtuShape, MInsertLine, MInsertPic,
                MInsertMaskPic, MInsertTable, MInsertBarCode1, MInsertBarCode2, QRCode, M_InsertDES, MInsertChar,
                PanelTool, TLock, MLock},
               writeAccess);
    acCopyAllFromSide->setEnabled(writeAccess && !RBPageBg->isChecked());
}

void TMainFrm::UpdateSelectionActions(int selectedCount, bool writeAccess, const QObject* firstSelected) {
    const int n = selectedCount;
    enableCommands({acLeft, acCenter, acRight, acTop, acVCenter, acBottom, acHS, AcVs}, n >= 2);
    enableCommands({acLeftByCard, acCenterByCard, acRightByCard, acTopbyCard, acVCenterByCard, acBottomByCard, acFWidth,
                acFHeight, acSameSizeAsCard, AcCopy, AcDelete},
               n >= 1);
    enableCommands({acLockSigle, AcFront, AcBack}, n == 1);
    enableCommands({acFont, acColor}, n >= 1 && writeAccess);
    acImageDeal->setEnabled(n == 1 && writeAccess && firstSelected && firstSelected->inherits("TVemtuGDIImage"));
}
