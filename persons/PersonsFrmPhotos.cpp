// The person window's photo commands and picture preview.

#include "capture/VideoForm.h"
#include "designer/EntryPoints.h"
#include "designer/ImageCommands.h"
#include "elements/VemtuGDIImage.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "persons/PersonMessages.h"
#include "persons/PersonsFrm.h"
#include "persons/PhotoFiles.h"
#include "platform/DBGridEh.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

using PersonRecords::Photo;

namespace {

// 1 or 2 in the message texts.
int photoNumber(Photo photo) {
    return photo == Photo::WPhoto ? 1 : 2;
}

// The icon flag is combined with the Yes/No buttons, and 0 asks without an icon. Any answer other
// than Yes counts as a refusal.
bool askToDelete(const QString& text, int icon) {
    return Dialogs::MessageBox(text, InformationTitle(), int(Dialogs::MB_YESNO) | icon) == Dialogs::IDYES;
}

} // namespace

// Builds the photo menu from a table, one row per command. The two submenus run the same methods
// with a different slot: Photo::WPhoto is image 1 and Photo::WPhoto1 is image 2, so the digit in
// the enumerator is one less than the one the user sees. A new command needs a row here and an
// action member in the window.
void TPersonsFrm::buildPhotoMenu() {
    PopupMenu2 = new QMenu(this);
    QMenu* photo1 = PopupMenu2->addMenu(QStringLiteral("图像1(内置)"));
    QMenu* photo2 = PopupMenu2->addMenu(QStringLiteral("图像2(内置)"));
    photo1->setObjectName(QStringLiteral("MPhoto1"));
    photo2->setObjectName(QStringLiteral("MPhoto2"));
    struct Item {
        QMenu* menu;
        // A reference to the window's own action pointer, not a copy, so that addCommand is given
        // the member itself.
        QAction*& action;
        const char* name;
        const char* text;
        std::function<void()> command;
    };
    const Item items[] = {
        {photo1, btnPhoto, "btnPhoto", "修改图像1(文件)", [this] { LoadPhotoFile(Photo::WPhoto); }},
        {photo1, MGetCCDPhoto, "MGetCCDPhoto", "修改图像1(摄像头)", [this] { CapturePhoto(Photo::WPhoto); }},
        {photo1, btnIputPhoto, "btnIputPhoto", "批量导入图像1", [this] { ImportPhotos(Photo::WPhoto); }},
        {photo1, MDealPhoto1, "MDealPhoto1", "图像处理-图像1", [this] { EditPhoto(Photo::WPhoto); }},
        {photo1, btnDeletePhoto, "btnDeletePhoto", "删除当前图像1",
         [this] { DeleteCurrentPhoto(Photo::WPhoto); }},
        {photo1, btnClearPhoto, "btnClearPhoto", "清除所有图像1", [this] { ClearAllPhotos(Photo::WPhoto); }},
        {photo1, MOutPhoto1, "MOutPhoto1", "导出图像1(当前记录)",
         [this] { ExportPhotos(Photo::WPhoto, false); }},
        {photo1, MBatchOutPhoto1, "MBatchOutPhoto1", "导出图像1(批量)",
         [this] { ExportPhotos(Photo::WPhoto, true); }},
        {photo2, MModifyPhoto2File, "MModifyPhoto2File", "修改图像2(文件)",
         [this] { LoadPhotoFile(Photo::WPhoto1); }},
        {photo2, MGetCCDPhoto1, "MGetCCDPhoto1", "修改图像2(摄像头)",
         [this] { CapturePhoto(Photo::WPhoto1); }},
        {photo2, InputPhoto1, "InputPhoto1", "批量导入图像2", [this] { ImportPhotos(Photo::WPhoto1); }},
        {photo2, MDealPhoto2, "MDealPhoto2", "图像处理-图像2", [this] { EditPhoto(Photo::WPhoto1); }},
        {photo2, MDelPhoto1, "MDelPhoto1", "删除当前图像2", [this] { DeleteCurrentPhoto(Photo::WPhoto1); }},
        {photo2, MClearPhoto1, "MClearPhoto1", "清除所有图像2", [this] { ClearAllPhotos(Photo::WPhoto1); }},
        {photo2, MOutPhoto2, "MOutPhoto2", "导出图像2(当前记录)",
         [this] { ExportPhotos(Photo::WPhoto1, false); }},
        {photo2, MBatchOutPhoto2, "MBatchOutPhoto2", "导出图像2(批量)",
         [this] { ExportPhotos(Photo::WPhoto1, true); }},
        {PopupMenu2, MOtherPhoto, "MOtherPhoto", "其他图像(外置)", [this] { MOtherPhotoClick(); }},
    };
    // connect keeps its own copy of each command, so the local table may go out of scope when the
    // method returns. The texts are narrow UTF-8 literals and must go through fromUtf8.
    for (const Item& item : items)
        connect(addCommand(item.menu, item.action, item.name, QString::fromUtf8(item.text)),
                &QAction::triggered, this, item.command);
}

void TPersonsFrm::QryMainAfterScroll() {
    QryPhotoAfterScroll();
}

// Redraws the preview for the current row and the picture chosen in cobPhotoLst. Besides cursor
// moves, the photo commands call it after a change, because it reads the picture from the database
// again instead of relying on what was shown.
void TPersonsFrm::QryPhotoAfterScroll() {
    // The old picture goes first, so an empty table or a record without a picture doesn't keep
    // showing the previous person's photo.
    ImgPhoto->Picture()->Clear();
    ImgPhoto->SetPicStream({});
    const int row = currentRow();
    if (row < 0)
        return;
    const qint64 autoId = QryMain->autoId(row);
    // Database and picture errors are swallowed without a message, since a box here would
    // interrupt the user while scrolling through records.
    try {
        const int item = cobPhotoLst->currentIndex();
        // Entries 0 and 1 are the photos stored in the database. Any other position leads to an
        // external file, whose path is worked out from the record's fields; this is why the whole
        // row is selected below.
        if (item == 0 || item == 1) {
            ImgPhoto->SetPicStream(PersonRecords::photoBytes(SharedConnection(), autoId,
                                                             item == 0 ? Photo::WPhoto : Photo::WPhoto1));
            return;
        }
        QSqlQuery record =
            SharedConnection().exec(QStringLiteral("SELECT * FROM MainData WHERE AutoId = ?"), {autoId});
        const QString file = record.next() ? GetImageFileOfRecord(record.record()) : QString();
        if (!file.isEmpty())
            ImgPhoto->LoadFromFile(file);
    } catch (const DatabaseError&) {
    } catch (const PictureError&) {
    }
}

// Gives the commands a row to work on, adding a record only when the model is open and empty. The
// result is -1 when there is still no row, for example because the model is closed or the append
// failed, so callers must test it.
int TPersonsFrm::EnsureCurrentRecord() {
    if (QryMain->rowCount() == 0 && QryMain->isOpen()) {
        const int row = QryMain->appendRecord();
        if (row >= 0)
            DBGMain->setCurrentIndex(QryMain->index(row, 0));
    }
    return currentRow();
}

void TPersonsFrm::cobPhotoLstChange() {
    // The first five characters of the entry are a prefix and not part of the name to locate:
    // "abcdeXY" looks up "XY". The entries made by fillPhotoList have to keep that prefix length.
    ImageLstQuery.Locate(cobPhotoLst->currentText().mid(5, 200));
    QryPhotoAfterScroll();
    // Focus goes back to the grid, so the arrow keys move through the records and not through the
    // picture list.
    DBGMain->setFocus();
}

// Writes one slot of one record; an empty byte array is how a photo is deleted. The row must be
// valid, because it is turned into the AutoId that the write is keyed on.
void TPersonsFrm::storePhoto(int row, Photo photo, const QByteArray& bytes) {
    const WaitCursor wait;
    try {
        PersonRecords::setPhoto(SharedConnection(), QryMain->autoId(row), photo, bytes);
    } catch (const DatabaseError& error) {
        reportDatabaseError(DatabaseErrorText(error));
    }
    // Runs after a failed write as well, so the preview shows what is really stored.
    QryPhotoAfterScroll();
}

void TPersonsFrm::LoadPhotoFile(Photo photo) {
    // The row is settled before the file dialog opens, so with no records the user isn't asked for
    // a file that has nowhere to go.
    const int row = currentRow();
    if (row < 0)
        return;
    if (const std::optional<QByteArray> bytes = ChoosePhotoFile())
        storePhoto(row, photo, *bytes);
}

void TPersonsFrm::CapturePhoto(Photo photo) {
    const std::optional<QByteArray> bytes = TakeCapturePhoto(this, programFolder_);
    if (!bytes)
        return;
    // A record is created only once a picture has been taken, so cancelling the capture leaves an
    // empty table empty. This differs from LoadPhotoFile, which needs an existing record.
    const int row = EnsureCurrentRecord();
    if (row >= 0)
        storePhoto(row, photo, *bytes);
}

void TPersonsFrm::EditPhoto(Photo photo) {
    const int row = currentRow();
    if (row < 0)
        return;
    // The bytes come from the database and not from the preview, which may be showing the other
    // slot or an external file.
    const QByteArray bytes = PersonRecords::photoBytes(SharedConnection(), QryMain->autoId(row), photo);
    if (bytes.isEmpty())
        return;
    // No value means that nothing was edited, and the stored photo is left untouched.
    if (const std::optional<QByteArray> edited = ImageCommands::EditPhoto(bytes, this))
        storePhoto(row, photo, *edited);
}

void TPersonsFrm::DeleteCurrentPhoto(Photo photo) {
    const int row = currentRow();
    if (row < 0)
        return;
    if (askToDelete(PersonMessages::ConfirmDeleteNumberedPhoto(photoNumber(photo)), Dialogs::MB_ICONQUESTION))
        storePhoto(row, photo, {});
}

// Empties one slot in the rows the model currently holds, so an active photo filter or search
// result limits which records are touched.
void TPersonsFrm::ClearAllPhotos(Photo photo) {
    if (askToDelete(PersonMessages::ConfirmDeleteAllPhotos(photoNumber(photo)), 0)) {
        const WaitCursor wait;
        PersonConnection& connection = SharedConnection();
        try {
            // All rows are written inside one transaction instead of one for each record.
            connection.transaction([&] {
                for (int row = 0; row < QryMain->rowCount(); ++row)
                    PersonRecords::setPhoto(connection, QryMain->autoId(row), photo, {});
            });
        } catch (const DatabaseError& error) {
            reportDatabaseError(DatabaseErrorText(error));
        }
    }
    // Goes to the first row but stays in the same column: from column 3 the cursor lands on row 0,
    // column 3. Without a current cell the column is -1, which becomes 0.
    if (QryMain->rowCount() > 0)
        DBGMain->setCurrentIndex(QryMain->index(0, std::max(DBGMain->currentIndex().column(), 0)));
    QryPhotoAfterScroll();
}
