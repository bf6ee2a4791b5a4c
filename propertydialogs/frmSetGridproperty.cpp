#include "propertydialogs/frmSetGridproperty.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <climits>

TfrmSetGridproperty::TfrmSetGridproperty(QWidget* owner, int columns, int rows) : QDialog(owner) {
    setObjectName("frmSetGridproperty");
    setWindowTitle(QStringLiteral("设置表格属性"));
    const auto box = [this](const char* name, int value) {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(INT_MIN, INT_MAX);
        spin->setValue(value);
        return spin;
    };
    edtCol = box("edtCol", columns);
    edtrow = box("edtrow", rows);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("列数："), edtCol);
    layout->addRow(QStringLiteral("行数："), edtrow);
    layout->addRow(buttons);
}
