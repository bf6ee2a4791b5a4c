// The person window's database list.

#include "designer/DatabaseSwitch.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonDatabase.h"
#include "persondata/PersonDatabaseFiles.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonMessages.h"
#include "persons/PersonsFrm.h"
#include "platform/CommaText.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

using namespace Dialogs;

namespace {

// The filter of the database file dialogs.
QString databaseFilter() {
    return GetLangStr(QStringLiteral("DatabaseFilter"), QStringLiteral("Brevolant数据库文件(*.jDB)"));
}

void warn(const QString& text) {
    MessageBox(text, WarningTitle(), MB_ICONERROR);
}

// Column 1 holds the folder with its closing separator and column 0 the file name, so plain
// joining restores the path. The entries keep no other copy of it, so changing either column's
// text would change which file is opened.
QString fullPath(const QTreeWidgetItem* item) {
    return item->text(1) + item->text(0);
}

// A chosen file name without an extension gets the database extension.
QString withDatabaseExtension(const QString& path) {
    // An empty path, as from a cancelled dialog, stays empty so callers can still test for it.
    // "staff" becomes "staff.jDB", while "staff.bak" keeps its own extension.
    return path.isEmpty() || !QFileInfo(path).suffix().isEmpty() ? path : path + ".jDB";
}

} // namespace

// An entry shows the file name, then its folder with a separator at the end.
QTreeWidgetItem* TPersonsFrm::makeDatabaseEntry(const QString& path) const {
    const QFileInfo file(path);
    auto* item = new QTreeWidgetItem({file.fileName(), AddBackslash(file.absolutePath())});
    item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    return item;
}

void TPersonsFrm::fillDatabaseList() {
    LstViewDB->clear();
    for (const QString& path : PersonDatabaseFiles::databaseList(programFolder_, false))
        LstViewDB->addTopLevelItem(makeDatabaseEntry(path));
}

// Prefers the entry of CurrentDBPath, compared without regard to case, and falls back to the first
// one. With an empty list topLevelItem(0) is null, and the current path is cleared instead.
void TPersonsFrm::selectStartEntry() {
    QTreeWidgetItem* start = LstViewDB->topLevelItem(0);
    for (int i = 0; i < LstViewDB->topLevelItemCount(); ++i) {
        if (fullPath(LstViewDB->topLevelItem(i)).compare(CurrentDBPath, Qt::CaseInsensitive) == 0)
            start = LstViewDB->topLevelItem(i);
    }
    // Selecting makes the entry current; a refused one leaves the current database as it is.
    if (start)
        LstViewDB->setCurrentItem(start);
    else
        CurrentDBPath.clear();
}

QString TPersonsFrm::selectedPath() const {
    const QList<QTreeWidgetItem*> selected = LstViewDB->selectedItems();
    return selected.isEmpty() ? QString() : fullPath(selected.front());
}

// Selects a database's entry without switching to it.
void TPersonsFrm::selectEntry(const QString& path) {
    // Without the blocker, putting the selection back after a refused switch would run
    // LstViewDBSelectItem again. A path that is not in the list leaves nothing selected.
    const QSignalBlocker blocker(LstViewDB);
    LstViewDB->clearSelection();
    for (int i = 0; i < LstViewDB->topLevelItemCount(); ++i) {
        if (fullPath(LstViewDB->topLevelItem(i)).compare(path, Qt::CaseInsensitive) == 0)
            LstViewDB->setCurrentItem(LstViewDB->topLevelItem(i));
    }
}

bool TPersonsFrm::isListed(const QString& path) const {
    for (int i = 0; i < LstViewDB->topLevelItemCount(); ++i) {
        if (fullPath(LstViewDB->topLevelItem(i)).compare(path, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Loads the selected database in a fixed order: check the file, switch, then refill the photo
// list, the columns and the records. A missing file is reported before any switch, so the current
// database stays in use.
void TPersonsFrm::LstViewDBSelectItem() {
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    pnlDetail->setEnabled(!QFileInfo(path).fileName().isEmpty());
    if (!QFileInfo(path).isFile()) {
        warn(GetLangStr(QStringLiteral("DBFileMissing"), QStringLiteral("文件不存在!")));
        return;
    }
    // After a refused switch the selection returns to the database still in use, so the list and
    // the grid agree. The steps below rely on CurrentDBPath and must come after the switch.
    if (!DatabaseSwitch::switchTo(path)) {
        selectEntry(CurrentDBPath);
        return;
    }
    try {
        ImageLstQuery.Open();
        fillPhotoList();
        BuildGridColumns();
        LoadRecords();
        setWindowTitle(GetLangStr("CurDB", QStringLiteral("当前数据文件--")) +
                       QFileInfo(CurrentDBPath).fileName());
    } catch (const DatabaseError& error) {
        // An error may come after part of the loading is done; closing the model keeps the grid
        // from showing records that do not belong to the finished state.
        QryMain->close();
        warn(DatabaseErrorText(error));
        return;
    }
    if (isVisible())
        DBGMain->setFocus();
}

void TPersonsFrm::fillPhotoList() {
    // Clearing and refilling would otherwise report changes of the preview choice while the list
    // is half built. The final choice of the first item is silent too.
    const QSignalBlocker blocker(cobPhotoLst);
    cobPhotoLst->clear();
    const QString builtInPhotos = CommaText::join(
        {GetLangStr("Photo1", QStringLiteral("图像1")), GetLangStr("Photo2", QStringLiteral("图像2"))});
    cobPhotoLst->addItems(CommaText::split(GetImageLstItems(CurrentDBPath, builtInPhotos)));
    cobPhotoLst->setCurrentIndex(0);
}

// Paths are written in the order shown, so this has to follow every change of the list, moves
// included.
void TPersonsFrm::SaveDatabaseList() {
    QStringList paths;
    for (int i = 0; i < LstViewDB->topLevelItemCount(); ++i)
        paths.append(fullPath(LstViewDB->topLevelItem(i)));
    PersonDatabaseFiles::saveDatabaseList(programFolder_, paths);
}

void TPersonsFrm::insertDatabaseEntry(const QString& path) {
    QTreeWidgetItem* item = makeDatabaseEntry(path);
    const QList<QTreeWidgetItem*> selected = LstViewDB->selectedItems();
    // The new entry takes the selected one's place and pushes it down: with index 2 selected, the
    // new entry gets 2 and the old one moves to 3.
    const int position = selected.isEmpty() ? 0 : LstViewDB->indexOfTopLevelItem(selected.front());
    {
        const QSignalBlocker blocker(LstViewDB);
        LstViewDB->insertTopLevelItem(position, item);
        LstViewDB->clearSelection();
    }
    // Done after the blocker has ended, so that this selection is reported and loads the database.
    // The cleared selection above makes it count as a change.
    LstViewDB->setCurrentItem(item);
    SaveDatabaseList();
}

// Shared by creating and saving under another name; copyTo does the actual work and returns false
// on failure. The entry is added only after the file has been made, since selecting it checks that
// the file exists.
void TPersonsFrm::addCopiedDatabase(const QString& failureText,
                                    const std::function<bool(const QString&)>& copyTo) {
    const QString path = withDatabaseExtension(SaveFile(QString(), databaseFilter()));
    if (path.isEmpty())
        return;
    // Both tests are needed: an existing file must not be overwritten, and a listed path whose
    // file is gone would otherwise appear twice.
    if (QFileInfo::exists(path) || isListed(path)) {
        warn(failureText);
        return;
    }
    // The shared connection and the grid's model are closed before copyTo runs, because the file
    // to be copied may be the one that is open.
    SharedConnection().close();
    QryMain->close();
    if (!copyTo(path)) {
        warn(failureText);
        return;
    }
    insertDatabaseEntry(path);
}

void TPersonsFrm::N31Click() {
    addCopiedDatabase(PersonMessages::NewDatabaseFailed(), [this](const QString& path) {
        return PersonDatabase(programFolder_).createDatabase(path);
    });
}

// Lists an existing file where it lies, without copying it. Duplicates are turned away before
// DatabaseSwitch::accept examines the file, and a refused file never reaches the list.
void TPersonsFrm::N30Click() {
    const QString path = OpenFile(QString(), databaseFilter());
    if (path.isEmpty())
        return;
    if (isListed(path)) {
        warn(GetLangStr(QStringLiteral("DBFileListed"), QStringLiteral("文件已经存在！")));
        return;
    }
    if (!DatabaseSwitch::accept(path))
        return;
    insertDatabaseEntry(path);
}

void TPersonsFrm::N36Click() {
    const QString source = selectedPath();
    if (source.isEmpty())
        return;
    // The source path is captured by value before the file dialog opens, so the copy is taken from
    // the entry selected at the time of the command.
    addCopiedDatabase(PersonMessages::SaveDatabaseFailed(),
                      [source](const QString& path) { return QFile::copy(source, path); });
}

void TPersonsFrm::updateDatabaseMenu() {
    const QString path = selectedPath();
    if (!path.isEmpty())
        MDeleteDB->setEnabled(!PersonDatabaseFiles::isDefaultDatabase(path));
}

// Asks two separate questions: the first removes the entry from the list, the second, put only
// when the file exists, deletes the file itself. Answering no to the second keeps the file on
// disk, where N30Click can list it again. The default database is refused here as well as in the
// menu.
void TPersonsFrm::MDeleteDBClick() {
    const QList<QTreeWidgetItem*> selected = LstViewDB->selectedItems();
    if (selected.isEmpty() || PersonDatabaseFiles::isDefaultDatabase(fullPath(selected.front())))
        return;
    if (MessageBox(PersonMessages::ConfirmDeleteDatabaseEntry(), InformationTitle(),
                   int(MB_YESNO) | MB_ICONQUESTION) != IDYES)
        return;
    // Path and position are read now because deleting the item below makes them unreachable.
    const QString path = fullPath(selected.front());
    const int position = LstViewDB->indexOfTopLevelItem(selected.front());
    {
        // Removing the entry moves the selection on silently; the entry above is chosen below.
        const QSignalBlocker blocker(LstViewDB);
        delete selected.front();
        LstViewDB->clearSelection();
    }
    // The file may be the open database, and an open file cannot be removed on Windows, so the
    // connection is closed before the deletion.
    SharedConnection().close();
    QryMain->close();
    if (QFileInfo::exists(path) &&
        MessageBox(PersonMessages::ConfirmDeleteDatabaseFile(), InformationTitle(), MB_YESNO) == IDYES &&
        !QFile::remove(path)) {
        warn(GetLangStr("DelError", QStringLiteral("删除数据库资料失败？")));
        return;
    }
    if (LstViewDB->topLevelItemCount() > 0) {
        // Removing index 3 selects index 2; removing index 0 selects the entry that has moved up
        // into its place. This runs with signals on, so the chosen database is loaded.
        LstViewDB->setCurrentItem(LstViewDB->topLevelItem(std::max(position - 1, 0)));
    } else {
        // With no entry left there is nothing to select, so the current database is reset with an
        // empty path and the title returns to its neutral text.
        PersonDatabaseFiles::switchCurrentDatabase(QString());
        setWindowTitle(caption_);
    }
    SaveDatabaseList();
}

// A step that would leave the list is ignored, so the first entry cannot go up nor the last one
// down.
void TPersonsFrm::moveSelectedEntry(int step) {
    const QList<QTreeWidgetItem*> selected = LstViewDB->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.front();
    const int target = LstViewDB->indexOfTopLevelItem(item) + step;
    if (target < 0 || target >= LstViewDB->topLevelItemCount())
        return;
    {
        const QSignalBlocker blocker(LstViewDB);
        // The target index needs no correction after the item is taken out: moving A down in A, B,
        // C leaves B, C, and inserting at 1 gives B, A, C. The taken item belongs to no tree until
        // it is inserted again.
        LstViewDB->takeTopLevelItem(LstViewDB->indexOfTopLevelItem(item));
        LstViewDB->insertTopLevelItem(target, item);
        LstViewDB->clearSelection();
    }
    LstViewDB->setCurrentItem(item);
    SaveDatabaseList();
}

void TPersonsFrm::btnUpClick() {
    moveSelectedEntry(-1);
}

void TPersonsFrm::btnDownClick() {
    moveSelectedEntry(1);
}
