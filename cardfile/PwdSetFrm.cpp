/*
 * Lets the user change a card's two stored passwords in one step. The textChanged handlers note
 * which box was touched, confirmed has new text typed again, and newStoredForm works out the
 * string to keep. store runs both confirmations before it writes through the card's pointers, so
 * backing out of either leaves both passwords as they were and the dialog open.
 */
#include "cardfile/PwdSetFrm.h"

#include "cardfile/CardPassword.h"
#include "cardfile/PwdSetSecondFrm.h"
#include "platform/Multilanguage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString newStoredForm(const QString& typed, const QString& stored, bool changed) {
    if (!changed)
        return stored;
    // Empty text skips the digest and is stored as an empty string, the form for no password.
    return typed.isEmpty() ? QString() : CardPassword::digest(typed);
}

} // namespace

TPwdSetFrm::TPwdSetFrm(const CardAccess& card, QWidget* parent) : QDialog(parent), card_(card) {
    setObjectName("PwdSetFrm");
    setWindowTitle("密码设置");
    GroupBox1 = new QGroupBox("密码设置", this);
    GroupBox1->setObjectName("GroupBox1");
    Label1 = new QLabel("开启权限密码：", GroupBox1);
    Label1->setObjectName("Label1");
    txtOpenPwd = NewPasswordEdit(GroupBox1, "txtOpenPwd");
    Label2 = new QLabel("修改权限密码：", GroupBox1);
    Label2->setObjectName("Label2");
    txtWritePwd = NewPasswordEdit(GroupBox1, "txtWritePwd");
    btnOK = new QPushButton("确定(&O)", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("取消(&C)", this);
    btnCancel->setObjectName("btnCancel");
    // Any edit counts: typing a character and deleting it again marks the box as changed, and OK
    // then removes the password.
    connect(txtOpenPwd, &QLineEdit::textChanged, this, [this] { openChanged_ = true; });
    connect(txtWritePwd, &QLineEdit::textChanged, this, [this] { writeChanged_ = true; });
    connect(btnOK, &QPushButton::clicked, this, &TPwdSetFrm::store);
    connect(btnCancel, &QPushButton::clicked, this, &TPwdSetFrm::reject);

    auto* form = new QFormLayout(GroupBox1);
    form->addRow(Label1, txtOpenPwd);
    form->addRow(Label2, txtWritePwd);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

// The order of the tests matters: an unchanged or emptied box passes without opening the second
// window.
bool TPwdSetFrm::confirmed(QLineEdit* box, bool changed, const QString& title) {
    return !changed || box->text().isEmpty() || TPwdSetSecondFrm::Confirm(box->text(), title, this);
}

void TPwdSetFrm::store() {
    // A failed first confirmation ends the condition early, so the second question is not asked.
    if (!confirmed(txtOpenPwd, openChanged_, GetLangStr("inputRPwd", "请再键入一次开启权限密码：")) ||
        !confirmed(txtWritePwd, writeChanged_, GetLangStr("inputWPwd", "请再键入一次修改权限密码：")))
        return;
    *card_.openPassword = newStoredForm(txtOpenPwd->text(), *card_.openPassword, openChanged_);
    *card_.modifyPassword = newStoredForm(txtWritePwd->text(), *card_.modifyPassword, writeChanged_);
    // markModified is optional and may be unset.
    if (card_.markModified)
        card_.markModified();
    // Closing goes through done, which clears both boxes, so their text has to be digested before
    // this call.
    accept();
}

void TPwdSetFrm::done(int result) {
    txtOpenPwd->clear();
    txtWritePwd->clear();
    QDialog::done(result);
}
