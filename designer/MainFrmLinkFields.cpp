/*
 * Answers the main window's questions about link fields by handing the current database path, and
 * where needed the side selector's state and GetLangStr, to LinkFields.
 */
#include "designer/MainFrm.h"
#include "persondata/LinkFields.h"
#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QRadioButton>

QString TMainFrm::GetLinkFieldList(bool withPhotos, bool withFields) const {
    return LinkFields::GetLinkFieldList(CurrentDBPath, RBPageBg->isChecked(), withPhotos, withFields,
                                        GetLangStr);
}

// The lookup works on plain texts, so the items are copied out in order and the returned index
// fits the combo. An index of -1 would clear the selection.
void TMainFrm::SelectLinkField(QComboBox* combo, const QString& key) const {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    combo->setCurrentIndex(LinkFields::SelectLinkField(items, CurrentDBPath, key));
}

QString TMainFrm::FieldNameFromCaption(const QString& caption) const {
    return LinkFields::FieldNameFromCaption(CurrentDBPath, caption);
}

QString TMainFrm::FieldCaptionFromName(const QString& key) const {
    return LinkFields::FieldCaptionFromName(CurrentDBPath, key, GetLangStr);
}
