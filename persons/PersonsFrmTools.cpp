// The person window's commands that open the record tools.

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/BatchEditFrm.h"
#include "persons/CardFieldsFrm.h"
#include "persons/DataBatchInputFrm.h"
#include "persons/DataFindFrm.h"
#include "persons/DataInput_otherFrm.h"
#include "persons/DataOutFrm.h"
#include "persons/ImportDataFrm.h"
#include "persons/InDataQuickFrm.h"
#include "persons/PersonAutoBhFrm.h"
#include "persons/PersonSingleRecFrm.h"
#include "persons/PersonsFrm.h"
#include "persons/WageTBPrintFrm.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The actions must already exist when this runs, as connect can't attach a slot to a null sender.
void TPersonsFrm::connectRecordTools() {
    connect(btnSingleRec, &QAction::triggered, this, &TPersonsFrm::btnSingleRecClick);
    connect(MDataBatchInput, &QAction::triggered, this, &TPersonsFrm::MDataBatchInputClick);
    connect(MBatchEdit, &QAction::triggered, this, &TPersonsFrm::MBatchEditClick);
    connect(MSearch, &QAction::triggered, this, &TPersonsFrm::btnSearchClick);
    connect(N8, &QAction::triggered, this, &TPersonsFrm::N8Click);
    connect(btnEditFName, &QAction::triggered, this, &TPersonsFrm::btnEditFNameClick);
    connect(MPrint, &QAction::triggered, this, &TPersonsFrm::MPrintClick);
    connect(btnInputData, &QAction::triggered, this, &TPersonsFrm::btnInputDataClick);
    connect(ExcelCSV1, &QAction::triggered, this, &TPersonsFrm::ExcelCSV1Click);
    connect(N1, &QAction::triggered, this, &TPersonsFrm::N1Click);
}

// Gives -1 only for an empty table, so a caller's test for a negative row is really a test for
// having no records. With rows but no current cell the grid reports row -1, and this becomes 0,
// the first record.
int TPersonsFrm::currentRow() const {
    if (QryMain->rowCount() == 0)
        return -1;
    return std::max(DBGMain->currentIndex().row(), 0);
}

// Opens the quick entry window on the current database, then reloads and goes to the last record
// if something was saved.
void TPersonsFrm::N21Click() {
    if (CurrentDBPath.isEmpty())
        return;
    // The window is held in a shared pointer and reused if it is already there. Its labels are
    // therefore set before each showing.
    if (!InDataQuickFrm)
        InDataQuickFrm = new TInDataQuickFrm(this);
    InDataQuickFrm->ckSetParam->hide();
    InDataQuickFrm->btnOK->setText(GetLangStr("QuickSave", QStringLiteral("保存")));
    InDataQuickFrm->lbDBName->setText(CurrentDBPath);
    // The result is kept in a local variable because the window is released straight afterwards.
    const bool saved = Dialogs::ShowModal(InDataQuickFrm) == QDialog::Accepted;
    FreeInDataQuickFrm();
    // Reloads whatever the result was. A failed load returns early, so the cursor code below never
    // works on rows that could not be read.
    try {
        LoadRecords();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
        return;
    }
    if (saved && QryMain->rowCount() > 0) {
        // Picks column 1 where there is one, so ten rows and five columns give row 9, column 1.
        // With the order column alone, min(1, 0) gives column 0.
        const QModelIndex last =
            QryMain->index(QryMain->rowCount() - 1, std::min(1, QryMain->columnCount() - 1));
        DBGMain->setCurrentIndex(last);
        DBGMain->scrollTo(last);
    }
}

void TPersonsFrm::btnSingleRecClick() {
    if (!QryMain->isOpen())
        return;
    const bool multiSelect = DBGMain->multiSelect();
    // The single record window works on this same grid, so multi-select is off until it closes and
    // is then put back as it was.
    DBGMain->setMultiSelect(false);
    TPersonSingleRecFrm single(QryMain, DBGMain, this);
    Dialogs::ShowModal(&single);
    DBGMain->setMultiSelect(multiSelect);
}

void TPersonsFrm::MDataBatchInputClick() {
    if (!QryMain->isOpen())
        return;
    TDataBatchInputFrm input(this);
    input.DataSet = QryMain;
    input.CurrentRow = currentRow();
    const QList<PersonRecordModel::QueryField> fields = QryMain->queryFields();
    // The first two query fields are not offered. With five fields, indexes 2 to 4 are listed, so
    // entry n of the box stands for field n + 2; code that reads the box has to allow for this.
    for (qsizetype i = 2; i < fields.size(); ++i)
        input.cobFieldName->addItem(fields[i].label);
    input.cobFieldName->setCurrentIndex(0);
    Dialogs::ShowModal(&input);
}

// Unlike most of the tools here, this one tells the user when there are no records instead of
// returning silently.
void TPersonsFrm::MBatchEditClick() {
    if (QryMain->rowCount() == 0) {
        Dialogs::MessageBox(GetLangStr("EmptyData", QStringLiteral("空数据！")), NoticeTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    TBatchEditFrm edit(QryMain, this);
    if (Dialogs::ShowModal(&edit) != QDialog::Accepted)
        return;
    try {
        // The edit window's changes show in the grid only after the model is read again.
        QryMain->refresh();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

// Lets the user build a condition, then runs it. The dialog hands it back through DialogResultText
// and DialogResultParams, not through its modal result.
void TPersonsFrm::btnSearchClick() {
    if (!QryMain->isOpen())
        return;
    // Cleared before the dialog opens, because an empty text afterwards is the sign of no search.
    // A leftover condition would run the previous search again when the user cancels.
    DialogResultText.clear();
    DialogResultParams.clear();
    TDataFindFrm find(this);
    find.DataSet = QryMain->queryFields();
    // Field 0 is left out, so entry n of the box stands for DataSet[n + 1]. The batch input
    // command above uses a different offset.
    for (qsizetype i = 1; i < find.DataSet.size(); ++i)
        find.cobFieldName->addItem(find.DataSet[i].label);
    find.cobFieldName->setCurrentIndex(0);
    Dialogs::ShowModal(&find);
    if (DialogResultText.isEmpty())
        return;
    const WaitCursor wait;
    try {
        // The photo filter is passed along with the condition. LoadRecords passes the filter
        // alone, so changing the filter later does not carry this condition over.
        QryMain->find(DialogResultText, DialogResultParams, photoFilter());
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
}

void TPersonsFrm::N8Click() {
    if (!QryMain->isOpen())
        return;
    // Receives the current row as well as the model; the row is -1 when the open table has no
    // records. Nothing is reloaded here afterwards.
    TPersonAutoBhFrm numbering(QryMain, currentRow(), this);
    Dialogs::ShowModal(&numbering);
}

void TPersonsFrm::btnEditFNameClick() {
    if (CurrentDBPath.isEmpty())
        return;
    // The try block covers both building and running the dialog, so an error from either is
    // reported and ends the command.
    try {
        TCardFieldsFrm fields(this);
        if (Dialogs::ShowModal(&fields) != QDialog::Accepted)
            return;
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
        return;
    }
    // Reached only after an accepted dialog. The set of fields may have changed, so the database
    // is selected again and not merely refreshed.
    LstViewDBSelectItem();
}

void TPersonsFrm::MPrintClick() {
    if (!QryMain->isOpen())
        return;
    TWageTBPrintFrm report(QryMain, programFolder_, this);
    Dialogs::ShowModal(&report);
}

void TPersonsFrm::btnInputDataClick() {
    if (!QryMain->isOpen())
        return;
    TImportDataFrm import(QryMain, this);
    // Rows are loaded again only after an accepted import, and under the filter in force, so
    // imported records that don't match it stay hidden.
    if (Dialogs::ShowModal(&import) == QDialog::Accepted)
        filterChanged();
}

void TPersonsFrm::ExcelCSV1Click() {
    if (!QryMain->isOpen())
        return;
    // The filter is set to all records before the wizard gets the model, so it does not start from
    // a filtered set.
    RBAll->setChecked(true);
    TDataInput_otherFrm wizard(QryMain, this);
    Dialogs::ShowModal(&wizard);
    // The wizard's result is not looked at; the records are loaded again even after a cancel.
    filterChanged();
}

void TPersonsFrm::N1Click() {
    if (!QryMain->isOpen())
        return;
    TDataOutFrm exportWindow(DBGMain, QryMain, this);
    // Only the last extension is dropped: a database named "cards.v2.db" suggests "cards.v2".
    exportWindow.DefaultXlsName = QFileInfo(CurrentDBPath).completeBaseName();
    Dialogs::ShowModal(&exportWindow);
}
