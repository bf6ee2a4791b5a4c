/*
 * Writes one typed value into a chosen field of many records, either all of them or a run starting
 * at the current row. DataSet, CurrentRow and the items of cobFieldName are not filled here; the
 * code that opens the dialog supplies them. Choosing a field records its value kind in tag_, and
 * btnOKClick checks the text against that kind before handing the rows to DataSet.
 */
#include "persons/DataBatchInputFrm.h"

#include "persondata/DatabaseErrorText.h"
#include "persondata/FieldValues.h"
#include "persondata/PersonConnection.h"
#include "persondata/PersonRecordModel.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TDataBatchInputFrm::TDataBatchInputFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DataBatchInputFrm"));
    setWindowTitle(QStringLiteral("数据批量输入"));

    Label1 = named(new QLabel(QStringLiteral("字段："), this), "Label1");
    cobFieldName = named(new QComboBox(this), "cobFieldName");
    cobFieldName->setMinimumWidth(200);
    Label2 = named(new QLabel(QStringLiteral("输入值："), this), "Label2");
    Edit1 = named(new QLineEdit(this), "Edit1");

    auto* range = named(new QGroupBox(QStringLiteral("输入记录选项"), this), "GroupBox1");
    rbAll = named(new QRadioButton(QStringLiteral("全部"), range), "rbAll");
    RadioButton1 = named(new QRadioButton(QStringLiteral("后连续"), range), "RadioButton1");
    // The default is the narrow choice: one record, starting at the current row.
    RadioButton1->setChecked(true);
    SpinEdit1 = named(new QSpinBox(range), "SpinEdit1");
    SpinEdit1->setRange(1, 10000000);
    SpinEdit1->setValue(1);
    Label3 = named(new QLabel(QStringLiteral("笔"), range), "Label3");
    auto* rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(rbAll);
    rangeLayout->addSpacing(20);
    rangeLayout->addWidget(RadioButton1);
    rangeLayout->addWidget(SpinEdit1);
    rangeLayout->addWidget(Label3);
    rangeLayout->addStretch();

    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnOK->setDefault(true);
    BitBtn2 = named(new QPushButton(QStringLiteral("退出(&X)"), this), "BitBtn2");
    BitBtn2->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cobFieldName, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(range);
    layout->addLayout(buttons);

    connect(cobFieldName, &QComboBox::currentIndexChanged, this, &TDataBatchInputFrm::cobFieldNameChange);
    connect(btnOK, &QPushButton::clicked, this, &TDataBatchInputFrm::btnOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

// The field may be chosen before DataSet is set, leaving tag_ at 0, so the kind is worked out
// again on the first show. activated_ keeps later shows from repeating this.
void TDataBatchInputFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    cobFieldNameChange();
}

QString TDataBatchInputFrm::chosenField() const {
    if (!DataSet)
        return {};
    const QList<PersonRecordModel::QueryField> fields = DataSet->queryFields();
    // The combo leaves out the first two query fields, so item 0 is fields[2]. With nothing
    // chosen, -1 becomes 1 and the result is an empty name.
    const int index = cobFieldName->currentIndex() + 2;
    return index >= 2 && index < fields.size() ? fields[index].name : QString();
}

void TDataBatchInputFrm::cobFieldNameChange() {
    // Kind 0 stands when there is no data set or no valid choice. The offset of 2 must stay the
    // same as in chosenField, or the text would be checked against another field's type.
    tag_ = 0;
    if (!DataSet)
        return;
    const QList<PersonRecordModel::QueryField> fields = DataSet->queryFields();
    const int index = cobFieldName->currentIndex() + 2;
    if (index >= 2 && index < fields.size())
        tag_ = int(FieldValues::kindOf(fields[index].type));
}

void TDataBatchInputFrm::btnOKClick() {
    const auto kind = FieldValues::Kind(tag_);
    // The text is checked once, before any record is written, since every row gets the same value.
    if (!FieldValues::converted(kind, Edit1->text())) {
        Dialogs::MessageBox(FieldValues::typeError(kind), WarningTitle(), Dialogs::MB_ICONERROR);
        Edit1->setFocus();
        return;
    }
    const QString field = chosenField();
    // chosenField is empty without a DataSet, so the test order keeps rowCount from being called
    // on null. With nothing to write, the dialog just closes as accepted.
    if (field.isEmpty() || DataSet->rowCount() == 0) {
        accept();
        return;
    }
    // A negative CurrentRow, meaning no current record, starts at the first row.
    const int first = rbAll->isChecked() ? 0 : std::max(CurrentRow, 0);
    // The end is exclusive and cut to the row count: with 10 rows, CurrentRow 7 and a count of 5,
    // min(10, 12) gives 10, so rows 7, 8 and 9 are written. The sum is made in 64 bits so that it
    // cannot overflow int.
    const int end = rbAll->isChecked()
                        ? DataSet->rowCount()
                        : int(std::min<qint64>(DataSet->rowCount(), qint64(first) + SpinEdit1->value()));
    QList<std::pair<int, QString>> rowTexts;
    // The text goes in as typed; the conversion above served as a check and its result is not
    // kept.
    for (int row = first; row < end; ++row)
        rowTexts.append({row, Edit1->text()});
    try {
        DataSet->storeValues(rowTexts, field);
    } catch (const DatabaseError& error) {
        // The records already written keep their value; the dialog stays open.
        Dialogs::MessageBox(DatabaseErrorText(error), Application::Title(), Dialogs::MB_ICONERROR);
        return;
    }
    accept();
}
