/*
 * Lets the user whiten parts of a picture by rectangle, eraser or colour, with zoom and a single
 * undo step. Mouse events on the picture box pass through eventFilter() to PressAt() and
 * ReleaseAt(); the release applies the checked tool and replaces the picture in Image1. Zooming
 * only resizes the box, which stretches the picture, so PicturePoint() converts mouse positions to
 * picture pixels before a filter runs. The state shared between press, move and release is start_
 * and pressed_.
 */
#include "imaging/TransparentImgFrm.h"

#include "imaging/ImageFilters.h"
#include "platform/ColorPickerButton.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureBox.h"
#include "platform/WaitCursor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// The rectangle tool's dash-dot-dot frame.
class TFrameShape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DashDotDotLine));
        // A one-pixel outline drawn by drawRect() reaches one pixel beyond the rectangle's width
        // and height, so without the adjustment the right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

TTransparentImgFrm::TTransparentImgFrm(QWidget* owner, const QImage& picture) : QDialog(owner) {
    setObjectName(QStringLiteral("TransparentImgFrm"));
    setWindowTitle(QStringLiteral("图象透明处理"));
    resize(760, 560);
    ScrollBox1 = named(new QScrollArea(this), "ScrollBox1");
    Image1 = new TPictureBox(nullptr, "Image1");
    Image1->Stretch = true;
    Image1->SetTransparent(true);
    Image1->SetPicture(picture.convertToFormat(QImage::Format_RGB888));
    Image1->resize(picture.size());
    // The box's mouse events reach the dialog only through this filter.
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // As a child of Image1 the frame uses the same coordinates as the mouse positions, and it
    // scrolls with the picture.
    Shape1 = named(new TFrameShape(Image1), "Shape1");
    // Without this the frame, lying under the pointer during a drag, would receive mouse events
    // meant for Image1.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->hide();

    btnRound = toolButton("btnRound", QStringLiteral("▭"), QStringLiteral("矩形选择"));
    btnClear = toolButton("btnClear", QStringLiteral("⌫"), QStringLiteral("橡皮檫"));
    btnFill = toolButton("btnFill", QStringLiteral("▦"), QStringLiteral("填充方式"));
    // A button group is exclusive by default, so one of the three tools is checked at a time;
    // ReleaseAt() relies on this when it treats its last branch as the fill tool.
    auto* tools = new QButtonGroup(this);
    for (QToolButton* tool : {btnRound, btnClear, btnFill}) {
        tool->setCheckable(true);
        tools->addButton(tool);
    }
    btnRound->setChecked(true);
    spClearSize = named(new QSpinBox(this), "spClearSize");
    spClearSize->setRange(0, 1000000);
    spClearSize->setValue(1);
    btnZoomIn = toolButton("btnZoomIn", "+", QStringLiteral("放大图片"));
    btnZoomOut = toolButton("btnZoomOut", "-", QStringLiteral("缩小图片"));
    btnCancelZoom = toolButton("btnCancelZoom", "1:1", QStringLiteral("撤消缩放"));
    btnZoomWidth = toolButton("btnZoomWidth", "↔", QStringLiteral("缩放图片-与宽度适应"));
    btnZoomHeight = toolButton("btnZoomHeight", "↕", QStringLiteral("缩放图片-于高度适应"));
    btnUndo = toolButton("btnUndo", "↶", QStringLiteral("撤消最后一次动作,Ctrl+Z"));
    btnUndo->setEnabled(false);
    bgColor = new TColorPickerButton(this, QStringLiteral("bgColor"));
    bgColor->setText(QStringLiteral("背景色"));
    bgColor->SetSelectionColor(Colors::clGray);
    // the palette only: no custom colour dialog here
    bgColor->SetDefaultText({});
    bgColor->SetCustomText({});
    ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: gray; }"));
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    connect(btnZoomIn, &QToolButton::clicked, this, &TTransparentImgFrm::ZoomIn);
    connect(btnZoomOut, &QToolButton::clicked, this, &TTransparentImgFrm::ZoomOut);
    connect(btnCancelZoom, &QToolButton::clicked, this, &TTransparentImgFrm::CancelZoom);
    connect(btnZoomWidth, &QToolButton::clicked, this, &TTransparentImgFrm::FitWidth);
    connect(btnZoomHeight, &QToolButton::clicked, this, &TTransparentImgFrm::FitHeight);
    connect(btnUndo, &QToolButton::clicked, this, &TTransparentImgFrm::Undo);
    // Changes only the area around the picture, not its pixels.
    connect(bgColor, &TColorPickerButton::Change, this, [this] {
        ScrollBox1->setStyleSheet(QStringLiteral("QScrollArea { background: %1; }")
                                      .arg(Colors::toQColor(bgColor->SelectionColor()).name()));
    });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* toolbar = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{btnRound, btnClear, btnFill})
        toolbar->addWidget(widget);
    toolbar->addWidget(named(new QLabel(QStringLiteral("橡皮檫大小"), this), "Label1"));
    toolbar->addWidget(spClearSize);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnZoomIn, btnZoomOut, btnCancelZoom, btnZoomWidth,
                                                           btnZoomHeight, btnUndo, bgColor})
        toolbar->addWidget(widget);
    toolbar->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

QToolButton* TTransparentImgFrm::toolButton(const char* name, const QString& text, const QString& hint) {
    auto* button = named(new QToolButton(this), name);
    button->setText(text);
    button->setAutoRaise(true);
    Hints::setHint(button, hint);
    return button;
}

void TTransparentImgFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not discard the user's zoom.
    if (!event->spontaneous())
        FitHeight();
}

QPoint TTransparentImgFrm::PicturePoint(QPoint controlPoint) const {
    const QImage& picture = Image1->Picture();
    // The ratio of shown to real width is the zoom. A picture 200 wide shown at 400 gives 2, so x
    // = 101 becomes 50.5 and rounds to 50. Width and height have separate ratios because their
    // sizes are rounded separately; an empty picture counts as unzoomed.
    const double sx = picture.width() > 0 ? double(Image1->width()) / picture.width() : 1;
    const double sy = picture.height() > 0 ? double(Image1->height()) / picture.height() : 1;
    return {roundEven(controlPoint.x() / sx), roundEven(controlPoint.y() / sy)};
}

void TTransparentImgFrm::PressAt(QPoint controlPoint) {
    pressed_ = true;
    start_ = controlPoint;
    // Only the rectangle tool needs a frame; the eraser and fill tools act on the release point
    // alone.
    if (btnRound->isChecked()) {
        Shape1->setGeometry(QRect(controlPoint, QSize(0, 0)));
        Shape1->show();
    }
}

void TTransparentImgFrm::ReleaseAt(QPoint controlPoint) {
    pressed_ = false;
    const WaitCursor wait;
    // Saved before any tool runs. Each action overwrites the last saved picture, so only one step
    // can be undone.
    ImgUndo = Image1->Picture();
    const QImage& picture = Image1->Picture();
    if (btnRound->isChecked()) {
        Shape1->hide();
        Shape1->resize(0, 0);
        // The area is formed in control coordinates, and its corners are then converted, so the
        // same part of the picture is whitened at any zoom.
        const QRect area = ImageFilters::Spanned(start_, controlPoint);
        Image1->SetPicture(ImageFilters::WhitenRect(picture, PicturePoint(area.topLeft()),
                                                    PicturePoint(area.bottomRight())));
    } else if (btnClear->isChecked()) {
        Image1->SetPicture(
            ImageFilters::WhitenSquare(picture, PicturePoint(controlPoint), spClearSize->value()));
    } else {
        Image1->SetPicture(ImageFilters::WhitenColour(picture, PicturePoint(controlPoint)));
    }
    btnUndo->setEnabled(true);
}

void TTransparentImgFrm::Undo() {
    Image1->SetPicture(ImgUndo);
    // The saved picture is now the one shown, so there is nothing further to go back to until the
    // next action.
    btnUndo->setEnabled(false);
}

void TTransparentImgFrm::resizePicture(int width, int height) {
    Image1->resize(width, height);
}

void TTransparentImgFrm::ZoomIn() {
    const QImage& picture = Image1->Picture();
    if (picture.width() > 0) {
        const int width = Image1->width() + 10;
        // The height is derived from the picture's own proportions, not from the current box, so
        // rounding errors do not build up over many steps. A 200 × 100 picture shown 200 wide
        // becomes 210 × 105.
        resizePicture(width, roundEven(double(picture.height()) / picture.width() * width));
    }
}

void TTransparentImgFrm::ZoomOut() {
    const QImage& picture = Image1->Picture();
    // The limit keeps the width positive: a box 11 wide shrinks to 1, and one of 10 stays as it
    // is.
    if (picture.width() > 0 && Image1->width() > 10) {
        const int width = Image1->width() - 10;
        resizePicture(width, roundEven(double(picture.height()) / picture.width() * width));
    }
}

void TTransparentImgFrm::FitWidth() {
    const QImage& picture = Image1->Picture();
    if (picture.width() > 0) {
        const int width = ScrollBox1->width() - 4;
        resizePicture(width, roundEven(double(picture.height()) / picture.width() * width));
    }
}

void TTransparentImgFrm::FitHeight() {
    const QImage& picture = Image1->Picture();
    if (picture.height() > 0) {
        // With a scroll box 404 high, an 800 × 600 picture is shown 400 high and 533 wide. The
        // width may exceed the box, since only the height is fitted.
        const int height = ScrollBox1->height() - 4;
        resizePicture(roundEven(double(picture.width()) / picture.height() * height), height);
    }
}

void TTransparentImgFrm::CancelZoom() {
    resizePicture(Image1->Picture().width(), Image1->Picture().height());
}

void TTransparentImgFrm::keyPressEvent(QKeyEvent* event) {
    // The modifiers must be Ctrl alone. Other keys go on to QDialog, which keeps its own handling,
    // such as Escape to cancel.
    if (event->key() == Qt::Key_Z && event->modifiers() == Qt::ControlModifier && btnUndo->isEnabled())
        Undo();
    else
        QDialog::keyPressEvent(event);
}

bool TTransparentImgFrm::eventFilter(QObject* watched, QEvent* event) {
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                            event->type() == QEvent::MouseButtonRelease;
    if (watched != Image1 || !mouseEvent)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        PressAt(mouse->position().toPoint());
        return true;
    case QEvent::MouseMove:
        // The frame follows only a left-button drag that began on the picture; the drag changes no
        // pixels.
        if (pressed_ && btnRound->isChecked() && (mouse->buttons() & Qt::LeftButton)) {
            const QPoint at = mouse->position().toPoint();
            Shape1->setGeometry(ImageFilters::Dragged(start_, at));
        }
        return true;
    case QEvent::MouseButtonRelease:
        // Releasing outside the picture box cancels the action: nothing is whitened and the undo
        // picture stays as it was.
        if (pressed_ && Image1->rect().contains(mouse->position().toPoint()))
            ReleaseAt(mouse->position().toPoint());
        // Needed for the cancelled case, where ReleaseAt() has not run and the frame would
        // otherwise stay visible.
        pressed_ = false;
        Shape1->hide();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}
