/*
 * Builds a search condition from one field of the record query and either a key value or a range.
 * Choosing a field stores its value kind in tag_, which btnOKClick later uses to convert the typed
 * text. OK writes the condition and its values to DialogResultText and DialogResultParams and
 * accepts the dialog; a value that does not convert keeps it open. DataSet and the items of
 * cobFieldName must be in place before the dialog is first shown.
 */
#include "persons/DataFindFrm.h"

#include "persondata/FieldValues.h"
#include "persondata/PersonSchema.h"
#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TDataFindFrm::TDataFindFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DataFindFrm"));
    setWindowTitle(QStringLiteral("数据查找"));

    Label1 = named(new QLabel(QStringLiteral("字段："), this), "Label1");
    cobFieldName = named(new QComboBox(this), "cobFieldName");
    cobFieldName->setMinimumWidth(200);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // Both pages are made without a parent; addTab below hands them to PageControl1, which then
    // owns them.
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("关键字查找"));
    PageControl1->addTab(TabSheet2, QStringLiteral("范围查找"));

    Label2 = named(new QLabel(QStringLiteral("查找值："), TabSheet1), "Label2");
    Edit1 = named(new QLineEdit(TabSheet1), "Edit1");
    CheckBox1 = named(new QCheckBox(QStringLiteral("模糊查询"), TabSheet1), "CheckBox1");
    CheckBox1->setChecked(true);
    auto* keyPage = new QFormLayout(TabSheet1);
    keyPage->addRow(Label2, Edit1);
    keyPage->addRow(QString(), CheckBox1);

    Label3 = named(new QLabel(QStringLiteral("开始值："), TabSheet2), "Label3");
    txtBeginValue = named(new QLineEdit(TabSheet2), "txtBeginValue");
    Label4 = named(new QLabel(QStringLiteral("结束值："), TabSheet2), "Label4");
    txtEndValue = named(new QLineEdit(TabSheet2), "txtEndValue");
    auto* rangePage = new QFormLayout(TabSheet2);
    rangePage->addRow(Label3, txtBeginValue);
    rangePage->addRow(Label4, txtEndValue);

    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnOK->setDefault(true);
    btnAll = named(new QPushButton(QStringLiteral("显示全部"), this), "btnAll");
    BitBtn2 = named(new QPushButton(QStringLiteral("退出(&X)"), this), "BitBtn2");
    // In a QDialog an auto-default button takes over the default when it gets the focus. With this
    // off, Enter stays with btnOK.
    btnAll->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(cobFieldName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnAll);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    connect(cobFieldName, &QComboBox::currentIndexChanged, this, &TDataFindFrm::cobFieldNameChange);
    connect(Edit1, &QLineEdit::textChanged, this, &TDataFindFrm::updateOK);
    connect(txtBeginValue, &QLineEdit::textChanged, this, &TDataFindFrm::updateOK);
    connect(txtEndValue, &QLineEdit::textChanged, this, &TDataFindFrm::updateOK);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TDataFindFrm::updateOK);
    connect(btnOK, &QPushButton::clicked, this, &TDataFindFrm::btnOKClick);
    connect(btnAll, &QPushButton::clicked, this, &TDataFindFrm::btnAllClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The signals above come only on a change, so the state for the still empty edit boxes is set
    // once here: OK starts disabled.
    updateOK();

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

void TDataFindFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event comes again when a hidden dialog is shown again. Only the first one sets up
    // tag_, so a later show leaves the state of the chosen field alone.
    if (activated_)
        return;
    activated_ = true;
    cobFieldNameChange();
}

void TDataFindFrm::cobFieldNameChange() {
    tag_ = 0;
    // The combo leaves out the first field, so item 0 stands for DataSet[1]. With no item chosen,
    // currentIndex is -1 and index becomes 0, which the check below turns away with tag_ left at
    // 0.
    const int index = cobFieldName->currentIndex() + 1;
    if (index < 1 || index >= DataSet.size())
        return;
    const FieldValues::Kind kind = FieldValues::kindOf(DataSet[index].type);
    if (kind == FieldValues::Kind::Other)
        return;
    tag_ = int(kind);
    CheckBox1->setVisible(kind == FieldValues::Kind::Text);
}

void TDataFindFrm::updateOK() {
    // Only the visible page counts. A key of nothing but blanks is empty after trimming and keeps
    // OK disabled, while a range needs just one of its two ends.
    if (PageControl1->currentWidget() == TabSheet1)
        btnOK->setEnabled(!keyValue().isEmpty());
    else
        btnOK->setEnabled(!txtBeginValue->text().isEmpty() || !txtEndValue->text().isEmpty());
}

QString TDataFindFrm::keyValue() const {
    return Edit1->text().trimmed();
}

std::optional<QVariant> TDataFindFrm::checkedValue(QLineEdit* edit, const QString& text) {
    // tag_ holds the kind as a number, so a field must have been accepted by cobFieldNameChange
    // first; btnOKClick checks that tag_ is not 0 before it calls this.
    const auto kind = FieldValues::Kind(tag_);
    std::optional<QVariant> value = FieldValues::converted(kind, text);
    if (!value) {
        Dialogs::MessageBox(FieldValues::typeError(kind), WarningTitle(), Dialogs::MB_ICONERROR);
        edit->setFocus();
    }
    return value;
}

void TDataFindFrm::btnOKClick() {
    const int index = cobFieldName->currentIndex() + 1;
    if (tag_ == 0 || index < 1 || index >= DataSet.size()) {
        accept();
        return;
    }
    // A column name cannot be bound to a "?", so it goes into the condition text itself, in quoted
    // form.
    const QString field = PersonSchema::quotedName(DataSet[index].name);
    QStringList conditions;
    QVariantList values;
    if (PageControl1->currentWidget() == TabSheet1) {
        const std::optional<QVariant> value = checkedValue(Edit1, keyValue());
        if (!value)
            return;
        // The kind is tested as well as the box, because CheckBox1 stays checked while it is
        // hidden for other kinds. For a text field the key "ab" gives LIKE with the value "%ab%";
        // a number field gets "=" with the converted value.
        if (FieldValues::Kind(tag_) == FieldValues::Kind::Text && CheckBox1->isChecked()) {
            conditions.append(field + QStringLiteral(" LIKE ?"));
            values.append('%' + keyValue() + '%');
        } else {
            conditions.append(field + QStringLiteral(" = ?"));
            values.append(*value);
        }
    } else {
        const std::pair<QLineEdit*, const char*> bounds[] = {{txtBeginValue, " >= ?"},
                                                             {txtEndValue, " <= ?"}};
        // An empty end is left out, so 10 and 20 give "field >= ? and field <= ?" with the values
        // 10, 20, and 10 alone gives only the first part. Each value is appended together with its
        // "?", which keeps both lists in the same order.
        for (const auto& [edit, comparison] : bounds) {
            if (edit->text().isEmpty())
                continue;
            const std::optional<QVariant> value = checkedValue(edit, edit->text());
            if (!value)
                return;
            conditions.append(field + QLatin1String(comparison));
            values.append(*value);
        }
    }
    // The results are written only after each value has been converted, so an early return above
    // leaves those of the previous search untouched.
    DialogResultText = conditions.join(QStringLiteral(" and "));
    DialogResultParams = values;
    accept();
}

void TDataFindFrm::btnAllClick() {
    DialogResultText = QStringLiteral("(1=1)");
    // This condition has no "?", so the values of an earlier search must be cleared along with it.
    DialogResultParams.clear();
    accept();
}
