/*
 * Lets the user choose a colour by RGB numbers, CMYK numbers, a colour dialog or a pick from the
 * screen. All ways end in SetColor, which stores color_ and repaints the swatch but leaves the
 * number boxes alone; the caller then refreshes the boxes it needs to. While code fills the boxes,
 * updating_ keeps their change signals from being handled as user input. Colours are held with red
 * in the lowest byte, then green, then blue.
 */
#include "propertydialogs/ColorSZFrm.h"

#include "platform/Dialogs.h"
#include "platform/Multilanguage.h"
#include "platform/ScreenGrab.h"
#include "propertydialogs/ScreenColorSelFrm.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace ColorConversion {

// Inks run from 0 to 255, not in percent. The part common to all three moves to black: RGB 200,
// 100, 50 gives inks 55, 155, 205, and with k = 55 the result is 0, 100, 150, 55. At least one of
// c, m and y is therefore 0.
Cmyk cmykOf(const Rgb& rgb) {
    Cmyk result{255 - rgb.r, 255 - rgb.g, 255 - rgb.b, 0};
    result.k = std::min({result.c, result.m, result.y});
    if (result.k > 0) {
        result.c -= result.k;
        result.m -= result.k;
        result.y -= result.k;
    }
    return result;
}

// Adds black back to each ink and subtracts from 255: 0, 100, 150, 55 returns 200, 100, 50. Sums
// of 255 or more give 0, so different CMYK values can yield the same RGB.
Rgb rgbOf(const Cmyk& cmyk) {
    const auto channel = [&](int ink) { return ink + cmyk.k < 255 ? 255 - (ink + cmyk.k) : 0; };
    return {channel(cmyk.c), channel(cmyk.m), channel(cmyk.y)};
}

} // namespace ColorConversion

namespace {

QSpinBox* newColourBox(QWidget* parent, const char* name) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 255);
    return box;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in a
    // number box would press one of them.
    button->setAutoDefault(false);
    return button;
}

void addRow(QGridLayout* grid, int row, const QString& label, QSpinBox* box) {
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(box, row, 1);
}

} // namespace

TColorSZFrm::TColorSZFrm(QWidget* owner) : QDialog(owner) {
    setObjectName("ColorSZFrm");
    setWindowTitle(QStringLiteral("自定义颜色"));
    auto* layout = new QHBoxLayout(this);

    auto* colourGroup = new QGroupBox(QStringLiteral("颜色"), this);
    colourGroup->setObjectName("GroupBox1");
    pnlColor = new QFrame(colourGroup);
    pnlColor->setObjectName("pnlColor");
    pnlColor->setFrameShape(QFrame::Box);
    // The swatch shows its colour through the palette's window role, which is painted only with
    // the background filled.
    pnlColor->setAutoFillBackground(true);
    pnlColor->setMinimumSize(80, 80);
    (new QVBoxLayout(colourGroup))->addWidget(pnlColor);
    layout->addWidget(colourGroup);

    auto* rgbGroup = new QGroupBox(QStringLiteral("RGB设置"), this);
    rgbGroup->setObjectName("GroupBox2");
    auto* rgbGrid = new QGridLayout(rgbGroup);
    cl_R = newColourBox(rgbGroup, "cl_R");
    cl_G = newColourBox(rgbGroup, "cl_G");
    cl_B = newColourBox(rgbGroup, "cl_B");
    addRow(rgbGrid, 0, "R:", cl_R);
    addRow(rgbGrid, 1, "G:", cl_G);
    addRow(rgbGrid, 2, "B:", cl_B);
    layout->addWidget(rgbGroup);

    auto* cmykGroup = new QGroupBox(QStringLiteral("CMYK设置"), this);
    cmykGroup->setObjectName("GroupBox3");
    auto* cmykGrid = new QGridLayout(cmykGroup);
    cl_C = newColourBox(cmykGroup, "cl_C");
    cl_M = newColourBox(cmykGroup, "cl_M");
    cl_Y = newColourBox(cmykGroup, "cl_Y");
    cl_K = newColourBox(cmykGroup, "cl_K");
    addRow(cmykGrid, 0, "C:", cl_C);
    addRow(cmykGrid, 1, "M:", cl_M);
    addRow(cmykGrid, 2, "Y:", cl_Y);
    addRow(cmykGrid, 3, "K:", cl_K);
    layout->addWidget(cmykGroup);

    auto* buttons = new QVBoxLayout;
    btnSel = newButton(this, "btnSel", QStringLiteral("选择 >>"));
    XPButton1 = newButton(this, "XPButton1", QStringLiteral("颜色拾取"));
    btnOK = newButton(this, "btnOK", QStringLiteral("确定(&O)"));
    btnCancel = newButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    for (QPushButton* button : {btnSel, XPButton1, btnOK, btnCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    // One slot serves all three boxes, as it reads them all again whichever changed; the CMYK
    // boxes work the same way.
    for (QSpinBox* box : {cl_R, cl_G, cl_B})
        connect(box, &QSpinBox::valueChanged, this, &TColorSZFrm::cl_RChange);
    for (QSpinBox* box : {cl_C, cl_M, cl_Y, cl_K})
        connect(box, &QSpinBox::valueChanged, this, &TColorSZFrm::cl_CChange);
    connect(btnSel, &QPushButton::clicked, this, &TColorSZFrm::btnSelClick);
    connect(XPButton1, &QPushButton::clicked, this, &TColorSZFrm::XPButton1Click);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    (new TMultilanguage(this))->SetActive(true);
    // Only the swatch is painted now; the number boxes are filled when the dialog is first shown,
    // so a colour set before that is picked up.
    paintSwatch();
}

void TColorSZFrm::SetColor(TColor color) {
    // Keeps the three colour bytes and drops the top one: 0x02FF8040 becomes 0xFF8040.
    color_ = TColor(quint32(color) & 0xFFFFFF);
    paintSwatch();
}

void TColorSZFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Runs its body on the first show only, so showing the dialog again does not refill the boxes. RGB
// comes first because the CMYK values are computed from the RGB boxes.
void TColorSZFrm::FormActivate() {
    if (activated_)
        return;
    activated_ = true;
    UpdateRgbEdits();
    UpdateCmykEdits();
}

void TColorSZFrm::paintSwatch() {
    QPalette palette = pnlColor->palette();
    palette.setColor(QPalette::Window, Colors::toQColor(color_));
    pnlColor->setPalette(palette);
}

// Each setValue may emit valueChanged at once. Without the flag, cl_RChange would build a colour
// from new and old channels mixed and overwrite color_. Example: 0x0080FF shows as R 255, G 128, B
// 0.
void TColorSZFrm::UpdateRgbEdits() {
    updating_ = true;
    const quint32 value = quint32(color_);
    cl_R->setValue(int(value & 0xFF));
    cl_G->setValue(int((value >> 8) & 0xFF));
    cl_B->setValue(int((value >> 16) & 0xFF));
    updating_ = false;
}

// Reads the RGB boxes, not color_, so they must already show the current colour.
void TColorSZFrm::UpdateCmykEdits() {
    updating_ = true;
    const auto cmyk = ColorConversion::cmykOf({cl_R->value(), cl_G->value(), cl_B->value()});
    cl_C->setValue(cmyk.c);
    cl_M->setValue(cmyk.m);
    cl_Y->setValue(cmyk.y);
    cl_K->setValue(cmyk.k);
    updating_ = false;
}

// The RGB boxes are the source here, so only the CMYK side is refreshed.
void TColorSZFrm::cl_RChange() {
    if (updating_)
        return;
    const auto low = [](const QSpinBox* box) { return quint32(box->value()) & 0xFF; };
    SetColor(TColor(low(cl_R) | (low(cl_G) << 8) | (low(cl_B) << 16)));
    UpdateCmykEdits();
}

// The CMYK boxes keep what was typed. Recomputing them would change numbers during input: C, M and
// Y of 10 with K 0 would turn into 0, 0, 0 and 10.
void TColorSZFrm::cl_CChange() {
    if (updating_)
        return;
    const auto rgb = ColorConversion::rgbOf({cl_C->value(), cl_M->value(), cl_Y->value(), cl_K->value()});
    SetColor(TColor(quint32(rgb.r) | (quint32(rgb.g) << 8) | (quint32(rgb.b) << 16)));
    UpdateRgbEdits();
}

void TColorSZFrm::btnSelClick() {
    QColor chosen = Colors::toQColor(color_);
    if (Dialogs::SelectColor(chosen))
        SetColor(Colors::fromQColor(chosen));
    // Runs after a cancelled choice too: the colour stays, but typed CMYK values are replaced by
    // those computed from it.
    UpdateRgbEdits();
    UpdateCmykEdits();
}

void TColorSZFrm::XPButton1Click() {
    // The desktop is captured before the picker is created, and the picker works from this
    // picture.
    const QImage screen = ScreenGrab::Desktop();
    if (screen.isNull()) {
        Dialogs::MessageBox(
            GetLangStr("NoScreenPicture", QStringLiteral("无法取得屏幕图像，不能在屏幕上拾取颜色。")),
            QStringLiteral("提示"), Dialogs::MB_ICONINFORMATION);
        return;
    }
    TScreenColorSelFrm picker(this, screen);
    // Unlike btnSelClick, cancelling here leaves every box as it was.
    if (Dialogs::ShowModal(&picker) != QDialog::Accepted)
        return;
    SetColor(picker.PickedColor());
    UpdateRgbEdits();
    UpdateCmykEdits();
}
