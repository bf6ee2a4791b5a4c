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

void ShowSaveError(const QString& failure, const QString& title) {
    Dialogs::MessageBox(
        GetLangStr(QStringLiteral("SaveErr"), QStringLiteral("保存数据出错！无写权限或磁盘损害。")) + '\n' +
            failure,
        title.isEmpty() ? NoticeTitle() : title, Dialogs::MB_ICONERROR);
}

namespace Messages {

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

QString InvalidStreamFormat() {
    return GetLangStr(QStringLiteral("InvalidStreamFormat"), QStringLiteral("数据流格式无效"));
}

QString NoSuchClass(const QString& name) {
    return GetLangStr(QStringLiteral("NoSuchClass"), QStringLiteral("找不到类 %1")).arg(name);
}

QString DuplicateComponent(const QString& name) {
    return GetLangStr(QStringLiteral("DuplicateComponent"), QStringLiteral("已有名为 %1 的元素")).arg(name);
}

QString NotAnInteger(const QString& text) {
    return GetLangStr(QStringLiteral("NotAnInteger"), QStringLiteral("“%1”不是有效的整数")).arg(text);
}

QString InvalidPropertyValue() {
    return GetLangStr(QStringLiteral("InvalidPropertyValue"), QStringLiteral("属性值无效"));
}

QString NoSuchProperty(const QString& name) {
    return GetLangStr(QStringLiteral("NoSuchProperty"), QStringLiteral("属性 %1 不存在")).arg(name);
}

QString InvalidPropertyPath() {
    return GetLangStr(QStringLiteral("InvalidPropertyPath"), QStringLiteral("属性路径无效"));
}

QString ReadOnlyProperty() {
    return GetLangStr(QStringLiteral("ReadOnlyProperty"), QStringLiteral("属性为只读"));
}

QString PropertyReadError(const QString& property, const QString& fault) {
    return GetLangStr(QStringLiteral("PropertyReadError"), QStringLiteral("读取 %1 出错：%2"))
        .arg(property, fault);
}

QString PictureFilter(const QString& masks) {
    return GetLangStr(QStringLiteral("PictureFilter"), QStringLiteral("图片 (%1);;所有文件 (*)")).arg(masks);
}

namespace {

// The name of the kind of picture a mask ("*.jpg") holds.
QString pictureKind(const QString& mask) {
    const QString extension = mask.section('.', -1).toLower();
    if (extension == "jpg" || extension == "jpeg")
        return GetLangStr(QStringLiteral("JpegPictures"), QStringLiteral("JPEG 图片"));
    if (extension == "bmp")
        return GetLangStr(QStringLiteral("Bitmaps"), QStringLiteral("位图"));
    if (extension == "ico")
        return GetLangStr(QStringLiteral("Icons"), QStringLiteral("图标"));
    return GetLangStr(QStringLiteral("PicturesOfKind"), QStringLiteral("%1 图片")).arg(extension.toUpper());
}

} // namespace

QString PictureKindsFilter(const QStringList& masks, bool all) {
    QStringList parts;
    if (all)
        parts << GetLangStr(QStringLiteral("AllPictures"), QStringLiteral("所有图片")) << masks.join(';');
    for (const QString& mask : masks)
        parts << pictureKind(mask) << mask;
    return parts.join('|');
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
