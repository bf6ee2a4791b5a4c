#pragma once

#include "cardfile/PasswordPrompt.h"

// The modify-password prompt: a right answer grants full access, "只读" read-only access.
class TPwdWriteLogoFrm : public PasswordPrompt {
    Q_OBJECT
public:
    TPwdWriteLogoFrm(const CardAccess& card, QWidget* parent = nullptr);

    QPushButton* btnReadOnly;
};
