/*
 * Builds the splash window and plays its picture transition. The constructor sets up the picture
 * control with the built-in picture, then FormCreate places the window, captures the screen behind
 * it as the starting image, picks a random transition style and swaps in the picture file if it
 * decodes. Nothing moves until FormActivate runs the transition.
 */
#include "designer/SplashFrm.h"

#include "platform/Multilanguage.h"
#include "platform/PicShow.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QSize splashSize(400, 264);
}

TSplashFrm::TSplashFrm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), PicShow1(new TPicShow(this, "PicShow1")) {
    setObjectName("SplashFrm");
    setFixedSize(splashSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PicShow1);
    PicShow1->SetDelay(20);
    PicShow1->SetStep(6);
    PicShow1->SetStretch(true);
    // Set first as the fallback; FormCreate replaces it only when the file gives a picture.
    PicShow1->SetPicture(BuiltInPicture());
    FormCreate();
}

QPoint TSplashFrm::CentredOn(QSize desktop, QSize window) {
    // A 400 x 264 window on a 1920 x 1080 desktop lands at 760, 408. A window larger than the
    // desktop gets negative coordinates.
    return {(desktop.width() - window.width()) / 2, (desktop.height() - window.height()) / 2};
}

QImage TSplashFrm::BuiltInPicture() {
    QImage picture(splashSize, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, splashSize.height());
    gradient.setColorAt(0, QColor(18, 60, 130));
    gradient.setColorAt(1, QColor(90, 160, 220));
    // A new QImage holds undefined pixels, so the gradient has to cover the whole picture before
    // anything else is drawn.
    painter.fillRect(picture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(255, 255, 255, 90));
    painter.setBrush(Qt::NoBrush);
    // Reaches x = 420 in a picture 400 wide, so its right edge is cut off.
    painter.drawRoundedRect(QRectF(250, 120, 170, 110), 10, 10);
    painter.drawRoundedRect(QRectF(230, 140, 170, 110), 10, 10);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Sizes in pixels keep the text in step with the fixed coordinates whatever the screen's
    // resolution.
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(28, 40, 360, 56), Qt::AlignLeft | Qt::AlignVCenter, "Brevolant");
    font.setPixelSize(20);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(30, 100, 360, 32), Qt::AlignLeft | Qt::AlignVCenter,
                     GetLangStr("SplashSubtitle", QStringLiteral("证卡制作及排版系统")));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(30, 228, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, "7.20");
    return picture;
}

void TSplashFrm::FormCreate() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the desktop counts as just the window's size, which puts the window at 0,
    // 0.
    const QSize desktop = screen ? screen->virtualGeometry().size() : splashSize;
    // Must come before the grab, which reads the window's new position.
    move(CentredOn(desktop, size()));

    // What the screen shows where the window will be; a plain backdrop where it cannot be read.
    QImage backdrop = screen ? screen->grabWindow(0, x(), y(), width(), height()).toImage() : QImage();
    if (backdrop.isNull()) {
        backdrop = QImage(size(), QImage::Format_RGB32);
        backdrop.fill(QColor(192, 192, 192));
    }
    backdrop = backdrop.scaled(size()); // device pixels of a high-resolution screen
    PicShow1->SetBgPicture(backdrop);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, backdrop.pixelColor(0, 0));
    setPalette(colours);

    // Styles count from 1, while bounded starts at 0 and stops below StyleCount.
    PicShow1->SetStyle(int(QRandomGenerator::global()->bounded(TPicShow::StyleCount)) + 1);

    const QString cardPicture = ProgramFolder::file("myCard.jpg");
    if (const QImage picture = PictureLimits::decodeFile(cardPicture, nullptr, {.format = "JPG"});
        !picture.isNull())
        PicShow1->SetPicture(picture);
}

void TSplashFrm::FormActivate() {
    PicShow1->Execute();
}
