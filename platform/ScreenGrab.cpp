/*
 * Takes a picture of the primary screen, or asks the replacement function if one is set, and hands
 * either on as RGB888.
 */
#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace ScreenGrab {

namespace {

std::function<QImage()>& source() {
    static std::function<QImage()> replacement;
    return replacement;
}

} // namespace

void SetSource(std::function<QImage()> replacement) {
    source() = std::move(replacement);
}

QImage Desktop() {
    if (source())
        return source()().convertToFormat(QImage::Format_RGB888);
    const QString platform = QGuiApplication::platformName();
    // On other platforms the result is a null image and no grab is tried.
    if (platform != QLatin1String("xcb") && platform != QLatin1String("windows"))
        return {};
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Window 0 stands for the whole screen.
    const QImage picture = screen->grabWindow(0).toImage();
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB888);
}

} // namespace ScreenGrab
