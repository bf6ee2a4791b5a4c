/*
 * Edits the caption and width of one field row, either new or already listed. The constructor
 * fills the inputs from the row if there is one, and btnOKClick checks the name and puts the
 * result into the list of TCardFieldsFrm, through addRow or straight into the item. Nothing here
 * touches the database. Both the list and the row are borrowed and must outlive the dialog.
 */
#include "persons/CardFieldsEditFrm.h"

#include "persons/CardFieldsFrm.h"
#include "platform/Dialogs.h"
#include "platform/LabeledEdit.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// The dictionary keeps a field's display name in a text(50) column.
constexpr int CaptionLength = 50;

} // namespace

TCardFieldsEditFrm::TCardFieldsEditFrm(TCardFieldsFrm* fields, QTreeWidgetItem* row, QWidget* parent)
    : QDialog(parent), fields_(fields), row_(row) {
    setObjectName(QStringLiteral("CardFieldsEditFrm"));
    setWindowTitle(QStringLiteral("字段编辑"));
    txtFName = new TLabeledEdit(this, QStringLiteral("txtFName"));
    txtFName->EditLabel()->setText(QStringLiteral("字段名称："));
    txtFName->Edit()->setMaxLength(CaptionLength);
    Label1 = new QLabel(QStringLiteral("长度："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    spLen = new QSpinBox(this);
    spLen->setObjectName(QStringLiteral("spLen"));
    spLen->setRange(1, 255);
    spLen->setValue(50);
    Label2 = new QLabel(QStringLiteral("(显示的最长字符数)"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    btnOK = new QPushButton(QStringLiteral("确定(&S)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setAutoDefault(false);

    if (row_) {
        txtFName->Edit()->setText(row_->text(TCardFieldsFrm::NameColumn));
        spLen->setValue(row_->text(TCardFieldsFrm::WidthColumn).toInt());
        // An empty field column marks a row made by addRow and not yet saved, so its length may
        // still change. For a saved field the disabled box just shows the width.
        spLen->setEnabled(row_->text(TCardFieldsFrm::FieldColumn).isEmpty());
    }

    auto* length = new QHBoxLayout;
    length->addWidget(Label1);
    length->addWidget(spLen);
    length->addWidget(Label2);
    length->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFName);
    layout->addLayout(length);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, &TCardFieldsEditFrm::btnOKClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName(QStringLiteral("Multilanguage1"));
    multilanguage->SetActive(true);
}

void TCardFieldsEditFrm::btnOKClick() {
    // The trimmed name goes back into the box, so the user sees what will be stored. A name of
    // spaces becomes empty and is refused below.
    const QString name = txtFName->Edit()->text().trimmed();
    txtFName->Edit()->setText(name);
    const auto refuse = [](const QString& text) {
        Dialogs::MessageBox(text, WarningTitle(), Dialogs::MB_ICONERROR);
    };
    if (name.isEmpty()) {
        refuse(GetLangStr(QStringLiteral("NoEmpty"), QStringLiteral("名称不能为空！")));
        return;
    }
    if (IsNewField()) {
        // The comparison ignores case: "phone" is refused when "Phone" is listed. Returning
        // without accept leaves the dialog open for another name.
        if (fields_->hasName(name)) {
            refuse(GetLangStr(QStringLiteral("IsExistField"),
                              QStringLiteral("该字段名称已经存在，请使用别的名称！")));
            return;
        }
        fields_->addRow(name, spLen->value());
    } else {
        // Changes the list item in place; the new texts reach the database when the list is saved.
        row_->setText(TCardFieldsFrm::NameColumn, name);
        row_->setText(TCardFieldsFrm::WidthColumn, QString::number(spLen->value()));
    }
    accept();
}
