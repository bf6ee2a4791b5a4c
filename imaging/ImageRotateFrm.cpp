/*
 * Runs a dialog whose choices are applied to the editor's picture at once. A changed angle, flip
 * or typed value leads to one slot, which computes the picture afresh from the kept source and
 * hands it to the editor. The OK button thus has just the undo copy left to store, while the
 * cancel button hands the source back.
 */
#include "imaging/ImageRotateFrm.h"

#include "imaging/ImageDealFrm.h"
#include "imaging/ImageFilters.h"
#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/PictureBox.h"
#include "platform/RadioGroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TImageRotateFrm::TImageRotateFrm(TImageDealFrm& editor, const QImage& source)
    : QDialog(&editor), ImgSwap(source), editor_(editor) {
    setObjectName(QStringLiteral("ImageRotateFrm"));
    setWindowTitle(QStringLiteral("图象旋转"));
    RGAngle = new TRadioGroup(this, QStringLiteral("RGAngle"), QStringLiteral("旋转角度"),
                              {"0", "90", "180", "270", QStringLiteral("任意角度")}, 2);
    RGAngle->SetItemIndex(0);
    spAngle = named(new QSpinBox(this), "spAngle");
    spAngle->setRange(0, 360);
    spAngle->hide();
    RGFZ = new TRadioGroup(this, QStringLiteral("RGFZ"), QStringLiteral("翻转"),
                           {QStringLiteral("无"), QStringLiteral("上下"), QStringLiteral("左右")});
    RGFZ->SetItemIndex(0);
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    // Connected after the starting choices are set, so building the dialog starts no preview.
    connect(RGAngle, &TRadioGroup::Click, this, &TImageRotateFrm::preview);
    connect(RGFZ, &TRadioGroup::Click, this, &TImageRotateFrm::preview);
    connect(spAngle, &QSpinBox::valueChanged, this, &TImageRotateFrm::preview);
    connect(btnOK, &QPushButton::clicked, this, &TImageRotateFrm::okClick);
    connect(btnCancel, &QPushButton::clicked, this, &TImageRotateFrm::cancelClick);

    auto* choices = new QHBoxLayout;
    auto* angles = new QVBoxLayout;
    angles->addWidget(RGAngle);
    angles->addWidget(spAngle);
    choices->addLayout(angles);
    choices->addWidget(RGFZ);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

int TImageRotateFrm::Angle() const {
    return ImageFilters::ChosenAngle(RGAngle->ItemIndex(), spAngle->value());
}

void TImageRotateFrm::preview() {
    spAngle->setVisible(RGAngle->ItemIndex() == 4);
    // Starts from ImgSwap and not from the shown preview, so successive choices neither add up nor
    // lose more pixels. An index below 0 counts as no flip.
    editor_.SetPicture(ImageFilters::FlipAndRotate(ImgSwap, std::max(RGFZ->ItemIndex(), 0), Angle()));
    // A turn can change the dimensions, so this follows SetPicture and reads the new size.
    editor_.Image1->resize(editor_.Picture().size());
}

void TImageRotateFrm::okClick() {
    // The editor already holds the previewed result, so what remains is to keep the source for
    // undo; this happens even when no choice was changed.
    editor_.Image2 = ImgSwap;
    editor_.EnableUndo();
    accept();
}

void TImageRotateFrm::cancelClick() {
    editor_.SetPicture(ImgSwap);
    reject();
}
