/*
 * Builds the texts the import windows show. Functions pass a language key and the built-in Chinese
 * text to GetLangStr at every call, so nothing is cached here. Messages that name a row, a reason
 * or a file fill their placeholders after that lookup, so a translated text must carry the same %1
 * and %2.
 */
#include "persons/ImportMessages.h"

#include "platform/Multilanguage.h"

namespace ImportMessages {

QString ChooseDatabaseFile() {
    return GetLangStr(QStringLiteral("ImportChooseFile"), QStringLiteral("请选择数据库文件！"));
}

QString FillInServerParameters() {
    return GetLangStr(QStringLiteral("ImportServerParams"), QStringLiteral("请填写正确参数！"));
}

QString ConnectionFailed() {
    return GetLangStr(QStringLiteral("ImportConnectFailed"), QStringLiteral("连接数据库失败！"));
}

QString TableUnreadable() {
    return GetLangStr(QStringLiteral("ImportTableErr"), QStringLiteral("打开数据表出错！"));
}

QString ChooseSuitableTable() {
    return GetLangStr(QStringLiteral("ImportChooseTable"), QStringLiteral("请选择合适的数据表！"));
}

QString PairFieldsInOrder() {
    return GetLangStr(QStringLiteral("ImportPairInOrder"), QStringLiteral("本功能按顺序对应字段，继续吗？"));
}

// Both values go into one arg call, which replaces %1 and %2 in a single pass. A reason that
// itself contains "%1" is therefore shown as it is, where two chained calls could substitute into
// it.
QString RowFailed(int row, const QString& reason) {
    return GetLangStr(QStringLiteral("ImportRowFailed"),
                      QStringLiteral("第%1行，导入数据出错：%2！是否继续？"))
        .arg(QString::number(row), reason);
}

QString ConfirmStart() {
    return GetLangStr(QStringLiteral("ImportConfirmStart"), QStringLiteral("确认是否开始导入数据？"));
}

QString NoFieldPaired() {
    return GetLangStr(QStringLiteral("ImportNoFieldPaired"), QStringLiteral("没有选择对应的导入字段！"));
}

QString ConfirmImport() {
    return GetLangStr(QStringLiteral("ImportConfirm"), QStringLiteral("是否确认导入数据？"));
}

QString NotTextFile(const QString& file) {
    return GetLangStr(QStringLiteral("ImportNotText"), QStringLiteral("%1\n不是文本文件，没有导入任何数据。"))
        .arg(file);
}

QString EmptyFile(const QString& file) {
    return GetLangStr(QStringLiteral("ImportEmptyFile"), QStringLiteral("%1\n是空文件，没有可导入的数据。"))
        .arg(file);
}

} // namespace ImportMessages
