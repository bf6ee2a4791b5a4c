#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QRubberBand;
class QToolButton;
class TResizer;

// Cuts a rectangle out of a screen picture: the picture is shown darkened on a
// borderless full-screen window with the chosen rectangle in its true colours.
// The rectangle is drawn with the mouse, then moved and sized with handles.
// Esc cancels, Enter takes the rectangle.
class TCopyScreenFrm : public QDialog {
    Q_OBJECT
public:
    explicit TCopyScreenFrm(const QImage& screen, QWidget* parent = nullptr);

    // Every pixel grey at (red + green + blue) / 8.
    static QImage Darkened(const QImage& picture);
    // The chosen rectangle, and its part of the screen picture in true colours.
    QRect Selection() const;
    QImage SelectedPicture() const;
    // Makes the rectangle spanned by two points the selection, as a drag would.
    void SelectBetween(QPoint start, QPoint end);

    QLabel* Image1;
    QWidget* Shape1;
    QLabel* ImgCopy;
    QWidget* PnlTool;
    QToolButton* btnCancel;
    QToolButton* btnOK;
    TResizer* Resizer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void resizerMoved();

    QImage old_;
    QRubberBand* band_;
    bool dragging_ = false;
    QPoint start_;
};
