#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a new password once more; closes as accepted only when the two agree.
class TPwdSetSecondFrm : public QDialog {
    Q_OBJECT
public:
    TPwdSetSecondFrm(const QString& expected, const QString& title, QWidget* parent = nullptr);
    void done(int result) override;

    // Shows the window modally; whether the password was confirmed.
    static bool Confirm(const QString& expected, const QString& title, QWidget* parent);

    QLabel* lbTitle;
    QLineEdit* txtPwd;
    QLabel* Label1;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void compare();

    QString expected_;
};
