/*
 * Sorts Qt value types into a few kinds, converts typed text to a value of such a kind, and words
 * the message for text that does not fit. An empty optional from the conversion marks the failure
 * that the message describes.
 */
#include "persondata/FieldValues.h"

#include "platform/Multilanguage.h"

#include <QDate>
#include <QLocale>

namespace FieldValues {

Kind kindOf(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return Kind::Number;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::QString:
        return Kind::Text;
    // Types such as booleans and byte arrays land here, and converted then treats them as plain
    // text.
    default:
        return Kind::Other;
    }
}

std::optional<QVariant> converted(Kind kind, const QString& text) {
    if (kind == Kind::Number) {
        bool ok = false;
        // Whole numbers only, even where the field is a Float or Double: "3.5", an empty text and
        // "3000000000" all fail.
        const int number = text.trimmed().toInt(&ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    if (kind == Kind::Date) {
        // The system's format is tried first and wins where both could match; "2000-1-1" is still
        // read when that format differs.
        QDate date = QLocale::system().toDate(text.trimmed(), QLocale::ShortFormat);
        if (!date.isValid())
            date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
        return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
    }
    // Text keeps its surrounding spaces, unlike numbers and dates.
    return QVariant(text);
}

QString typeError(Kind kind) {
    return GetLangStr(QStringLiteral("DataTypeErr"),
                      kind == Kind::Date ? QStringLiteral("数据类型错误！日期格式为2000-1-1！")
                                         : QStringLiteral("数据类型错误！"));
}

} // namespace FieldValues
