#pragma once

#include <QImage>

// The picture of the whole primary screen as it is now, 24 bits per pixel; a
// null image where the window system gives none (Wayland, offscreen).
namespace ScreenGrab {

QImage Desktop();

} // namespace ScreenGrab
