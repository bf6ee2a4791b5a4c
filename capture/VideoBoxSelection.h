#pragma once

#include <QObject>
#include <QPoint>

class QLabel;
class QWidget;
class TImage;
class TVideoCap;

// Picking the photo area on a capture control, as the capture window and the person
// window's capture strip do it: pressing the mouse freezes the picture, dragging moves a
// box of BoxWidth x BoxHeight whose bottom-right corner follows the pointer while
// PaintBox1 shows the area under it, and releasing copies that area into imgDestinate.
class TVideoBoxSelection : public QObject {
    Q_OBJECT
public:
    // Places imgDestinate (149 x 180, its picture centred and scaled to fit) and PaintBox1
    // over it at `at` on the panel; the window is their owner.
    TVideoBoxSelection(TVideoCap* videoCap, QWidget* panel, QPoint at, QWidget* window);

    TImage* imgDestinate;
    QLabel* PaintBox1;

    int BoxWidth = 150;
    int BoxHeight = 180;
    bool Dragging = false;
    bool BoxMoved = false;
    int LastBoxX = -1;
    int LastBoxY = -1;

    // The box whose bottom-right corner is (x, y), drawn in XOR mode: twice removes it.
    void DrawBox(int x, int y);
    // The area of the still picture under the box whose bottom-right corner is (x, y).
    QRect BoxArea(int x, int y) const;

    // The box size dialog over the still picture; OK takes the new size.
    void ChooseBoxSize(QWidget* owner);

    void MouseDown();
    void MouseMove(const QPoint& at);
    void MouseUp(const QPoint& at);

signals:
    // The pointer while dragging, for the X and Y labels.
    void PositionChanged(const QPoint& at);

private:
    void removeLastBox();

    TVideoCap* videoCap_;
};
