#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;
class QPushButton;

// Asks for one row height or column width; the caption names which.
class TGrid_Cell_WHFrm : public QDialog {
    Q_OBJECT
public:
    TGrid_Cell_WHFrm(QWidget* owner, const QString& caption, int value);
    int Value() const;

    QLabel* lbTitle;
    QSpinBox* edtValue;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};
