#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The translatable texts of a component, by the platform's property names. Each
// setter returns false when the component's class has no such property, so the
// language component can tell what a class carries. Classes of our own take part
// through Qt properties of the same names ("Caption", "Hint", "Filter",
// "DisplayLabel", "Lines", "Items").
namespace ComponentTexts {

bool setCaption(QObject* component, const QString& caption);
bool setHint(QObject* component, const QString& hint);
bool setFilter(QObject* component, const QString& filter);
bool setDisplayLabel(QObject* component, const QString& label);
bool setLines(QObject* component, const QStringList& lines);
bool setItems(QObject* component, const QStringList& items);
bool setFontName(QObject* component, const QString& name);
// The character set is kept as the control's "Charset" property; false when
// the control has no font or the value is not a whole number.
bool setFontCharset(QObject* component, const QString& charset);

} // namespace ComponentTexts
