#pragma once

#include <QString>

// Texts that several windows show, each written once with its language key and
// its built-in Chinese text.
// The titles of warnings, information and errors ("警告", "信息", "出错！").
QString WarningTitle();
QString InformationTitle();
QString ErrorTitle();

// Shows "保存数据出错！无写权限或磁盘损害。" and the reason a file was not saved (naming
// it), titled "提示" unless another title is given, with the error icon.
void ShowSaveError(const QString& failure, const QString& title = {});

namespace Messages {

// A picture file that cannot be read, named in quotes, or after a colon.
QString PictureFileUnreadable(const QString& file);
QString PictureFileUnreadableAt(const QString& file);
// A picture that cannot be read.
QString PictureUnreadable();
// Asks whether to delete what is chosen.
QString ConfirmDelete();
QString FileOpenError();
// Asks whether to overwrite the named file.
QString FileExistsOverwrite(const QString& name);
// The title of a file dialog that opens a file.
QString OpenTitle();
// A stream or file that ends before its data does.
QString StreamReadError();
// A file dialog's filter for pictures of the masks ("*.bmp *.jpg"), and all files.
QString PictureFilter(const QString& masks);
// A file dialog's filter for card files.
QString CardFileFilter();
// The title of a folder dialog.
QString ChooseFolderTitle();
// The column and list item of a record's order number.
QString OrderNumber();

} // namespace Messages
