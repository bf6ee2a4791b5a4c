/*
 * Fills the field box, picks the folder and checks both choices for the photo dialogs. The box
 * starts with nothing selected, and the final check relies on that to notice a missing choice.
 */
#include "persons/PhotoFolderChoice.h"

#include "persondata/PersonRecordModel.h"
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QLineEdit>

namespace PhotoFolderChoice {

// Adds every column in model order, so a box index is also a column number.
// TPhotoInputFrm::cellText depends on this.
void FillFieldList(QComboBox& list, const PersonRecordModel& records) {
    for (int column = 0; column < records.columnCount(); ++column)
        list.addItem(records.headerData(column, Qt::Horizontal).toString());
    // Needed because a combo box selects its first item by itself when filled.
    list.setCurrentIndex(-1);
}

void PickFolder(QLineEdit& folderBox) {
    const QString folder = Dialogs::SelectFolder(Messages::ChooseFolderTitle(), folderBox.text());
    // An empty result means the picker was cancelled, and the earlier folder stays.
    if (!folder.isEmpty())
        folderBox.setText(AddBackslash(folder));
}

// The field is tested first, so at most one message appears per attempt.
bool CheckFieldAndFolder(const QComboBox& field, const QLineEdit& folderBox) {
    if (field.currentIndex() < 0) {
        Dialogs::MessageBox(
            GetLangStr(QStringLiteral("SelPictureField"), QStringLiteral("请选择图片名称字段！")),
            WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    if (folderBox.text().isEmpty()) {
        Dialogs::MessageBox(
            GetLangStr(QStringLiteral("Selfolder"), QStringLiteral("请选择图片存放的文件夹！")),
            WarningTitle(), Dialogs::MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace PhotoFolderChoice
