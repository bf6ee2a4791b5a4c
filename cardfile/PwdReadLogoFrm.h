#pragma once

#include "cardfile/PasswordPrompt.h"

// The open-password prompt: a right answer grants read-only access.
class TPwdReadLogoFrm : public PasswordPrompt {
    Q_OBJECT
public:
    TPwdReadLogoFrm(const CardAccess& card, QWidget* parent = nullptr);
};
