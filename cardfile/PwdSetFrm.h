#pragma once

#include "cardfile/CardAccess.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

// Sets or removes a card's open and modify passwords. The boxes start empty (a
// stored password is never shown); a box left unchanged keeps its password, a
// changed one stores the digest of its text, or removes the password when empty.
// A new password must be typed a second time.
class TPwdSetFrm : public QDialog {
    Q_OBJECT
public:
    TPwdSetFrm(const CardAccess& card, QWidget* parent = nullptr);
    void done(int result) override;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* txtOpenPwd;
    QLabel* Label2;
    QLineEdit* txtWritePwd;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void store();
    // Whether a changed, non-empty box was typed a second time alike.
    bool confirmed(QLineEdit* box, bool changed, const QString& title);

    CardAccess card_;
    bool openChanged_ = false;
    bool writeChanged_ = false;
};
