/*
 * Builds a row of radio buttons in a group box and maps the chosen button to its index in the
 * caption list. A group has to come from Create before its index is read or set, since a default
 * one holds null pointers.
 */
#include "printing/RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

RadioButtonGroup RadioButtonGroup::Create(QWidget* parent, const char* name, const QString& caption,
                                          const QStringList& items, int index) {
    RadioButtonGroup group;
    group.box = new QGroupBox(caption, parent);
    group.box->setObjectName(QLatin1String(name));
    // The button group and the radio buttons are children of the box and go with it; copies of the
    // struct share the same widgets.
    group.buttons = new QButtonGroup(group.box);
    auto* layout = new QHBoxLayout(group.box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], group.box);
        // The position is given as the id, so checkedId() directly yields the item index.
        group.buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    group.SetItemIndex(index);
    return group;
}

int RadioButtonGroup::ItemIndex() const {
    return buttons->checkedId();
}

void RadioButtonGroup::SetItemIndex(int index) {
    // An index without a button, such as -1, leaves the current choice unchanged.
    if (QAbstractButton* button = buttons->button(index))
        button->setChecked(true);
}
