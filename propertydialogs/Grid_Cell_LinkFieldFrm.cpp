/*
 * Offers the person fields in a combo and keeps the binding key of the chosen one. The constructor
 * fills the list and selects the item of the present key; after that each change of the combo goes
 * through cobFieldsChange, which updates key_ from the item's position or, for a real field, from
 * its caption. Cancel does not restore key_, so callers should look at the dialog's result before
 * taking the key.
 */
#include "propertydialogs/Grid_Cell_LinkFieldFrm.h"

#include "persondata/LinkFields.h"
#include "persondata/PersonConnection.h"
#include "persondata/SharedRoutines.h"
#include "platform/CommaText.h"
#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TGrid_Cell_LinkFieldFrm::TGrid_Cell_LinkFieldFrm(QWidget* owner, const QString& key)
    : QDialog(owner), key_(key) {
    setObjectName("Grid_Cell_LinkFieldFrm");
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("连接数据库字段"));
    auto* group = new QGroupBox(QStringLiteral("数据库字段列表"), this);
    group->setObjectName("GroupBox1");
    cobFields = new QComboBox(group);
    cobFields->setObjectName("cobFields");
    (new QVBoxLayout(group))->addWidget(cobFields);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    (new TMultilanguage(this))->SetActive(true);

    const LinkFields::LangLookup lang = [](const QString& k, const QString& text) {
        return GetLangStr(k, text);
    };
    QStringList items;
    int selected = 0;
    // An error in either call replaces the whole list, and selected is still 0 because its
    // assignment was not reached.
    try {
        items = CommaText::split(LinkFields::GetLinkFieldList(CurrentDBPath, false, false, true, lang));
        selected = LinkFields::SelectLinkField(items, CurrentDBPath, key);
    } catch (const DatabaseError&) {
        // Without a readable database only the two pseudo-fields can be chosen.
        items = CommaText::split(LinkFields::GetLinkFieldList({}, false, false, false, lang));
        // cobFieldsChange counts these three from the end, so their order and place must stay.
        items << LinkFields::Separator << lang("CurrTime", QStringLiteral("当前日期"))
              << lang("SerialNo", QStringLiteral("连续编号"));
    }
    cobFields->addItems(items);
    cobFields->setCurrentIndex(selected);
    // Connected only after the first selection, so filling the combo leaves the key passed in
    // untouched.
    connect(cobFields, &QComboBox::currentIndexChanged, this, &TGrid_Cell_LinkFieldFrm::cobFieldsChange);
}

QString TGrid_Cell_LinkFieldFrm::ItemText() const {
    return cobFields->currentText();
}

// Works from both ends of the list: with 8 items, index 0 unbinds, 5 is the separator, 6 is
// "CurrTime" and 7 is "SerialNo"; the rest are looked up by caption.
void TGrid_Cell_LinkFieldFrm::cobFieldsChange(int index) {
    const int n = cobFields->count();
    if (index == 0)
        key_.clear();
    else if (index == n - 3 && cobFields->itemText(index) == LinkFields::Separator)
        return;
    else if (index == n - 2)
        key_ = QStringLiteral("CurrTime");
    else if (index == n - 1)
        key_ = QStringLiteral("SerialNo");
    else {
        try {
            key_ = LinkFields::FieldNameFromCaption(CurrentDBPath, cobFields->itemText(index));
        } catch (const DatabaseError&) {
            // A failed lookup unbinds the cell; it does not keep the earlier key.
            key_.clear();
        }
    }
}
