/*
 * Builds a list of query conditions from a chosen field, a comparison word and a value, for the
 * caller to read through Entries(). The caller first passes the fields to SetFields, which selects
 * the first one and fits the words and the value editor to its kind.
 * RecordSelection::MakeCondition turns the input into an entry, which goes into both entries_ and
 * ListBox1, after a joiner unless it is the first. The OK and all-records buttons accept the
 * dialog; the clear button empties the list and leaves it open.
 */
#include "printing/QueryMutilFrm.h"

#include "persondata/SharedRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

} // namespace

TQueryMutilFrm::TQueryMutilFrm(QWidget* parent) : QDialog(parent) {
    setObjectName("QueryMutilFrm");
    setWindowTitle("组合查询");
    cobFName = named(new QComboBox(this), "cobFName");
    cobOp = named(new QComboBox(this), "cobOp");
    txtValue = named(new QLineEdit(this), "txtValue");
    cobValue = named(new QComboBox(this), "cobValue");
    dtpValue = named(new QDateEdit(QDate::currentDate(), this), "dtpValue");
    dtpValue->setCalendarPopup(true);
    btnAdd = named(new QPushButton("增加", this), "btnAdd");
    pnlAnd_Or = named(new QGroupBox("组合方式", this), "pnlAnd_Or");
    RBAnd = named(new QRadioButton("和", pnlAnd_Or), "RBAnd");
    RBAnd->setChecked(true);
    RBOr = named(new QRadioButton("或", pnlAnd_Or), "RBOr");
    auto* joinRow = new QHBoxLayout(pnlAnd_Or);
    joinRow->addWidget(RBAnd);
    joinRow->addWidget(RBOr);
    auto* listGroup = named(new QGroupBox("组合条件", this), "GroupBox2");
    ListBox1 = named(new QListWidget(listGroup), "ListBox1");
    (new QVBoxLayout(listGroup))->addWidget(ListBox1);
    btnClear = named(new QPushButton("清空", this), "btnClear");
    btnAll = named(new QPushButton("全部记录", this), "btnAll");
    btnOK = named(new QPushButton("确定(&O)", this), "btnOK");
    btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");

    auto* valueRow = new QHBoxLayout;
    // All three editors share one row, since cobFNameChange shows just the one that fits the
    // field's kind.
    for (QWidget* value : std::initializer_list<QWidget*>{txtValue, cobValue, dtpValue})
        valueRow->addWidget(value);
    auto* form = new QFormLayout;
    form->addRow(named(new QLabel("字段名", this), "Label1"), cobFName);
    form->addRow(named(new QLabel("比较条件", this), "Label2"), cobOp);
    form->addRow(named(new QLabel("值", this), "Label3"), valueRow);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(btnAdd);
    side->addWidget(pnlAnd_Or);
    side->addStretch();
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnClear, btnAll})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {btnOK, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listGroup, 1);
    layout->addLayout(buttons);
    resize(425, 322);

    // The activated signal reports a user's choice but not setCurrentIndex, so SetFields has to
    // call cobFNameChange itself.
    connect(cobFName, &QComboBox::activated, this, &TQueryMutilFrm::cobFNameChange);
    connect(btnAdd, &QPushButton::clicked, this, &TQueryMutilFrm::btnAddClick);
    connect(btnClear, &QPushButton::clicked, this, &TQueryMutilFrm::btnClearClick);
    connect(btnAll, &QPushButton::clicked, this, &TQueryMutilFrm::btnAllClick);
    connect(btnOK, &QPushButton::clicked, this, &TQueryMutilFrm::btnOKClick);
    // Cancelling leaves entries_ as built so far, so a caller must look at the dialog's result
    // before using Entries().
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    Multilanguage = new TMultilanguage(this);
    Multilanguage->SetActive(true);
    pnlAnd_Or->hide();
}

void TQueryMutilFrm::SetFields(const QList<TQueryField>& fields) {
    fields_.clear();
    cobFName->clear();
    for (const TQueryField& field : fields)
        if (field.kind != TFieldKind::Other) {
            // Both lists grow together and skip the same fields, so an index in cobFName is also
            // an index in fields_.
            fields_ << field;
            cobFName->addItem(field.label);
        }
    if (!fields_.isEmpty()) {
        cobFName->setCurrentIndex(0);
        cobFNameChange();
    }
}

// The pointer leads into fields_ and holds until SetFields changes that list. It is null when the
// combo box is empty, as its index is then -1.
const TQueryField* TQueryMutilFrm::currentField() const {
    const int index = cobFName->currentIndex();
    return index >= 0 && index < fields_.size() ? &fields_[index] : nullptr;
}

void TQueryMutilFrm::cobFNameChange() {
    const TQueryField* field = currentField();
    if (!field)
        return;
    cobOp->clear();
    // Index 0 becomes the default word: "包含" for a text field, "等于" for the other kinds offered.
    cobOp->addItems(RecordSelection::WordsForKind(field->kind));
    cobOp->setCurrentIndex(0);
    cobValue->clear();
    cobValue->addItems({RecordSelection::YesWord(), RecordSelection::NoWord()});
    cobValue->setCurrentIndex(0);
    txtValue->setVisible(field->kind != TFieldKind::YesNo && field->kind != TFieldKind::Date);
    cobValue->setVisible(field->kind == TFieldKind::YesNo);
    dtpValue->setVisible(field->kind == TFieldKind::Date);
}

void TQueryMutilFrm::btnAddClick() {
    const TQueryField* field = currentField();
    if (!field)
        return;
    // The visible editor decides which value is read. isVisibleTo(this) asks whether the editor
    // itself was hidden, so the choice holds even while the dialog is not on screen.
    const QString value = dtpValue->isVisibleTo(this)   ? dtpValue->date().toString(Qt::ISODate)
                          : cobValue->isVisibleTo(this) ? cobValue->currentText()
                                                        : txtValue->text();
    TQueryEntry entry;
    // The entry is local, so input that fails to convert, such as "abc" for an integer field,
    // leaves the list as it was and the typed text in place for correction.
    if (!RecordSelection::MakeCondition(field->name, field->label, field->kind, cobOp->currentText(), value,
                                        entry)) {
        Dialogs::MessageBox(GetLangStr("DataTypeErr", QStringLiteral("数据类型错误！")), NoticeTitle(),
                            Dialogs::MB_ICONERROR);
        txtValue->setFocus();
        return;
    }
    // Two conditions count as the same when their readable texts are equal; the second is dropped
    // before a joiner is added, so no joiner is left dangling.
    if (!ListBox1->findItems(entry.readable, Qt::MatchExactly).isEmpty())
        return;
    // Keeps conditions and joiners alternating, as the SQL built from them requires: adding A and
    // then B with "或" chosen gives the three entries A, 或, B.
    if (!entries_.isEmpty())
        append(TQueryEntry::Joiner(RBOr->isChecked()));
    append(entry);
    txtValue->clear();
    pnlAnd_Or->show();
}

// Additions go through here to keep entries_ and the rows of ListBox1 matched one to one.
void TQueryMutilFrm::append(const TQueryEntry& entry) {
    entries_ << entry;
    ListBox1->addItem(entry.readable);
}

void TQueryMutilFrm::btnClearClick() {
    entries_.clear();
    ListBox1->clear();
    pnlAnd_Or->hide();
}

// Replaces whatever was built with the single entry that matches every record, and closes the
// dialog at once.
void TQueryMutilFrm::btnAllClick() {
    btnClearClick();
    append(TQueryEntry::All());
    accept();
}

void TQueryMutilFrm::btnOKClick() {
    // With an empty list the button does nothing and the dialog stays open, so accepting always
    // yields at least one entry.
    if (!entries_.isEmpty())
        accept();
}
