/*
 * Builds a small form that starts from the given column and row counts and lets the user edit
 * both. OK and Cancel just end the dialog, so whoever opened it reads the new counts from the two
 * spin boxes afterwards.
 */
#include "propertydialogs/frmSetGridproperty.h"

#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <climits>

TfrmSetGridproperty::TfrmSetGridproperty(QWidget* owner, int columns, int rows) : QDialog(owner) {
    setObjectName("frmSetGridproperty");
    setWindowTitle(QStringLiteral("设置表格属性"));
    const auto box = [this](const char* name, int value) {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(name);
        // A spin box starts with the range 0 to 99, so the range must be set before the value:
        // otherwise 120 rows would be shown as 99.
        spin->setRange(INT_MIN, INT_MAX);
        spin->setValue(value);
        return spin;
    };
    edtCol = box("edtCol", columns);
    edtrow = box("edtrow", rows);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(named(new QLabel(QStringLiteral("列数："), this), "lb_edtCol"), edtCol);
    layout->addRow(named(new QLabel(QStringLiteral("行数："), this), "lb_edtrow"), edtrow);
    layout->addRow(buttons);
    (new TMultilanguage(this))->SetActive(true);
}
