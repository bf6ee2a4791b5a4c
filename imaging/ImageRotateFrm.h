#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;
class QSpinBox;
class TImageDealFrm;
class TRadioGroup;

// Flips and turns the editor's picture by a right angle or a free angle, previewed
// live. OK makes the source the editor's undo copy; Cancel puts the source back.
class TImageRotateFrm : public QDialog {
    Q_OBJECT
public:
    TImageRotateFrm(TImageDealFrm& editor, const QImage& source);

    QImage ImgSwap; // the untouched source picture
    TRadioGroup *RGAngle, *RGFZ;
    QSpinBox* spAngle;
    QPushButton *btnOK, *btnCancel;

    // The clockwise angle of the current choice.
    int Angle() const;

private:
    void preview();
    void okClick();
    void cancelClick();

    TImageDealFrm& editor_;
};
