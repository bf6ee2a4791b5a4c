#pragma once

#include "cardfile/CardAccess.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;

// What the two password prompts share: a prompt, the entry box and OK / Cancel.
// OK grants an access mode when the typed text matches the stored password and
// otherwise keeps the prompt open; Cancel, like any other way of closing, refuses
// the card. No title-bar buttons.
class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    void reject() override;
    void done(int result) override;

    QLabel* Label1;
    QLineEdit* txtPwd;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    PasswordPrompt(const CardAccess& card, const QString& stored, int grantedMode, QWidget* parent);
    void addButton(QPushButton* button);
    // Sets the access mode and closes.
    void settle(int mode);
    // Applies the language file; called once the window has all its components.
    void applyLanguage();

private:
    void checkAnswer();

    CardAccess card_;
    const QString& stored_;
    int grantedMode_;
    QHBoxLayout* buttonRow_;
};
