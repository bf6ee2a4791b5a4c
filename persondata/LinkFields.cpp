/*
 * Translates between the binding keys elements store, the display names in TbRec and the positions
 * in the choice lists. bindingKindOf sorts a key into a fixed kind, a picture or a field, and the
 * other routines branch on that. GetLinkFieldList and SelectLinkField depend on each other: the
 * second finds fixed items by position alone, so a change to the order of the list must be made in
 * both.
 */
#include "persondata/LinkFields.h"

#include "persondata/PersonConnection.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/CommaText.h"

#include <optional>

namespace {

QString noFieldText(const LinkFields::LangLookup& lang) {
    return lang(QStringLiteral("NoField"), QStringLiteral("不连接字段..."));
}
QString currTimeText(const LinkFields::LangLookup& lang) {
    return lang(QStringLiteral("CurrTime"), QStringLiteral("当前日期"));
}
QString serialNoText(const LinkFields::LangLookup& lang) {
    return lang(QStringLiteral("SerialNo"), QStringLiteral("连续编号"));
}
QString photo1Text(const LinkFields::LangLookup& lang) {
    return lang(QStringLiteral("Photo1Item"), QStringLiteral("图像1"));
}
QString photo2Text(const LinkFields::LangLookup& lang) {
    return lang(QStringLiteral("Photo2Item"), QStringLiteral("图像2"));
}

// The display name of the first field named by the key, if there is one.
std::optional<QString> captionOfField(const QString& databasePath, const QString& name) {
    // An invalid value means no row was found; a field whose display name is NULL is still found,
    // with an empty text.
    PersonConnection connection(databasePath);
    const QVariant caption = connection.scalar(
        QStringLiteral("SELECT FCName FROM TbRec WHERE FEName = ? ORDER BY OrderId, rowid LIMIT 1"), {name});
    if (!caption.isValid())
        return std::nullopt;
    return caption.toString();
}

int indexIgnoringCase(const QStringList& items, const QString& text) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace

namespace LinkFields {

// Fixed keys must match in full, so WPHOTO1 is never taken for WPHOTO. Whatever is neither fixed
// nor prefixed counts as a field name, including names no dictionary holds.
BindingKind bindingKindOf(const QString& key) {
    static const QList<std::pair<QString, BindingKind>> fixedKeys = {
        {QStringLiteral("CURRTIME"), BindingKind::CurrTime},
        {QStringLiteral("SERIALNO"), BindingKind::SerialNo},
        {QStringLiteral("WPHOTO"), BindingKind::Photo1},
        {QStringLiteral("WPHOTO1"), BindingKind::Photo2},
        {QStringLiteral("DATE"), BindingKind::Date},
        {QStringLiteral("PAGENO"), BindingKind::PageNo},
        {QStringLiteral("PAGECOUNT"), BindingKind::PageCount},
    };
    if (key.isEmpty())
        return BindingKind::None;
    const QString upper = key.toUpper();
    for (const auto& [fixed, kind] : fixedKeys) {
        if (upper == fixed)
            return kind;
    }
    return upper.startsWith(PicturePrefix.toUpper()) ? BindingKind::Picture : BindingKind::Field;
}

QString builtInText(const QString&, const QString& defaultText) {
    return defaultText;
}

QString GetLinkFieldList(const QString& databasePath, bool pageBackground, bool withPhotos, bool withFields,
                         const LangLookup& lang) {
    // SelectLinkField relies on these positions: nothing 0, date 1, page number 2, page count 3.
    // The database is not read for this list.
    if (pageBackground) {
        return CommaText::join({noFieldText(lang), currTimeText(lang),
                                lang(QStringLiteral("PageNo"), QStringLiteral("页码")),
                                lang(QStringLiteral("PageCount"), QStringLiteral("总页数"))});
    }
    QStringList items = {noFieldText(lang)};
    if (withPhotos) {
        // The no-field item stays first and the photos take positions 1 and 2, where
        // SelectLinkField expects them; pictures follow from 3.
        items = {noFieldText(lang), photo1Text(lang), photo2Text(lang)};
        for (const ImageLink& link : ReadImageLst(databasePath))
            items.append(PicturePrefix + link.name);
    }
    if (withFields) {
        if (withPhotos)
            items.append(Separator);
        PersonConnection connection(databasePath);
        for (const PersonSchema::FieldDefinition& field : PersonSchema::readFieldDictionary(connection))
            items.append(field.caption);
        // The date and the serial number must stay last, because they are found by counting back
        // from the end. With two pictures and three fields the list has 12 items, the date at 10
        // and the serial number at 11.
        items << Separator << currTimeText(lang) << serialNoText(lang);
    }
    return CommaText::join(items);
}

// Display names may repeat; the lowest OrderId wins, then the lowest rowid. No match gives an
// empty text, as an invalid QVariant converts to one.
QString FieldNameFromCaption(const QString& databasePath, const QString& caption) {
    PersonConnection connection(databasePath);
    return connection
        .scalar(QStringLiteral("SELECT FEName FROM TbRec WHERE FCName = ? ORDER BY OrderId, rowid LIMIT 1"),
                {caption})
        .toString();
}

// The fixed kinds handled here are answered without opening the database, in the words of lang.
// The rest are looked up in TbRec by key.
QString FieldCaptionFromName(const QString& databasePath, const QString& key, const LangLookup& lang) {
    switch (bindingKindOf(key)) {
    case BindingKind::None:
        return {};
    case BindingKind::CurrTime:
        return currTimeText(lang);
    case BindingKind::SerialNo:
        return serialNoText(lang);
    case BindingKind::Photo1:
        return photo1Text(lang);
    case BindingKind::Photo2:
        return photo2Text(lang);
    default:
        return captionOfField(databasePath, key).value_or(QString());
    }
}

// The items must come from GetLinkFieldList with choices that suit the key, since a fixed position
// says nothing about the text found there.
int SelectLinkField(const QStringList& items, const QString& databasePath, const QString& key) {
    const auto count = int(items.size());
    int index = 0;
    switch (bindingKindOf(key)) {
    case BindingKind::None:
        break;
    case BindingKind::CurrTime:
        index = count - 2;
        break;
    case BindingKind::SerialNo:
        index = count - 1;
        break;
    case BindingKind::Photo1:
    case BindingKind::Date:
        index = 1;
        break;
    case BindingKind::Photo2:
    case BindingKind::PageNo:
        index = 2;
        break;
    case BindingKind::PageCount:
        index = 3;
        break;
    case BindingKind::Field:
    case BindingKind::Picture: {
        // A key TbRec does not know leaves index at 0, the no-field item; a known field whose
        // display name is not listed gives -1.
        if (const std::optional<QString> caption = captionOfField(databasePath, key))
            index = indexIgnoringCase(items, *caption);
        break;
    }
    }
    // Also catches lists too short for a fixed position: an empty list gives -1 even for an empty
    // key, and a single item gives -1 for the date.
    return index >= 0 && index < count ? index : -1;
}

} // namespace LinkFields
