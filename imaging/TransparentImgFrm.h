#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

class QScrollArea;
class QSpinBox;
class QToolButton;
class QPushButton;
class TColorPickerButton;
class TPictureBox;

// Paints pictures white (the see-through colour) with a rectangle, an eraser or a
// colour fill, with one level of undo; the caller takes Image1's picture after OK.
class TTransparentImgFrm : public QDialog {
    Q_OBJECT
public:
    TTransparentImgFrm(QWidget* owner, const QImage& picture);

    QScrollArea* ScrollBox1;
    TPictureBox* Image1;
    QWidget* Shape1;
    QToolButton *btnRound, *btnClear, *btnFill;
    QSpinBox* spClearSize;
    QToolButton *btnZoomIn, *btnZoomOut, *btnCancelZoom, *btnZoomWidth, *btnZoomHeight, *btnUndo;
    QImage ImgUndo;
    TColorPickerButton* bgColor;
    QPushButton *btnOK, *btnCancel;

    // The picture point under a point of the picture control.
    QPoint PicturePoint(QPoint controlPoint) const;
    // What releasing the mouse button at a control point does with the chosen tool;
    // the rectangle tool spans from the press point.
    void PressAt(QPoint controlPoint);
    void ReleaseAt(QPoint controlPoint);
    void Undo();
    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    void FitHeight();
    void CancelZoom();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* toolButton(const char* name, const QString& text, const QString& hint);
    void resizePicture(int width, int height);

    QPoint start_;
    bool pressed_ = false;
};
