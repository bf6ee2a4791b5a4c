#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Binding keys, the texts an element keeps in its hint to name its data, and
// the field lists from which the property dialogs choose them. Each database
// routine reads the given database through a connection of its own and lets
// a DatabaseError reach its caller.
namespace LinkFields {

// What a stored key names; keys are compared without regard to case, a
// picture key by its first five characters.
enum class BindingKind {
    None,      // empty: the element keeps its own content
    Field,     // the FEName of a field
    CurrTime,  // "CurrTime": the current date
    SerialNo,  // "SerialNo": the serial number being printed
    Photo1,    // "WPhoto"
    Photo2,    // "WPhoto1"
    Picture,   // "[Pic]" + ImgName: an external picture
    Date,      // "Date": the print date (page background)
    PageNo,    // "PageNo" (page background)
    PageCount, // "PageCount" (page background)
};
BindingKind bindingKindOf(const QString& key);

inline const QString PicturePrefix = QStringLiteral("[Pic]");
// The list separator; never stored as a key.
inline const QString Separator = QStringLiteral("--------");

// A message lookup: the text of a language key, or its built-in default.
using LangLookup = std::function<QString(const QString& key, const QString& defaultText)>;
QString builtInText(const QString& key, const QString& defaultText);

// The comma text of binding choices: on the page background the no-field item,
// the date, the page number and the page count; elsewhere the no-field item,
// replaced with photos by the photo and picture items, and with fields
// followed by every display name, a separator, the date and the serial number.
QString GetLinkFieldList(const QString& databasePath, bool pageBackground, bool withPhotos, bool withFields,
                         const LangLookup& lang = builtInText);
// The FEName of the first field whose display name equals the caption; empty when none.
QString FieldNameFromCaption(const QString& databasePath, const QString& caption);
// The display text of a key as the field list shows it; empty when none.
QString FieldCaptionFromName(const QString& databasePath, const QString& key,
                             const LangLookup& lang = builtInText);
// The index of a key's item in a list made by GetLinkFieldList: 0 for an empty
// or unknown key, -1 when its field's display name is not in the list.
int SelectLinkField(const QStringList& items, const QString& databasePath, const QString& key);

} // namespace LinkFields
