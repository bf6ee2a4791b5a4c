// The person window's live capture strip under the record grid.

#include "capture/VideoBoxSelection.h"
#include "capture/VideoCap.h"
#include "capture/VideoForm.h"
#include "capture/VideoSelSizeSetFrm.h"
#include "capture/VideoSettings.h"
#include "persons/PersonsFrm.h"
#include "platform/StdControls.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

using PersonRecords::Photo;

namespace {

// Serves as the group box's minimum height and as the base of the video area's first width: 265 -
// 30 + 70 = 305 pixels.
constexpr int StripHeight = 265;
// The video area is this much wider than high.
constexpr int VideoExtraWidth = 70;

} // namespace

// Splitter2 must exist before this runs, because the strip is created as its child and stays
// hidden until ckShowCam is ticked. VideoCap1 and Panel5 are made before BoxSelection, whose
// constructor takes both.
void TPersonsFrm::buildCaptureStrip() {
    GpShowCam = new QGroupBox(QStringLiteral("摄像区"), Splitter2);
    GpShowCam->setObjectName(QStringLiteral("GpShowCam"));
    GpShowCam->setMinimumHeight(StripHeight);
    GpShowCam->hide();

    Panel5 = new QFrame(GpShowCam);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel5->setFixedSize(155, 182);
    lbSizeSet = MakeBoxSizeLink(GpShowCam);
    btnGetPhoto = new QPushButton(QStringLiteral("摄像"), GpShowCam);
    btnGetPhoto->setObjectName(QStringLiteral("btnGetPhoto"));
    btnGetPhoto->setAutoDefault(false);
    RBGetImg1 = new QRadioButton(QStringLiteral("图像1"), GpShowCam);
    RBGetImg1->setObjectName(QStringLiteral("RBGetImg1"));
    RBGetImg1->setChecked(true);
    RBGetImg2 = new QRadioButton(QStringLiteral("图像2"), GpShowCam);
    RBGetImg2->setObjectName(QStringLiteral("RBGetImg2"));

    ScrollBox1 = new QScrollArea(GpShowCam);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    VideoCap1 = new TVideoCap;
    VideoCap1->setObjectName(QStringLiteral("VideoCap1"));
    // The scroll area takes ownership of VideoCap1, which is why it was created without a parent.
    ScrollBox1->setWidget(VideoCap1);

    BoxSelection = new TVideoBoxSelection(VideoCap1, Panel5, {3, 1}, this);
    // These two are shortcuts to widgets that BoxSelection holds, so they are valid only after it
    // has been constructed.
    imgDestinate = BoxSelection->imgDestinate;
    PaintBox1 = BoxSelection->PaintBox1;
    const VideoSettings settings = VideoSettings::Read(programFolder_);
    BoxSelection->BoxWidth = settings.PWidth;
    BoxSelection->BoxHeight = settings.PHight;

    connect(lbSizeSet, &QPushButton::clicked, this, &TPersonsFrm::lbSizeSetClick);
    connect(btnGetPhoto, &QPushButton::clicked, this, &TPersonsFrm::btnGetPhotoClick);
    // The width is fixed, so dragging the splitter would change only the height; recomputing it
    // here keeps the area 70 pixels wider than high.
    connect(Splitter2, &QSplitter::splitterMoved, this,
            [this] { ScrollBox1->setFixedWidth(ScrollBox1->height() + VideoExtraWidth); });

    auto* controls = new QVBoxLayout;
    controls->addWidget(lbSizeSet);
    controls->addWidget(RBGetImg1);
    controls->addWidget(RBGetImg2);
    controls->addWidget(btnGetPhoto);
    controls->addStretch();
    auto* layout = new QHBoxLayout(GpShowCam);
    layout->addWidget(Panel5, 0, Qt::AlignTop);
    layout->addLayout(controls);
    layout->addWidget(ScrollBox1);
    layout->addStretch();
    // Sets a width before the splitter has been moved for the first time, as the handler above
    // runs only on a move.
    ScrollBox1->setFixedWidth(StripHeight - 30 + VideoExtraWidth);
}

// A preview that is already running is left alone, so hiding the strip and showing it again does
// not start the driver a second time. The driver index is read from the settings at each start, so
// a changed choice of camera is picked up the next time the preview has to be started.
void TPersonsFrm::ckShowCamClick() {
    GpShowCam->setVisible(ckShowCam->isChecked());
    if (VideoCap1->Preview())
        return;
    const WaitCursor wait;
    VideoCap1->SetDriverIndex(VideoSettings::Read(programFolder_).Index);
    VideoCap1->SetPreview(true);
    if (!ckShowCam->isChecked())
        VideoCap1->StopCapture();
}

void TPersonsFrm::lbSizeSetClick() {
    BoxSelection->ChooseBoxSize(this);
}

// The capture check comes first because EnsureCurrentRecord may append a record to an empty list;
// a failed check thus leaves the list untouched. A row of -1 means no record can take the picture,
// and nothing is stored.
void TPersonsFrm::btnGetPhotoClick() {
    if (!CheckCaptured(*imgDestinate, *VideoCap1))
        return;
    const int row = EnsureCurrentRecord();
    if (row >= 0)
        storePhoto(row, RBGetImg1->isChecked() ? Photo::WPhoto : Photo::WPhoto1,
                   CapturePictureBmp(*imgDestinate));
}
