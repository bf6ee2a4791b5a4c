/*
 * Turns a DatabaseError into one sentence for the user. The reason picks a language key and a
 * Chinese text, both handed to GetLangStr, and the file name or the error's own subject then fills
 * the placeholder. Reasons with a text of their own return from inside the switch; Other leaves it
 * and gets a general sentence at the end.
 */
#include "persondata/DatabaseErrorText.h"

#include "platform/Multilanguage.h"

#include <QFileInfo>

QString DatabaseErrorText(const DatabaseError& error) {
    using Reason = DatabaseError::Reason;
    // Takes the subject as a path and keeps its last part, so "/data/staff.db" shows as
    // "staff.db". Refused and FieldTooLong show the whole subject instead, since theirs is not a
    // file.
    const QString file = QFileInfo(error.subject()).fileName();
    switch (error.reason()) {
    case Reason::NoDatabase:
        return GetLangStr("DBNotChosen", QStringLiteral("还没有选择人员数据库，请先在数据库列表中选择一个"));
    case Reason::CannotOpen:
        return GetLangStr("DBCannotOpen",
                          QStringLiteral("无法打开人员数据库“%1”，请检查文件是否存在、能否读写"))
            .arg(file);
    case Reason::NotADatabase:
        return GetLangStr("DBNotADatabase", QStringLiteral("“%1”不是人员数据库文件，请另选一个文件"))
            .arg(file);
    case Reason::Busy:
        return GetLangStr("DBBusy", QStringLiteral("人员数据库“%1”正被其他程序使用，请稍后再试")).arg(file);
    case Reason::ReadOnly:
        return GetLangStr("DBReadOnly", QStringLiteral("人员数据库“%1”是只读的，请检查文件的写入权限"))
            .arg(file);
    case Reason::Damaged:
        return GetLangStr("DBDamaged", QStringLiteral("人员数据库“%1”读写出错，文件可能已损坏，请用备份恢复"))
            .arg(file);
    case Reason::DiskFull:
        return GetLangStr("DBDiskFull",
                          QStringLiteral("磁盘已满，人员数据库“%1”无法写入，请腾出磁盘空间后再试"))
            .arg(file);
    case Reason::Duplicate:
        return GetLangStr("DBDuplicate", QStringLiteral("数据与人员数据库“%1”中已有的记录重复，请修改后再试"))
            .arg(file);
    case Reason::Refused:
        return GetLangStr("DBRefused", QStringLiteral("人员数据库拒绝了这些数据：%1。请修改后再试"))
            .arg(error.subject());
    // The subject is the field here and size() the number of characters it holds; the first arg
    // fills %1, the second %2.
    case Reason::FieldTooLong:
        // A saved field's length is fixed: a longer text needs a new, longer field.
        return GetLangStr("DBFieldTooLong", QStringLiteral("字段“%1”最多只能容纳%2个字符，请缩短内容。"
                                                           "已有字段的长度不能更改，内容更长时请在“字段属性”"
                                                           "中增加一个更长的字段"))
            .arg(error.subject())
            .arg(error.size());
    case Reason::Other:
        break;
    }
    // Without a file name the sentence would show empty quotation marks, so that case has a text
    // with no placeholder.
    return file.isEmpty()
               ? GetLangStr("DBFailed", QStringLiteral("人员数据库操作没有完成，请检查数据库文件后再试"))
               : GetLangStr("DBFailedIn", QStringLiteral("人员数据库“%1”的操作没有完成，请检查文件后再试"))
                     .arg(file);
}
