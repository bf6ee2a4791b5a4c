/*
 * Runs the password windows in order and builds their entry boxes. The windows answer through the
 * shared accessMode pointer, not through the result of ShowModal, so the check reads it after each
 * window closes.
 */
#include "cardfile/CardAccess.h"

#include "cardfile/PwdReadLogoFrm.h"
#include "cardfile/PwdWriteLogoFrm.h"
#include "platform/Dialogs.h"

#include <QLineEdit>

namespace {

constexpr int MaxPasswordLength = 40;

} // namespace

bool RunPasswordCheck(const CardAccess& card, QWidget* parent) {
    if (!card.openPassword->isEmpty()) {
        TPwdReadLogoFrm prompt(card, parent);
        Dialogs::ShowModal(&prompt);
        if (*card.accessMode == RefusedAccess)
            return false;
    }
    if (!card.modifyPassword->isEmpty()) {
        TPwdWriteLogoFrm prompt(card, parent);
        Dialogs::ShowModal(&prompt);
        if (*card.accessMode == RefusedAccess)
            return false;
    }
    // Also reached when the card has neither password; accessMode then keeps the value it came
    // with.
    return true;
}

QLineEdit* NewPasswordEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    edit->setMaxLength(MaxPasswordLength);
    return edit;
}
