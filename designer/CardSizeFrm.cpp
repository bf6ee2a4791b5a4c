/*
 * Lets the user choose a card size in pixels, millimetres or inches and sets it on the front and
 * back stages. The size is held in widthPixels_ and heightPixels_; the two boxes show it in the
 * chosen unit, and each edit is converted back to pixels. Typing, swapping and the menu of common
 * sizes change only these values and enable the Apply button. The stages change in apply, which
 * can also scale the elements.
 */
#include "designer/CardSizeFrm.h"

#include "platform/DsnStage.h"
#include "platform/Hints.h"
#include "platform/Multilanguage.h"
#include "platform/StageScaling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace {

constexpr int ScaleDivider = 10000;

template <class T> T* named(T* component, const char* name) {
    component->setObjectName(QLatin1String(name));
    return component;
}

// Starts out set up for whole pixels; unitChanged adapts the box when another unit is chosen. The
// lower limit of 1 rules out an empty card.
QDoubleSpinBox* newSizeBox(QWidget* parent, const char* name, int pixels) {
    auto* box = named(new QDoubleSpinBox(parent), name);
    box->setDecimals(0);
    box->setRange(1, 100000000);
    box->setSingleStep(1);
    box->setValue(pixels);
    return box;
}

struct CommonSize {
    const char* caption;
    const char* widthAndHeight; // millimetres
};

// chooseSize splits the second text at the comma, so decimals need a point, as in "54,85.6".
const CommonSize CommonSizes[] = {
    {"A4纸-竖(210*297mm)", "210,297"},
    {"A4纸-横(297*210mm)", "297,210"},
    {"名片<方角>-横版:90*55mm", "90,55"},
    {"名片<圆角>-横版:85*54mm", "85,54"},
    {"名片<方角>-竖版:50*90mm", "50,90"},
    {"名片<圆角>-竖版:54*85mm", "54,85"},
    {"名片-方版:90*90mm", "90,90"},
    {"名片-方版:90*95mm ", "90,95"},
    {"IC卡:85*54mm", "85,54"},
    {"CR80 5.4cmX8.56cm", "54,85.6"},
    {"CR90 6cmX9.2cm", "60,92"},
    {"CR100  7cmX10cm", "70,100"},
    {"超大卡  8.8cm X 12.5cm", "88,125"},
};

} // namespace

// The ratio is taken from the front's size on opening and stays the same while the dialog lives; a
// side of zero gives 1. It is computed from the two pixel members, so they must be declared before
// it.
TCardSizeFrm::TCardSizeFrm(TDsnStage* front, TDsnStage* back, QWidget* parent)
    : QDialog(parent), front_(front), back_(back), widthPixels_(front->Width()),
      heightPixels_(front->Height()),
      ratio_(widthPixels_ > 0 && heightPixels_ > 0 ? double(widthPixels_) / heightPixels_ : 1.0) {
    setObjectName("CardSizeFrm");
    setWindowTitle("卡证大小");
    createControls();
    createSizeMenu();
    layOut();
    auto* multilanguage = new TMultilanguage(this);
    multilanguage->setObjectName("Multilanguage");
    multilanguage->SetActive(true);
}

void TCardSizeFrm::createControls() {
    Label1 = named(new QLabel("卡证宽：", this), "Label1");
    spWidth = newSizeBox(this, "spWidth", widthPixels_);
    Label2 = named(new QLabel("卡证高：", this), "Label2");
    spHeight = newSizeBox(this, "spHeight", heightPixels_);
    Label3 = named(new QLabel("单位：", this), "Label3");
    cobUnit = named(new QComboBox(this), "cobUnit");
    // The order must match SizeUnits::Unit, since unit() casts the index. Filling the list before
    // the signals are connected keeps unitChanged from running here.
    cobUnit->addItems({"像素", "毫米(mm)", "英寸(inch)"});
    ckSizeable = named(new QCheckBox("固定比例", this), "ckSizeable");
    ImgSwap = named(new QToolButton(this), "ImgSwap");
    ImgSwap->setText("⇅");
    ImgSwap->setAutoRaise(true);
    ckIsSizeCards = named(new QCheckBox("按比例调整卡证元素大小和位置", this), "ckIsSizeCards");
    btnSizeLst = named(new QPushButton("常用尺寸", this), "btnSizeLst");
    btnApply = named(new QPushButton("应用", this), "btnApply");
    btnApply->setEnabled(false);
    btnOK = named(new QPushButton("确定(&O)", this), "btnOK");
    btnCancel = named(new QPushButton("取消(&C)", this), "btnCancel");

    connect(spWidth, &QDoubleSpinBox::valueChanged, this, &TCardSizeFrm::widthChanged);
    // Ticking the box fits the height to the width at once. clicked comes only from the user, so
    // setChecked(false) in swapSides and chooseSize does not call widthChanged.
    connect(ckSizeable, &QCheckBox::clicked, this, &TCardSizeFrm::widthChanged);
    connect(spHeight, &QDoubleSpinBox::valueChanged, this, &TCardSizeFrm::heightChanged);
    connect(cobUnit, &QComboBox::currentIndexChanged, this, &TCardSizeFrm::unitChanged);
    connect(ImgSwap, &QToolButton::clicked, this, &TCardSizeFrm::swapSides);
    connect(btnApply, &QPushButton::clicked, this, &TCardSizeFrm::apply);
    // If Apply was pressed just before, the size is set again with the old and new sizes equal, so
    // the scale factor is 1.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &TCardSizeFrm::reject);
}

void TCardSizeFrm::createSizeMenu() {
    popmenuSize = named(new QMenu(this), "popmenuSize");
    for (const CommonSize& size : CommonSizes) {
        QAction* item = popmenuSize->addAction(QString::fromUtf8(size.caption));
        // The count already includes the new item, so the names start at MSize1.
        item->setObjectName(QStringLiteral("MSize%1").arg(popmenuSize->actions().size()));
        Hints::setHint(item, QString::fromLatin1(size.widthAndHeight));
        // The size travels in the item's hint, so the caption is never parsed.
        connect(item, &QAction::triggered, this, [this, item] { chooseSize(Hints::hint(item)); });
    }
    connect(btnSizeLst, &QPushButton::clicked, this,
            [this] { popmenuSize->popup(btnSizeLst->mapToGlobal(QPoint(0, btnSizeLst->height()))); });
}

void TCardSizeFrm::layOut() {
    auto* sizes = new QGridLayout;
    sizes->addWidget(Label1, 0, 0);
    sizes->addWidget(spWidth, 0, 1);
    sizes->addWidget(ImgSwap, 0, 2, 2, 1);
    sizes->addWidget(Label2, 1, 0);
    sizes->addWidget(spHeight, 1, 1);
    sizes->addWidget(Label3, 2, 0);
    sizes->addWidget(cobUnit, 2, 1);
    sizes->addWidget(btnSizeLst, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addWidget(ckSizeable);
    layout->addWidget(ckIsSizeCards);
    layout->addLayout(buttons);
}

void TCardSizeFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // From the first showing on, widthChanged and heightChanged act on changes.
    reacting_ = true;
}

SizeUnits::Unit TCardSizeFrm::unit() const {
    return SizeUnits::Unit(cobUnit->currentIndex());
}

int TCardSizeFrm::pixelsOf(const QDoubleSpinBox* box) const {
    return SizeUnits::toPixels(box->value(), unit());
}

void TCardSizeFrm::showPixels(QDoubleSpinBox* box, int pixels) {
    setQuietly(box, SizeUnits::fromPixels(pixels, unit()));
}

// Without the blocker, fitting one box to the other would fire the other's signal, which would in
// turn rewrite the box being typed in.
void TCardSizeFrm::setQuietly(QDoubleSpinBox* box, double value) {
    const QSignalBlocker quiet(box);
    box->setValue(value);
}

void TCardSizeFrm::widthChanged() {
    if (!reacting_)
        return;
    if (ckSizeable->isChecked()) {
        // With a ratio of 1.5, a width of 90 gives a height of 60 in the same unit.
        setQuietly(spHeight, spWidth->value() / ratio_);
        heightPixels_ = pixelsOf(spHeight);
    }
    widthPixels_ = pixelsOf(spWidth);
    btnApply->setEnabled(true);
}

void TCardSizeFrm::heightChanged() {
    if (!reacting_)
        return;
    if (ckSizeable->isChecked()) {
        setQuietly(spWidth, spHeight->value() * ratio_);
        widthPixels_ = pixelsOf(spWidth);
    }
    heightPixels_ = pixelsOf(spHeight);
    btnApply->setEnabled(true);
}

// Both boxes are filled again from the stored pixels, not from their old texts, so switching units
// back and forth does not add up rounding errors. The signals stay blocked because setting up a
// box for a unit may change its value.
void TCardSizeFrm::unitChanged() {
    for (QDoubleSpinBox* box : {spWidth, spHeight}) {
        const QSignalBlocker quiet(box);
        SizeUnits::ShowUnit(*box, unit());
    }
    showPixels(spWidth, widthPixels_);
    showPixels(spHeight, heightPixels_);
    spWidth->setFocus();
}

void TCardSizeFrm::swapSides() {
    // After the swap ratio_ would no longer fit, so the lock is released.
    ckSizeable->setChecked(false);
    const double width = spWidth->value();
    setQuietly(spWidth, spHeight->value());
    setQuietly(spHeight, width);
    // The pixels are swapped, not converted again, and so stay exact.
    std::swap(widthPixels_, heightPixels_);
    btnApply->setEnabled(true);
}

void TCardSizeFrm::chooseSize(const QString& widthAndHeight) {
    ckSizeable->setChecked(false);
    // Comes before the values are set, because pixelsOf reads them in the current unit.
    cobUnit->setCurrentIndex(SizeUnits::Millimetres);
    const QStringList parts = widthAndHeight.split(',');
    const double width = parts.value(0).toDouble();
    const double height = parts.value(1).toDouble();
    // A part that is missing or is no number converts to 0 and leaves its box as it was.
    if (width > 0)
        setQuietly(spWidth, width);
    if (height > 0)
        setQuietly(spHeight, height);
    widthPixels_ = pixelsOf(spWidth);
    heightPixels_ = pixelsOf(spHeight);
    btnApply->setEnabled(true);
}

void TCardSizeFrm::resizeStages() {
    for (TDsnStage* stage : {front_, back_}) {
        stage->SetWidth(widthPixels_);
        stage->SetHeight(heightPixels_);
    }
}

void TCardSizeFrm::apply() {
    // The old size must be taken before resizeStages overwrites it. The front's size serves for
    // both sides.
    const int oldWidth = front_->Width();
    const int oldHeight = front_->Height();
    resizeStages();
    if (ckIsSizeCards->isChecked() && oldWidth > 0 && oldHeight > 0) {
        const double widthRatio = double(widthPixels_) / oldWidth;
        const double heightRatio = double(heightPixels_) / oldHeight;
        // The smaller ratio keeps the elements' proportions and fits them in both directions. From
        // 400 by 200 to 800 by 300 the ratios are 2 and 1.5, so the factor is 1.5 and the
        // multiplier 15000.
        const double factor = widthRatio >= heightRatio ? heightRatio : widthRatio;
        const int multiplier = int(std::nearbyint(factor * ScaleDivider));
        for (TDsnStage* stage : {front_, back_})
            ScaleStage(*stage, multiplier, ScaleDivider);
        // Sets the chosen size once more, so that it holds whatever the scaling did to the stages'
        // own size.
        resizeStages();
    }
    btnApply->setEnabled(false);
}
