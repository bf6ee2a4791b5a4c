/*
 * Runs a modal window in which a new password is typed a second time. Confirm creates it on the
 * stack, and ShowModal returns once compare accepts a match or the user cancels; a mismatch
 * empties the box and keeps the window open for another try. The window holds its own copy of the
 * expected text and drops it in done, whether it was accepted or cancelled.
 */
#include "cardfile/PwdSetSecondFrm.h"

#include "cardfile/CardAccess.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPwdSetSecondFrm::TPwdSetSecondFrm(const QString& expected, const QString& title, QWidget* parent)
    : QDialog(parent), expected_(expected) {
    setObjectName("PwdSetSecondFrm");
    setWindowTitle("密码确认");
    lbTitle = new QLabel(title, this);
    lbTitle->setObjectName("lbTitle");
    txtPwd = NewPasswordEdit(this, "txtPwd");
    Label1 = new QLabel(
        "请记住：密码不要遗忘哦，否则......。建议您在安全的地方保留一份密码和其对应文件名称的清单", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    btnOK = new QPushButton("确定(&O)", this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton("取消(&C)", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &TPwdSetSecondFrm::compare);
    connect(btnCancel, &QPushButton::clicked, this, &TPwdSetSecondFrm::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle);
    layout->addWidget(txtPwd);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

// Any result other than Accepted, cancelling included, counts as not confirmed.
bool TPwdSetSecondFrm::Confirm(const QString& expected, const QString& title, QWidget* parent) {
    TPwdSetSecondFrm confirmation(expected, title, parent);
    return Dialogs::ShowModal(&confirmation) == QDialog::Accepted;
}

void TPwdSetSecondFrm::compare() {
    // The comparison is exact, so "Abc" and "abc" differ.
    const bool same = txtPwd->text() == expected_;
    txtPwd->clear();
    if (!same) {
        Dialogs::MessageBox(GetLangStr("PwdMismatch", "确认密码不符！"), WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return;
    }
    accept();
}

// Afterwards expected_ is empty, so an instance serves for one showing only; Confirm makes a new
// one for each question.
void TPwdSetSecondFrm::done(int result) {
    txtPwd->clear();
    expected_.clear();
    QDialog::done(result);
}
