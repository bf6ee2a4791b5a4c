#pragma once

#include <QString>

class QImage;

// Writes a picture as a Windows bitmap file with 16 bits per pixel (5-6-5 bit fields),
// 24 bits or 32 bits (blue, green, red and an unused byte) at 96 pixels per inch,
// rows bottom up. False when the file cannot be written.
bool WriteBitmapFile(const QImage& picture, const QString& path, int bitsPerPixel);
