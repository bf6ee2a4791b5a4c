/*
 * Configures the shared prompt with the card's modify password and FullAccess, and adds a third
 * button.
 */
#include "cardfile/PwdWriteLogoFrm.h"

#include <QLabel>
#include <QPushButton>

TPwdWriteLogoFrm::TPwdWriteLogoFrm(const CardAccess& card, QWidget* parent)
    : PasswordPrompt(card, *card.modifyPassword, FullAccess, parent) {
    setObjectName("PwdWriteLogoFrm");
    Label1->setText("请键入修改权限密码，否则以只读方式开启。");
    btnReadOnly = new QPushButton("只读", this);
    btnReadOnly->setObjectName("btnReadOnly");
    // Closes as accepted without looking at the entry box.
    connect(btnReadOnly, &QPushButton::clicked, this, [this] { settle(ReadOnlyAccess); });
    addButton(btnReadOnly);
    // Called last so that btnReadOnly already exists.
    applyLanguage();
}
