/*
 * Joins a capture control, a box selection and a small picture of the chosen area in one dialog,
 * and hands the result out as BMP bytes. TakeCapturePhoto runs the whole path: the constructor
 * builds the widgets, applies the stored settings and starts the preview, the selection fills
 * imgDestinate, and btnOKClick accepts once that holds a picture. However the dialog ends, done
 * closes the driver and stores the device and box size.
 */
#include "capture/VideoForm.h"

#include "capture/DlgEinstell.h"
#include "capture/VideoBoxSelection.h"
#include "capture/VideoCap.h"
#include "capture/VideoSelSizeSetFrm.h"
#include "capture/VideoSettings.h"
#include "persondata/SharedRoutines.h"
#include "platform/DialogParts.h"
#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/StdControls.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

QByteArray CapturePictureBmp(const TImage& image) {
    const TPicture& picture = *image.Picture();
    // An empty picture is tested first, so the conversion runs only on one that holds something.
    return picture.Empty() ? QByteArray() : PictureToBitmap(picture).toBmp();
}

bool CheckCaptured(const TImage& image, const TVideoCap& camera) {
    if (!image.Picture()->Empty())
        return true;
    // Without a working camera the reason it shows is told instead of how to choose an area.
    const QString text =
        camera.Message().isEmpty()
            ? GetLangStr(QStringLiteral("NoCapture"),
                         QStringLiteral("没有拍摄到图像：请先在摄像区按住鼠标拖动选择框，选出图像。"))
            : camera.Message();
    Dialogs::MessageBox(text, NoticeTitle(), Dialogs::MB_ICONWARNING);
    return false;
}

TVideoForm::TVideoForm(const QString& programFolder, QWidget* owner)
    : QDialog(owner), programFolder_(programFolder) {
    const WaitCursor wait;
    setObjectName(QStringLiteral("VideoForm"));
    setWindowTitle(QStringLiteral("视频捕获"));
    resize(900, 620);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    // Made without a parent, because setWidget below hands it to the scroll area, which then owns
    // it.
    VideoCap1 = new TVideoCap;
    VideoCap1->setObjectName(QStringLiteral("VideoCap1"));
    // The resizable scroll area stretches the control to fill it; below 320 x 240 the control
    // stops shrinking and scroll bars appear.
    VideoCap1->setMinimumSize(320, 240);
    ScrollBox1->setWidget(VideoCap1);
    // Must run before buildRight, which puts the label and buttons made here into the final
    // layout. Both need ScrollBox1 and VideoCap1 to matter: buildRight gives them to the layout
    // and the selection.
    buildBottom();
    buildRight();

    auto* language = new TMultilanguage(this);
    language->SetActive(true);

    const VideoSettings settings = VideoSettings::Read(programFolder_);
    // The device is set before the preview starts, since SetPreview opens whichever driver is
    // chosen at that moment. A stored index that no longer has a device becomes -1, and the
    // control then shows a message instead of a picture.
    VideoCap1->SetDriverIndex(settings.Index);
    Selection->BoxWidth = settings.PWidth;
    Selection->BoxHeight = settings.PHight;
    VideoCap1->SetPreview(true);
    connect(Selection, &TVideoBoxSelection::PositionChanged, this, [this](const QPoint& at) {
        Label5->setText(QString::number(at.x()));
        Label6->setText(QString::number(at.y()));
    });
}

TVideoForm::~TVideoForm() = default;

void TVideoForm::buildBottom() {
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("说明：鼠标按住摄像区移动，选择图象"), this);
    Btformat = DialogParts::makeButton(this, "Btformat", QStringLiteral("视频格式"));
    BtDriver = DialogParts::makeButton(this, "BtDriver", QStringLiteral("视频设备"));
    BTCompress = DialogParts::makeButton(this, "BTCompress", QStringLiteral("压缩格式"));
    BitBtn1 = DialogParts::makeButton(this, "BitBtn1", QStringLiteral("视频设置"));
    // The platform has no source or compression dialogs of its devices.
    BTCompress->hide();
    // Hidden widgets take no space in a layout, so these two can still be added to the bottom row
    // with the others.
    BitBtn1->hide();
    connect(Btformat, &QPushButton::clicked, this, &TVideoForm::BtformatClick);
    connect(BtDriver, &QPushButton::clicked, this, &TVideoForm::BtDriverClick);
}

void TVideoForm::buildRight() {
    auto* right = new QWidget(this);
    right->setFixedWidth(170);
    Label5 = makeLabel(QStringLiteral("Label5"), QString(), right);
    Label6 = makeLabel(QStringLiteral("Label6"), QString(), right);
    lbSizeSet = MakeBoxSizeLink(right);
    connect(lbSizeSet, &QPushButton::clicked, this, &TVideoForm::lbSizeSetClick);

    Panel1 = new QFrame(right);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Leaves one pixel around the 149 x 180 picture that the selection places at (1, 1): 1 + 149 +
    // 1 = 151 and 1 + 180 + 1 = 182.
    Panel1->setFixedSize(151, 182);
    Selection = new TVideoBoxSelection(VideoCap1, Panel1, {1, 1}, this);
    // The selection creates both widgets; the form's pointers are only second names for them.
    imgDestinate = Selection->imgDestinate;
    PaintBox1 = Selection->PaintBox1;

    btnOK = DialogParts::makeButton(right, "btnOK", QStringLiteral("拍摄"));
    // Enter presses this button, so it passes through the check in btnOKClick.
    btnOK->setDefault(true);
    btnCancel = DialogParts::makeButton(right, "btnCancel", QStringLiteral("关闭"));
    connect(btnOK, &QPushButton::clicked, this, &TVideoForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* position = new QGridLayout;
    position->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("X"), right), 0, 0);
    position->addWidget(Label5, 0, 1);
    position->addWidget(makeLabel(QStringLiteral("Label4"), QStringLiteral("Y"), right), 1, 0);
    position->addWidget(Label6, 1, 1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addLayout(position);
    rightLayout->addWidget(lbSizeSet);
    rightLayout->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("图片保存区域"), right));
    rightLayout->addWidget(Panel1);
    rightLayout->addStretch();
    rightLayout->addWidget(btnOK);
    rightLayout->addWidget(btnCancel);

    auto* centre = new QHBoxLayout;
    // The stretch of 1 gives the camera area all the extra width, as the right column is fixed at
    // 170.
    centre->addWidget(ScrollBox1, 1);
    centre->addWidget(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch();
    for (QPushButton* button : {Btformat, BtDriver, BTCompress, BitBtn1})
        bottom->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centre, 1);
    layout->addLayout(bottom);
}

int TVideoForm::BoxWidth() const {
    return Selection->BoxWidth;
}

int TVideoForm::BoxHeight() const {
    return Selection->BoxHeight;
}

void TVideoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Returns at once when the constructor already opened the driver; after a failure there it
    // tries once more.
    VideoCap1->DriverOpen();
}

void TVideoForm::BtDriverClick() {
    TDlgEinstell dialog(this);
    dialog.ComboBox1->addItems(VideoCap1->DriverList());
    // The device stays closed while the user chooses. DriverIndex() keeps its value through the
    // close, so the list can still mark the current device; with -1 it marks none.
    VideoCap1->DriverClose();
    dialog.ComboBox1->setCurrentIndex(VideoCap1->DriverIndex());
    // List positions equal driver indexes, because the items were added in DriverList order.
    if (Dialogs::ShowModal(&dialog) == QDialog::Accepted)
        VideoCap1->SetDriverIndex(dialog.ComboBox1->currentIndex());
    // Needed on both paths: SetDriverIndex never opens a driver, and after Cancel the former one
    // has to be opened again.
    VideoCap1->DriverOpen();
    VideoCap1->SetPreview(true);
}

void TVideoForm::BtformatClick() {
    const QStringList formats = VideoCap1->Formats();
    // The list is empty while no driver is open, and the button then does nothing.
    if (formats.isEmpty())
        return;
    TDlgEinstell dialog(this);
    // The device dialog serves for formats too, so its title is replaced by the button's present
    // caption.
    dialog.setWindowTitle(Btformat->text());
    dialog.ComboBox1->addItems(formats);
    dialog.ComboBox1->setCurrentIndex(VideoCap1->Format());
    if (Dialogs::ShowModal(&dialog) == QDialog::Accepted)
        VideoCap1->SetFormat(dialog.ComboBox1->currentIndex());
}

void TVideoForm::btnOKClick() {
    // When the check fails it has already told the user why, and the window stays open for another
    // try.
    if (CheckCaptured(*imgDestinate, *VideoCap1))
        accept();
}

void TVideoForm::lbSizeSetClick() {
    Selection->ChooseBoxSize(this);
}

QByteArray TVideoForm::PhotoBmp() const {
    return CapturePictureBmp(*imgDestinate);
}

void TVideoForm::done(int result) {
    // accept and reject both end in done, so the driver is closed and the settings are written
    // after Cancel as well. The index survives StopCapture and can still be read for the settings.
    VideoCap1->StopCapture();
    VideoSettings{VideoCap1->DriverIndex(), Selection->BoxWidth, Selection->BoxHeight}.Write(programFolder_);
    QDialog::done(result);
}

std::optional<QByteArray> TakeCapturePhoto(QWidget* owner, const QString& programFolder) {
    TVideoForm form(programFolder, owner);
    // An empty optional means the window was cancelled, as distinct from an optional that holds
    // bytes.
    if (Dialogs::ShowModal(&form) != QDialog::Accepted)
        return std::nullopt;
    // The bytes are made while the form still exists; it is destroyed on return together with its
    // picture.
    return form.PhotoBmp();
}
