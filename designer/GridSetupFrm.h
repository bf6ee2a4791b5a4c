#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class TColorPickerButton;
class TDsnStage;

// Sets the grid spacing and colour of a card's front and back stages; it starts
// from the front stage's grid.
class TGridSetupFrm : public QDialog {
    Q_OBJECT
public:
    TGridSetupFrm(TDsnStage* front, TDsnStage* back, QWidget* parent = nullptr);

    QLabel* Label1;
    QSpinBox* spGridSize;
    QLabel* Label2;
    TColorPickerButton* colGrid;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void apply();

    TDsnStage* front_;
    TDsnStage* back_;
};
