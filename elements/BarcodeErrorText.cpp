/*
 * Translates an encoder's error text into a message for the user by comparing it with known
 * English wordings, from the exact to the partial. The first match wins, and a text that matches
 * nothing is returned unchanged. The wordings must stay in step with the encoders that produce
 * them.
 */
#include "elements/BarcodeErrorText.h"

#include "elements/CodeErrors.h"
#include "platform/Multilanguage.h"

#include <QRegularExpression>

QString BarcodeErrorText(const QString& error) {
    static const QRegularExpression notANumber(QStringLiteral("^'(.*)' is not a valid integer value$"));
    if (error == QLatin1String(CodeErrors::Empty))
        return GetLangStr("BarCodeEmpty", QStringLiteral("条码内容为空：没有可编码的内容，不打印条码。"));
    if (error == QLatin1String("Barcode must be numeric"))
        return GetLangStr("BarCodeDigitsOnly",
                          QStringLiteral("这种条码只能编码数字，请删去其中的字母、空格和符号。"));
    // The quoted part of the error replaces %1, so a translation has to keep that mark.
    if (const QRegularExpressionMatch match = notANumber.match(error); match.hasMatch())
        return GetLangStr("BarCodeNotDigit", QStringLiteral("“%1”不是数字：这种条码只能编码数字，请删去它。"))
            .arg(match.captured(1));
    // Only the start is compared because the type name follows, as in "Invalid Text len (EAN13)".
    if (error.startsWith(QLatin1String("Invalid Text len")))
        return GetLangStr("BarCodeLength",
                          QStringLiteral("条码内容的位数不符合这种条码的要求，请检查位数。"));
    if (error.startsWith(QLatin1String("Invalid check digit")))
        return GetLangStr("BarCodeCheckDigit",
                          QStringLiteral("条码的校验位不正确：请检查最后一位数字，或删去它由系统计算。"));
    if (error.contains(QLatin1String("bad Data")) || error == QLatin1String("InvalidCharacter."))
        return GetLangStr("BarCodeBadChar",
                          QStringLiteral("条码内容中有这种条码无法编码的字符，请删去它们。"));
    if (error.contains(QLatin1String("wrong BarcodeType")))
        return GetLangStr("BarCodeBadType", QStringLiteral("条码类型无效，请重新选择条码类型。"));
    if (error == QLatin1String("Range check error"))
        return GetLangStr("BarCodeTooLong", QStringLiteral("条码内容太长，请缩短内容。"));
    return error;
}
