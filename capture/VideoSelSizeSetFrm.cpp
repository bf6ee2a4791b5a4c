/*
 * Lets the user set the size of the selection box by resizing a frame over a still picture.
 * ChooseBoxSize runs the whole path: SetPicture gives the stage the picture's size and the frame
 * the present box size, FormShow brings up the frame and starts the designer, and after OK the
 * frame's size is read back. Where the frame was moved to does not matter, as only its width and
 * height are returned.
 */
#include "capture/VideoSelSizeSetFrm.h"

#include "platform/DCLiteDesigner.h"
#include "platform/Dialogs.h"
#include "platform/DsnStage.h"
#include "platform/Multilanguage.h"
#include "platform/StdControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TVideoSelSizeSetFrm::TVideoSelSizeSetFrm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("VideoSelSizeSetFrm"));
    setWindowTitle(QStringLiteral("图象选择框大小设置"));
    setWindowState(Qt::WindowMaximized);
    resize(800, 600);

    // Made without a parent; the scroll area takes ownership in setWidget below.
    host_ = new QWidget;
    DsnStage = new TDsnStage(this);
    DsnStage->SetName(QStringLiteral("DsnStage"));
    DsnStage->SetParent(host_);
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetStretch(true);
    Image1->SetParent(DsnStage);
    ShapeCutImg = new TShape(this);
    ShapeCutImg->SetName(QStringLiteral("ShapeCutImg"));
    ShapeCutImg->Pen()->SetStyle(psDashDot);
    ShapeCutImg->Pen()->SetColor(Colors::clRed); // seen on dark pictures too
    ShapeCutImg->Brush()->SetStyle(bsClear);
    // Stays hidden until FormShow, when the picture and the box size have been set.
    ShapeCutImg->SetVisible(false);
    ShapeCutImg->SetParent(DsnStage);

    DsnRegister = new TDCLiteDesigner(this);
    DsnRegister->SetGridSize(1);
    DsnRegister->SetLimitControl(DsnStage);
    // Only the frame moves and resizes.
    DsnRegister->LimitList() << TDCLimitItem{Image1, 0}
                             << TDCLimitItem{ShapeCutImg, (1 << daSelect) | (1 << daMove) | (1 << daResize) |
                                                              (1 << daShow)};

    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(host_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    auto* language = new TMultilanguage(this);
    language->SetActive(true);
}

TVideoSelSizeSetFrm::~TVideoSelSizeSetFrm() = default;

void TVideoSelSizeSetFrm::SetPicture(const QImage& picture, QSize box) {
    // A fixed size makes the scroll area scroll a large picture instead of squeezing it. The
    // picture is thus shown at its own size, and the frame's measures can be used as the box size
    // without scaling.
    host_->setFixedSize(picture.size());
    DsnStage->SetBounds(0, 0, picture.width(), picture.height());
    Image1->Picture()->Clear();
    Image1->Picture()->SetImage(picture);
    Image1->SetBounds(0, 0, picture.width(), picture.height());
    // The frame starts in the top left corner at the present box size, 150 x 180 unless it was
    // changed.
    ShapeCutImg->SetBounds(0, 0, box.width(), box.height());
}

// Called by ChooseBoxSize after SetPicture and before the modal loop. The frame is made visible
// and the designer active before the frame is selected, so its handles are ready at once.
void TVideoSelSizeSetFrm::FormShow() {
    ShapeCutImg->SetVisible(true);
    DsnRegister->SetActive(true);
    DsnRegister->Select(ShapeCutImg);
}

bool TVideoSelSizeSetFrm::ChooseBoxSize(QWidget* owner, const QImage& picture, QSize& box) {
    TVideoSelSizeSetFrm dialog(owner);
    dialog.SetPicture(picture, box);
    dialog.FormShow();
    // On Cancel box is left as the caller passed it.
    if (Dialogs::ShowModal(&dialog) != QDialog::Accepted)
        return false;
    // Read while the dialog still exists: a frame pulled to 200 x 240 returns a box of 200 x 240.
    box = QSize(dialog.ShapeCutImg->Width(), dialog.ShapeCutImg->Height());
    return true;
}

// Only builds the button; the caller connects its click and places it in a layout.
QPushButton* MakeBoxSizeLink(QWidget* parent) {
    auto* link = new QPushButton(QStringLiteral("选择框大小设置"), parent);
    link->setObjectName(QStringLiteral("lbSizeSet"));
    link->setFlat(true);
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
    // open the size dialog while the link has the focus.
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline; border: none;"));
    return link;
}
