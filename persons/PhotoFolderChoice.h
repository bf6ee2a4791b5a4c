#pragma once

class PersonRecordModel;
class QComboBox;
class QLineEdit;

// What the photo import and export dialogs share: a naming field and a folder.
namespace PhotoFolderChoice {

// The titles of all grid columns, the order number's included; nothing chosen.
void FillFieldList(QComboBox& list, const PersonRecordModel& records);
// The folder picker ("请选择文件夹") from the box's folder; the choice goes into the box.
void PickFolder(QLineEdit& folderBox);
// True when a field and a folder are chosen; else tells which is missing.
bool CheckFieldAndFolder(const QComboBox& field, const QLineEdit& folderBox);

} // namespace PhotoFolderChoice
