/*
 * Keeps a width and height in two forms: the spin boxes show them in the chosen unit, and two
 * integer fields hold them in pixels. Editing a box updates the fields, and with the ratio locked
 * the other box too, while changing the unit rewrites the boxes from the fields. The handlers
 * ignore signals while the dialog is hidden, so SetPictureSize has to be called before it is
 * shown.
 */
#include "imaging/ImageSizeFrm.h"

#include "platform/Multilanguage.h"
#include "platform/Named.h"
#include "platform/SizeUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* sizeBox(QWidget* parent, const char* name) {
    auto* spin = named(new QDoubleSpinBox(parent), name);
    spin->setRange(1, 100000000);
    spin->setDecimals(0);
    spin->setSingleStep(1);
    return spin;
}

} // namespace

TImageSizeFrm::TImageSizeFrm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ImageSizeFrm"));
    setWindowTitle(QStringLiteral("图像大小"));
    ckSizeable = named(new QCheckBox(QStringLiteral("固定比例"), this), "ckSizeable");
    ckSizeable->setChecked(true);
    spWidth = sizeBox(this, "spWidth");
    spHeight = sizeBox(this, "spHeight");
    cobUnit = named(new QComboBox(this), "cobUnit");
    // The index is cast to SizeUnits::Unit, so the order of these items must match its values.
    cobUnit->addItems({QStringLiteral("像素"), QStringLiteral("毫米(mm)"), QStringLiteral("英寸(inch)")});
    cobUnit->setCurrentIndex(0);
    btnOK = named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(spWidth, &QDoubleSpinBox::valueChanged, this, &TImageSizeFrm::widthChanged);
    // Ticking the box fits the height to the current width at once.
    connect(ckSizeable, &QCheckBox::clicked, this, &TImageSizeFrm::widthChanged);
    connect(spHeight, &QDoubleSpinBox::valueChanged, this, &TImageSizeFrm::heightChanged);
    connect(cobUnit, &QComboBox::currentIndexChanged, this, &TImageSizeFrm::unitChanged);

    auto* form = new QFormLayout;
    form->addRow(named(new QLabel(QStringLiteral("宽度："), this), "Label1"), spWidth);
    form->addRow(named(new QLabel(QStringLiteral("高度："), this), "Label2"), spHeight);
    form->addRow(named(new QLabel(QStringLiteral("单位："), this), "Label3"), cobUnit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ckSizeable);
    layout->addLayout(form);
    layout->addLayout(buttons);
    (new TMultilanguage(this))->SetActive(true);
}

void TImageSizeFrm::SetPictureSize(int width, int height) {
    // The handlers skip these changes while the dialog is hidden, so the pixel fields are set
    // directly below.
    spWidth->setValue(width);
    spHeight->setValue(height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    ratio_ = height > 0 ? double(width) / height : 1;
}

int TImageSizeFrm::pixelsOf(double value) const {
    return SizeUnits::toPixels(value, SizeUnits::Unit(cobUnit->currentIndex()));
}

void TImageSizeFrm::widthChanged() {
    if (!isVisible() || suspended_)
        return;
    // Keeps setValue below from setting off heightChanged, which would compute the width back from
    // a rounded height. With a ratio of 4 and no decimals, a width of 401 gives a height of 100,
    // and that would turn the width into 400.
    suspended_ = true;
    if (ckSizeable->isChecked()) {
        spHeight->setValue(spWidth->value() / ratio_);
        // Read back from the box, so that the pixels match the rounded value on show.
        pixelHeight_ = pixelsOf(spHeight->value());
    }
    pixelWidth_ = pixelsOf(spWidth->value());
    suspended_ = false;
}

void TImageSizeFrm::heightChanged() {
    if (!isVisible() || suspended_)
        return;
    suspended_ = true;
    if (ckSizeable->isChecked()) {
        spWidth->setValue(spHeight->value() * ratio_);
        pixelWidth_ = pixelsOf(spWidth->value());
    }
    pixelHeight_ = pixelsOf(spHeight->value());
    suspended_ = false;
}

void TImageSizeFrm::unitChanged() {
    if (!isVisible())
        return;
    // Keeps the handlers from recomputing the pixel fields while the boxes are rewritten. Since
    // the values start from those fields, switching units back and forth adds up no rounding
    // errors.
    suspended_ = true;
    const auto unit = SizeUnits::Unit(cobUnit->currentIndex());
    for (QDoubleSpinBox* spin : {spWidth, spHeight})
        SizeUnits::ShowUnit(*spin, unit);
    spWidth->setValue(SizeUnits::fromPixels(pixelWidth_, unit));
    spHeight->setValue(SizeUnits::fromPixels(pixelHeight_, unit));
    suspended_ = false;
    spWidth->setFocus();
}
