#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The device choice of the capture window ("选择设备"): the opener fills the list and
// reads the chosen index.
class TDlgEinstell : public QDialog {
    Q_OBJECT
public:
    explicit TDlgEinstell(QWidget* owner);

    QComboBox* ComboBox1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};
