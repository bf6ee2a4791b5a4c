/*
 * Gives the person windows their message texts: each function passes a fixed key and the built-in
 * Chinese wording to GetLangStr. Nothing is kept between calls, so the text is looked up again
 * each time.
 */
#include "persons/PersonMessages.h"

#include "platform/Multilanguage.h"

namespace PersonMessages {

QString FileInUse() {
    return GetLangStr(QStringLiteral("FileInUse"), QStringLiteral("文件正被打开，不可覆盖！"));
}

QString Untitled() {
    return GetLangStr(QStringLiteral("Untitled"), QStringLiteral("未命名"));
}

// The limit named in the text is one less than the 65536 rows of an Excel 97 sheet.
QString TooManyRowsForExcel() {
    return GetLangStr(QStringLiteral("ExcelTooManyRows"),
                      QStringLiteral("Excel 97 文件最多可存 65535 条记录，请改用CSV格式导出！"));
}

// Both place markers are returned unfilled; the caller supplies %1 and then %2 with arg().
QString ExportLosesCharacters() {
    return GetLangStr(
        QStringLiteral("ExportLosesCharacters"),
        QStringLiteral("第%1条记录的“%2”含有该文件无法保存的字符，导出后这些字符将变为“?”。是否继续导出？"));
}

QString ExportLosesSeparators() {
    return GetLangStr(
        QStringLiteral("ExportLosesSeparators"),
        QStringLiteral("第%1条记录的“%2”含有逗号、换行或首尾空白，文本格式无法原样保存。是否继续导出？"));
}

QString ChooseReportItems() {
    return GetLangStr(QStringLiteral("ReportChooseItems"), QStringLiteral("请选择打印项目!"));
}

QString ConfirmDeletePhoto() {
    return GetLangStr(QStringLiteral("DelPhoto"), QStringLiteral("确认要删除当前相片吗？"));
}

// The number is put in after the lookup, so a replacement text needs its own %1. Photo 2 gives
// "确认要删除当前图像2吗？".
QString ConfirmDeleteNumberedPhoto(int photo) {
    return GetLangStr(QStringLiteral("DelPhotoN"), QStringLiteral("确认要删除当前图像%1吗？")).arg(photo);
}

// Filled like ConfirmDeleteNumberedPhoto, but under its own key, since the question covers all
// photos of that number.
QString ConfirmDeleteAllPhotos(int photo) {
    return GetLangStr(QStringLiteral("DelAllPhotosN"), QStringLiteral("确认要删除所有图像%1吗？")).arg(photo);
}

QString ConfirmDeleteDatabaseEntry() {
    return GetLangStr(QStringLiteral("DelDatabaseEntry"), QStringLiteral("是否删除选择的数据库资料？"));
}

QString ConfirmDeleteDatabaseFile() {
    return GetLangStr(QStringLiteral("DelDatabaseFile"), QStringLiteral("同时删除的数据库文件吗？"));
}

QString ConfirmDeleteRecords() {
    return GetLangStr(QStringLiteral("DelRecords"), QStringLiteral("确认删除选择的记录吗？"));
}

QString NewDatabaseFailed() {
    return GetLangStr(QStringLiteral("NewDataErr"),
                      QStringLiteral("新建数据库文件失败！文件已经存在、设备无写权限或数据库文件名不支持！"));
}

QString SaveDatabaseFailed() {
    return GetLangStr(QStringLiteral("SaveDataErr"),
                      QStringLiteral("数据库文件保存失败！文件已经存在、设备无写权限或数据库文件名不支持！"));
}

} // namespace PersonMessages
