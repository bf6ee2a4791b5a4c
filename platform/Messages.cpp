/*
 * Supplies shared texts by passing a language key and a built-in Chinese text to GetLangStr, which
 * picks the translation or the built-in one. Each call looks the text up anew, so a changed
 * message table shows at the next call. ShowSaveError puts such a text and the reason for a
 * failure in a message box.
 */
#include "platform/Messages.h"

#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

QString WarningTitle() {
    return GetLangStr(QStringLiteral("WarningTitle"), QStringLiteral("警告"));
}

QString InformationTitle() {
    return GetLangStr(QStringLiteral("InformationTitle"), QStringLiteral("信息"));
}

QString ErrorTitle() {
    return GetLangStr(QStringLiteral("ErrorTitle"), QStringLiteral("出错！"));
}

// The reason goes on its own line under the general text. An empty title, the default, becomes
// NoticeTitle.
void ShowSaveError(const QString& failure, const QString& title) {
    Dialogs::MessageBox(
        GetLangStr(QStringLiteral("SaveErr"), QStringLiteral("保存数据出错！无写权限或磁盘损害。")) + '\n' +
            failure,
        title.isEmpty() ? NoticeTitle() : title, Dialogs::MB_ICONERROR);
}

namespace Messages {

// The name replaces %1, so a translation can place it anywhere; one without %1 shows no name.
QString PictureFileUnreadable(const QString& file) {
    return GetLangStr(QStringLiteral("PicFileUnreadable"), QStringLiteral("无法读取图片文件“%1”。"))
        .arg(file);
}

QString PictureFileUnreadableAt(const QString& file) {
    return GetLangStr(QStringLiteral("PicFileErrAt"), QStringLiteral("无法读取图片文件：")) + file;
}

QString PictureUnreadable() {
    return GetLangStr(QStringLiteral("PicFileErr"), QStringLiteral("无法读取图片文件。"));
}

QString ConfirmDelete() {
    return GetLangStr(QStringLiteral("IsDel"), QStringLiteral("确认删除？"));
}

QString FileOpenError() {
    return GetLangStr(QStringLiteral("OpenFileErr"), QStringLiteral("文件打开错误！"));
}

QString FileExistsOverwrite(const QString& name) {
    return name + GetLangStr(QStringLiteral("OverWriteFile"), QStringLiteral(" 文件已经存在，覆盖吗？"));
}

QString OpenTitle() {
    return GetLangStr(QStringLiteral("OpenTitle"), QStringLiteral("打开"));
}

QString StreamReadError() {
    return GetLangStr(QStringLiteral("StreamReadError"), QStringLiteral("数据流读取错误"));
}

// Masks "*.bmp *.jpg" land inside the parentheses, where Qt reads the patterns; the double
// semicolon parts the two filters.
QString PictureFilter(const QString& masks) {
    return GetLangStr(QStringLiteral("PictureFilter"), QStringLiteral("图片 (%1);;所有文件 (*)")).arg(masks);
}

QString CardFileFilter() {
    return GetLangStr(QStringLiteral("CardFileFilter"), QStringLiteral("Brevolant文件 (*.bvk)"));
}

QString ChooseFolderTitle() {
    return GetLangStr(QStringLiteral("SelFolderTitle"), QStringLiteral("请选择文件夹"));
}

QString OrderNumber() {
    return GetLangStr(QStringLiteral("OrderNo"), QStringLiteral("序号"));
}

} // namespace Messages
