/*
 * Explains masked pictures with four small illustrations that are painted in code when the dialog
 * is built. The base picture, the frame and the mask are drawn separately, and the composite is
 * then worked out from those three pixel by pixel. The constructor lays them out in a two by two
 * grid, each above its caption.
 */
#include "propertydialogs/MaskImageHelpFrm.h"

#include "platform/Multilanguage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pictures share one size because composite() reads three of them at the same coordinates.
constexpr QSize IllustrationSize(160, 200);

// A portrait-like base picture: a head and shoulders on a blue gradient.
QImage basePicture() {
    QImage image(IllustrationSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(200, 225, 250));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 60, 80));
    // The shoulders reach down to y 249, so the lower edge of the picture, at 199, cuts them off.
    painter.drawEllipse(QRect(20, 130, 120, 120));
    painter.setBrush(QColor(240, 200, 170));
    painter.drawEllipse(QRect(50, 50, 60, 75));
    return image;
}

// The window of the frame: a pure white oval.
QRect frameWindow() {
    return QRect(25, 25, 110, 150);
}

// Antialiasing stays off here and in maskBitmap: composite() tests for exact white, and blended
// edge pixels would fail that test.
QImage frameBitmap() {
    QImage image(IllustrationSize, QImage::Format_RGB32);
    image.fill(QColor(190, 30, 45));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(240, 200, 60), 6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(frameWindow());
    return image;
}

QImage maskBitmap() {
    QImage image(IllustrationSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The frame's 6 pixel pen is centred on the outline and covers 3 pixels inside it. Insetting
    // the mask by 3 on each side, from 110 by 150 to 104 by 144, keeps it clear of that border.
    painter.drawEllipse(frameWindow().adjusted(3, 3, -3, -3));
    return image;
}

// The picture where mask and frame are white, the frame elsewhere.
QImage composite() {
    const QImage picture = basePicture(), frame = frameBitmap(), mask = maskBitmap();
    QImage image(IllustrationSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Both bitmaps must be white here, so black in the mask keeps the frame even where the
            // frame itself is white.
            const bool window =
                frame.pixel(x, y) == qRgb(255, 255, 255) && mask.pixel(x, y) == qRgb(255, 255, 255);
            image.setPixel(x, y, window ? picture.pixel(x, y) : frame.pixel(x, y));
        }
    return image;
}

// A picture above its caption.
QWidget* illustration(QWidget* parent, const QImage& image, QLabel*& caption, const QString& name,
                      const QString& text) {
    // The new label is handed back through caption, which is how the dialog's public label members
    // get their values.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    auto* picture = new QLabel(box);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setAlignment(Qt::AlignCenter);
    caption = new QLabel(text, box);
    caption->setObjectName(name);
    caption->setWordWrap(true);
    // Wrapped text needs a definite width to break at; twice the picture width gives 320 pixels.
    caption->setFixedWidth(2 * IllustrationSize.width());
    layout->addWidget(picture);
    layout->addWidget(caption);
    return box;
}

} // namespace

TMaskImageHelpFrm::TMaskImageHelpFrm(QWidget* owner) : QDialog(owner) {
    setObjectName("MaskImageHelpFrm");
    setWindowTitle(QStringLiteral("蒙版图片使用说明"));
    auto* grid = new QGridLayout;
    grid->addWidget(illustration(this, basePicture(), Label1, "Label1", QStringLiteral("1、底图图片。")), 0,
                    0);
    grid->addWidget(
        illustration(this, frameBitmap(), Label2, "Label2", QStringLiteral("2.图框图片:需要透明部分为白色")),
        0, 1);
    grid->addWidget(illustration(this, maskBitmap(), Label3, "Label3",
                                 QStringLiteral("3.蒙版图片:可以不需要，载入图框文件时会自动生成，但为了"
                                                "加强效果，可手动制作并载入蒙板图片。")),
                    1, 0);
    grid->addWidget(illustration(this, composite(), Label4, "Label4", QStringLiteral("4、最后合成图片。")), 1,
                    1);
    btnClose = new QPushButton(QStringLiteral("关闭(&X)"), this);
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    auto* language = new TMultilanguage(this);
    language->SetActive(true);
}
