#pragma once

#include <QImage>
#include <functional>

// The picture of the whole primary screen as it is now, 24 bits per pixel; a
// null image where the window system gives none (Wayland, offscreen).
namespace ScreenGrab {

QImage Desktop();

// Replaces where Desktop takes its picture from (tests); an empty function restores the screen.
void SetSource(std::function<QImage()> source);

} // namespace ScreenGrab
