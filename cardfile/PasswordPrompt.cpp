/*
 * Lays out the shared password prompt and hands its outcome back through the card's accessMode
 * pointer, which settle and reject write before they close the dialog. A derived constructor sets
 * the label text, may add buttons, and calls applyLanguage last. Accepting and rejecting both end
 * in done, which empties the entry box.
 */
#include "cardfile/PasswordPrompt.h"

#include "cardfile/CardPassword.h"
#include "platform/Dialogs.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The stored password is kept as a reference, so the string passed in must outlive the prompt.
PasswordPrompt::PasswordPrompt(const CardAccess& card, const QString& stored, int grantedMode,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), card_(card),
      stored_(stored), grantedMode_(grantedMode) {
    setWindowTitle("密码");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    txtPwd = NewPasswordEdit(this, "txtPwd");
    btnOK = new QPushButton("确定(&O)", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("取消(&C)", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &PasswordPrompt::checkAnswer);
    connect(btnCancel, &QPushButton::clicked, this, &PasswordPrompt::reject);

    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch();
    buttonRow_->addWidget(btnOK);
    buttonRow_->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtPwd);
    layout->addLayout(buttonRow_);
}

// The new button lands to the right of OK and Cancel, which the constructor has already put in the
// row.
void PasswordPrompt::addButton(QPushButton* button) {
    buttonRow_->addWidget(button);
}

void PasswordPrompt::applyLanguage() {
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

void PasswordPrompt::checkAnswer() {
    *card_.accessMode = grantedMode_;
    const bool right = CardPassword::matches(txtPwd->text(), stored_);
    // Emptied before the message appears, so the next try starts from a blank box.
    txtPwd->clear();
    if (!right) {
        Dialogs::MessageBox(GetLangStr("PwdErr", "密码错误！"), WarningTitle(), Dialogs::MB_ICONERROR);
        return;
    }
    accept();
}

void PasswordPrompt::settle(int mode) {
    *card_.accessMode = mode;
    accept();
}

// Escape and closing the window arrive here as well, since QDialog routes both through reject.
void PasswordPrompt::reject() {
    *card_.accessMode = RefusedAccess;
    QDialog::reject();
}

void PasswordPrompt::done(int result) {
    txtPwd->clear();
    QDialog::done(result);
}
