/*
 * Turns the press, move and release signals of a capture control into one drag cycle. Dragging,
 * BoxMoved and the last box corner carry the state from one handler to the next. Boxes on the
 * control are toggled, so each one drawn must be drawn again with the same corner and size before
 * the next appears.
 */
#include "capture/VideoBoxSelection.h"

#include "capture/VideoCap.h"
#include "capture/VideoSelSizeSetFrm.h"
#include "platform/Graphics.h"
#include "platform/StdControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

TVideoBoxSelection::TVideoBoxSelection(TVideoCap* videoCap, QWidget* panel, QPoint at, QWidget* window)
    : QObject(window), videoCap_(videoCap) {
    imgDestinate = new TImage(window);
    imgDestinate->SetName(QStringLiteral("imgDestinate"));
    imgDestinate->SetCenter(true);
    imgDestinate->SetProportional(true);
    imgDestinate->SetParent(panel);
    imgDestinate->SetBounds(at.x(), at.y(), 149, 180);
    PaintBox1 = new QLabel(panel);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setScaledContents(true);
    PaintBox1->hide();
    connect(videoCap_, &TVideoCap::MouseDown, this, &TVideoBoxSelection::MouseDown);
    connect(videoCap_, &TVideoCap::MouseMove, this, &TVideoBoxSelection::MouseMove);
    connect(videoCap_, &TVideoCap::MouseUp, this, &TVideoBoxSelection::MouseUp);
}

QRect TVideoBoxSelection::BoxArea(int x, int y) const {
    // With the default 150 x 180 box, a pointer at (200, 200) gives the area from (50, 20), whose
    // last pixel is (199, 199).
    return QRect(x - BoxWidth, y - BoxHeight, BoxWidth, BoxHeight);
}

void TVideoBoxSelection::DrawBox(int x, int y) {
    videoCap_->XorBox(BoxArea(x, y));
}

void TVideoBoxSelection::removeLastBox() {
    // Only the pair (-1, -1) means that no box is drawn; a corner with a single coordinate of -1
    // still has a box to remove.
    if (LastBoxX != -1 || LastBoxY != -1)
        DrawBox(LastBoxX, LastBoxY);
    LastBoxX = LastBoxY = -1;
}

void TVideoBoxSelection::ChooseBoxSize(QWidget* owner) {
    // The dialog works on a copy, so Cancel leaves the present size alone.
    QSize box(BoxWidth, BoxHeight);
    if (!TVideoSelSizeSetFrm::ChooseBoxSize(owner, videoCap_->Canvas(), box))
        return;
    BoxWidth = box.width();
    BoxHeight = box.height();
}

void TVideoBoxSelection::MouseDown() {
    videoCap_->SetPreview(false);
    QCoreApplication::processEvents();
    Dragging = true;
    PaintBox1->setGeometry(imgDestinate->geometry());
    PaintBox1->show();
    PaintBox1->raise();
    LastBoxX = LastBoxY = -1;
}

void TVideoBoxSelection::MouseMove(const QPoint& at) {
    if (!Dragging)
        return;
    removeLastBox();
    emit PositionChanged(at);
    videoCap_->setCursor(Qt::PointingHandCursor);
    BoxMoved = true;
    // Canvas() leaves the boxes out, so the outline never gets into the copied area.
    PaintBox1->setPixmap(QPixmap::fromImage(videoCap_->Canvas().copy(BoxArea(at.x(), at.y()))));
    DrawBox(at.x(), at.y());
    LastBoxX = at.x();
    LastBoxY = at.y();
}

void TVideoBoxSelection::MouseUp(const QPoint& at) {
    removeLastBox();
    PaintBox1->hide();
    // A click without a move keeps the picture chosen earlier.
    if (BoxMoved) {
        // Copied before the preview goes on again, since a new frame would replace the still
        // picture.
        imgDestinate->Picture()->SetImage(videoCap_->Canvas().copy(BoxArea(at.x(), at.y())));
        imgDestinate->update();
    }
    videoCap_->SetPreview(true);
    videoCap_->unsetCursor();
    Dragging = false;
    BoxMoved = false;
}
