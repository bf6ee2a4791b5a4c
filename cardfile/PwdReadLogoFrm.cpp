/*
 * Configures the shared prompt with the card's open password, ReadOnlyAccess and its own label
 * text.
 */
#include "cardfile/PwdReadLogoFrm.h"

#include <QLabel>

TPwdReadLogoFrm::TPwdReadLogoFrm(const CardAccess& card, QWidget* parent)
    : PasswordPrompt(card, *card.openPassword, ReadOnlyAccess, parent) {
    setObjectName("PwdReadLogoFrm");
    Label1->setText("请键入开启权限密码。");
    applyLanguage();
}
