// The person window's commands that import and export photo files and edit the picture links.

#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/PhotoExport.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonsFrm.h"
#include "persons/PhotoInputFrm.h"
#include "persons/PhotoLstFrm.h"
#include "persons/PhotoOutFrm.h"
#include "platform/Application.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSignalBlocker>

using PersonRecords::Photo;

// Runs the import dialog for one photo slot, then brings the grid and the preview up to date. The
// dialog writes photos and records itself, so the model has to be refreshed once it is accepted; a
// cancelled dialog leaves the grid as it is.
void TPersonsFrm::ImportPhotos(Photo photo) {
    if (!QryMain->isOpen())
        return;
    const bool multiSelect = DBGMain->multiSelect();
    // Multi-select is off only while the dialog is open. The old setting goes back before the
    // result is tested, so the cancel path restores it too.
    DBGMain->setMultiSelect(false);
    TPhotoInputFrm input(QryMain, programFolder_, this);
    input.SetTargetPhoto(photo);
    const int result = Dialogs::ShowModal(&input);
    DBGMain->setMultiSelect(multiSelect);
    if (result != QDialog::Accepted)
        return;
    try {
        QryMain->refresh();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
    DBGMain->setCurrentIndex(QryMain->index(0, 0));
    // Called directly because the photo bytes may have changed even when the cursor already stood
    // on the first row.
    QryPhotoAfterScroll();
}

// Collects model row numbers, either all of them or just the current one, and hands them to
// PhotoExport with the naming field, the slot and the folder.
void TPersonsFrm::ExportPhotos(Photo photo, bool allRecords) {
    if (QryMain->rowCount() == 0)
        return;
    TPhotoOutFrm dialog(QryMain, this);
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    QList<int> rows;
    if (allRecords) {
        for (int row = 0; row < QryMain->rowCount(); ++row)
            rows.append(row);
    } else {
        // currentRow() cannot be -1 here, since an empty table has already returned above.
        rows.append(currentRow());
    }
    try {
        const bool overwrite = dialog.CheckBox1->isChecked();
        // Decides about a file that already exists. With the overwrite box ticked it answers true
        // at once and no question is shown; otherwise only Yes allows the overwrite.
        const auto replace = [overwrite](const QString& path) {
            return overwrite ||
                   Dialogs::MessageBox(QDir::toNativeSeparators(path) +
                                           GetLangStr(QStringLiteral("PhotoExistsOverwrite"),
                                                      QStringLiteral("已经存在，是否覆盖！？")),
                                       InformationTitle(),
                                       int(Dialogs::MB_YESNO) | Dialogs::MB_ICONQUESTION) == Dialogs::IDYES;
        };
        const PhotoExport::Result result = PhotoExport::ExportPhotos(
            *QryMain, rows, dialog.cobFName->currentIndex(), photo, dialog.Folder(), replace);
        Dialogs::MessageBox(PhotoExport::ResultText(result, !allRecords), Application::Title());
    } catch (const std::exception& error) {
        Dialogs::MessageBox(QString::fromUtf8(error.what()), Application::Title(), Dialogs::MB_ICONERROR);
    }
}

void TPersonsFrm::MOtherPhotoClick() {
    if (CurrentDBPath.isEmpty())
        return;
    {
        // The inner block destroys the dialog before the list is read again.
        TPhotoLstFrm links(this);
        Dialogs::ShowModal(&links);
    }
    const int previous = cobPhotoLst->currentIndex();
    try {
        ImageLstQuery.Refresh();
        fillPhotoList();
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
    {
        // Refilling may shorten the list, so the old position is kept only if it still exists:
        // with previous 4 and four entries left, entry 0 is chosen. Signals are blocked so that
        // the change is handled once, by the direct call below.
        const QSignalBlocker blocker(cobPhotoLst);
        cobPhotoLst->setCurrentIndex(previous < cobPhotoLst->count() ? previous : 0);
    }
    cobPhotoLstChange();
}
