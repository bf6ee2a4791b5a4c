/*
 * Maps the position of a combo item to the binding key it stands for, and selects the item of a
 * given key. The mapping is positional, so KeyOfItem must be given the same photo and field
 * options with which the list was built. Calls through the main window that may reach the person
 * database run in one wrapper, which turns a DatabaseError into a fallback value.
 */
#include "propertydialogs/FieldChoice.h"

#include "designer/MainFrm.h"
#include "persondata/LinkFields.h"
#include "persondata/PersonConnection.h"
#include "platform/CommaText.h"
#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QRadioButton>

namespace FieldChoice {

QString KeyOfItem(const QStringList& items, int index, const ListKind& kind, const QString& currentKey,
                  const std::function<QString(const QString& caption)>& fieldNameOf) {
    const auto count = int(items.size());
    // A combo without a selection has index -1 and ends here.
    if (index < 0 || index >= count)
        return currentKey;
    if (index == 0)
        return {};
    if (kind.pageBackground) {
        static const QStringList keys = {"Date", "PageNo", "PageCount"};
        // Index 2 gives "PageNo"; index 4 lies past the three keys and gives the current key back.
        return keys.value(index - 1, currentKey);
    }
    const QString& item = items[index];
    // Tested before the positional cases below, so a separator is not mistaken for a photo or
    // pseudo-field.
    if (item == LinkFields::Separator)
        return kind.separatorUnbinds ? QString() : currentKey;
    if (kind.withPhotos) {
        if (index == 1)
            return QStringLiteral("WPhoto");
        if (index == 2)
            return QStringLiteral("WPhoto1");
        if (item.startsWith(LinkFields::PicturePrefix, Qt::CaseInsensitive))
            return item;
    }
    if (kind.withFields) {
        // The pseudo-fields close the list: of 10 items, index 8 is "CurrTime" and index 9 is
        // "SerialNo".
        if (index == count - 2)
            return QStringLiteral("CurrTime");
        if (index == count - 1)
            return QStringLiteral("SerialNo");
        return fieldNameOf(item);
    }
    return currentKey;
}

namespace {

// Database errors leave the list with the no-field item; the dialog shows no message.
template <class F> auto orWhenUnreadable(F step, decltype(step()) fallback) {
    try {
        return step();
    } catch (const DatabaseError&) {
        return fallback;
    }
}

} // namespace

QStringList Items(bool withPhotos, bool withFields) {
    return orWhenUnreadable(
        [&] { return CommaText::split(MainFrm->GetLinkFieldList(withPhotos, withFields)); },
        QStringList{GetLangStr("NoField", QStringLiteral("不连接字段..."))});
}

bool OnPageBackground() {
    return MainFrm->RBPageBg->isChecked();
}

void Select(QComboBox* combo, const QString& key) {
    if (LinkFields::bindingKindOf(key) == LinkFields::BindingKind::Picture) {
        // The match ignores case; a key without an item gives -1, which clears the selection.
        combo->setCurrentIndex(combo->findText(key, Qt::MatchFixedString));
        return;
    }
    orWhenUnreadable(
        [&] {
            MainFrm->SelectLinkField(combo, key);
            return true;
        },
        false);
}

QString KeyOfCombo(const QComboBox* combo, const Options& options, const QString& currentKey) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const ListKind kind{OnPageBackground(), options.withPhotos, options.withFields, options.separatorUnbinds};
    return orWhenUnreadable(
        [&] {
            return KeyOfItem(items, combo->currentIndex(), kind, currentKey,
                             [](const QString& caption) { return MainFrm->FieldNameFromCaption(caption); });
        },
        currentKey);
}

} // namespace FieldChoice
