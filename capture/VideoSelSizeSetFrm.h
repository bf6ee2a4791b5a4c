#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

class QPushButton;
class QWidget;
class TDCLiteDesigner;
class TDsnStage;
class TImage;
class TShape;

// The box size dialog ("图象选择框大小设置"): the still picture of the capture control
// with the selection box as a dash-dot frame over it, which the user moves and resizes.
class TVideoSelSizeSetFrm : public QDialog {
    Q_OBJECT
public:
    explicit TVideoSelSizeSetFrm(QWidget* owner);
    ~TVideoSelSizeSetFrm() override;

    TDsnStage* DsnStage;
    TImage* Image1;
    TShape* ShapeCutImg;
    TDCLiteDesigner* DsnRegister;
    QPushButton *btnOK, *btnCancel;

    // Shows the picture on a stage of its size with the frame at the box size.
    void SetPicture(const QImage& picture, QSize box);
    // Shows the frame and lets the user move and resize it.
    void FormShow();

    // Asks for a new box size over the picture; true (and the size in box) on OK.
    static bool ChooseBoxSize(QWidget* owner, const QImage& picture, QSize& box);

private:
    QWidget* host_;
};

// The link "选择框大小设置" (lbSizeSet) that opens the box size dialog.
QPushButton* MakeBoxSizeLink(QWidget* parent);
