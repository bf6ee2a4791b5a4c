/*
 * Lets the user shift a frame over a scaled picture and cuts out the part of the picture beneath
 * it. The constructor copies frame, mask and picture from the element into controls of its own, so
 * the element is only read. FormShow must run after construction: it activates the designer, sets
 * the starting positions and installs the key filter. Mouse drags go through the designer, arrow
 * keys through eventFilter and moveFrame. OK, Enter or a double click ends in btnOKClick, which
 * stores the crop in ImgResult, where Result() finds it.
 */
#include "propertydialogs/MaskImageResetPosFrm.h"

#include "elements/VemtuMaskImage.h"
#include "persondata/SharedRoutines.h"
#include "platform/DCLiteDesigner.h"
#include "platform/DsnStage.h"
#include "platform/Multilanguage.h"
#include "platform/StdControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// Room around the picture and the frame on the stage.
constexpr int StageMargin = 60;
constexpr QSize SmallestStage(400, 300);

} // namespace

TMaskImageResetPosFrm::TMaskImageResetPosFrm(QWidget* owner, const TVemtuMaskImage& element)
    : QDialog(owner) {
    setObjectName("MaskImageResetPosFrm");
    setWindowTitle(QStringLiteral("图片位置调整"));

    DsnStage = new TDsnStage(this);
    DsnStage->SetName("DsnStage");
    DsnStage->SetColor(Colors::clWhite);
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetStretch(true);
    ImgMask = new TVemtuMaskImage(this);
    ImgMask->SetName("ImgMask");
    ImgMask->SetFixType(fixFrame);
    ImgResult = new TImage(this);
    ImgResult->SetName("ImgResult");
    ImgResult->SetVisible(false);

    ImgMask->SetBounds(0, 0, element.Width(), element.Height());
    ImgMask->SetFrameBmp(*element.FrameBmp());
    ImgMask->SetMaskBmp(*element.MaskBmp());
    const TPicture& picture = *element.Picture();
    Image1->Picture()->Assign(picture);
    // Keeps the picture's proportions at the element's width: 400 by 300 shown 200 wide becomes
    // 150 high. An empty picture gets height 0, which avoids the division and makes CropToFrame
    // return a null image.
    const int shownHeight =
        picture.Width() > 0 ? roundEven(double(picture.Height()) * element.Width() / picture.Width()) : 0;
    Image1->SetBounds(0, 0, element.Width(), shownHeight);

    // The larger of frame and picture sets the stage, with 60 pixels on each side: a width of 200
    // asks for 320, which the minimum raises to 400.
    const QSize stage = QSize(qMax(ImgMask->Width(), Image1->Width()) + 2 * StageMargin,
                              qMax(ImgMask->Height(), Image1->Height()) + 2 * StageMargin)
                            .expandedTo(SmallestStage);
    auto* host = new QWidget(this);
    host->setFixedSize(stage);
    DsnStage->SetParent(host);
    DsnStage->SetBounds(0, 0, stage.width(), stage.height());
    Image1->SetParent(DsnStage);
    ImgMask->SetParent(DsnStage);
    ImgResult->SetParent(this);

    DsnRegister = new TDCLiteDesigner(this);
    // A grid of 1 lets the frame be placed to the pixel.
    DsnRegister->SetGridSize(1);
    DsnRegister->SetLimitControl(DsnStage);
    // Only the frame moves; nothing is resized or deleted.
    DsnRegister->LimitList() << TDCLimitItem{Image1, 0}
                             << TDCLimitItem{ImgMask, (1 << daSelect) | (1 << daMove) | (1 << daShow)};
    DsnRegister->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers, bool doubleClick) {
        if (doubleClick && button == Qt::LeftButton &&
            DsnRegister->ComponentAt(DsnRegister->MousePoint()) == ImgMask)
            btnOKClick();
    };

    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &TMaskImageResetPosFrm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(host);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* language = new TMultilanguage(this);
    language->SetActive(true);
}

TMaskImageResetPosFrm::~TMaskImageResetPosFrm() = default;

// Only the frame is truly centred; the picture takes the same top left corner, so the two start
// aligned even if their heights differ. On a 400 by 300 stage a 200 by 100 frame puts both at
// (100, 100).
void TMaskImageResetPosFrm::FormShow() {
    Image1->Picture()->SetImage(PictureToBitmap(*Image1->Picture()).image());
    DsnRegister->SetActive(true);
    const int left = (DsnStage->Width() - ImgMask->Width()) / 2;
    const int top = (DsnStage->Height() - ImgMask->Height()) / 2;
    ImgMask->SetBounds(left, top, ImgMask->Width(), ImgMask->Height());
    Image1->SetBounds(left, top, Image1->Width(), Image1->Height());
    DsnRegister->Select(ImgMask);
    watchKeys(this);
}

// The window sees every key before its controls do.
void TMaskImageResetPosFrm::watchKeys(QObject* object) {
    // Walks down the widget tree as it is now, so a control added after FormShow is not watched.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            watchKeys(child);
}

bool TMaskImageResetPosFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Returning true keeps the key from the focused control. Enter therefore crops whichever
    // button has the focus, and the arrows do not move the focus between buttons.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        moveFrame(-1, 0);
        return true;
    case Qt::Key_Right:
        moveFrame(1, 0);
        return true;
    case Qt::Key_Up:
        moveFrame(0, -1);
        return true;
    case Qt::Key_Down:
        moveFrame(0, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnOKClick();
        return true;
    // Swallowed, so that the key cannot reach a control and remove anything from the stage.
    case Qt::Key_Delete:
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void TMaskImageResetPosFrm::moveFrame(int dx, int dy) {
    DsnRegister->MoveComponent(ImgMask, QPoint(ImgMask->Left() + dx, ImgMask->Top() + dy));
}

// FitDestRect is relative to the frame control; adding the control's position gives the stage
// coordinates that Image1's bounds use as well.
QRect TMaskImageResetPosFrm::frameRect() const {
    return ImgMask->FitDestRect().translated(ImgMask->Left(), ImgMask->Top());
}

void TMaskImageResetPosFrm::btnOKClick() {
    // The crop is taken from the picture's own pixels and not from the scaled view, so it keeps
    // the full resolution.
    const QImage picture = PictureToBitmap(*Image1->Picture()).image();
    ImgResult->Picture()->SetImage(CropToFrame(picture, Image1->BoundsRect(), frameRect()));
    accept();
}

const TPicture& TMaskImageResetPosFrm::Result() const {
    // The reference points into ImgResult, so a caller must copy the picture before the dialog is
    // destroyed.
    return *ImgResult->Picture();
}

// Clips the shown area to the frame, then scales to picture pixels. A 400 by 300 picture shown at
// (100, 100) as 200 by 150 has a scale of 2. A frame at (90, 110) of 100 by 80 gives a 200 by 160
// result. The overlap starts at (100, 110) and ends at (190, 190), so the source is 180 by 160
// from (0, 20). It is drawn at (20, 0), leaving 20 white columns on the left.
QImage TMaskImageResetPosFrm::CropToFrame(const QImage& picture, const QRect& shown, const QRect& frame) {
    if (shown.width() <= 0 || shown.height() <= 0)
        return {};
    const double sx = double(picture.width()) / shown.width();
    const double sy = double(picture.height()) / shown.height();
    QImage result(roundEven(frame.width() * sx), roundEven(frame.height() * sy), QImage::Format_RGB888);
    result.fill(Qt::white);
    // Stage coordinates, right and bottom exclusive.
    int left = shown.left(), top = shown.top();
    const int right = qMin(shown.left() + shown.width(), frame.left() + frame.width());
    const int bottom = qMin(shown.top() + shown.height(), frame.top() + frame.height());
    // Offset of the picture inside the frame; it stays 0 on an axis where the picture begins
    // before the frame.
    int toLeft = 0, toTop = 0;
    if (shown.left() < frame.left())
        left = frame.left();
    else
        toLeft = shown.left() - frame.left();
    if (shown.top() < frame.top())
        top = frame.top();
    else
        toTop = shown.top() - frame.top();
    // The two-point QRect includes its bottom right corner, hence the - 1 on the exclusive edges.
    const QRect source(
        QPoint(roundEven((left - shown.left()) * sx), roundEven((top - shown.top()) * sy)),
        QPoint(roundEven(sx * (right - shown.left())) - 1, roundEven(sy * (bottom - shown.top())) - 1));
    // Without any overlap the result stays entirely white but keeps the frame's size.
    if (source.width() <= 0 || source.height() <= 0)
        return result;
    QPainter painter(&result);
    painter.drawImage(QPoint(roundEven(sx * toLeft), roundEven(sy * toTop)), picture, source);
    return result;
}
