/*
 * Collects the numbering settings and, on OK, turns them into a list of row and text pairs that is
 * stored in one call. The constructor lays out the inputs; btnOKClick reads them, takes its first
 * row from startRow, lets AutoNumbering choose and format each number, and hands the pairs to
 * storeValues. The record model is borrowed, so it has to outlive the dialog, and the current row
 * is the one passed at construction.
 */
#include "persons/PersonAutoBhFrm.h"

#include "persondata/AutoNumbering.h"
#include "persondata/DatabaseErrorText.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range is set before the value because QSpinBox clamps to the range in force; with its
// default maximum of 99 a larger start value would be cut down.
QSpinBox* makeSpin(QWidget* parent, const char* name, int maximum, int value) {
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(0, maximum);
    spin->setValue(value);
    return spin;
}

} // namespace

TPersonAutoBhFrm::TPersonAutoBhFrm(PersonRecordModel* records, int currentRow, QWidget* parent)
    : QDialog(parent), records_(records), currentRow_(currentRow) {
    setObjectName(QStringLiteral("PersonAutoBhFrm"));
    setWindowTitle(QStringLiteral("字段自动编号"));

    auto* fieldGroup = named(new QGroupBox(QStringLiteral("选择字段"), this), "GroupBox1");
    cobFName = named(new QComboBox(fieldGroup), "cobFName");
    // Column 0 is not offered, so entry i of the box stands for model column i + 1; btnOKClick
    // adds the same 1 back.
    for (int column = 1; column < records_->columnCount(); ++column)
        cobFName->addItem(records_->headerData(column, Qt::Horizontal).toString());
    // QComboBox selects its first entry by itself when it is filled. Clearing that makes the user
    // choose a field, which btnOKClick checks for.
    cobFName->setCurrentIndex(-1);
    (new QVBoxLayout(fieldGroup))->addWidget(cobFName);

    txtPrefix = named(new QLineEdit(this), "txtPrefix");
    txtPrefix->setMaxLength(20);
    spBeginBh = makeSpin(this, "spBeginBh", 10000000, 1);
    spLength = makeSpin(this, "spLength", 10, 0);
    // Holds how many records to number, not the last number: start 5 with 10 here gives 5 to 14
    // when nothing is excluded.
    spEndBh = makeSpin(this, "spEndBh", 10000000, 10);
    auto* settings = new QFormLayout;
    settings->addRow(named(new QLabel(QStringLiteral("编号前缀："), this), "Label1"), txtPrefix);
    settings->addRow(named(new QLabel(QStringLiteral("开始编号："), this), "Label2"), spBeginBh);
    settings->addRow(named(new QLabel(QStringLiteral("固定数字位数(0-表示不固定)："), this), "Label3"),
                     spLength);
    settings->addRow(named(new QLabel(QStringLiteral("数量："), this), "Label4"), spEndBh);

    // The order of the entries is what startRow's switch relies on: 0 first, 1 current, 2 last
    // record.
    RGPos =
        new TRadioGroup(this, QStringLiteral("RGPos"), QStringLiteral("编号位置"),
                        {QStringLiteral("头记录"), QStringLiteral("当前记录"), QStringLiteral("尾记录")}, 3);
    RGPos->SetItemIndex(0);

    auto* exclusions = named(new QGroupBox(QStringLiteral("不包括的数字"), this), "GroupBox2");
    txtNoNum = named(new QLineEdit(exclusions), "txtNoNum");
    txtNoNum->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtNoNum->setStatusTip(QStringLiteral("多个数以逗号分开"));
    txtNoNum->setToolTip(txtNoNum->statusTip());
    RbLast = named(new QRadioButton(QStringLiteral("尾数不包括；"), exclusions), "RbLast");
    RBAll = named(new QRadioButton(QStringLiteral("全部不包括"), exclusions), "RBAll");
    RbLast->setChecked(true);
    auto* exclusionLayout = new QGridLayout(exclusions);
    exclusionLayout->addWidget(txtNoNum, 0, 0, 1, 2);
    exclusionLayout->addWidget(RbLast, 1, 0);
    exclusionLayout->addWidget(RBAll, 1, 1);

    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    btnOK->setDefault(true);
    // Without auto-default, Cancel does not become the default button when it gets the focus, so
    // Enter keeps meaning OK.
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldGroup);
    layout->addLayout(settings);
    layout->addWidget(RGPos);
    layout->addWidget(exclusions);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TPersonAutoBhFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

// Both clamps turn a missing row into 0: a negative current row, or rowCount() - 1 = -1 in an
// empty model. btnOKClick then appends the first record itself.
int TPersonAutoBhFrm::startRow() const {
    switch (RGPos->ItemIndex()) {
    case 1:
        return std::max(currentRow_, 0);
    case 2:
        return std::max(records_->rowCount() - 1, 0);
    default:
        return 0;
    }
}

// Start 8, count 3 and an excluded last digit 9 put 8, 10 and 11 into three successive rows:
// excluded numbers use up neither a row nor the count.
void TPersonAutoBhFrm::btnOKClick() {
    if (cobFName->currentIndex() < 0) {
        Dialogs::MessageBox(GetLangStr(QStringLiteral("SelField"), QStringLiteral("请选择字段名称！")),
                            WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    const QString field = records_->fieldOfColumn(cobFName->currentIndex() + 1);
    const AutoNumbering::Exclusions exclusions =
        AutoNumbering::parseExclusions(txtNoNum->text(), RBAll->isChecked());
    qint64 number = spBeginBh->value();
    int row = startRow();
    QList<std::pair<int, QString>> values;
    // The three counters advance together, so a text refused by checkLength still uses up its row,
    // its number and one of the count.
    for (int written = 0; written < spEndBh->value(); ++written, ++row, ++number) {
        const std::optional<qint64> allowed = AutoNumbering::nextAllowed(number, exclusions);
        if (!allowed) {
            Dialogs::MessageBox(GetLangStr(QStringLiteral("NoNumberLeft"),
                                           QStringLiteral("没有可用的编号：其余的编号都被排除了！")),
                                WarningTitle(), Dialogs::MB_ICONERROR);
            // Leaves only the loop; the pairs gathered so far are still stored below.
            break;
        }
        number = *allowed;
        // The row grows by one per pass, so a single append keeps up with it. A failed append ends
        // the run but keeps the earlier pairs.
        if (row >= records_->rowCount() && records_->appendRecord() < 0)
            break;
        const QString text = AutoNumbering::numberText(txtPrefix->text(), spLength->value(), number);
        try {
            records_->checkLength(field, text);
            values.append({row, text});
        } catch (const DatabaseError&) {
            // A number the field cannot take is skipped, as a failed post is.
        }
    }
    try {
        records_->storeValues(values, field);
    } catch (const DatabaseError& error) {
        Dialogs::MessageBox(DatabaseErrorText(error), Application::Title(), Dialogs::MB_ICONERROR);
    }
    accept();
}
