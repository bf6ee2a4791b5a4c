/*
 * Edits one picture in a modal window, with zoom, scrolling, a crop frame, filters and tool
 * dialogs. The picture moves from ImgTmp into Image1 on the first show, and each operation
 * replaces it there through SetPicture(), after MakeUndoCopy() has saved the previous state in
 * Image2. Zooming changes just the size of the Image1 control; LayoutPicture() then centres it and
 * keeps the crop overlay on top of it. Picture, overlay, frame and tool panel are all children of
 * content_, so their geometries can be compared directly. eventFilter() routes keys, wheel and
 * mouse from the child widgets to the window's own handlers.
 */
#include "imaging/ImageDealFrm.h"

#include "imaging/ImageEffects.h"
#include "imaging/ImageFilters.h"
#include "imaging/ImageRotateFrm.h"
#include "imaging/ImageSizeFrm.h"
#include "imaging/ImgLightValueFrm.h"
#include "imaging/ImgSaturationValueFrm.h"
#include "imaging/ImgTwistValueFrm.h"
#include "imaging/TransparentImgFrm.h"
#include "imaging/VemtuMaskShape.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/Messages.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureBox.h"
#include "platform/Resizer.h"
#include "platform/StatusBar.h"
#include "platform/WaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double value) {
    return int(std::nearbyint(value));
}

// The crop selection frame: a clear rectangle with a dash-dot border.
class TSelectionFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DashDotLine));
        // drawRect() with a one-pixel pen covers one pixel more than the given width and height,
        // so without the adjustment the right and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QToolButton* speedButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* button = named(new QToolButton(parent), name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!hint.isEmpty())
        Hints::setHint(button, hint);
    return button;
}

} // namespace

TImageDealFrm::TImageDealFrm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ImageDealFrm"));
    setWindowTitle(QStringLiteral("图象处理"));
    setWindowState(Qt::WindowMaximized);
    resize(900, 700);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    setFont(font);

    // Stays hidden: it only holds the input picture until FormShow() takes it over.
    ImgTmp = new TPictureBox(this, "ImgTmp");
    ImgTmp->AutoSize = true;
    ImgTmp->hide();
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(8);

    GroupBox1 = named(new QGroupBox(QStringLiteral("图象预览"), this), "GroupBox1");
    ScrollBox1 = named(new QScrollArea(GroupBox1), "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // Has no layout. LayoutPicture() sizes it and places the picture and the overlay, while the
    // crop code places the frame and the panel.
    content_ = new QWidget;
    ScrollBox1->setWidget(content_);
    // The viewport is watched for resize and wheel events, the scroll box itself for keys.
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->installEventFilter(this);
    (new QVBoxLayout(GroupBox1))->addWidget(ScrollBox1);

    Image1 = new TPictureBox(content_, "Image1");
    Image1->Stretch = true;
    Image1->Proportional = true;
    Image1->Center = true;
    Image1->installEventFilter(this);
    VemtuMaskShape = new TVemtuMaskShape(content_);
    VemtuMaskShape->hide();
    VemtuMaskShape->installEventFilter(this);
    ShapeSel = named(new TSelectionFrame(content_), "ShapeSel");
    ShapeSel->setGeometry(0, 0, 129, 145);
    ShapeSel->hide();
    PnlTool = named(new QWidget(content_), "PnlTool");
    PnlTool->setAutoFillBackground(true);
    btnCrop = speedButton(PnlTool, "btnCrop", QStringLiteral("✓"), QStringLiteral("剪切(回车Enter)"));
    btnCancelCrop = speedButton(PnlTool, "btnCancelCrop", QStringLiteral("✕"), QStringLiteral("取消(ESC)"));
    auto* tools = new QHBoxLayout(PnlTool);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    tools->addWidget(btnCrop);
    tools->addWidget(btnCancelCrop);
    PnlTool->setFixedSize(52, 24);
    PnlTool->hide();
    connect(btnCrop, &QToolButton::clicked, this, &TImageDealFrm::Crop);
    connect(btnCancelCrop, &QToolButton::clicked, this, &TImageDealFrm::CancelCrop);
    // A child of the overlay, so the mouse positions in overlayMouse() can be used for its
    // geometry unchanged.
    band_ = new QRubberBand(QRubberBand::Rectangle, VemtuMaskShape);

    // Moves and sizes the crop frame. It stays off outside crop mode, and LayoutPicture() takes
    // its active state as the sign that a frame must be kept in place.
    Resizer = new TResizer(this);
    Resizer->SetResizeControl(ShapeSel);
    Resizer->SetActive(false);
    Resizer->OnMoved = [this](TResizer*) { frameChanged(); };
    Resizer->OnSized = [this](TResizer*) { frameChanged(); };

    btnOK = speedButton(this, "btnOK", QStringLiteral("确定(&O)"));
    btnCancel = speedButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    btnUndo = speedButton(this, "btnUndo", QStringLiteral("复原"), QStringLiteral("撤消对图象的处理"));
    btnUndo->setEnabled(false);
    connect(btnOK, &QToolButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(btnUndo, &QToolButton::clicked, this, &TImageDealFrm::Undo);
    StatusBar1 = new TStatusBar(this, QStringLiteral("StatusBar1"));
    // Both panel texts are placeholders until UpdateLabels() runs on the first show.
    StatusBar1->AddPanel(QStringLiteral("50%"), 0)->setAlignment(Qt::AlignCenter);
    StatusBar1->AddPanel(QStringLiteral("1000x1209x24b"), 0)->setAlignment(Qt::AlignCenter);
    // Has to run before the layout below, which takes MainMenu1 as its menu bar.
    createMenu();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QToolButton* button : {btnUndo, btnOK, btnCancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    (new TMultilanguage(this))->SetActive(true);
}

TImageDealFrm::~TImageDealFrm() = default;

// Builds the menus with three helpers: one adds a menu, one ties an entry to a method of this
// window, and one wraps a picture routine in ApplyFilter(), so that such entries get the undo copy
// and the wait cursor without further code.
void TImageDealFrm::createMenu() {
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    const auto menu = [this](const char* name, const QString& title) {
        return named(MainMenu1->addMenu(title), name);
    };
    const auto item = [this](QMenu* owner, const char* name, const QString& caption, auto slot) {
        QAction* action = named(owner->addAction(caption), name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const auto filter = [this](QMenu* owner, const char* name, const QString& caption, auto routine) {
        QAction* action = named(owner->addAction(caption), name);
        connect(action, &QAction::triggered, this, [this, routine] { ApplyFilter(routine); });
        return action;
    };
    QMenu* N6 = menu("N6", QStringLiteral("图像大小"));
    MCut = item(N6, "MCut", QStringLiteral("裁剪"), &TImageDealFrm::EnterCropMode);
    MSetImgSize = item(N6, "MSetImgSize", QStringLiteral("调整大小"), &TImageDealFrm::ResizePicture);
    QMenu* N1 = menu("N1", QStringLiteral("图像调整"));
    MLight = item(N1, "MLight", QStringLiteral("亮度/对比度"), &TImageDealFrm::AdjustLightness);
    N3 = item(N1, "N3", QStringLiteral("饱和度"), &TImageDealFrm::AdjustSaturation);
    MGamma = filter(N1, "MGamma", QStringLiteral("Gamma校正"), ImageFilters::Gamma);
    QMenu* N4 = menu("N4", QStringLiteral("图像处理"));
    MSoftBmp = filter(N4, "MSoftBmp", QStringLiteral("柔化处理"), ImageFilters::Soften);
    MGrayBmp = filter(N4, "MGrayBmp", QStringLiteral("灰度处理"), ImageFilters::Grey);
    MRuiHuaBmp = filter(N4, "MRuiHuaBmp", QStringLiteral("锐化处理"), ImageFilters::Sharpen);
    N8 = filter(N4, "N8", QStringLiteral("浮雕处理"), [this](const QImage& picture) {
        // The emboss routine reports a running count, so the range is set to (width - 1) * (height
        // - 1): 4851 for a 100x50 picture. The minimum of 1 matters for a picture one pixel wide
        // or high, because a range of 0 to 0 turns a QProgressBar into a busy indicator.
        ProgressBar1->setRange(0, std::max(1, (picture.width() - 1) * (picture.height() - 1)));
        QImage embossed = ImageFilters::Emboss(picture, [this](int done) { ProgressBar1->setValue(done); });
        ProgressBar1->setValue(0);
        return embossed;
    });
    MImgExposal = filter(N4, "MImgExposal", QStringLiteral("曝光处理"), ImageFilters::Exposure);
    // The routine changes its picture in place, so the lambda takes it by value and returns the
    // changed copy. The two mirror entries below work the same way.
    MReserse = filter(N4, "MReserse", QStringLiteral("图象反色"), [](QImage picture) {
        ImageEffects::InvertBitmap(picture);
        return picture;
    });
    MTwovalue = filter(N4, "MTwovalue", QStringLiteral("图像二值化"), ImageFilters::Threshold);
    MImgTransparent =
        item(N4, "MImgTransparent", QStringLiteral("透明处理"), &TImageDealFrm::PaintTransparency);
    MtwistImg = item(N4, "MtwistImg", QStringLiteral("图象扭曲"), &TImageDealFrm::Twist);
    QMenu* N11 = menu("N11", QStringLiteral("图像旋转"));
    MMirrorRight = filter(N11, "MMirrorRight", QStringLiteral("左右镜像"), [](QImage picture) {
        ImageEffects::MirrorLeftHalf(picture);
        return picture;
    });
    MMirrorDown = filter(N11, "MMirrorDown", QStringLiteral("上下镜像"), [](QImage picture) {
        ImageEffects::MirrorTopHalf(picture);
        return picture;
    });
    N14 = item(N11, "N14", QStringLiteral("角度旋转"), &TImageDealFrm::Rotate);
    QMenu* N5 = menu("N5", QStringLiteral("缩放"));
    MZoomIn = item(N5, "MZoomIn", QStringLiteral("放大  +"), &TImageDealFrm::ZoomIn);
    MZoomOut = item(N5, "MZoomOut", QStringLiteral("缩小  -"), &TImageDealFrm::ZoomOut);
    MZoomHeight = item(N5, "MZoomHeight", QStringLiteral("合适高"), &TImageDealFrm::FitHeight);
    MZoomWidth = item(N5, "MZoomWidth", QStringLiteral("合适宽"), &TImageDealFrm::FitWidth);
    MZoom0 = item(N5, "MZoom0", QStringLiteral("原始大小"), &TImageDealFrm::OwnSize);
}

const QImage& TImageDealFrm::Picture() const {
    return Image1->Picture();
}

void TImageDealFrm::SetPicture(const QImage& picture) {
    Image1->SetPicture(picture);
}

QImage TImageDealFrm::Result() const {
    return Image1->ShownPicture();
}

// Holds one state only, so each call replaces the one before. Call it before the working picture
// changes; the button is enabled separately, because a dialog may still be cancelled.
void TImageDealFrm::MakeUndoCopy() {
    Image2 = Picture();
}

void TImageDealFrm::EnableUndo() {
    btnUndo->setEnabled(true);
}

// Steps back once and then disables the button, as there is no older state to return to. The size
// of the restored picture may differ, hence the new layout and labels.
void TImageDealFrm::Undo() {
    SetPicture(Image2);
    Image1->unsetCursor();
    btnUndo->setEnabled(false);
    LayoutPicture();
    UpdateLabels();
}

void TImageDealFrm::FormShow() {
    const QImage& input = ImgTmp->Picture();
    // Editing starts from 24-bit RGB, whatever the input format; an alpha channel is dropped here.
    // A null picture is passed on as it is.
    SetPicture(input.format() == QImage::Format_RGB888 || input.isNull()
                   ? input
                   : input.convertToFormat(QImage::Format_RGB888));
    btnUndo->setEnabled(false);
    // Needs the picture set above and the viewport size, which is why this runs on show and not in
    // the constructor.
    FitHeight();
    UpdateLabels();
}

void TImageDealFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can receive more than one show event. Without the flag a later one would load the
    // input again and discard the edits.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Centres the picture control in the viewport, or puts it at 0 along a side where it is larger. In
// an 800x600 viewport a 600x400 control goes to (100, 100); a 1000x500 one goes to (0, 50) on
// content of 1000x600, which scrolls sideways. Call it after each change of the control's size.
void TImageDealFrm::LayoutPicture() {
    const QSize box = ScrollBox1->viewport()->size();
    const QPoint origin((box.width() - Image1->width()) / 2, (box.height() - Image1->height()) / 2);
    // The content reaches over the whole picture control; a control larger than the box scrolls.
    content_->resize(std::max(box.width(), Image1->width()), std::max(box.height(), Image1->height()));
    Image1->move(std::max(origin.x(), 0), std::max(origin.y(), 0));
    VemtuMaskShape->setGeometry(Image1->geometry());
    if (Resizer->Active()) {
        // The overlay has just moved with the picture, so the frame is put back over the overlay's
        // clear area. Only its position changes: zooming while cropping leaves the frame's size
        // alone.
        ShapeSel->move(VemtuMaskShape->pos() +
                       QPoint(VemtuMaskShape->ClearLeft(), VemtuMaskShape->ClearTop()));
        reattachResizer();
    }
}

void TImageDealFrm::UpdateLabels() {
    const QImage& picture = Picture();
    const QList<QLabel*>& panels = StatusBar1->Panels();
    // Guards the division for an empty picture, whose zoom text then stays as it was. A control
    // 333 pixels wide showing a picture of 1000 gives 33%.
    if (picture.width() > 0)
        panels[0]->setText(QString::number(roundEven(Image1->width() * 100.0 / picture.width())) + "%");
    panels[1]->setText(QString::number(picture.width()) + "x" + QString::number(picture.height()));
}

// Adds a tenth of each side in whole pixels. ZoomOut() is not its exact inverse: 500 grows to 550,
// which shrinks to 495. A side below 10 pixels no longer changes, since a tenth of it is 0, so
// zooming out cannot reach an empty control.
void TImageDealFrm::ZoomIn() {
    Image1->resize(Image1->width() + Image1->width() / 10, Image1->height() + Image1->height() / 10);
    LayoutPicture();
    UpdateLabels();
}

void TImageDealFrm::ZoomOut() {
    Image1->resize(Image1->width() - Image1->width() / 10, Image1->height() - Image1->height() / 10);
    LayoutPicture();
    UpdateLabels();
}

// Leaves 10 pixels of the viewport free and derives the width from the picture's proportions: with
// a viewport 610 high, a 1000x1200 picture is shown at 500x600. An empty picture keeps the
// control's size but is still laid out.
void TImageDealFrm::FitHeight() {
    const QImage& picture = Picture();
    if (picture.height() > 0) {
        const int height = ScrollBox1->viewport()->height() - 10;
        Image1->resize(roundEven(double(picture.width()) * height / picture.height()), height);
    }
    LayoutPicture();
    UpdateLabels();
}

// The counterpart of FitHeight(), with 50 pixels left free: with a viewport 850 wide, a 1000x500
// picture is shown at 800x400.
void TImageDealFrm::FitWidth() {
    const QImage& picture = Picture();
    if (picture.width() > 0) {
        const int width = ScrollBox1->viewport()->width() - 50;
        Image1->resize(width, roundEven(double(picture.height()) * width / picture.width()));
    }
    LayoutPicture();
    UpdateLabels();
}

void TImageDealFrm::OwnSize() {
    Image1->resize(Picture().size());
    LayoutPicture();
    UpdateLabels();
}

// Used after code, not the user, has placed the frame: switching the resizer off and on attaches
// it to the frame anew. The panel is raised last so that its buttons stay on top.
void TImageDealFrm::reattachResizer() {
    Resizer->SetActive(false);
    Resizer->SetActive(true);
    PnlTool->raise();
}

void TImageDealFrm::EnterCropMode() {
    Image1->Center = false;
    Image1->update();
    ShapeSel->show();
    // The panel depends on whether the undo button was explicitly hidden, which
    // EnterBatchCropMode() does. isHidden() gives the right answer even before the window is
    // shown, when isVisible() would still be false.
    PnlTool->setVisible(!btnUndo->isHidden());
    VemtuMaskShape->show();
    VemtuMaskShape->setGeometry(Image1->geometry());
    // The raising order builds the stack: the overlay above the picture, the frame above the
    // overlay, and then the panel, raised in reattachResizer().
    VemtuMaskShape->raise();
    ShapeSel->raise();
    ShapeSel->move(VemtuMaskShape->pos() + QPoint(VemtuMaskShape->ClearLeft(), VemtuMaskShape->ClearTop()));
    reattachResizer();
    // Copies the frame's own size into the overlay, so that the clear area matches the frame from
    // the start.
    frameChanged();
}

// Translates the frame from content_ coordinates to those of the overlay. With the overlay at
// (100, 100), a 129x145 frame at (150, 130) clears the area from (50, 30) to (179, 175).
void TImageDealFrm::frameChanged() {
    const QPoint at = ShapeSel->pos() - VemtuMaskShape->pos();
    VemtuMaskShape->SetClearRect(at.x(), at.y(), at.x() + ShapeSel->width(), at.y() + ShapeSel->height());
    placeToolPanel();
}

// Hangs the panel below the frame, flush with its right edge: a frame at (150, 130) sized 129x145
// puts the 52 pixel wide panel at (227, 275).
void TImageDealFrm::placeToolPanel() {
    PnlTool->move(ShapeSel->x() + ShapeSel->width() - PnlTool->width(), ShapeSel->y() + ShapeSel->height());
    PnlTool->raise();
}

void TImageDealFrm::SelectBetween(QPoint start, QPoint end) {
    const QRect area = ImageFilters::Dragged(start, end);
    // Passes left plus width, because QRect::right() is one less: for left 10 and width 40 it
    // returns 49, not 50.
    VemtuMaskShape->SetClearRect(area.left(), area.top(), area.left() + area.width(),
                                 area.top() + area.height());
    // The points are relative to the overlay, the frame's geometry to content_, so the overlay's
    // position is added.
    ShapeSel->setGeometry(QRect(VemtuMaskShape->pos() + area.topLeft(), area.size()));
    reattachResizer();
    placeToolPanel();
}

// Reverses EnterCropMode() without touching the picture. Crop() uses it too, to leave crop mode
// after a cut.
void TImageDealFrm::CancelCrop() {
    Resizer->SetActive(false);
    VemtuMaskShape->hide();
    ShapeSel->hide();
    PnlTool->hide();
    Image1->Center = true;
    Image1->update();
}

bool TImageDealFrm::Crop() {
    const QImage& picture = Picture();
    // Works from the picture control's geometry as well as the frame's, so the cut takes the
    // current zoom into account.
    const ImageFilters::CropGeometry cut =
        ImageFilters::CropFromFrame(picture.size(), Image1->geometry(), ShapeSel->geometry());
    if (cut.size.isEmpty() || cut.source.isEmpty()) {
        Dialogs::MessageBox(GetLangStr("CropEmpty", "请先选择要剪切的区域！"), WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return false;
    }
    // A frame may overshoot the picture by a rounded pixel, not more.
    if (!picture.rect().adjusted(0, 0, 1, 1).contains(cut.source)) {
        // For a 100x80 picture a source 101 pixels wide starting at x 0 still passes, while one
        // starting at x -1 ends here.
        Dialogs::MessageBox(GetLangStr("CropOutside", "剪切区域超出了图象范围！"), WarningTitle(),
                            Dialogs::MB_ICONERROR);
        return false;
    }
    MakeUndoCopy();
    SetPicture(ImageFilters::CopyRect(picture, cut.source, cut.size));
    Image1->Center = true;
    // The control takes over the frame's place and size, so the cut part stays where the user
    // marked it. This must happen before CancelCrop() and without LayoutPicture(), which would
    // centre it again.
    Image1->setGeometry(ShapeSel->geometry());
    EnableUndo();
    CancelCrop();
    UpdateLabels();
    return true;
}

void TImageDealFrm::EnterBatchCropMode() {
    // Must be hidden before EnterCropMode(), which reads this state to decide about the tool
    // panel.
    btnUndo->hide();
    EnterCropMode();
    // The menus and their actions are owned by the menu bar and go with it, so MCut and the other
    // action members must not be used after this call.
    delete MainMenu1;
    MainMenu1 = nullptr;
}

// The filter reads the working picture by reference and its result replaces that picture only when
// complete. No layout or label update follows, so this suits routines that keep the picture's
// size. The inner block restores the normal cursor before the undo button is enabled.
void TImageDealFrm::ApplyFilter(const std::function<QImage(const QImage&)>& filter) {
    MakeUndoCopy();
    {
        const WaitCursor wait;
        SetPicture(filter(Picture()));
    }
    EnableUndo();
}

// Relies on the caller having run MakeUndoCopy() just before: on any result but OK, Image2 is put
// back over whatever the dialog has previewed.
void TImageDealFrm::runPreviewDialog(QDialog& dialog) {
    if (Dialogs::ShowModal(&dialog) == QDialog::Accepted)
        EnableUndo();
    else
        SetPicture(Image2);
}

// The undo copy comes first, because runPreviewDialog() falls back on it. The dialog gets this
// editor and, in its ImgTmp, the picture to start from. AdjustSaturation() and Twist() follow the
// same sequence.
void TImageDealFrm::AdjustLightness() {
    MakeUndoCopy();
    TImgLightValueFrm dialog(*this);
    dialog.ImgTmp = Picture();
    runPreviewDialog(dialog);
}

void TImageDealFrm::AdjustSaturation() {
    MakeUndoCopy();
    TImgSaturationValueFrm dialog(*this);
    dialog.ImgTmp = Picture();
    runPreviewDialog(dialog);
}

void TImageDealFrm::Twist() {
    MakeUndoCopy();
    TImgTwistValueFrm dialog(*this);
    dialog.ImgTmp = Picture();
    runPreviewDialog(dialog);
}

void TImageDealFrm::Rotate() {
    MakeUndoCopy();
    TImageRotateFrm dialog(*this, Picture());
    Dialogs::ShowModal(&dialog);
    // Runs whatever the dialog's result was. A turn can swap the sides, so that 300x200 becomes
    // 200x300, and the control follows the picture's own size; this also sets the zoom back to
    // 100%.
    Image1->resize(Picture().size());
    LayoutPicture();
    UpdateLabels();
}

// The dialog works on a picture of its own, so cancelling needs no restore. After OK its picture
// is taken over and Image1 is switched to transparent, which Result() then reflects.
void TImageDealFrm::PaintTransparency() {
    MakeUndoCopy();
    TTransparentImgFrm dialog(this, Picture());
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    SetPicture(dialog.Image1->Picture());
    Image1->SetTransparent(true);
    EnableUndo();
}

void TImageDealFrm::ResizePicture() {
    MakeUndoCopy();
    TImageSizeFrm dialog(this);
    dialog.SetPictureSize(Picture().width(), Picture().height());
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return;
    // Stretches from Image2, which still equals the working picture at this point. The control is
    // not resized, so the zoom label changes instead: a control 500 wide shows 50% for a picture
    // 1000 wide and 25% once that is 2000 wide.
    SetPicture(ImageFilters::StretchDraw(Image2, QSize(dialog.PixelWidth(), dialog.PixelHeight())));
    LayoutPicture();
    EnableUndo();
    UpdateLabels();
}

void TImageDealFrm::closeEvent(QCloseEvent* event) {
    Resizer->SetActive(false);
    QDialog::closeEvent(event);
}

// accept() and reject() both pass through here, so the resizer is off before the window goes away,
// whichever way it is left.
void TImageDealFrm::done(int result) {
    Resizer->SetActive(false);
    QDialog::done(result);
}

void TImageDealFrm::keyPressEvent(QKeyEvent* event) {
    // Judged by the tool panel, which batch crop mode keeps hidden, so Space and Escape do nothing
    // there. Escape is consumed in any case and never reaches QDialog, which would close the
    // window.
    const bool cropping = !PnlTool->isHidden();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so both zoom in without Shift being
    // needed.
    case Qt::Key_Equal:
        ZoomIn();
        break;
    case Qt::Key_Minus:
        ZoomOut();
        break;
    case Qt::Key_Space:
        if (cropping)
            Crop();
        break;
    case Qt::Key_Escape:
        if (cropping)
            CancelCrop();
        break;
    case Qt::Key_Down:
        // Needs no limit check, because a scroll bar clamps its value to its range.
        vertical->setValue(vertical->value() + 25);
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - 25);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + 25);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - 25);
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TImageDealFrm::wheelEvent(QWheelEvent* event) {
    // Down scrolls down, or right while Ctrl alone is held; up the other way.
    const bool sideways = event->modifiers() == Qt::ControlModifier;
    QScrollBar* bar = sideways ? ScrollBox1->horizontalScrollBar() : ScrollBox1->verticalScrollBar();
    // Only the sign of the wheel movement counts, so each event scrolls by one single step,
    // however large its delta.
    bar->setValue(bar->value() + (event->angleDelta().y() < 0 ? 1 : -1) * bar->singleStep());
    event->accept();
}

// Scrolls by dragging the picture. Expects a mouse event, which eventFilter() checks before
// calling, as the cast relies on it.
bool TImageDealFrm::pictureMouse(QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Global coordinates are needed because scrolling moves the picture under the pointer, which
    // would distort positions relative to it.
    const QPoint at = mouse->globalPosition().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        pressPoint_ = at;
        return true;
    case QEvent::MouseMove:
        if (dragging_) {
            const QPoint moved = at - pressPoint_;
            // Moving the start along makes each step relative to the last event. A move of 10 to
            // the right lowers the bar by 10, so the picture follows the pointer.
            pressPoint_ = at;
            ScrollBox1->horizontalScrollBar()->setValue(ScrollBox1->horizontalScrollBar()->value() -
                                                        moved.x());
            ScrollBox1->verticalScrollBar()->setValue(ScrollBox1->verticalScrollBar()->value() - moved.y());
        }
        return true;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
    default:
        return false;
    }
}

// Draws a new crop frame with the rubber band. Here pressPoint_ stays at the starting corner and
// is relative to the overlay, unlike in pictureMouse(). The two can share it and dragging_ because
// the picture's handler is not used while the overlay is visible.
bool TImageDealFrm::overlayMouse(QEvent* event) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragging_ = true;
        pressPoint_ = at;
        band_->setGeometry(QRect(at, QSize()));
        band_->show();
        return true;
    case QEvent::MouseMove:
        if (dragging_)
            band_->setGeometry(ImageFilters::Dragged(pressPoint_, at));
        return true;
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            // The flag is cleared first, so a further release without a press changes nothing.
            dragging_ = false;
            band_->hide();
            SelectBetween(pressPoint_, at);
        }
        return true;
    default:
        return false;
    }
}

// Returning true ends an event's handling here.
bool TImageDealFrm::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the keys first, also those meant for the scroll box.
    if (watched == ScrollBox1 && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    // Not consumed: the viewport still needs its own resize handling after the picture is centred
    // again.
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        LayoutPicture();
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        // Consumed, or the scroll area would scroll a second time for the same wheel step.
        return true;
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease;
    // With the overlay shown, mouse events belong to the crop selection, so dragging the picture
    // is off.
    if (mouse && watched == Image1 && !VemtuMaskShape->isVisible())
        return pictureMouse(event);
    if (mouse && watched == VemtuMaskShape)
        return overlayMouse(event);
    return QDialog::eventFilter(watched, event);
}

std::optional<QImage> EditPicture(const QImage& picture, QWidget* owner) {
    TImageDealFrm editor(owner);
    // Has to be set before the window is shown, because FormShow() reads it from there.
    editor.ImgTmp->SetPicture(picture);
    editor.ImgTmp->SetTransparent(false);
    if (Dialogs::ShowModal(&editor) != QDialog::Accepted)
        return std::nullopt;
    // Returned by value, since the editor and its controls are destroyed on return.
    return editor.Result();
}
