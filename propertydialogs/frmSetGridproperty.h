#pragma once

#include <QDialog>

class QSpinBox;

// Asks for the numbers of data columns and rows of a table.
class TfrmSetGridproperty : public QDialog {
    Q_OBJECT
public:
    TfrmSetGridproperty(QWidget* owner, int columns, int rows);

    QSpinBox* edtCol;
    QSpinBox* edtrow;
};
