/*
 * Keeps a grid of radio buttons in step with a list of texts. A button's id in the button group is
 * its item index, so the checked id is the item index and no second copy has to be kept. User
 * clicks and SetItemIndex both end in the Click signal; SetItems does not raise it.
 */
#include "platform/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name, const QString& caption,
                         const QStringList& items, int columns)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)), layout_(new QGridLayout(this)),
      columns_(qMax(1, columns)) {
    setObjectName(name);
    buttons_->setExclusive(true);
    connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
    SetItems(items);
}

void TRadioGroup::SetItems(const QStringList& items) {
    const int index = ItemIndex();
    items_ = items;
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill the first column and
        // 3 and 4 the second.
        buttons_->addButton(button, i);
        // Items run down the columns, as the platform's radio groups place them.
        const int rows = (int(items.size()) + columns_ - 1) / columns_;
        layout_->addWidget(button, i % rows, i / rows);
    }
    // An index past the end of the new list finds no button, which leaves nothing checked.
    if (auto* button = buttons_->button(index))
        button->setChecked(true);
}

int TRadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index == ItemIndex())
        return;
    if (auto* button = buttons_->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one call.
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
    }
    emit Click();
}
