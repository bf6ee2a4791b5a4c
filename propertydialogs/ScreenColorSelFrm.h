#pragma once

#include "platform/Colors.h"

#include <QDialog>
#include <QImage>

class QFrame;
class QLabel;

// The screen eyedropper: a still picture of the screen over the whole screen;
// the colour under the pointer shows in a small panel, a click picks it, Esc cancels.
class TScreenColorSelFrm : public QDialog {
    Q_OBJECT
public:
    TScreenColorSelFrm(QWidget* owner, const QImage& screen);

    TColor PickedColor() const { return picked_; }
    // The pointer moved over the picture at this point.
    void Image1MouseMove(QPoint at);

    QLabel* Image1;
    QFrame* pnlColor;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage screen_;
    TColor picked_ = Colors::clBlack;
};
