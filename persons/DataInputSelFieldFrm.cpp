/*
 * Lists the given column names and lets the user pick one. A double click and OK both go through
 * btnOKClick, which accepts only with a selected row. The rows keep the order of the given list,
 * so the caller can use SelectedIndex as an index into it once the dialog is accepted.
 */
#include "persons/DataInputSelFieldFrm.h"

#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDataInputSelFieldFrm::TDataInputSelFieldFrm(const QStringList& columns, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DataInputSelFieldFrm"));
    setWindowTitle(QStringLiteral("选择对应字段"));
    LstFields = named(new QListWidget(this), "LstFields");
    LstFields->addItems(columns);
    // Lets the view measure one item instead of each of them, which counts for a source with
    // thousands of columns.
    LstFields->setUniformItemSizes(true);
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TDataInputSelFieldFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(LstFields, &QListWidget::itemDoubleClicked, this, &TDataInputSelFieldFrm::btnOKClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LstFields);
    layout->addLayout(buttons);
    resize(260, 340);
    (new TMultilanguage(this))->SetActive(true);
}

int TDataInputSelFieldFrm::SelectedIndex() const {
    // An item can be current without being selected, for example after Ctrl+click takes the
    // selection off, so both are tested.
    return LstFields->currentItem() && LstFields->currentItem()->isSelected() ? LstFields->currentRow() : -1;
}

void TDataInputSelFieldFrm::btnOKClick() {
    if (SelectedIndex() >= 0)
        accept();
}
