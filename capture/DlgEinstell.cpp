/*
 * Builds a fixed-size dialog with one list, left empty here, and two buttons that close it with an
 * accepted or rejected result.
 */
#include "capture/DlgEinstell.h"

#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDlgEinstell::TDlgEinstell(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("DlgEinstell"));
    setWindowTitle(QStringLiteral("选择设备"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(280);
    OKBtn = new QPushButton(QStringLiteral("确定"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // The default button, so Enter accepts the choice.
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("取消"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint: it follows the width the list needs, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Switched on last, when the dialog's children and captions exist.
    auto* language = new TMultilanguage(this);
    language->SetActive(true);
}
