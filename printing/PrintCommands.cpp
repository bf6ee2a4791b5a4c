#include "printing/PrintCommands.h"

#include "designer/ChildFrm.h"
#include "designer/EntryPoints.h"
#include "designer/MainFrm.h"
#include "persons/InDataQuickFrm.h"
#include "platform/DCLiteDesigner.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Multilanguage.h"
#include "printing/CardPositionOutlines.h"
#include "printing/PrintOptionFrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace PrintCommands {

namespace {

// While it lives, the document is shown at 100 %, maximised, without grid and with its
// designer switched off and marked busy; afterwards the designer and the grid come back.
class PrintingDocument {
public:
    explicit PrintingDocument(TChildFrm& document)
        : document_(document), grid_(MainFrm->MDisplayGrid->isChecked()) {
        document_.DsnStage->SetIsShowGrid(false);
        document_.DsnStage_Back->SetIsShowGrid(false);
        if (MainFrm->cobZoom->currentText() != "100")
            MainFrm->TCancelZoomClick();
        document_.showMaximized();
        document_.DesignForm->ClearSelection();
        document_.Busy = true;
        document_.DesignForm->SetActive(false);
    }
    ~PrintingDocument() {
        document_.Busy = false;
        document_.DesignForm->SetActive(true);
        document_.DsnStage->SetIsShowGrid(grid_);
        document_.DsnStage_Back->SetIsShowGrid(grid_);
    }
    PrintingDocument(const PrintingDocument&) = delete;
    PrintingDocument& operator=(const PrintingDocument&) = delete;

private:
    TChildFrm& document_;
    bool grid_;
};

TPrintOptionFrm& dialogFor(TPrintDialogMode mode) {
    PrintOptionFrm->SetMode(mode);
    PrintOptionFrm->FormShow();
    return *PrintOptionFrm;
}

void showFor(TPrintDialogMode mode) {
    TChildFrm* document = MainFrm->ActiveDocument();
    if (!document || !PrintOptionFrm)
        return;
    PrintingDocument printing(*document);
    Dialogs::ShowModal(&dialogFor(mode));
}

// The print step of the quick card: the records saved from the quick data entry window,
// from its first AutoId on, printed at once or after the dialog was shown.
void printQuickCards(qint64 firstAutoId, bool setParameters) {
    TChildFrm* document = MainFrm->ActiveDocument();
    if (!document || !PrintOptionFrm)
        return;
    PrintingDocument printing(*document);
    TPrintOptionFrm& dialog = *PrintOptionFrm;
    dialog.SetMode(pmPrint);
    dialog.RBDataBaseCard->setChecked(true);
    dialog.RBMFTJ->setChecked(true);
    TQueryEntry entry;
    entry.readable = GetLangStr("QueryFromAutoId", QStringLiteral("自动编号 大于等于 %1")).arg(firstAutoId);
    entry.column = QStringLiteral("AutoId");
    entry.fieldKind = TFieldKind::Integer;
    entry.compare = TCompare::GreaterEqual;
    entry.value = firstAutoId;
    dialog.SetConditions({entry});
    dialog.SetSheetEnabled(dialog.TabSheet1, false);
    dialog.FormShow();
    if (setParameters)
        Dialogs::ShowModal(&dialog);
    else
        dialog.btnPrintClick();
    dialog.SetSheetEnabled(dialog.TabSheet1, true);
    dialog.PageControl1->setCurrentIndex(0);
}

// 快捷制卡: new persons entered into the database chosen on the main window, then their cards.
void quickCard() {
    if (MainFrm->cobDBLst->currentIndex() < 0)
        return;
    if (!InDataQuickFrm)
        InDataQuickFrm = new TInDataQuickFrm(MainFrm);
    InDataQuickFrm->lbDBName->setText(MainFrm->cobDBLst->currentText());
    if (Dialogs::ShowModal(InDataQuickFrm) != QDialog::Accepted)
        return;
    printQuickCards(InDataQuickFrm->FirstSavedAutoId(), InDataQuickFrm->ckSetParam->isChecked());
}

void showCardPositions();

void pageBackgroundSetup() {
    TChildFrm* document = MainFrm->ActiveDocument();
    if (!document || !PrintOptionFrm)
        return;
    MainFrm->RBPageBg->click();
    if (Dialogs::ShowModal(&dialogFor(pmPageSetup)) == QDialog::Accepted) {
        MainFrm->ckShowCard->setChecked(true);
        showCardPositions();
    }
}

// The check box 显示证卡位置: the page background with or without the card positions.
void showCardPositions() {
    TChildFrm* document = MainFrm->ActiveDocument();
    if (!document || !PrintOptionFrm)
        return;
    MainFrm->RBPageBg->click();
    TCardPositionOutlines::Show(*document, *PrintOptionFrm, MainFrm->ckShowCard->isChecked());
}

} // namespace

void Connect() {
    TEntryPoints& entries = EntryPoints();
    entries.PrintCard = [] { showFor(pmPrint); };
    entries.SaveAsPicture = [] { showFor(pmSaveAsPicture); };
    entries.PrintFree = [] { showFor(pmFreePrint); };
    entries.QuickCard = quickCard;
    entries.PageBackgroundSetup = pageBackgroundSetup;
    entries.ShowCardPositions = showCardPositions;
}

} // namespace PrintCommands
